#include "core/quickdimer.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/dimers.h"
#include "core/thermodynamics.h"

namespace vardelo {

namespace {

// The double-precision term DeltaG25 adds for each pair, so that a run's sum is rebuilt with the very
// same operations.
// The sums after two and three bases are tabled, as the finished value of a two-base run.
struct TPairTerms;
const TPairTerms& Terms();

struct TPairTerms {
  double term[4][4] = {};
  double initiation = 0;
  float twoBases[4][4] = {};       // finished dG of a run of two
  float threeBases[4][4][4] = {};  // sum of the first two pairs, initiation not yet added
  TPairTerms() {
    static constexpr char kBases[] = "ACGT";
    for (int a = 0; a < 4; ++a) {
      for (int b = 0; b < 4; ++b) {
        TNearestNeighbour nn;
        LookupNearestNeighbour(kBases[a], kBases[b], nn);
        term[a][b] = double(nn.dH) - 298.0 * double(nn.dS) / 1000.0;
      }
    }
    initiation = 0.0 - 298.0 * double(kInitiationEntropy) / 1000.0;
    for (int a = 0; a < 4; ++a) {
      for (int b = 0; b < 4; ++b) {
        const float first = static_cast<float>(0.0F + term[a][b]);
        twoBases[a][b] = static_cast<float>(first + initiation);
        for (int c = 0; c < 4; ++c) threeBases[a][b][c] = static_cast<float>(first + term[b][c]);
      }
    }
    // Rounding is monotone, so the lowest sum ending on each base, extended one base at a time with
    // the very operations a run's sum takes, gives the lowest dG of every run length exactly.
    lowest[2] = 100;
    float sum[4] = {100, 100, 100, 100};
    for (int a = 0; a < 4; ++a) {
      for (int b = 0; b < 4; ++b) {
        lowest[2] = std::min(lowest[2], twoBases[a][b]);
        for (int c = 0; c < 4; ++c) sum[c] = std::min(sum[c], threeBases[a][b][c]);
      }
    }
    for (int n = 3; n <= 64; ++n) {
      lowest[n] = 100;
      for (const float s : sum) lowest[n] = std::min(lowest[n], static_cast<float>(s + initiation));
      float next[4] = {100, 100, 100, 100};
      for (int b = 0; b < 4; ++b) {
        for (int c = 0; c < 4; ++c) next[c] = std::min(next[c], static_cast<float>(sum[b] + term[b][c]));
      }
      std::copy(next, next + 4, sum);
    }
  }
  float lowest[65] = {};  // the lowest dG a run of n bases can have

  // The dG of a run of `length` (2 or more) paired bases with these codes on the first strand.
  float RunDeltaG(const std::uint8_t* run, int length) const {
    if (length == 2) return twoBases[run[0]][run[1]];
    float sum = threeBases[run[0]][run[1]][run[2]];
    for (int k = 2; k < length - 1; ++k) sum = static_cast<float>(sum + term[run[k]][run[k + 1]]);
    return static_cast<float>(sum + initiation);
  }

  // The shortest run that can have a dG below `limit`; 65 when none can.
  int ShortestRunBelow(float limit) const {
    int n = 2;
    while (n <= 64 && !(lowest[n] < limit)) ++n;
    return n;
  }
};

const TPairTerms& Terms() {
  static const TPairTerms kTerms;
  return kTerms;
}

// Pairing planes of s2 hold the codes of the bases it pairs with, inverted, so that a column pairs
// where both planes differ.
TDimerPlanes PairingPlanes(std::string_view s2) {
  TDimerPlanes planes;
  for (int c = 0; c < int(s2.size()); ++c) {
    const std::uint8_t code = kBaseCodes[static_cast<unsigned char>(s2[std::size_t(c)])];
    if (code > 3) continue;
    const std::uint64_t bit = std::uint64_t{1} << c;
    const int inverted = ~(3 - code);  // A<->T, C<->G, then inverted
    planes.valid |= bit;
    planes.high |= (inverted & 2) != 0 ? bit : 0;
    planes.low |= (inverted & 1) != 0 ? bit : 0;
  }
  return planes;
}

std::uint64_t ReverseBits(std::uint64_t x) {
  x = __builtin_bswap64(x);
  x = ((x >> 4) & 0x0F0F0F0F0F0F0F0FULL) | ((x & 0x0F0F0F0F0F0F0F0FULL) << 4);
  x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
  return ((x >> 1) & 0x5555555555555555ULL) | ((x & 0x5555555555555555ULL) << 1);
}

// The lowest dG of the runs of s1 (planes, codes, l1 bases) against s2 (pairing planes, l2 bases).
// With `shortest` above 2 only whether some run lies below `limit` is asked: diagonals without a run
// of `shortest` bases, none of which can, are passed over.
float ScanDiagonals(const TDimerPlanes& s1, const std::uint8_t* codes, int l1, const TDimerPlanes& s2, int l2,
                    float limit, int shortest = 2) {
  const TPairTerms& kTerms = Terms();
  const std::uint64_t high1 = s1.high;
  const std::uint64_t low1 = s1.low;
  const std::uint64_t valid1 = s1.valid;
  const std::uint64_t high2 = s2.high;
  const std::uint64_t low2 = s2.low;
  const std::uint64_t valid2 = s2.valid;

  // Diagonal i pairs s1[c + d] with s2[c], d = l1 - i - 1; runs are judged diagonal by diagonal and
  // along each diagonal in order, as the plain scan meets them. True when the scan ends here.
  float best = 100;
  const auto judgeRuns = [&](std::uint64_t paired, int d) {
    std::uint64_t longRuns = paired;
    for (int k = 1; k < shortest; ++k) longRuns &= paired >> k;
    if (longRuns == 0) return false;
    // Only runs of two or more are judged: walk their first columns.
    std::uint64_t starts = paired & (paired >> 1) & ~(paired << 1);
    while (starts != 0) {
      const int start = __builtin_ctzll(starts);
      starts &= starts - 1;
      const std::uint64_t rest = ~(paired >> start);
      const int length = rest == 0 ? 64 - start : __builtin_ctzll(rest);
      const std::uint8_t* run = codes + start + d;
      best = std::min(best, kTerms.RunDeltaG(run, length));
      if (best < limit) return true;
    }
    return false;
  };
  // Diagonals overlapping by fewer than `shortest` columns hold no run that counts.
  for (int d = l1 - shortest; d >= 0 && d >= shortest - l2; --d) {
    const std::uint64_t paired = ((high1 >> d) ^ high2) & ((low1 >> d) ^ low2) & (valid1 >> d) & valid2;
    if (judgeRuns(paired, d)) return best;
  }
  for (int d = std::min(l1 - shortest, -1); d >= shortest - l2; --d) {
    const std::uint64_t paired = ((high1 << -d) ^ high2) & ((low1 << -d) ^ low2) & (valid1 << -d) & valid2;
    if (judgeRuns(paired, d)) return best;
  }
  return best;
}

bool Pair(std::uint8_t a, std::uint8_t b) { return a <= 3 && b <= 3 && a + b == 3; }

// Whether a run of `K` (2 to 4) or more columns of P's last `t` bases against P read backwards has a
// dG below `limit`. Such a run starts with a k-mer of the tail that is the reverse complement of a
// k-mer of P: for each tail k-mer, the ends of those come at once as a bit set, from one bit set of
// P's bases per code, and only those runs are followed, each once, from its first column.
template <int K>
bool KmerRunBelow(const TDimerStrand& p, int t, float limit) {
  const int l = p.length;
  if (t < K) return false;
  const TDimerPlanes& planes = p.planes;
  // Indexed by the code of the pairing base, code ^ 3: 4 and up, for a base without a code, pair none.
  const std::uint64_t byCode[8] = {
      ~planes.high & ~planes.low & planes.valid, ~planes.high & planes.low & planes.valid,
      planes.high & ~planes.low & planes.valid, planes.high & planes.low & planes.valid};
  const std::uint8_t* codes = p.codes;
  const std::uint8_t* tail = codes + (l - t);
  const TPairTerms& terms = Terms();
  for (int i = 0; i + K <= t; ++i) {
    // Bit j: P's bases j, j - 1, ... pair with tail bases i, i + 1, ...
    std::uint64_t ends = byCode[tail[i] ^ 3];
    for (int m = 1; m < K; ++m) ends &= byCode[tail[i + m] ^ 3] << m;
    for (; ends != 0; ends &= ends - 1) {
      // Tail base i pairs with base c of P read backwards, P's base l - 1 - c.
      const int c = l - 1 - __builtin_ctzll(ends);
      if (i > 0 && c > 0 && Pair(tail[i - 1], codes[l - c])) continue;  // not the run's first column
      int length = K;
      while (i + length < t && c + length < l && Pair(tail[i + length], codes[l - 1 - c - length])) ++length;
      if (terms.RunDeltaG(tail + i, length) < limit) return true;
    }
  }
  return false;
}

// P's tail against P read backwards; see ScanDiagonals for `shortest`.
float SelfScan(const TDimerStrand& p, int tail, float limit, int shortest) {
  const int l = p.length;
  if (l == 0) return 100;
  // Reverse(p) pairs base c with p's base l - 1 - c; the inverted complement of a code is the code.
  const int unused = 64 - l;
  const TDimerPlanes pairing{ReverseBits(p.planes.high) >> unused, ReverseBits(p.planes.low) >> unused,
                             ReverseBits(p.planes.valid) >> unused};
  const int t = std::clamp(tail, 0, l);
  const int skipped = l - t;
  const TDimerPlanes last =
      t == 0 ? TDimerPlanes{}
             : TDimerPlanes{p.planes.high >> skipped, p.planes.low >> skipped, p.planes.valid >> skipped};
  return ScanDiagonals(last, p.codes + skipped, t, pairing, l, limit, shortest);
}

}  // namespace

TDimerStrand PackDimerStrand(std::string_view primer) {
  TDimerStrand strand;
  const int l = int(primer.size());
  strand.length = l;
#if defined(__SSE2__)
  // Sixteen letters at a time: each plane is a byte mask of letter tests.
  alignas(16) char letters[64] = {};
  std::memcpy(letters, primer.data(), std::size_t(l));
  const auto bits = [](__m128i bytes, int from) {
    return std::uint64_t(static_cast<std::uint32_t>(_mm_movemask_epi8(bytes))) << from;
  };
  for (int from = 0; from < l; from += 16) {
    const __m128i x = _mm_load_si128(reinterpret_cast<const __m128i*>(letters + from));
    const __m128i a = _mm_cmpeq_epi8(x, _mm_set1_epi8('A'));
    const __m128i c = _mm_cmpeq_epi8(x, _mm_set1_epi8('C'));
    const __m128i g = _mm_cmpeq_epi8(x, _mm_set1_epi8('G'));
    const __m128i t = _mm_cmpeq_epi8(x, _mm_set1_epi8('T'));
    const __m128i valid = _mm_or_si128(_mm_or_si128(a, c), _mm_or_si128(g, t));
    const __m128i high = _mm_or_si128(g, t);
    const __m128i low = _mm_or_si128(c, t);
    // 0..3 as the planes give them, 4 where no letter matched.
    const __m128i code = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(high, _mm_set1_epi8(2)), _mm_and_si128(low, _mm_set1_epi8(1))),
        _mm_andnot_si128(valid, _mm_set1_epi8(4)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(strand.codes + from), code);
    strand.planes.valid |= bits(valid, from);
    strand.planes.high |= bits(high, from);
    strand.planes.low |= bits(low, from);
  }
  std::memset(strand.codes + l, 0, std::size_t(64 - l));
#else
  for (int j = 0; j < l; ++j) {
    const std::uint8_t code = kBaseCodes[static_cast<unsigned char>(primer[std::size_t(j)])];
    strand.codes[j] = code;
    if (code > 3) continue;
    const std::uint64_t bit = std::uint64_t{1} << j;
    strand.planes.valid |= bit;
    strand.planes.high |= (code & 2) != 0 ? bit : 0;
    strand.planes.low |= (code & 1) != 0 ? bit : 0;
  }
#endif
  return strand;
}

float QuickSelfDimerDeltaG(const TDimerStrand& p, int tail, float limit) {
  return SelfScan(p, tail, limit, 2);
}

bool QuickSelfDimerBelow(const TDimerStrand& p, int tail, float limit) {
  // Past 100 (or NaN) even no run at all is below.
  if (!(limit <= 100)) return true;
  const int shortest = Terms().ShortestRunBelow(limit);
  if (shortest > 64) return false;
  const int t = std::clamp(tail, 0, p.length);
  if (shortest == 2) return KmerRunBelow<2>(p, t, limit);
  if (shortest == 3) return KmerRunBelow<3>(p, t, limit);
  if (shortest == 4) return KmerRunBelow<4>(p, t, limit);
  return SelfScan(p, tail, limit, shortest) < limit;
}

float QuickDimerDeltaG(std::string_view s1, std::string_view s2, float limit) {
  const int l1 = int(s1.size());
  const int l2 = int(s2.size());
  if (l1 > 64 || l2 > 64) return QuickDimerDeltaGScan(s1, s2, limit);
  const TDimerStrand first = PackDimerStrand(s1);
  return ScanDiagonals(first.planes, first.codes, l1, PairingPlanes(s2), l2, limit);
}

}  // namespace vardelo
