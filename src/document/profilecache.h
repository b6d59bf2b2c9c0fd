#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace vardelo {

// One profile value per sequence position (1..size-1), -1 while not computed. Storage is allocated
// in pages on first write, so a long sequence costs memory only where the profile was read.
class TProfileCache final {
 public:
  // Sizes the cache to `size` entries, all -1.
  void Reset(std::size_t size) {
    m_pages.clear();
    m_pages.resize((size + kPageSize - 1) / kPageSize);
    m_size = size;
  }
  // Forgets everything; the next read resets the cache first.
  void Clear() {
    m_pages.clear();
    m_size = 0;
  }
  bool Empty() const { return m_size == 0; }
  std::size_t Size() const { return m_size; }

  float Get(std::size_t index) const {
    if (index >= m_size) return -1;
    const auto& page = m_pages[index / kPageSize];
    return page ? (*page)[index % kPageSize] : -1.0F;
  }

  void Set(std::size_t index, float value) {
    if (index >= m_size) return;
    auto& page = m_pages[index / kPageSize];
    if (!page) {
      page = std::make_unique<TPage>();
      page->fill(-1.0F);
    }
    (*page)[index % kPageSize] = value;
  }

 private:
  static constexpr std::size_t kPageSize = 4096;
  using TPage = std::array<float, kPageSize>;
  std::vector<std::unique_ptr<TPage>> m_pages;
  std::size_t m_size = 0;
};

}  // namespace vardelo
