#include "document/primerhistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "document/primermolinfo.h"
#include "testfiles.h"

namespace vardelo {
namespace {

// A step is known by the upper position it leaves; "+3" records step 3, "+3s" step 3 with a 10-base
// sequence edit, "u" and "r" undo and redo. The result lists the steps handed back, "-" for none.
struct THistoryCase {
  const char* name;
  std::size_t depth;
  std::size_t sequenceBytes;
  const char* operations;
  const char* handedBack;
};

void PrintTo(const THistoryCase& c, std::ostream* os) { *os << c.name; }

class PrimerHistoryTest : public ::testing::TestWithParam<THistoryCase> {};

TEST_P(PrimerHistoryTest, UndoesAndRedoesInOrder) {
  const THistoryCase& c = GetParam();
  TPrimerHistory history(c.depth, c.sequenceBytes);
  std::istringstream operations(c.operations);
  std::string result;
  for (std::string op; operations >> op;) {
    if (op[0] == '+') {
      TDocumentStep step;
      step.after.upper.pos = std::stoi(op.substr(1));
      if (op.back() == 's') {
        step.sequenceBefore = std::string(5, 'A');
        step.sequenceAfter = std::string(5, 'C');
      }
      history.Record(std::move(step));
      continue;
    }
    const TDocumentStep* step = op == "u" ? history.Undo() : history.Redo();
    if (!result.empty()) result += ' ';
    result += step ? std::to_string(step->after.upper.pos) : "-";
  }
  EXPECT_EQ(result, c.handedBack);
}

constexpr std::size_t kMany = 1000;

INSTANTIATE_TEST_SUITE_P(
    Cases, PrimerHistoryTest,
    ::testing::Values(THistoryCase{"Empty", kMany, kMany, "u r", "- -"},
                      THistoryCase{"UndoNewestFirst", kMany, kMany, "+1 +2 +3 u u u u", "3 2 1 -"},
                      THistoryCase{"RedoWhatWasUndone", kMany, kMany, "+1 +2 +3 u u r r r", "3 2 2 3 -"},
                      // a new step after an undo makes the undone ones unreachable
                      THistoryCase{"RecordDropsRedo", kMany, kMany, "+1 +2 u +4 r u u u", "2 - 4 1 -"},
                      THistoryCase{"DepthDropsOldest", 3, kMany, "+1 +2 +3 +4 +5 u u u u", "5 4 3 -"},
                      THistoryCase{"SequenceBytesDropOldest", kMany, 25, "+1s +2 +3s +4s u u u u", "4 3 2 -"},
                      // one edit larger than the limit is still undoable
                      THistoryCase{"NewestAlwaysKept", kMany, 5, "+1s +2s u u", "2 -"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimerHistoryTest, ClearForgetsEverything) {
  TPrimerHistory history;
  history.Record({});
  history.Record({});
  history.Undo();
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
}

// What a user sees of the primers: every figure and report the document derives from them.
std::string Shown(TPrimerMolInfo& doc) {
  std::ostringstream out;
  for (TStrand strand : {TStrand::Upper, TStrand::Lower}) {
    const TPrimerSlot& p = doc.Primer(strand);
    out << p.fixed << ' ' << p.text << ' ' << p.Primer53() << ' ' << p.pos << ' ' << p.length << ' ' << p.gc
        << '\n';
  }
  out << doc.ProductLength() << ' ' << doc.ProductGC() << '\n'
      << doc.UpperSelfAnnealing() << doc.UpperLoops() << doc.LowerSelfAnnealing() << doc.LowerLoops()
      << doc.PairAnnealing() << '\n';
  for (int pos : {40, 120, 250}) {
    out << doc.UpperProfileAt(pos, TGraphMethod::MeltingTemp) << ' '
        << doc.LowerProfileAt(pos, TGraphMethod::FreeEnergy) << '\n';
  }
  return out.str();
}

struct TRestoreCase {
  const char* name;
  std::function<void(TPrimerMolInfo&)> reach;
};

void PrintTo(const TRestoreCase& c, std::ostream* os) { *os << c.name; }

class RestorePrimersTest : public ::testing::TestWithParam<TRestoreCase> {};

// Restoring is not placing: the rules that placing applies (one fixed primer, a custom partner erased,
// a past-the-end place keeping the old text) must not bend the state on its way back.
TEST_P(RestorePrimersTest, GivesBackWhatWasShown) {
  const std::string sequence = testing::Bases(300);
  TPrimerMolInfo original;
  original.SetSequence(sequence);
  GetParam().reach(original);
  const TPrimersState state = original.Primers();

  TPrimerMolInfo restored;
  restored.SetSequence(sequence);
  restored.SetUpperPrimer(false, 100, 25, "");
  restored.SetLowerPrimer(true, -1, 0, "GGGGCCCCAAAATTTT");
  int notified = 0;
  restored.OnPrimerChange = [&](TMolInfo&) { ++notified; };
  restored.RestorePrimers(state);

  EXPECT_EQ(restored.Primers(), state);
  EXPECT_EQ(Shown(restored), Shown(original));
  EXPECT_EQ(notified, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, RestorePrimersTest,
                         ::testing::Values(TRestoreCase{"NothingPlaced", [](TPrimerMolInfo&) {}},
                                           TRestoreCase{"PairWithProduct",
                                                        [](TPrimerMolInfo& d) {
                                                          d.SetUpperPrimer(false, 11, 22, "");
                                                          d.SetLowerPrimer(false, 201, 18, "");
                                                        }},
                                           TRestoreCase{"UpperFixedLowerPlaced",
                                                        [](TPrimerMolInfo& d) {
                                                          d.SetLowerPrimer(false, 201, 20, "");
                                                          d.SetUpperPrimer(true, 31, 19, "");
                                                        }},
                                           TRestoreCase{"LowerCustom",
                                                        [](TPrimerMolInfo& d) {
                                                          d.SetUpperPrimer(false, 11, 20, "");
                                                          d.SetLowerPrimer(true, -1, 0, "TTGGCCAATTGGAC");
                                                        }},
                                           TRestoreCase{"PastTheEndKeepsOldText",
                                                        [](TPrimerMolInfo& d) {
                                                          d.SetUpperPrimer(false, 11, 20, "");
                                                          d.SetUpperPrimer(false, 290, 20, "");
                                                        }},
                                           // a new sequence erases a fixed primer but keeps it fixed
                                           TRestoreCase{"ErasedButFixed",
                                                        [](TPrimerMolInfo& d) {
                                                          d.SetUpperPrimer(true, 11, 20, "");
                                                          d.SetSequence(std::string(d.Sequence()));
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vardelo
