// The gzip layer over arbitrary bytes: it either throws TFileError or inflates to no more than its
// bound, and what it inflates comes back unchanged from a fresh compression.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fileio/fileerror.h"
#include "fileio/gzip.h"

namespace {

constexpr std::uintmax_t kBound = 1 << 20;

std::string Compress(std::string_view text) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
  std::string out(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  if (deflate(&stream, Z_FINISH) != Z_STREAM_END) std::abort();
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::string text;
  try {
    text = vardelo::InflateGzip("input.gz", input, kBound);
  } catch (const vardelo::TFileError&) {
    return 0;
  }
  if (text.size() > kBound) std::abort();
  if (vardelo::InflateGzip("again.gz", Compress(text), kBound) != text) std::abort();
  return 0;
}
