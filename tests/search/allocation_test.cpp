#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <string>
#include <utility>

#include "search/primerpairlist.h"
#include "search/primerwizard.h"
#include "searchtestsupport.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of this test program (a program of its own, so that no other test runs with
// these replacements). GCC takes the free() inside the replaced deletes for a mismatch with new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace vardelo {
namespace {

long AllocationsOfRejectingSearch(int length, TTmMethod method) {
  std::mt19937 random(31);
  std::uniform_int_distribution<int> base(0, 3);
  std::string sequence(length, 'A');
  for (char& c : sequence) c = "ACGT"[base(random)];
  auto params = testing::OpenParams(18, 22);
  params.CBUniqPrimer = true;
  params.CBUniqTail = true;
  params.CBLowestAccepteddGChecked = true;
  params.PrimerLowestAnnealingdG = 1000;  // every candidate gets through all other filters, then fails
  TPrimerPairList pairs;
  TSearchInput input = testing::MakeInput(sequence, params);
  input.TmMethod = method;
  TPrimerWizard wizard(std::move(input), pairs, nullptr);
  const long before = g_allocations.load();
  wizard.Execute();
  EXPECT_EQ(wizard.UpperCandidates().size(), 0U);
  EXPECT_GT(wizard.Counters(TSearchPhase::Upper).Annealing, length / 2);
  return g_allocations.load() - before;
}

// The candidate loop must not allocate: ten times the candidates, the same number of allocations;
// with the SantaLucia method's cache too.
TEST(SearchAllocations, CandidateLoopAllocatesNothing) {
  for (const TTmMethod method : {TTmMethod::Basic, TTmMethod::SantaLucia}) {
    EXPECT_EQ(AllocationsOfRejectingSearch(300, method), AllocationsOfRejectingSearch(3000, method));
  }
}

}  // namespace
}  // namespace vardelo
