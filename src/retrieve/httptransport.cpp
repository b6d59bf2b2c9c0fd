#include "retrieve/httptransport.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace vardelo::retrieve {

namespace {

struct TTransfer {
  const THttpLimits& Limits;
  const THttpObserver& Observer;
  const std::atomic<bool>& Abort;
  CURL* Handle = nullptr;
  std::string Body;
  bool Began = false;
  bool TooLarge = false;
};

void Notify(const TTransfer& t, const std::string& status) {
  if (t.Observer.Status) t.Observer.Status(status);
}

void BeginOnce(TTransfer& t) {
  if (t.Began) return;
  t.Began = true;
  curl_off_t expected = -1;
  curl_easy_getinfo(t.Handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
  Notify(t, "Receiving");
  if (t.Observer.WorkBegin) t.Observer.WorkBegin(expected > 0 ? static_cast<std::uint64_t>(expected) : 0);
}

std::size_t OnData(char* data, std::size_t size, std::size_t count, void* user) {
  auto& t = *static_cast<TTransfer*>(user);
  const std::size_t bytes = size * count;
  if (t.Abort.load()) return 0;
  if (t.Body.size() + bytes > t.Limits.MaxReplyBytes) {
    t.TooLarge = true;
    return 0;
  }
  BeginOnce(t);
  t.Body.append(data, bytes);
  if (t.Observer.Work) t.Observer.Work(t.Body.size());
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<TTransfer*>(user)->Abort.load() ? 1 : 0;
}

// The easy interface looks at the abort flag only about once a second while a server is silent;
// the multi interface's poll returns every 50 ms, so Stop takes effect at once.
CURLcode Perform(CURL* handle, const std::atomic<bool>& abort) {
  std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi(curl_multi_init(), &curl_multi_cleanup);
  if (!multi || curl_multi_add_handle(multi.get(), handle) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
  CURLcode code = CURLE_FAILED_INIT;
  int running = 1;
  while (running > 0 && !abort.load()) {
    if (curl_multi_perform(multi.get(), &running) != CURLM_OK) break;
    if (running > 0) curl_multi_poll(multi.get(), nullptr, 0, 50, nullptr);
  }
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued))
    if (message->msg == CURLMSG_DONE && message->easy_handle == handle) code = message->data.result;
  curl_multi_remove_handle(multi.get(), handle);
  return code;
}

void InitialiseOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

THttpResult HttpGet(const std::string& url, const THttpLimits& limits, const THttpObserver& observer,
                    const std::atomic<bool>& abort) {
  InitialiseOnce();
  THttpResult result;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> handle(curl_easy_init(), &curl_easy_cleanup);
  if (!handle) {
    result.Error = "The HTTP client could not be started";
    return result;
  }
  TTransfer t{limits, observer, abort, handle.get(), {}, false, false};
  CURL* h = handle.get();
  char error[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 10L);
  curl_easy_setopt(h, CURLOPT_COOKIEFILE, "");
  curl_easy_setopt(h, CURLOPT_BUFFERSIZE, 1024L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_USERAGENT, "Vardelo");
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, limits.ConnectTimeoutSeconds);
  if (limits.StallTimeoutSeconds > 0) {
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, limits.StallTimeoutSeconds);
  }
  curl_easy_setopt(h, CURLOPT_TIMEOUT, limits.TimeLimitSeconds);
  curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxReplyBytes));
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &OnData);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);

  Notify(t, "Connecting");
  const CURLcode code = Perform(h, abort);
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &result.StatusCode);
  if (t.Began && t.Observer.WorkEnd) t.Observer.WorkEnd();
  if (abort.load()) {
    result.Outcome = THttpResult::TOutcome::Aborted;
    result.Error = "The transfer was stopped";
  } else if (t.TooLarge || code == CURLE_FILESIZE_EXCEEDED) {
    result.Error = "The reply is larger than " + std::to_string(limits.MaxReplyBytes) + " bytes";
  } else if (code != CURLE_OK) {
    result.Error = error[0] != '\0' ? error : curl_easy_strerror(code);
  } else if (result.StatusCode >= 400) {
    result.Outcome = THttpResult::TOutcome::HttpError;
    result.Error = "HTTP error " + std::to_string(result.StatusCode);
    result.Body = std::move(t.Body);
  } else {
    result.Outcome = THttpResult::TOutcome::Ok;
    result.Body = std::move(t.Body);
  }
  Notify(t, result.Outcome == THttpResult::TOutcome::Ok ? "Disconnected" : result.Error);
  return result;
}

}  // namespace vardelo::retrieve
