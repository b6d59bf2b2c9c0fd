#pragma once

#include <functional>
#include <string>
#include <utility>

namespace vardelo {

// A report text worked out on its first read. Dimer and loop reports grow with the square of the
// primer length, and most primer changes (stepping, loading, searching) never show them.
// Not thread-safe: reads fill the text in place.
class TDeferredReport {
 public:
  // The function must capture its inputs by value: it runs later, when they may have changed.
  void Defer(std::function<std::string()> compute) {
    m_text.clear();
    m_compute = std::move(compute);
  }
  void Clear() {
    m_text.clear();
    m_compute = nullptr;
  }
  const std::string& Text() const {
    if (m_compute) {
      m_text = m_compute();
      m_compute = nullptr;
    }
    return m_text;
  }

 private:
  mutable std::string m_text;
  mutable std::function<std::string()> m_compute;
};

}  // namespace vardelo
