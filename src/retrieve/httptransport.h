#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace vardelo::retrieve {

// Replies larger than this end the transfer as a failure instead of filling memory.
inline constexpr std::uint64_t kMaxReplyBytes = std::uint64_t{256} << 20;

struct THttpLimits {
  long ConnectTimeoutSeconds = 30;
  // Receiving nothing for this long ends the transfer; 0 waits for ever.
  long StallTimeoutSeconds = 60;
  // The whole transfer; 0 has no limit.
  long TimeLimitSeconds = 0;
  std::uint64_t MaxReplyBytes = kMaxReplyBytes;
};

// Transfer feedback, called on the thread that runs Get. Any may be empty.
struct THttpObserver {
  std::function<void(const std::string& status)> Status;
  // Expected size; 0 when the server does not announce it.
  std::function<void(std::uint64_t expected)> WorkBegin;
  std::function<void(std::uint64_t received)> Work;
  std::function<void()> WorkEnd;
};

struct THttpResult {
  enum class TOutcome { Ok, HttpError, Failed, Aborted };
  TOutcome Outcome = TOutcome::Failed;
  long StatusCode = 0;
  std::string Body;
  // The reason when not Ok, one line.
  std::string Error;
};

// One HTTP GET: HTTP/1.0, redirects followed, cookies kept for the request, a 1024-byte receive
// buffer. `abort` set from any thread ends the transfer within a fraction of a second.
THttpResult HttpGet(const std::string& url, const THttpLimits& limits, const THttpObserver& observer,
                    const std::atomic<bool>& abort);

}  // namespace vardelo::retrieve
