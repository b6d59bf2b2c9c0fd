// The floor `vardelo-cli pcr` is measured against: read a FASTA file (or standard input) in 1 MB
// blocks and count the letters outside header lines, nothing else.
//
// Usage: vardelo_pcr_floor [FILE]
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  const int fd = argc > 1 ? ::open(argv[1], O_RDONLY) : 0;
  if (fd < 0) {
    std::perror(argv[1]);
    return 1;
  }
  std::vector<unsigned char> block(1 << 20);
  std::uint64_t bases = 0;
  bool header = false;
  bool lineStart = true;
  for (ssize_t got; (got = ::read(fd, block.data(), block.size())) > 0;) {
    for (ssize_t i = 0; i < got; ++i) {
      const unsigned char c = block[i];
      if (lineStart && c == '>') header = true;
      if (c == '\n') header = false;
      lineStart = c == '\n';
      bases += !header && ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    }
  }
  std::printf("%llu\n", static_cast<unsigned long long>(bases));
  return 0;
}
