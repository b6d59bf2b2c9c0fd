/*
 * Drives the desktop program from environment variables for scripted runs. VARDELO_TEST_LOG names
 * a file that records start-up and each opened document. VARDELO_SCREENSHOT_DIR starts an
 * unattended tour: it opens the command-line file, runs searches and dialogs, saves PNG pictures
 * into that folder and then quits. PrepareTestHooks acts on the form before StartTestHooks, and
 * the start hook returns false when no folder is set. The tour is a list of closures that
 * TStepRunner runs from single-shot timers on the event loop, and each step relies on what earlier
 * steps left behind, such as the opened document, the finished search and the pairs added to the
 * set.
 */
#include "scripted/testhooks.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "core/nucleotides.h"
#include "document/primermolinfo.h"
#include "docwindow/baseseqedit.h"
#include "docwindow/childformseq.h"
#include "docwindow/frameparams.h"
#include "docwindow/frameprimerlist.h"
#include "docwindow/graphpanel.h"
#include "docwindow/insertseqform.h"
#include "docwindow/relaxform.h"
#include "docwindow/seqmemo.h"
#include "docwindow/specificitybox.h"
#include "insilicowindow/specificityform.h"
#include "panelwindow/crossdimermap.h"
#include "panelwindow/multiplexform.h"
#include "panelwindow/multiplexrun.h"
#include "panelwindow/primersetform.h"
#include "settings/searchparameters.h"
#include "shell/mainvardeloform.h"
#include "shell/optionsdlg.h"
#include "tilewindow/tileform.h"

namespace vardelo {

namespace {

// Each line gets the process id in front. When the variable is unset or the file cannot be opened,
// the line is dropped without any error. The file is opened and closed for every line.
void AppendLog(const QString& line) {
  QFile log(qEnvironmentVariable("VARDELO_TEST_LOG"));
  if (log.fileName().isEmpty() || !log.open(QIODevice::Append | QIODevice::Text)) return;
  log.write(QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationPid()).arg(line).toUtf8());
}

// Drops ampersands so labels compare as shown: "&Search" becomes "Search".
QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

// A genome for the specificity window's picture: the document's sequence, and a second record with
// a copy of the current pair's product whose primer sites carry two mismatches each.
QByteArray SpecificityGenome(const TPrimerMolInfo& mol) {
  const std::string& sequence = mol.Sequence();
  // The text searched for as the lower primer's end of the product.
  const std::string lowerSite = ComplementBases(Reverse(mol.LowerPrimer53()));
  const std::size_t start = sequence.find(mol.UpperPrimer());
  const std::size_t lower = sequence.find(lowerSite);
  QByteArray genome = ">sample " + QByteArray::fromStdString(mol.MolName()) + "\n" +
                      QByteArray::fromStdString(sequence) + "\n";
  // Without both sites, or with the lower site before the upper one, only the sample record is
  // returned.
  if (start == std::string::npos || lower == std::string::npos || lower < start) return genome;
  // The copy runs from the upper primer's start to the end of the lower site. With start 100,
  // lower 180 and a 20-base site, it is 100 bases.
  std::string copy = sequence.substr(start, lower + lowerSite.size() - start);
  // Positions 2 and 9 lie near the upper end and size-4 and size-12 near the lower end. A becomes
  // C and every other base becomes A, so each of the four positions changes.
  for (const std::size_t at : {std::size_t{2}, std::size_t{9}, copy.size() - 4, copy.size() - 12})
    copy[at] = copy[at] == 'A' ? 'C' : 'A';
  // The paralog record begins with the first 300 bases (fewer for a shorter sequence) passed
  // through Reverse, followed by the mutated copy.
  return genome + ">paralog\n" + QByteArray::fromStdString(Reverse(sequence.substr(0, 300)) + copy) + "\n";
}

// Shows the page whose tab text contains `text`; false when there is none.
bool ShowPage(QWidget* root, const QString& text) {
  // Checks every tab widget under root, in findChildren order, and takes the first tab whose text
  // without ampersands contains text, ignoring case. "pair" therefore matches any tab whose label
  // includes it.
  for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
    for (int i = 0; i < tabs->count(); ++i) {
      if (Plain(tabs->tabText(i)).contains(text, Qt::CaseInsensitive)) {
        tabs->setCurrentIndex(i);
        return true;
      }
    }
  }
  return false;
}

// Runs the steps one after another; each returns the delay before the next, or -1 to stop.
class TStepRunner final {
 public:
  using TStep = std::function<int()>;
  explicit TStepRunner(std::vector<TStep> steps) : m_steps(std::move(steps)) {}

  // Schedules the step at m_index after delay ms. The closure holds self, so the runner stays
  // alive while a timer is pending and is freed after the last step. The chain ends when the steps
  // run out or a step returns -1.
  void Next(std::shared_ptr<TStepRunner> self, int delay) {
    QTimer::singleShot(delay, qApp, [self] {
      if (self->m_index >= self->m_steps.size()) return;
      const int next = self->m_steps[self->m_index]();
      if (next < 0) return;
      // A step returning a delay with its index unchanged is polled again.
      if (!self->m_repeat) ++self->m_index;
      self->m_repeat = false;
      self->Next(self, next);
    });
  }
  // Only takes effect when called from inside the running step; the flag is cleared after every
  // step.
  void Repeat() { m_repeat = true; }

 private:
  std::vector<TStep> m_steps;
  size_t m_index = 0;
  bool m_repeat = false;
};

// Returns at once and the steps run later from the event loop. They hold form by reference, so
// form must stay alive until the final step quits. file is opened by the second step.
void RunScreenshots(TMainVardeloForm& form, const QString& folder, const QString& file) {
  // Creates the folder and any missing parents.
  QDir().mkpath(folder);
  auto grab = [&form, folder](const QString& name) {
    form.grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
  };
  // A modal window runs its own event loop: its picture is taken from a timer, then the window
  // closes and the command returns. The window alone: without a window manager it has no frame.
  auto modalShot = [&form, folder](const QString& name, const char* command) {
    auto* window =
        qobject_cast<TChildFormSeq*>(form.ActiveDocument() ? form.ActiveDocument()->Widget() : nullptr);
    QAction* action = window ? window->Action(QString::fromLatin1(command)) : nullptr;
    // A missing or disabled command skips the picture and moves on after 100 ms.
    if (!action || !action->isEnabled()) return 100;
    // The timer is set before trigger because trigger does not return until the modal window
    // closes. The timer fires inside that window's own event loop 800 ms later, grabs the active
    // modal widget and closes it.
    QTimer::singleShot(800, qApp, [folder, name] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      modal->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
      modal->close();
    });
    action->trigger();
    return 300;
  };
  // A main-window command with a modal window: `shots` pairs a picture name with what to do in the
  // window before it is taken; the window then ends with done(), which asks nothing.
  using TShot = std::pair<QString, std::function<void(QDialog&)>>;
  auto modalShots = [&form, folder](const char* command, std::vector<TShot> shots) {
    // Looks only among the form's direct children, by object name.
    auto* action = form.findChild<QAction*>(QString::fromLatin1(command), Qt::FindDirectChildrenOnly);
    // Without the action the step moves on after 100 ms.
    if (!action) return 100;
    QTimer::singleShot(800, qApp, [folder, shots] {
      auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!modal) return;
      for (const auto& [name, prepare] : shots) {
        prepare(*modal);
        // Let the window lay itself out and paint before the picture.
        QElapsedTimer settle;
        settle.start();
        while (settle.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        modal->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
      }
      modal->done(QDialog::Rejected);
    });
    action->trigger();
    return 300;
  };
  // Calls Select(120, 25) on the memo, but only when the window is a TInsertSeqForm.
  auto selectSome = [](QDialog& dialog) {
    if (auto* editor = qobject_cast<TInsertSeqForm*>(&dialog)) editor->SeqEdit()->MemoS()->Select(120, 25);
  };
  // Created empty because the steps capture runner; the real list is moved into it once the list
  // is built, which also resets the index to 0.
  auto runner = std::make_shared<TStepRunner>(std::vector<TStepRunner::TStep>{});
  // Copied into the polling step, and only that copy counts up; this local stays 0.
  int searchPolls = 0;
  std::vector<TStepRunner::TStep> steps{
      [grab] {
        grab(QStringLiteral("main-window"));
        return 100;
      },
      [&form, file] {
        form.OpenFileInNewDocument(file);
        if (QMdiSubWindow* window = form.MdiArea()->currentSubWindow()) window->showMaximized();
        return 800;
      },
      [&form] {
        TDocumentView* document = form.ActiveDocument();
        // Without an open document the step returns -1, which ends the tour before the final quit
        // step.
        if (!document) return -1;
        TPrimerMolInfo& mol = document->Mol();
        const int length = mol.SeqLength();
        // A short product, so that both primers and a highlighted range fit the strip at once.
        const int upper = length / 4;
        // Example: length 1000 gives upper 250, passes 1000 > 450, places the lower primer at 350
        // and starts the selection at 290.
        if (length > upper + 200) {
          mol.SetUpperPrimer(false, upper, 20, std::string());
          mol.SetLowerPrimer(false, upper + 100, 20, std::string());
        }
        if (auto* window = qobject_cast<TChildFormSeq*>(document->Widget())) {
          window->Action(TDocCommand::MoveToUpperPrimer)->trigger();
          window->SetSelection(upper + 40, 30);
          window->findChild<TGraphPanel*>(QStringLiteral("GraphArea"))->Redraw();
        }
        return 400;
      },
      [grab] {
        grab(QStringLiteral("document-primers"));
        return 100;
      },
      // Grabs come a step after a page change: the page lays itself out once events run.
      [&form] {
        ShowPage(&form, QStringLiteral("Primer search"));
        return 300;
      },
      [&form, grab] {
        // No picture is taken when no tab matches.
        if (ShowPage(&form, QStringLiteral("Primer search"))) grab(QStringLiteral("primer-search"));
        return 100;
      },
      // The Specificity group as a user fills it in, shown only: the searches below run without it.
      [&form, folder] {
        // Shows a filled-in copy in the box, grabs it, then shows the form's own settings again,
        // so the parameters used later stay unchanged.
        auto* params = form.findChild<TFrameParams*>(QStringLiteral("FrameParams"));
        auto* box = form.findChild<TSpecificityBox*>(QStringLiteral("GBSpecificity"));
        if (!params || !box) return 100;
        TSpecificitySettings shown = params->Parameters().Specificity();
        shown.Checked = true;
        shown.Genome = "/data/genomes/GRCh38.fa.gz";
        box->Show(shown);
        QCoreApplication::processEvents();
        box->grab().save(QDir(folder).filePath(QStringLiteral("search-specificity.png")));
        box->Show(params->Parameters().Specificity());
        return 100;
      },
      [&form, runner] {
        // Takes the first visible, enabled button labelled Search. The 1000 ms lets the search
        // begin before polling starts; with no such button, 0 moves straight on.
        for (QAbstractButton* button : form.findChildren<QAbstractButton*>()) {
          if (Plain(button->text()) == QLatin1String("Search") && button->isVisible() &&
              button->isEnabled()) {
            button->click();
            return 1000;
          }
        }
        return 0;
      },
      [&form, runner, searchPolls]() mutable {
        TDocumentView* document = form.ActiveDocument();
        // Polls every 500 ms while a search runs, at most 120 times, about one minute. Either way
        // the next poll or step comes 500 ms later.
        if (document && document->IsSearchRunning() && ++searchPolls < 120) {
          runner->Repeat();
          return 500;
        }
        return 500;
      },
      [&form] {
        ShowPage(&form, QStringLiteral("pair"));
        return 300;
      },
      [&form, grab] {
        if (ShowPage(&form, QStringLiteral("pair"))) grab(QStringLiteral("pair-list"));
        return 100;
      },
      // A small set from the pair list: starts at least 40 bases apart.
      [&form] {
        auto* window =
            qobject_cast<TChildFormSeq*>(form.ActiveDocument() ? form.ActiveDocument()->Widget() : nullptr);
        if (!window) return 100;
        std::vector<int> starts;
        // Keeps at most 12 pairs and skips any pair whose upper start lies within 40 bases of a
        // kept one. Starts 100, 120 and 150 keep 100 and 150.
        for (std::int64_t row = 0; row < window->PairList().Count() && starts.size() < 12; ++row) {
          const int start = window->PairList().Pair(row)->upper.position;
          if (std::any_of(starts.begin(), starts.end(), [start](int s) { return std::abs(s - start) < 40; }))
            continue;
          starts.push_back(start);
          // As the pair list's "Add pair to set" does.
          emit window->findChild<TFramePrimerList*>(QStringLiteral("FramePrimerList"))
              ->AddPairToSetRequested(int(row));
        }
        return 600;
      },
      [&form] {
        auto* window =
            qobject_cast<TChildFormSeq*>(form.ActiveDocument() ? form.ActiveDocument()->Widget() : nullptr);
        // Without a primer set window the step moves on after 100 ms and no pools are shown.
        if (!window || !window->PrimerSetForm()) return 100;
        window->Action(TDocCommand::ViewMultiplexPools)->trigger();
        return 800;
      },
      [&form, runner, folder, polls = 0]() mutable {
        auto* window =
            qobject_cast<TChildFormSeq*>(form.ActiveDocument() ? form.ActiveDocument()->Widget() : nullptr);
        TMultiplexForm* multiplex = window ? window->MultiplexForm() : nullptr;
        // Up to 240 polls of 250 ms, one minute. After that the step gives up without pictures.
        if (!multiplex || ++polls > 240) return 100;
        // Waits while the analysis runs or has no result yet.
        if (multiplex->IsRunning() || !multiplex->Analysis()) {
          runner->Repeat();
          return 250;
        }
        // The cell of the worst conflict, or of the first two primers.
        const TPanelSummary& summary = multiplex->Analysis()->summary;
        // With no conflicts, cell (0, 1) is selected.
        const int a = summary.conflicts.empty() ? 0 : summary.conflicts.front().primerA;
        const int b = summary.conflicts.empty() ? 1 : summary.conflicts.front().primerB;
        multiplex->Map()->SelectCell(a, b);
        QCoreApplication::processEvents();
        multiplex->grab().save(QDir(folder).filePath(QStringLiteral("multiplex-pools.png")));
        // The set shows the pools just found.
        window->PrimerSetForm()->grab().save(QDir(folder).filePath(QStringLiteral("primer-set.png")));
        multiplex->close();
        window->PrimerSetForm()->close();
        return 300;
      },
      // A scheme of short amplicons over the example, one amplicon's pair placed from its bar, beside
      // the dialog that made it.
      [&form, runner, folder, stage = 0, polls = 0]() mutable {
        auto* window =
            qobject_cast<TChildFormSeq*>(form.ActiveDocument() ? form.ActiveDocument()->Widget() : nullptr);
        // 240 polls of 500 ms give the scheme two minutes.
        if (!window || ++polls > 240) return 100;
        auto* tile = window->findChild<TTileForm*>(QStringLiteral("TileForm"));
        if (stage == 0) {
          ShowPage(&form, QStringLiteral("Graph"));
          window->Action(TDocCommand::TileSequence)->trigger();
          tile = window->findChild<TTileForm*>(QStringLiteral("TileForm"));
          // If the tile window does not appear, the step moves on and stage stays 0.
          if (!tile) return 100;
          for (const auto& [name, value] :
               {std::pair{"SpinAmpliconMin", 250}, std::pair{"SpinAmpliconMax", 300},
                std::pair{"SpinOverlap", 30}, std::pair{"SpinPools", 2}})
            tile->findChild<QSpinBox*>(QLatin1String(name))->setValue(value);
          tile->Run();
          stage = 1;
        } else if (tile && !tile->IsRunning() && tile->Scheme() && !tile->Scheme()->Amplicons.empty()) {
          auto* graph = window->findChild<TGraphPanel*>(QStringLiteral("GraphArea"));
          // Selects the middle amplicon: 7 amplicons give index 3.
          emit graph->AmpliconClicked(int(tile->Scheme()->Amplicons.size() / 2));
          QCoreApplication::processEvents();
          // Grabs the document widget's parent when it has one, so that window is in the picture
          // rather than only its contents.
          const QPixmap document = (form.ActiveDocument()->Widget()->parentWidget()
                                        ? form.ActiveDocument()->Widget()->parentWidget()
                                        : form.ActiveDocument()->Widget())
                                       ->grab();
          const QPixmap dialog = tile->grab();
          // Side by side with an 8 pixel gap and as tall as the taller picture. The gap and any
          // leftover height show the window colour.
          QPixmap picture(document.width() + dialog.width() + 8,
                          std::max(document.height(), dialog.height()));
          picture.fill(form.palette().color(QPalette::Window));
          QPainter painter(&picture);
          painter.drawPixmap(0, 0, document);
          painter.drawPixmap(document.width() + 8, 0, dialog);
          painter.end();
          picture.save(QDir(folder).filePath(QStringLiteral("tile-scheme.png")));
          tile->close();
          return 300;
        }
        runner->Repeat();
        return 500;
      },
      // The specificity window on the current pair, the second product selected.
      [&form, runner, folder, stage = 0, polls = 0]() mutable {
        auto* window =
            qobject_cast<TChildFormSeq*>(form.ActiveDocument() ? form.ActiveDocument()->Widget() : nullptr);
        if (!window || ++polls > 240) return 100;
        const QString genome =
            QDir(QDir::tempPath()).filePath(QStringLiteral("vardelo-screenshot-genome.fa"));
        // Stage 0 waits for the command to be enabled, writes a temporary FASTA from the document,
        // points the window's genome field at it and starts the check.
        if (stage == 0 && window->Action(TDocCommand::CheckSpecificity)->isEnabled()) {
          QFile file(genome);
          if (file.open(QIODevice::WriteOnly)) file.write(SpecificityGenome(window->Mol()));
          file.close();
          window->Action(TDocCommand::CheckSpecificity)->trigger();
          window->SpecificityForm()->findChild<QLineEdit*>(QStringLiteral("GenomeEdit"))->setText(genome);
          window->SpecificityForm()->Check();
          stage = 1;
        } else if (TSpecificityForm* check = window->SpecificityForm();
                   stage == 1 && check && !check->IsRunning()) {
          if (auto* products = check->findChild<QTableView*>(QStringLiteral("ProductTable"));
              products && products->model()->rowCount() > 1)
            products->selectRow(1);
          QCoreApplication::processEvents();
          check->grab().save(QDir(folder).filePath(QStringLiteral("specificity-check.png")));
          check->close();
          // Removes the temporary genome once the picture is saved.
          QFile::remove(genome);
          return 300;
        }
        runner->Repeat();
        return 250;
      },
      // The advice after a search with a tight Tm range (the example's own search reaches the pair
      // limit, which leaves nothing to advise), once it has been worked out.
      [&form, runner, folder, stage = 0, polls = 0]() mutable {
        auto* window =
            qobject_cast<TChildFormSeq*>(form.ActiveDocument() ? form.ActiveDocument()->Widget() : nullptr);
        if (!window || ++polls > 240) return 100;
        auto* button = window->findChild<QPushButton*>(QStringLiteral("BtnWhatToRelax"));
        // Stage 0 narrows PrimerHighestTm to 56 and searches again. Stage 1 waits for the search
        // to end and BtnWhatToRelax to become enabled, then clicks it. Stage 2 waits for the relax
        // window to finish before grabbing it.
        if (stage == 0) {
          window->findChild<TFrameParams*>(QStringLiteral("FrameParams"))
              ->Change([](TSearchParameters& params) { params.SetValue("PrimerHighestTm", 56); });
          window->Action(TDocCommand::PSSearch)->trigger();
          stage = 1;
        } else if (stage == 1 && !window->IsSearchRunning() && button && button->isEnabled()) {
          button->click();
          stage = 2;
        } else if (auto* relax = window->findChild<TRelaxForm*>(QStringLiteral("RelaxForm"));
                   stage == 2 && relax && !relax->Running()) {
          QCoreApplication::processEvents();
          relax->grab().save(QDir(folder).filePath(QStringLiteral("what-to-relax.png")));
          relax->close();
          return 300;
        }
        runner->Repeat();
        return 500;
      },
      [modalShot] { return modalShot(QStringLiteral("print-preview"), "FilePrintPreview"); },
      [modalShot] { return modalShot(QStringLiteral("search-log"), "PSSearchLog"); },
      [modalShot] { return modalShot(QStringLiteral("primer-properties"), "PrimerProperties"); },
      [&form, folder, selectSome] {
        auto* window =
            qobject_cast<TChildFormSeq*>(form.ActiveDocument() ? form.ActiveDocument()->Widget() : nullptr);
        // Like modalShot, except the window first gets a selection and pending events run, and it
        // ends with done() instead of close().
        QAction* action = window ? window->Action(QStringLiteral("EditSequence")) : nullptr;
        if (!action || !action->isEnabled()) return 100;
        QTimer::singleShot(800, qApp, [folder, selectSome] {
          auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
          if (!modal) return;
          selectSome(*modal);
          QCoreApplication::processEvents();
          modal->grab().save(QDir(folder).filePath(QStringLiteral("edit-sequence.png")));
          modal->done(QDialog::Rejected);
        });
        action->trigger();
        return 300;
      },
      [modalShots] {
        // Types a short sequence into the window so the picture shows content.
        return modalShots("FileNew", {{QStringLiteral("new-sequence"), [](QDialog& dialog) {
                                         auto* editor = qobject_cast<TInsertSeqForm*>(&dialog);
                                         if (!editor) return;
                                         editor->SeqEdit()->MemoS()->Type(
                                             QStringLiteral("atggctagcaaaggagaagaacttttcactggagttgtcc"
                                                            "caattcttgttgaattagatggtgatgttaatgggcacaa"));
                                       }}});
      },
      [modalShot] { return modalShot(QStringLiteral("custom-primer"), "FixCustomPrimer"); },
      [modalShots] {
        return modalShots("FileOpenLocation", {{QStringLiteral("retrieve"), [](QDialog& dialog) {
                                                  // Fills the accession field only when the combo box
                                                  // exists.
                                                  if (auto* accession = dialog.findChild<QComboBox*>(
                                                          QStringLiteral("CBAccessionNum")))
                                                    accession->setEditText(QStringLiteral("AF074388"));
                                                }}});
      },
      [modalShots] {
        return modalShots("AboutAction", {{QStringLiteral("about"), [](QDialog&) {}}});
      },
      [modalShots] {
        // Two pictures from one Options window: the page it opens on, then page index 1.
        return modalShots("Options", {{QStringLiteral("options-general"), [](QDialog&) {}},
                                      {QStringLiteral("options-search-defaults"), [](QDialog& dialog) {
                                         if (auto* options = qobject_cast<TOptionsDlg*>(&dialog))
                                           options->Pages()->setCurrentIndex(1);
                                       }}});
      },
      [&form] {
        // Returning -1 ends the runner after quit has been requested.
        form.close();
        QCoreApplication::quit();
        return -1;
      },
  };
  *runner = TStepRunner(std::move(steps));
  runner->Next(runner, 1000);
}

}  // namespace

// Gives the start-up code the prepare function first and the start function second.
TStartupHooks TestHooks() { return {PrepareTestHooks, StartTestHooks}; }

void PrepareTestHooks(TMainVardeloForm& form) {
  // The splash is turned off only for screenshot runs.
  if (!qEnvironmentVariableIsEmpty("VARDELO_SCREENSHOT_DIR")) form.SetSplashEnabled(false);
  if (!qEnvironmentVariableIsEmpty("VARDELO_TEST_LOG")) {
    // Logs each opened document's path, followed by 1 when it loaded and 0 when it did not.
    QObject::connect(&form, &TMainVardeloForm::DocumentOpened, &form, [](const QString& path, bool loaded) {
      AppendLog(QStringLiteral("opened %1 %2").arg(path).arg(loaded ? 1 : 0));
    });
  }
}

bool StartTestHooks(TMainVardeloForm& form, const QString& commandLineFile) {
  if (!qEnvironmentVariableIsEmpty("VARDELO_TEST_LOG")) AppendLog(QStringLiteral("started"));
  const QString folder = qEnvironmentVariable("VARDELO_SCREENSHOT_DIR");
  // Without a screenshot folder nothing is scheduled, and false reports that.
  if (folder.isEmpty()) return false;
  // Without a window manager a maximised window keeps its size: give it the screen as well.
  if (const QScreen* screen = form.screen()) form.setGeometry(screen->availableGeometry());
  form.showMaximized();
  // Schedules the tour and returns at once; the pictures are taken after the event loop starts.
  RunScreenshots(form, folder, commandLineFile);
  return true;
}

}  // namespace vardelo
