#include "retrieve/retriever.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "common/loopbackserver.h"

namespace vardelo::retrieve {
namespace {

using TOutcome = TRetrieveResult::TOutcome;
using test::TLoopbackReply;
using test::TLoopbackServer;

// Records as the two services of each profile would answer them; "MISSING" is not there.
TLoopbackReply Answer(const std::string& target) {
  using R = TLoopbackReply;
  const bool missing = target.find("MISSING") != std::string::npos;
  const auto starts = [&](const char* prefix) { return target.rfind(prefix, 0) == 0; };
  if (starts("/efetch")) return missing ? R::With(400, "Error: invalid id") : R::Ok(">X12345 test\nACGT\n");
  if (starts("/api/")) return missing ? R::With(404, "") : R::Ok("ID   X12345\n");
  if (starts("/entrez/query.fcgi"))
    return R::Ok(missing ? "<html>No items found</html>"
                         : "<html><pre>LOCUS <a href=\"/x\">X12345</a>\n</pre>");
  if (starts("/cgi-bin/emblfetch")) return R::Ok(missing ? "" : "ID   X12345\n");
  if (starts("/moved")) return R::Redirect("/efetch.fcgi?id=X12345");
  if (starts("/broken")) return R::With(500, "oops");
  if (starts("/busy")) return R::With(429, "Too Many Requests");
  if (starts("/big")) return R::Ok(std::string(5000, 'A'));
  if (starts("/slow")) return R::Hanging();
  return R::With(404, "");
}

class RetrieverTest : public ::testing::Test {
 protected:
  TServiceProfile Profile(TService service) const {
    return {service, m_server.Base() + "/efetch.fcgi", m_server.Base() + "/api", m_server.HostPort(),
            m_server.HostPort()};
  }
  TRetrieveResult Fetch(TService service, TDatabase database, const std::string& accession,
                        TFormatKind format = TFormatKind::Fasta) {
    return Retrieve(Profile(service), {database, format, accession}, m_limits, {}, m_abort);
  }

  TLoopbackServer m_server{Answer};
  THttpLimits m_limits{5, 5, 10, kMaxReplyBytes};
  std::atomic<bool> m_abort{false};
};

TEST_F(RetrieverTest, FoundAndNotFoundForBothProfiles) {
  struct TCase {
    TService Service;
    TDatabase Database;
    const char* Record;
  } const cases[] = {
      {TService::Current, TDatabase::GenBank, ">X12345 test\nACGT\n"},
      {TService::Current, TDatabase::EMBL, "ID   X12345\n"},
      {TService::Classic, TDatabase::GenBank, "LOCUS X12345\n"},
      {TService::Classic, TDatabase::EMBL, "ID   X12345\n"},
  };
  for (const TCase& c : cases) {
    const TRetrieveResult found = Fetch(c.Service, c.Database, "X12345");
    EXPECT_EQ(found.Outcome, TOutcome::Found) << found.Error;
    EXPECT_EQ(found.Text, c.Record);
    const TRetrieveResult missing = Fetch(c.Service, c.Database, "MISSING1");
    EXPECT_EQ(missing.Outcome, TOutcome::NotFound) << missing.Error;
    EXPECT_EQ(missing.Text, NotFoundText("MISSING1"));
  }
  const auto targets = m_server.Targets();
  EXPECT_EQ(targets.at(0), "/efetch.fcgi?db=nuccore&id=X12345&rettype=fasta&retmode=text");
  EXPECT_EQ(targets.at(2), "/api/fasta/X12345");
}

TEST_F(RetrieverTest, RedirectErrorStatusAndSizeBound) {
  TServiceProfile profile = Profile(TService::Current);
  profile.GenBankURL = m_server.Base() + "/moved";
  const TRetrieveResult redirected =
      Retrieve(profile, {TDatabase::GenBank, TFormatKind::Fasta, "X1"}, m_limits, {}, m_abort);
  EXPECT_EQ(redirected.Outcome, TOutcome::Found);
  EXPECT_EQ(redirected.Text, ">X12345 test\nACGT\n");

  // A server that is down or busy is a failure that names the status, not a missing record.
  for (const char* path : {"/broken", "/busy"}) {
    profile.GenBankURL = m_server.Base() + path;
    const TRetrieveResult failed =
        Retrieve(profile, {TDatabase::GenBank, TFormatKind::Fasta, "X1"}, m_limits, {}, m_abort);
    EXPECT_EQ(failed.Outcome, TOutcome::Failed) << path;
    EXPECT_EQ(failed.Error, path == std::string("/busy") ? "HTTP error 429" : "HTTP error 500");
    EXPECT_TRUE(failed.Text.empty());
  }

  const THttpResult error = HttpGet(m_server.Base() + "/broken", m_limits, {}, m_abort);
  EXPECT_EQ(error.Outcome, THttpResult::TOutcome::HttpError);
  EXPECT_EQ(error.Error, "HTTP error 500");

  THttpLimits small = m_limits;
  small.MaxReplyBytes = 1000;
  const THttpResult big = HttpGet(m_server.Base() + "/big", small, {}, m_abort);
  EXPECT_EQ(big.Outcome, THttpResult::TOutcome::Failed);
  EXPECT_TRUE(big.Body.empty());
}

TEST_F(RetrieverTest, UnsafeAccessionSendsNothing) {
  for (const std::string& bad :
       std::vector<std::string>{"../x", "a/b", "x&db=y", "x y", "", std::string(10000, '1')}) {
    const TRetrieveResult result = Fetch(TService::Current, TDatabase::GenBank, bad);
    EXPECT_EQ(result.Outcome, TOutcome::Failed);
    EXPECT_FALSE(result.Error.empty());
  }
  EXPECT_TRUE(m_server.Targets().empty());
}

TEST_F(RetrieverTest, ProgressFeedback) {
  std::vector<std::string> events;
  THttpObserver observer;
  observer.WorkBegin = [&](std::uint64_t n) { events.push_back("begin " + std::to_string(n)); };
  observer.Work = [&](std::uint64_t c) {
    if (c == 5000) events.push_back("work 5000");
  };
  observer.WorkEnd = [&] { events.push_back("end"); };
  EXPECT_EQ(HttpGet(m_server.Base() + "/big", m_limits, observer, m_abort).Body.size(), 5000u);
  EXPECT_EQ(events, (std::vector<std::string>{"begin 5000", "work 5000", "end"}));
}

TEST_F(RetrieverTest, SlowReplyEndsByTimeLimitAndByAbort) {
  THttpLimits limits = m_limits;
  limits.TimeLimitSeconds = 1;
  const auto start = std::chrono::steady_clock::now();
  const THttpResult timedOut = HttpGet(m_server.Base() + "/slow", limits, {}, m_abort);
  EXPECT_EQ(timedOut.Outcome, THttpResult::TOutcome::Failed);
  EXPECT_FALSE(timedOut.Error.empty());

  std::atomic<bool> abort{false};
  std::chrono::steady_clock::time_point stoppedAt;
  const std::size_t before = m_server.Targets().size();
  std::thread stopper([&] {
    // The stop lands in a transfer under way: once the server has the request.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (m_server.Targets().size() == before && std::chrono::steady_clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stoppedAt = std::chrono::steady_clock::now();
    abort = true;
  });
  const THttpResult aborted = HttpGet(m_server.Base() + "/slow", m_limits, {}, abort);
  const auto returnedAt = std::chrono::steady_clock::now();
  stopper.join();
  EXPECT_EQ(aborted.Outcome, THttpResult::TOutcome::Aborted);
  // A silent server does not delay the stop.
  EXPECT_LT(returnedAt - stoppedAt, std::chrono::milliseconds(500));
  EXPECT_LT(returnedAt - start, std::chrono::seconds(4));
}

}  // namespace
}  // namespace vardelo::retrieve
