#include "fileio/gzip.h"

#include <zlib.h>

#include <array>
#include <climits>

namespace vardelo {

namespace {

constexpr unsigned char kGzipMagic1 = 0x1f;
constexpr unsigned char kGzipMagic2 = 0x8b;

bool StartsWithGzipMagic(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == kGzipMagic1 &&
         static_cast<unsigned char>(bytes[1]) == kGzipMagic2;
}

// Owns a zlib stream set up for gzip members only.
class TInflater final {
 public:
  explicit TInflater(const std::string& path) : m_path(path) {
    if (inflateInit2(&m_stream, 15 + 16) != Z_OK) throw TFileError(m_path, "Cannot start decompressing");
  }
  ~TInflater() { inflateEnd(&m_stream); }
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;

  z_stream& Stream() { return m_stream; }

 private:
  const std::string& m_path;
  z_stream m_stream{};
};

}  // namespace

bool HasGzipName(std::string_view path) {
  return path.size() > kGzipExtension.size() &&
         path.substr(path.size() - kGzipExtension.size()) == kGzipExtension;
}

namespace {

// Inflates every member of `compressed`, handing each piece of output to `take`.
template <typename TTake>
void InflateMembers(const std::string& path, std::string_view compressed, TTake take) {
  if (!StartsWithGzipMagic(compressed)) throw TFileError(path, "Not a gzip-compressed file");
  TInflater inflater(path);
  z_stream& stream = inflater.Stream();
  std::array<char, 1 << 16> chunk{};
  std::string_view rest = compressed;
  while (true) {
    if (stream.avail_in == 0 && !rest.empty()) {
      const std::size_t given = std::min<std::size_t>(rest.size(), UINT_MAX);
      stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rest.data()));
      stream.avail_in = static_cast<uInt>(given);
      rest.remove_prefix(given);
    }
    stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
    stream.avail_out = static_cast<uInt>(chunk.size());
    const int status = inflate(&stream, Z_NO_FLUSH);
    if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_MEM_ERROR) {
      throw TFileError(path, "Compressed data is corrupt");
    }
    const std::size_t produced = chunk.size() - stream.avail_out;
    take(std::string_view(chunk.data(), produced));
    if (status == Z_STREAM_END) {
      // Another member may follow; anything else after the end (padding of zeros) is ignored.
      const std::string_view next(reinterpret_cast<const char*>(stream.next_in), stream.avail_in);
      if (!StartsWithGzipMagic(next.empty() ? rest : next)) return;
      if (inflateReset(&stream) != Z_OK) throw TFileError(path, "Compressed data is corrupt");
      continue;
    }
    // No progress with all input given: the data stops before its end.
    if (status == Z_BUF_ERROR || (produced == 0 && stream.avail_in == 0 && rest.empty())) {
      throw TFileError(path, "Compressed file is truncated");
    }
  }
}

}  // namespace

std::string InflateGzip(const std::string& path, std::string_view compressed, std::uintmax_t maxSize) {
  // Counted first and then kept, so that a bomb allocates nothing and the content exactly its size.
  std::uintmax_t size = 0;
  InflateMembers(path, compressed, [&](std::string_view piece) {
    size += piece.size();
    if (size > maxSize) throw TFileError(path, "Decompressed content is too large (over 1 GB)");
  });
  std::string out;
  out.reserve(static_cast<std::size_t>(size));
  InflateMembers(path, compressed, [&](std::string_view piece) { out.append(piece); });
  return out;
}

}  // namespace vardelo
