// A search that fails on its own thread (here: out of memory while building an index) is reported
// and leaves the document window as usable as a finished one. A program of its own: it replaces the
// global allocation functions, so that no other test runs with them.
#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QtTest>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include "docwindow/childformseq.h"
#include "docwindow/frameparams.h"
#include "docwindow/searchprogressform.h"
#include "docwindowfakes.h"
#include "searchwindowsupport.h"

namespace {

// While armed, every allocation of at least kFailingSize bytes outside the test's own thread fails:
// the search thread's first such allocation is its first index.
constexpr std::size_t kFailingSize = 32 * 1024;
std::atomic<bool> g_armed{false};
std::thread::id g_testThread;

void* Allocate(std::size_t size) {
  if (size >= kFailingSize && g_armed.load() && std::this_thread::get_id() != g_testThread) return nullptr;
  return std::malloc(size == 0 ? 1 : size);
}

// Fails the search thread's large allocations from here to the end of the scope.
class TFailingSearchMemory final {
 public:
  TFailingSearchMemory() {
    g_testThread = std::this_thread::get_id();
    g_armed.store(true);
  }
  ~TFailingSearchMemory() { g_armed.store(false); }
  TFailingSearchMemory(const TFailingSearchMemory&) = delete;
  TFailingSearchMemory& operator=(const TFailingSearchMemory&) = delete;
};

}  // namespace

// GCC takes the free() inside the replaced deletes for a mismatch with new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace vardelo;
using namespace vardelo::test;

class TDocWindowSearchFailureTest : public QObject {
  Q_OBJECT

 private slots:
  void FailureIsShownAndTheWindowStaysUsable() {
    TFakeMain main;
    // 40000 bases: the suffix array of the uniqueness check is the search's first large block.
    auto window = NewSearchWindow(main, RandomSequence(40000, 7));
    Part<TFrameParams>(*window, "FrameParams")->Parameters().SetChecked("CBUniqPrimer", true);
    Part<TFrameParams>(*window, "FrameParams")->UpdateFields();
    {
      const TFailingSearchMemory failing;
      Run(*window, TDocCommand::PSSearch);
      QVERIFY(TSearchProgressForm::Current());
      QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearchRunning(), 60000);
    }
    QCOMPARE(main.PromptScript.Messages,
             QStringList{QStringLiteral("error: The primer search failed!\n\nout of memory")});
    QVERIFY(TSearchProgressForm::Current() == nullptr);
    QVERIFY(Part<QPushButton>(*window, "BtnSearch")->isEnabled());
    QVERIFY(Part<QPushButton>(*window, "BtnReset")->isEnabled());
    QCOMPARE(window->PairList().Count(), 0);
    // The log is no finished search's: it ends with the failure.
    bool bold = false;
    QCOMPARE(LastLogLine(window->TempLogFile(), &bold), QStringLiteral("Search failed: out of memory"));
    QVERIFY(bold);
    QVERIFY(Part<QPushButton>(*window, "BtnSearchLog")->isEnabled());

    // The next search runs to its end.
    main.PromptScript.Messages.clear();
    Run(*window, TDocCommand::PSSearch);
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsSearchRunning(), 60000);
    QVERIFY(main.PromptScript.Messages.isEmpty());
    QVERIFY(window->PairList().Count() > 0);
    QVERIFY(LastLogLine(window->TempLogFile(), &bold) != QStringLiteral("Search failed: out of memory"));
  }
};

QTEST_MAIN(TDocWindowSearchFailureTest)
#include "docwindowsearchfailure_test.moc"
