#include "retrieve/replyextraction.h"

#include <gtest/gtest.h>

namespace vardelo::retrieve {
namespace {

TEST(ReplyExtraction, GenBankPreSectionAndLinks) {
  struct TCase {
    const char* Reply;
    bool Found;
    const char* Text;
  } const cases[] = {
      {"<html><pre>LOCUS X12345\r\nORIGIN</pre></html>", true, "LOCUS X12345\r\nORIGIN"},
      {"<pre></pre>", true, ""},
      // Only the first section counts.
      {"<pre>a</pre><pre>b</pre>", true, "a"},
      {"x</pre> <pre>y", false, nullptr},
      {"<pre>no end", false, nullptr},
      {"no section", false, nullptr},
      {"", false, nullptr},
      {"<pre>see <a href=\"/nuccore/1\">X12345</a> here</pre>", true, "see X12345 here"},
      {"<pre><a href=a>1</a> <a href=b>2</a></pre>", true, "1 2"},
      // No ">" after "<a href": the tag stays, the "</a>" still goes.
      {"<pre>x</a> <a href</pre>", true, "x <a href"},
      // Only "</a>" without a link start: nothing removed.
      {"<pre>x</a></pre>", true, "x</a>"},
      // Other markup and entities stay.
      {"<pre><b>&gt;</b></pre>", true, "<b>&gt;</b>"},
  };
  for (const TCase& c : cases) {
    const TExtraction e = ExtractGenBankReply(c.Reply, "X12345");
    EXPECT_EQ(e.Found, c.Found) << c.Reply;
    EXPECT_EQ(e.Text, c.Found ? std::string(c.Text) : "\r\n       No [X12345] sequence was found!")
        << c.Reply;
  }
}

TEST(ReplyExtraction, PlainRepliesAreFoundWhenNotEmpty) {
  EXPECT_EQ(CheckPlainReply(">x\nACGT\n", "A1").Text, ">x\nACGT\n");
  EXPECT_TRUE(CheckPlainReply("<pre>", "A1").Found);
  EXPECT_FALSE(CheckPlainReply("", "A1").Found);
  EXPECT_EQ(CheckPlainReply("", "A1").Text, NotFoundText("A1"));
  // Only the classic GenBank service looks for "<pre>".
  EXPECT_FALSE(ExtractReply(TService::Classic, TDatabase::GenBank, "ID x", "A1").Found);
  EXPECT_TRUE(ExtractReply(TService::Classic, TDatabase::EMBL, "ID x", "A1").Found);
  EXPECT_TRUE(ExtractReply(TService::Current, TDatabase::GenBank, "LOCUS x", "A1").Found);
}

// Only the statuses a service answers for an unknown accession are not found; rate limits and server
// errors must never drop an accession from the history.
TEST(ReplyExtraction, StatusesThatMeanNotFound) {
  struct TCase {
    TService Service;
    TDatabase Database;
    long Status;
    bool NotFound;
  } const cases[] = {
      {TService::Current, TDatabase::GenBank, 400, true},
      {TService::Current, TDatabase::GenBank, 404, false},
      {TService::Current, TDatabase::EMBL, 404, true},
      {TService::Current, TDatabase::EMBL, 400, true},
      {TService::Current, TDatabase::GenBank, 429, false},
      {TService::Current, TDatabase::EMBL, 429, false},
      {TService::Current, TDatabase::GenBank, 500, false},
      {TService::Current, TDatabase::EMBL, 503, false},
      {TService::Current, TDatabase::EMBL, 403, false},
      {TService::Classic, TDatabase::GenBank, 400, false},
      {TService::Classic, TDatabase::EMBL, 404, false},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(MeansNotFound(c.Service, c.Database, c.Status), c.NotFound)
        << int(c.Service) << ' ' << int(c.Database) << ' ' << c.Status;
}

}  // namespace
}  // namespace vardelo::retrieve
