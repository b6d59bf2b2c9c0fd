#include "batch/batchrunner.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <new>
#include <thread>

#include "batch/batchtarget.h"
#include "core/nucleotides.h"
#include "search/primerpairlist.h"
#include "search/primerwizard.h"
#include "search/searchrunner.h"

namespace vardelo {

namespace {

// A failure's text as one word of a status: lower case letters, digits and underscores.
std::string StatusWord(const std::string& text) {
  std::string word;
  for (const char c : text) {
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    const bool keep = (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9');
    if (keep) {
      word.push_back(lower);
    } else if (!word.empty() && word.back() != '_') {
      word.push_back('_');
    }
  }
  while (!word.empty() && word.back() == '_') word.pop_back();
  return word.empty() ? "search_failed" : word;
}

}  // namespace

TSearchInput TargetSearchInput(const TBatchSearch& search, const TBatchTarget& target, std::string& status) {
  status.clear();
  TSearchInput input = search.Prototype;
  const auto length = static_cast<std::int64_t>(target.Sequence.size());
  const TSearchSnapshot own = search.Params.Snapshot();
  std::int32_t minimum = std::max(own.CBMinPCRLengthChecked ? own.PCRLowestLength : 0, target.ProductMin);
  if (length < 2 * std::int64_t{own.PrimerLowestLength} || length < minimum || length < 2) {
    status = "too_short";
    return input;
  }
  if (length >= INT32_MAX) {
    status = "error:too_long";
    return input;
  }
  TSearchParameters params = search.Params;
  params.SetRangeBound(static_cast<std::int32_t>(length));
  params.SetRegionsFromSelection(1, static_cast<std::int32_t>(length - 1));
  input.Params = params.Snapshot();
  TSearchSnapshot& p = input.Params;
  if (target.ProductMin > 0) {
    p.PCRLowestLength = minimum;
    p.CBMinPCRLengthChecked = true;
  }
  if (target.ProductMax > 0) {
    p.PCRHighestLength =
        p.CBMaxPCRLengthChecked ? std::min(p.PCRHighestLength, target.ProductMax) : target.ProductMax;
    p.CBMaxPCRLengthChecked = true;
  }
  if (target.HasRegion()) {
    // One region per primer: the upper one ends before the region, the lower one starts after it.
    p.RBBothPrimersChecked = false;
    p.PCRUpperStart = 1;
    p.PCRUpperStop = target.RegionStart;
    p.PCRLowerStart = target.RegionStop + 1;
    p.PCRLowerStop = static_cast<std::int32_t>(length);
  }
  FilterSequence(target.Sequence, true, true, input.Sequence, input.Complement);
  input.FileName = target.Name;
  input.Threads = 1;
  return input;
}

TBatchResult TBatchRunner::RunTarget(const TBatchSearch& search, const TBatchTarget& target,
                                     std::size_t worker) {
  TBatchResult result;
  if (!target.Problem.empty()) {
    result.Status = "error:" + target.Problem;
    return result;
  }
  TSearchInput input = TargetSearchInput(search, target, result.Status);
  if (!result.Status.empty()) return result;
  const TSearchSnapshot params = input.Params;
  try {
    TPrimerPairList pairs;
    TPrimerWizard wizard(std::move(input), pairs, nullptr);
    {
      const std::lock_guard lock(m_mutex);
      if (m_active.size() <= worker) m_active.resize(worker + 1, nullptr);
      m_active[worker] = &wizard;
      if (m_stop.load()) wizard.RequestStop();
    }
    wizard.Execute();
    {
      const std::lock_guard lock(m_mutex);
      m_active[worker] = nullptr;
    }
    for (int phase = 0; phase < 3; ++phase) {
      result.Counters[phase] = wizard.Counters(static_cast<TSearchPhase>(phase));
    }
    result.Searched = true;
    result.Pairs = RankPairs(pairs, params, search.Top, target);
    result.Status = result.Pairs.empty() ? "no_pairs" : "ok";
  } catch (const std::exception& error) {
    const std::lock_guard lock(m_mutex);
    if (worker < m_active.size()) m_active[worker] = nullptr;
    result = {};
    result.Status = "error:" + StatusWord(SearchFailureText(error));
  }
  return result;
}

void TBatchRunner::Stop() {
  m_stop.store(true);
  const std::lock_guard lock(m_mutex);
  for (TPrimerWizard* wizard : m_active) {
    if (wizard != nullptr) wizard->RequestStop();
  }
}

bool TBatchRunner::Run(const TBatchSearch& search, const std::vector<TBatchTarget>& targets, int threads,
                       std::vector<TBatchResult>& results, const TPoll& poll) {
  m_stop.store(false);
  results.assign(targets.size(), {});
  const std::size_t workers = std::clamp<std::size_t>(threads > 0 ? std::size_t(threads) : 1, 1,
                                                      std::max<std::size_t>(targets.size(), 1));
  {
    const std::lock_guard lock(m_mutex);
    m_active.assign(workers, nullptr);
  }
  std::atomic<std::size_t> next{0};
  std::atomic<std::int64_t> done{0};
  std::mutex finishedMutex;
  std::condition_variable finished;
  std::size_t running = workers;
  std::vector<std::thread> pool;
  pool.reserve(workers);
  for (std::size_t w = 0; w < workers; ++w) {
    pool.emplace_back([&, w] {
      for (std::size_t k = next++; k < targets.size() && !m_stop.load(); k = next++) {
        results[k] = RunTarget(search, targets[k], w);
        ++done;
      }
      const std::lock_guard lock(finishedMutex);
      --running;
      finished.notify_all();
    });
  }
  bool stopped = false;
  {
    std::unique_lock lock(finishedMutex);
    while (running > 0) {
      finished.wait_for(lock, std::chrono::milliseconds(250));
      if (running == 0) break;
      lock.unlock();
      if (!stopped && poll && !poll(done.load())) {
        stopped = true;
        Stop();
      }
      lock.lock();
    }
  }
  for (std::thread& thread : pool) thread.join();
  if (!stopped && poll && !poll(done.load())) stopped = true;
  return !stopped && !m_stop.load();
}

}  // namespace vardelo
