#include "search/kmertable.h"
#include "search/basecodes.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>

namespace vardelo {

namespace {

constexpr std::int32_t kSeveral = -1;

// Calls visit(code, i) for every k-mer of A, C, G, T (either case) ending at i, its code two bits a
// base; asks `abandon` every kStopInterval letters and returns false once it says so.
template <typename Abandon, typename Visit>
bool ScanKmers(std::string_view strand, int k, Abandon&& abandon, Visit&& visit) {
  const std::uint32_t mask = static_cast<std::uint32_t>((std::uint64_t{1} << (2 * k)) - 1);
  std::uint32_t code = 0;
  int valid = 0;  // bases of A, C, G, T just before and at i
  for (std::size_t i = 0; i < strand.size(); ++i) {
    if (i % TKmerTable::kStopInterval == TKmerTable::kStopInterval - 1 && abandon()) return false;
    const std::uint8_t base = kFoldedBaseCodes[static_cast<unsigned char>(strand[i])];
    if (base > 3) {
      valid = 0;
      continue;
    }
    code = ((code << 2) | base) & mask;
    if (++valid < k) continue;
    visit(code, i);
  }
  return true;
}

}  // namespace

TKmerTable::TKmerTable(std::string_view strand, int k, const TStopCheck& stopped) : m_k(k) {
  if (k < 1 || k > kLongestK) throw std::invalid_argument("k-mer length out of range");
  if (strand.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::length_error("sequence too long to index");
  }
  const auto abandon = [&] {
    if (!stopped || !stopped()) return false;
    m_k = 0;
    std::vector<std::int32_t>().swap(m_sites);
    return true;
  };
  if (abandon()) return;
  m_sites.assign(std::size_t{1} << (2 * k), 0);
  ScanKmers(strand, k, abandon, [&](std::uint32_t code, std::size_t i) {
    std::int32_t& site = m_sites[code];
    site = site == 0 ? static_cast<std::int32_t>(i) - k + 2 : kSeveral;
  });
}

bool TKmerTable::Lookup(std::string_view pattern, std::int64_t& site) const {
  if (m_k == 0 || pattern.size() != static_cast<std::size_t>(m_k)) return false;
  std::uint32_t code = 0;
  for (const char c : pattern) {
    const std::uint8_t base = kFoldedBaseCodes[static_cast<unsigned char>(c)];
    if (base > 3) return false;
    code = (code << 2) | base;
  }
  site = m_sites[code];
  return true;
}

TKmerPresence::TKmerPresence(std::string_view strand, int k, const TStopCheck& stopped) : m_k(k) {
  if (k < 1 || k > kLongestK) throw std::invalid_argument("k-mer length out of range");
  const auto abandon = [&] {
    if (!stopped || !stopped()) return false;
    m_k = 0;
    std::vector<std::uint8_t>().swap(m_bits);
    return true;
  };
  if (abandon()) return;
  m_bits.assign(std::max<std::size_t>(1, (std::size_t{1} << (2 * k)) / 4), 0);
  ScanKmers(strand, k, abandon, [&](std::uint32_t code, std::size_t) {
    std::uint8_t& byte = m_bits[code >> 2];
    const unsigned shift = (code & 3U) * 2;
    const unsigned count = (byte >> shift) & 3U;
    if (count < 2) byte = static_cast<std::uint8_t>(byte + (1U << shift));
  });
}

bool TKmerPresence::Windows(std::string_view text, std::uint8_t* counts) const {
  if (m_k == 0 || text.size() < static_cast<std::size_t>(m_k)) return false;
  const std::uint32_t mask = static_cast<std::uint32_t>((std::uint64_t{1} << (2 * m_k)) - 1);
  std::uint32_t code = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::uint8_t base = kFoldedBaseCodes[static_cast<unsigned char>(text[i])];
    if (base > 3) return false;
    code = ((code << 2) | base) & mask;
    if (i + 1 >= static_cast<std::size_t>(m_k)) {
      counts[i + 1 - std::size_t(m_k)] =
          static_cast<std::uint8_t>((m_bits[code >> 2] >> ((code & 3U) * 2)) & 3U);
    }
  }
  return true;
}

}  // namespace vardelo
