// The player history of saved games with real widgets on the offscreen
// platform: the report's pictures and sorting in both count modes, missing and
// damaged histories, the mail link, the history dialog and the whole entry
// step at the end of a game tied to a file.

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest>
#include <fstream>
#include <memory>

#include "config/string_ids.h"
#include "config/string_table.h"
#include "config/system_services.h"
#include "scores/scores_ui_fixture.h"
#include "scores/ui/score_format.h"
#include "scores/ui/tfrm_add_address.h"
#include "scores/ui/tfrm_report.h"
#include "scores/ui/tfrm_stats.h"
#include "support/window_home.h"

using namespace pebble;
using namespace pebble::ui;
using pebble::testing::Entry;
using pebble::testing::WindowHome;
using pebble::testing::WriteSavedGame;

namespace {

// Looks up a text by its id in the given language, English unless told otherwise, and turns it
// into a QString so it can be compared with widget texts directly.
QString Str(int id, int offset = kEnglishOffset) { return QString::fromStdString(Text(id, offset)); }

// Only the count mode and the language are set; every other setting keeps its default.
GameSettings Settings(bool lowScore, int languageOffset = kEnglishOffset) {
  GameSettings settings;
  settings.lowScore = lowScore;
  settings.languageOffset = languageOffset;
  return settings;
}

// The order matters: column checks index this by language offset divided by 1000, so the German,
// English and French offsets must give 0, 1 and 2.
const char* const kLanguages[] = {"de", "en", "fr"};

}  // namespace

// Each slot gets its own WindowHome from init and loses it in cleanup, so the prompter's records,
// the store and the saved-game file never carry over from one test to the next.
class ReportTest : public QObject {
  Q_OBJECT

 private:
  // Owns the scripted prompter, the settings store and the directory that holds file_.
  std::unique_ptr<WindowHome> home_;
  // The prompter records every question, dialog, error and opened URL, and answers from its
  // scripted fields: modal, texts, confirmAnswer and openSucceeds.
  pebble::testing::ScriptedPrompter& Prompter() { return home_->Prompter(); }
  // Set afresh by init to a saved game inside the home's directory.
  std::filesystem::path file_;

  // The returned offset is where the player history starts in the file; LoadReport,
  // ReadPlayerHistory and SavedGameTie all need it. Loops remove file_ before each Write so every
  // case starts from a fresh file.
  std::size_t Write(const std::vector<TReportInfo>& history) { return WriteSavedGame(file_, history); }

  // The player types a name into the history dialog and saves the entry.
  void AcceptTheHistoryDialogAs(const QString& name) {
    // The name is captured by value because the lambda is called long after this method returns;
    // any other dialog, such as the report, is rejected.
    Prompter().modal = [name](QDialog& dialog) {
      if (auto* history = qobject_cast<TfrmAddAddress*>(&dialog)) {
        history->editName()->setText(name);
        return int(QDialog::Accepted);
      }
      return int(QDialog::Rejected);
    };
    // The same name also answers a text query, so the history dialog finds it whether the name is
    // asked first or typed in the dialog.
    Prompter().texts = {name};
  }

  // Reads the rows in their displayed order, so after a header click the list shows the sorted
  // order.
  static QStringList Column(const TfrmReport& report, int column) {
    QStringList texts;
    for (int i = 0; i < report.listReport()->topLevelItemCount(); ++i) {
      texts << report.listReport()->topLevelItem(i)->text(column);
    }
    return texts;
  }
  // Image 0 marks a winning row and 1 every other row, as the cases below show.
  static QList<int> Images(const TfrmReport& report) {
    QList<int> images;
    for (int i = 0; i < report.listReport()->topLevelItemCount(); ++i) {
      images << report.listReport()->topLevelItem(i)->data(0, TfrmReport::kImageRole).toInt();
    }
    return images;
  }
  // Clicks the middle of the section in viewport coordinates, so sorting goes through the header's
  // own click handling; the report must be shown first or the section has no geometry.
  static void ClickHeader(TfrmReport& report, int column) {
    QHeaderView* header = report.listReport()->header();
    const QPoint inside(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, inside);
  }

 private slots:
  // Registers the compiled-in resources once, so the row icons checked in the first test can load.
  void initTestCase() { Q_INIT_RESOURCE(pebbledrome); }
  void init() {
    home_ = std::make_unique<WindowHome>();
    // The QString path goes through std::string to build the std::filesystem path the report code
    // takes.
    file_ = home_->FilePath(QStringLiteral("deal.clk")).toStdString();
  }
  void cleanup() {
    // Some tests set a German, US or French default locale to fix the date format; resetting to C
    // keeps it from leaking into later tests.
    QLocale::setDefault(QLocale::c());
    home_.reset();
  }

  // In the low count mode every row with no stones left is marked, not only the first.
  void lowScoreMarksEveryClearedField() {
    const std::size_t offset =
        Write({Entry("Ann", 0, 45001.25), Entry("Bob", 5, 45002.5, "bob@example.org"), Entry("Cid", 0, 45000.75)});
    // German gives dates as dd.MM.yy HH:mm:ss. The day fractions .25, .5 and .75 become 06:00:00,
    // 12:00:00 and 18:00:00.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // dates in a known form
    TfrmReport report(kEnglishOffset);
    QVERIFY(report.LoadReport(file_, offset, true));
    // Both zero-stone rows get image 0 and the row with 5 stones left gets 1.
    QCOMPARE(Images(report), (QList<int>{0, 1, 0}));
    QCOMPARE(report.lblCount()->text(), QStringLiteral("3 players"));
    QCOMPARE(Column(report, TfrmReport::kColName), (QStringList{"Ann", "Bob", "Cid"}));
    QCOMPARE(Column(report, TfrmReport::kColPoints), (QStringList{"0", "5", "0"}));
    // An Entry given no computer name carries BOX, as the column shows.
    QCOMPARE(Column(report, TfrmReport::kColComputer), (QStringList{"BOX", "BOX", "BOX"}));
    QCOMPARE(Column(report, TfrmReport::kColMail), (QStringList{"", "bob@example.org", ""}));
    // Day 45001 after 30 December 1899, a quarter through it.
    QCOMPARE(Column(report, TfrmReport::kColDate),
             (QStringList{"16.03.23 06:00:00", "17.03.23 12:00:00", "15.03.23 18:00:00"}));
    QCOMPARE(report.listReport()->headerItem()->text(TfrmReport::kColPoints), QStringLiteral("Stones left"));
    QCOMPARE(report.listReport()->headerItem()->text(TfrmReport::kColMail), Str(kMailColumn));
    // The points column is never narrower than kPointsWidth here, because three short rows leave
    // room.
    QVERIFY(report.listReport()->columnWidth(TfrmReport::kColPoints) >= TfrmReport::kPointsWidth);
    QCOMPARE(report.windowTitle(), Str(kReportCaption));
    // The icon comes from the resources registered in initTestCase.
    QVERIFY(!report.listReport()->topLevelItem(0)->icon(0).isNull());
  }

  // With high scores only the first row holding the greatest score is marked, even where several
  // tie.
  void highScoreMarksTheFirstBestResult() {
    struct Case {
      std::vector<std::int32_t> scores;
      QList<int> images;
    };
    // Traced: in {3, 2, 9, 1} the maximum 9 sits third, giving {1, 1, 0, 1}; in {50, 80, 80} the
    // first 80 wins, giving {1, 0, 1}.
    const Case cases[] = {
        {{50, 80, 80}, {1, 0, 1}},
        {{0, 0}, {0, 1}},  // no points at all: the first player
        {{7}, {0}},
        {{3, 2, 9, 1}, {1, 1, 0, 1}},
    };
    for (const Case& c : cases) {
      std::vector<TReportInfo> history;
      for (std::int32_t score : c.scores) history.push_back(Entry("P", score));
      // Each case needs its own file, because Write puts a new history where the earlier one may
      // still be.
      std::filesystem::remove(file_);
      const std::size_t offset = Write(history);
      TfrmReport report(kEnglishOffset);
      QVERIFY(report.LoadReport(file_, offset, false));
      QCOMPARE(Images(report), c.images);
    }
  }

  void sortingByEachColumnInItsOwnDirection() {
    // The data gives each column its own order. The lower-case name sorts between the other two,
    // so names compare without case. Ascending dates run 45001, 45002, 45003. The computers run
    // ALPHA, MID, ZED, and the mail addresses begin a, b, c.
    const std::size_t offset = Write({Entry("bert", 12, 45003.0, "b@x.org", "ZED"),
                                      Entry("Anna", 3, 45001.0, "c@x.org", "ALPHA"),
                                      Entry("Carl", 40, 45002.0, "a@x.org", "MID")});
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    for (bool lowScore : {true, false}) {
      TfrmReport report(kEnglishOffset);
      // Shown and exposed so the header has real sections to click.
      report.show();
      QVERIFY(QTest::qWaitForWindowExposed(&report));
      QVERIFY(report.LoadReport(file_, offset, lowScore));
      ClickHeader(report, TfrmReport::kColName);
      QCOMPARE(Column(report, 0), (QStringList{"Anna", "bert", "Carl"}));
      ClickHeader(report, TfrmReport::kColDate);
      QCOMPARE(Column(report, 0), (QStringList{"Anna", "Carl", "bert"}));
      ClickHeader(report, TfrmReport::kColPoints);
      // Points go up in the low mode (3, 12, 40) and down in the high mode (40, 12, 3), because
      // the best result comes first in both.
      const QStringList byPoints = lowScore ? QStringList{"Anna", "bert", "Carl"} : QStringList{"Carl", "bert", "Anna"};
      QCOMPARE(Column(report, 0), byPoints);
      ClickHeader(report, TfrmReport::kColPoints);  // a second click keeps the direction
      QCOMPARE(Column(report, 0), byPoints);
      ClickHeader(report, TfrmReport::kColComputer);
      QCOMPARE(Column(report, 0), (QStringList{"Anna", "Carl", "bert"}));
      ClickHeader(report, TfrmReport::kColMail);
      QCOMPARE(Column(report, 0), (QStringList{"Carl", "bert", "Anna"}));
      // After the last sort the rows hold 40, 12 and 3 points. In the low mode none is zero, so
      // all are 1; in the high mode the 40 keeps its mark in first place. So the images travel
      // with their rows.
      QCOMPARE(Images(report), lowScore ? (QList<int>{1, 1, 1}) : (QList<int>{0, 1, 1}));
    }
  }

  // The result column is named by the count mode, and the count of players
  // reads as each language says it.
  void captionAndCountSpeakEachLanguage() {
    const struct {
      int offset;
      const char* stonesLeft;
      const char* points;
      const char* counts[3];  // 0, 1 and 2 players
    } cases[] = {
        {kGermanOffset, "Steine übrig", "Punkte", {"0 Spieler", "1 Spieler", "2 Spieler"}},
        {kEnglishOffset, "Stones left", "Points", {"0 players", "1 player", "2 players"}},
        {kFrenchOffset, "Reste", "Points", {"0 joueur", "1 joueur", "2 joueurs"}},
    };
    for (const auto& c : cases) {
      // Zero, one and two players cover the singular and plural forms; French treats 0 as
      // singular.
      for (int players = 0; players <= 2; ++players) {
        std::filesystem::remove(file_);
        std::vector<TReportInfo> history;
        for (int i = 0; i < players; ++i) history.push_back(Entry("Ann", i));
        const std::size_t offset = Write(history);
        for (bool lowScore : {true, false}) {
          TfrmReport report(c.offset);
          // LoadReport reports success only when the history has entries, yet the count label is
          // written even for none.
          QCOMPARE(report.LoadReport(file_, offset, lowScore), players > 0);
          QCOMPARE(report.lblCount()->text(), QString::fromUtf8(c.counts[players]));
          QCOMPARE(report.listReport()->headerItem()->text(TfrmReport::kColPoints),
                   QString::fromUtf8(lowScore ? c.stonesLeft : c.points));
        }
      }
    }
  }

  void noHistoryShowsNothingAndKeepsTheList() {
    const std::size_t offset = Write({Entry("Ann", 0)});
    TfrmReport report(kEnglishOffset);
    QVERIFY(report.LoadReport(file_, offset, true));
    // Offset 0 means no history. The call fails and leaves the rows of the earlier load in place.
    QVERIFY(!report.LoadReport(file_, 0, true));
    QVERIFY(!report.LoadReport(file_.parent_path() / "gone.clk", offset, true));
    QCOMPARE(report.listReport()->topLevelItemCount(), 1);
    // LoadReport shows no error of its own; explaining a failure is left to its caller.
    QVERIFY(Prompter().errors.isEmpty());

    std::filesystem::remove(file_);
    const std::size_t emptyOffset = Write({});
    QVERIFY(!report.LoadReport(file_, emptyOffset, true));
    // An empty history still resets the label to zero players.
    QCOMPARE(report.lblCount()->text(), QStringLiteral("0 players"));
  }

  // ShowReport wraps LoadReport and tells the player why nothing is shown.
  void reportCommandExplainsAMissingOrDamagedHistory() {
    TfrmStats stats(home_->Store(), Settings(true));
    const std::size_t offset = Write({Entry("Ann", 0)});
    stats.ShowReport(file_, offset);
    // shownModal records the class name of every modal dialog the prompter was asked to run.
    QCOMPARE(Prompter().shownModal, QStringList{"TfrmReport"});
    QVERIFY(Prompter().informations.isEmpty());

    stats.ShowReport(file_, 0);
    QCOMPARE(Prompter().informations, QStringList{Str(kNothingToShow)});
    QVERIFY(Prompter().errors.isEmpty());

    // Bytes appended after the history make it unreadable. The player then gets the read error
    // followed by a second nothing-to-show message, and no second report.
    std::ofstream(file_, std::ios::binary | std::ios::app) << "broken";
    stats.ShowReport(file_, offset);
    QCOMPARE(Prompter().errors, QStringList{Str(kScoresReadFailed)});
    QCOMPARE(Prompter().informations, (QStringList{Str(kNothingToShow), Str(kNothingToShow)}));
    QCOMPARE(Prompter().shownModal.size(), 1);
  }

  void doubleClickStartsAMailAfterTheQuestion() {
    const std::size_t offset = Write({Entry("Ann", 0, 45001.0, "ann@example.org"),
                                      Entry("Eve", 2, 45001.0, "eve@example.org?attach=/home/ann/.ssh/id_rsa")});
    TfrmReport report(kEnglishOffset);
    report.show();
    QVERIFY(QTest::qWaitForWindowExposed(&report));
    QVERIFY(report.LoadReport(file_, offset, true));
    QTreeWidget* list = report.listReport();
    // The single click makes the row current first, because the double-click handler acts on the
    // current item.
    const auto doubleClick = [&](int row) {
      const QRect cell = list->visualItemRect(list->topLevelItem(row));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    };

    // A refused question opens nothing.
    Prompter().confirmAnswer = false;
    doubleClick(0);
    QCOMPARE(Prompter().confirmations, QStringList{Str(kReportMailPlea)});
    QVERIFY(Prompter().opened.empty());

    Prompter().confirmAnswer = true;
    doubleClick(0);
    QCOMPARE(Prompter().opened.size(), std::size_t{1});
    QCOMPARE(Prompter().opened[0].toString(), QStringLiteral("mailto:ann@example.org"));

    // Only the recipient goes to the mail program, never a smuggled attachment.
    doubleClick(1);
    QCOMPARE(Prompter().opened[1].scheme(), QStringLiteral("mailto"));
    QVERIFY(Prompter().opened[1].query().isEmpty());
    // The question mark stays part of the path, so the URL carries no query at all.
    QCOMPARE(Prompter().opened[1].path(), QStringLiteral("eve@example.org?attach=/home/ann/.ssh/id_rsa"));

    // A failed open is reported as kNoBrowser followed by the address and a full stop.
    Prompter().openSucceeds = false;
    doubleClick(0);
    // The English lead-in opens no quote, so none is closed.
    QCOMPARE(Prompter().errors, QStringList{Str(kNoBrowser) + QStringLiteral("ann@example.org.")});

    list->clearSelection();
    list->setCurrentItem(nullptr);
    // With no current item the slot does nothing. The count stays at 3: two successful opens plus
    // the failed one, which the prompter still records.
    report.listReportDblClick();
    QCOMPARE(Prompter().opened.size(), std::size_t{3});  // nothing chosen, nothing opened
  }

  void historyDialogSavesOnlyWithAName() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // dates in a known form
    TfrmAddAddress dialog(home_->Store(), kEnglishOffset);
    // The first entry fills lblInfo2 (computer MYBOX, fraction .5, so 12:00:00). The second is the
    // saved game's entry and fills lblGameInfo (SAVER, .75, so 18:00:00). The empty third argument
    // leaves the stored name in use.
    dialog.Prepare(Entry("", 4, 45001.5, "", "MYBOX"), Entry("", 0, 45000.75, "", "SAVER"), "");
    QCOMPARE(dialog.editName()->text(), QString());
    QCOMPARE(dialog.editAddress()->text(), QString());
    QCOMPARE(dialog.editAddress()->placeholderText(), Str(kExampleAddress));
    // OK stays the default button even while disabled, so Return reaches it once a name exists.
    QVERIFY(!dialog.bttOK()->isEnabled());
    QVERIFY(dialog.bttOK()->isDefault());
    QVERIFY(dialog.checkReport()->isChecked());
    QCOMPARE(dialog.windowTitle(), Str(kHistoryCaption));
    QCOMPARE(dialog.lblInfo2()->text(), QStringLiteral("Computer: MYBOX\nDate: 16.03.23 12:00:00"));
    QCOMPARE(dialog.lblGameInfo()->text(), QStringLiteral("Game saved on SAVER on 15.03.23 18:00:00"));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(QApplication::focusWidget(), dialog.editName());
    QTest::keyClick(dialog.editName(), Qt::Key_Return);  // Enter does not confirm an empty name
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    QTest::keyClicks(dialog.editName(), QStringLiteral("Ida"));
    QVERIFY(dialog.bttOK()->isEnabled());
    // Three backspaces empty the three letters again, and OK turns off once more.
    QTest::keyClick(dialog.editName(), Qt::Key_Backspace);
    QTest::keyClick(dialog.editName(), Qt::Key_Backspace);
    QTest::keyClick(dialog.editName(), Qt::Key_Backspace);
    QVERIFY(!dialog.bttOK()->isEnabled());
    QTest::keyClicks(dialog.editName(), QStringLiteral("Ida"));
    QTest::keyClick(dialog.editName(), Qt::Key_Return);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // The box starts checked, so one click unticks it, and the choice is stored under "Report
    // zeigen" at once.
    QTest::mouseClick(dialog.checkReport(), Qt::LeftButton);
    QCOMPARE(home_->Store().ReadRegBool("", "Report zeigen", true), false);
  }

  // French sets a no-break space before a colon; German and English none.
  void historyDialogWritesLabelsAsEachLanguageDoes() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));  // dates in a known form
    const struct {
      int offset;
      const char* info;
    } cases[] = {{kGermanOffset, "Computer: MYBOX\nDatum: 16.03.23 12:00:00"},
                 {kEnglishOffset, "Computer: MYBOX\nDate: 16.03.23 12:00:00"},
                 {kFrenchOffset, "Ordinateur\u00A0: MYBOX\nDate\u00A0: 16.03.23 12:00:00"}};
    for (const auto& c : cases) {
      TfrmAddAddress dialog(home_->Store(), c.offset);
      dialog.Prepare(Entry("", 4, 45001.5, "", "MYBOX"), Entry("", 0, 45000.75, "", "SAVER"), "");
      QCOMPARE(dialog.lblInfo2()->text(), QString::fromUtf8(c.info));
    }
  }

  void historyDialogCutsLongTextsAndRemembersThem() {
    // Name and address are preset in the store, where the dialog reads them back.
    home_->Store().SaveRegStr("", "Name", "Stored Stan");
    home_->Store().SaveRegStr("", "Adresse", "stan@example.org");
    TfrmAddAddress dialog(home_->Store(), kEnglishOffset);
    dialog.Prepare(Entry("", 4), Entry("", 0), "");
    QCOMPARE(dialog.editName()->text(), QStringLiteral("Stored Stan"));
    QCOMPARE(dialog.editAddress()->text(), QStringLiteral("stan@example.org"));
    // A non-empty third argument overrides the stored name.
    dialog.Prepare(Entry("", 4), Entry("", 0), "Table Tom");  // the name just put into the table wins
    QCOMPARE(dialog.editName()->text(), QStringLiteral("Table Tom"));

    // Three hundred copies of a two-byte UTF-8 character.
    dialog.editName()->setText(QString(300, QChar(0x00E4)));  // ä
    const TReportInfo entry = dialog.CompleteEntry(Entry("", 4));
    // The limit counts characters, not UTF-8 bytes: 250 of these take 500 bytes.
    QCOMPARE(QString::fromStdString(entry.Name), QString(250, QChar(0x00E4)));
    // The stored name is the shortened one.
    dialog.SavePresets();
    QCOMPARE(QString::fromStdString(home_->Store().ReadRegStr("", "Name", "")), QString(250, QChar(0x00E4)));
  }

  // The example address is a greyed hint: an untouched field stores nothing,
  // and an example kept by an older version is not taken for the address.
  void untouchedMailFieldStoresNoAddress() {
    // The French example is stored while the dialog runs in English.
    home_->Store().SaveRegStr("", "Adresse", Text(kExampleAddress, kFrenchOffset));
    TfrmStats stats(home_->Store(), Settings(true));
    const std::size_t offset = Write({});
    SavedGameTie tie{file_, offset, Entry("", 0)};
    Prompter().texts = {QStringLiteral("Ida")};
    QString placeholder;
    // Only the placeholder is read; the address field is left untouched and the dialog is
    // accepted.
    Prompter().modal = [&](QDialog& dialog) {
      auto* history = qobject_cast<TfrmAddAddress*>(&dialog);
      if (!history) return int(QDialog::Rejected);
      placeholder = history->editAddress()->placeholderText();
      return int(QDialog::Accepted);
    };
    stats.RecordResult(Settings(true), GameResult{4, 0, 160}, &tie);
    QCOMPARE(placeholder, Str(kExampleAddress));
    const ParsedPlayerHistory history = ReadPlayerHistory(file_, offset);
    QCOMPARE(history.entries.size(), std::size_t{1});
    QCOMPARE(history.entries[0].Name, std::string("Ida"));
    QCOMPARE(history.entries[0].Address, std::string());
    // The stored address is really empty, not missing, since the fallback "?" is not returned.
    QCOMPARE(home_->Store().ReadRegStr("", "Adresse", "?"), std::string());
  }

  void endOfAGameTiedToAFileAddsTheEntry() {
    TfrmStats stats(home_->Store(), Settings(true));
    const std::size_t offset = Write({Entry("Ann", 9)});
    // The saved game's entry names SAVER, but the new entry must name this machine.
    SavedGameTie tie{file_, offset, Entry("", 0, 45000.75, "", "SAVER")};
    Prompter().texts = {QStringLiteral("Zed")};
    QStringList reportNames;
    // The dialog is rejected unless the name query already filled in the scripted name. Any other
    // dialog is the report, whose names are read before it closes.
    Prompter().modal = [&](QDialog& dialog) {
      if (auto* history = qobject_cast<TfrmAddAddress*>(&dialog)) {
        if (history->editName()->text() != QStringLiteral("Zed")) return int(QDialog::Rejected);
        history->editAddress()->setText(QStringLiteral("zed@example.org"));
        return int(QDialog::Accepted);
      }
      reportNames = Column(*qobject_cast<TfrmReport*>(&dialog), TfrmReport::kColName);
      return int(QDialog::Rejected);
    };
    // The first field of GameResult becomes the entry's Score, as the check for 4 below shows.
    stats.RecordResult(Settings(true), GameResult{4, 0, 160}, &tie);
    // The history dialog comes first, then the report, which already lists the new entry after the
    // old one.
    QCOMPARE(Prompter().shownModal, (QStringList{"TfrmAddAddress", "TfrmReport"}));
    QCOMPARE(reportNames, (QStringList{"Ann", "Zed"}));
    const ParsedPlayerHistory history = ReadPlayerHistory(file_, offset);
    QVERIFY(history.ok);
    QCOMPARE(history.entries.size(), std::size_t{2});
    QCOMPARE(history.entries[1].Name, std::string("Zed"));
    QCOMPARE(history.entries[1].Address, std::string("zed@example.org"));
    QCOMPARE(history.entries[1].Score, 4);
    // The computer is this machine's ComputerName, not the SAVER of the saved game.
    QCOMPARE(history.entries[1].Computer, ComputerName());
    // The address typed in the dialog is remembered for the next game.
    QCOMPARE(home_->Store().ReadRegStr("", "Adresse", ""), std::string("zed@example.org"));
    QVERIFY(Prompter().errors.isEmpty());
  }

  void cancelAddsNothingButMayStillShowTheReport() {
    TfrmStats stats(home_->Store(), Settings(false));
    const std::size_t offset = Write({Entry("Ann", 9)});
    SavedGameTie tie{file_, offset, Entry("", 0)};
    Prompter().modal = [](QDialog&) { return int(QDialog::Rejected); };
    // Cancelling adds no entry, but the report is still offered because its box is ticked.
    stats.RecordResult(Settings(false), GameResult{4, 0, 160}, &tie);  // no table place, no name query
    QCOMPARE(Prompter().shownModal, (QStringList{"TfrmAddAddress", "TfrmReport"}));
    QCOMPARE(ReadPlayerHistory(file_, offset).entries.size(), std::size_t{1});

    // The history dialog persists across results, so unticking its box here stops the report next
    // time.
    stats.HistoryDialog()->checkReport()->setChecked(false);
    Prompter().shownModal.clear();
    stats.RecordResult(Settings(false), GameResult{4, 0, 160}, &tie);
    QCOMPARE(Prompter().shownModal, QStringList{"TfrmAddAddress"});
  }

  void vanishedFileGetsNoEntryAndNoReport() {
    TfrmStats stats(home_->Store(), Settings(true));
    const std::size_t offset = Write({});
    SavedGameTie tie{file_, offset, Entry("", 0)};
    // The file vanishes while the dialog is open, between the question and the write.
    Prompter().modal = [&](QDialog& dialog) {
      if (auto* history = qobject_cast<TfrmAddAddress*>(&dialog)) {
        history->editName()->setText(QStringLiteral("Late"));
        std::filesystem::remove(file_);
        return int(QDialog::Accepted);
      }
      return int(QDialog::Rejected);
    };
    Prompter().texts = {QStringLiteral("Late")};
    stats.RecordResult(Settings(true), GameResult{4, 0, 160}, &tie);
    QCOMPARE(Prompter().shownModal, QStringList{"TfrmAddAddress"});
    // The write does not recreate the file, and the missing file is not reported as an error.
    QVERIFY(!std::filesystem::exists(file_));
    QVERIFY(Prompter().errors.isEmpty());
  }

  void fileThatIsNoLongerASavedGameReportsTheFailure() {
    TfrmStats stats(home_->Store(), Settings(true));
    const std::size_t offset = Write({});
    // Overwriting the whole file with text leaves no saved game where the tie points.
    std::ofstream(file_, std::ios::binary | std::ios::trunc) << "not a game";
    SavedGameTie tie{file_, offset, Entry("", 0)};
    AcceptTheHistoryDialogAs(QStringLiteral("Ida"));
    stats.RecordResult(Settings(true), GameResult{4, 0, 160}, &tie);
    QCOMPARE(Prompter().errors, QStringList{Str(kRecordFailed)});
    // The failure only affects the history; the score table still holds the new name.
    QCOMPARE(stats.Keeper().Table()[0].Name, std::string("Ida"));  // the score stays recorded
  }

  // A history the player made read-only gets no entry: the player hears why,
  // the file stays as it was, and the report is not offered.
  void readOnlyFileReportsTheFailureAndStaysAsItWas() {
    TfrmStats stats(home_->Store(), Settings(true));
    const std::size_t offset = Write({Entry("Ann", 9)});
    // Read permission only, for owner, group and others.
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    // The bytes from before the attempt, to prove the file is unchanged.
    std::ifstream before(file_, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(before)), {});
    SavedGameTie tie{file_, offset, Entry("", 0)};
    AcceptTheHistoryDialogAs(QStringLiteral("Ida"));
    stats.RecordResult(Settings(true), GameResult{4, 0, 160}, &tie);
    QCOMPARE(Prompter().errors, QStringList{Str(kRecordFailed)});
    QCOMPARE(Prompter().shownModal, QStringList{"TfrmAddAddress"});
    std::ifstream after(file_, std::ios::binary);
    QCOMPARE(std::string((std::istreambuf_iterator<char>(after)), {}), bytes);
    // Gives the owner write permission back before the test ends.
    std::filesystem::permissions(file_, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  }

  void languageChangeReachesBothWindows() {
    TfrmStats stats(home_->Store(), Settings(true));
    const std::size_t offset = Write({Entry("Ann", 0)});
    stats.ShowReport(file_, offset);
    SavedGameTie tie{file_, offset, Entry("", 0)};
    // Recording a result creates the history dialog, so both windows exist when the language
    // changes.
    stats.RecordResult(Settings(true), GameResult{1600, 0, 160}, &tie);
    // One call must retitle the open report, recount its label and relabel the dialog's button.
    stats.ApplyLanguage(kFrenchOffset);
    QCOMPARE(stats.Report()->windowTitle(), Str(kReportCaption, kFrenchOffset));
    QCOMPARE(stats.Report()->lblCount()->text(), QStringLiteral("1 joueur"));
    QCOMPARE(stats.HistoryDialog()->windowTitle(), Str(kHistoryCaption, kFrenchOffset));
    QCOMPARE(stats.HistoryDialog()->bttOK()->text(), Str(kSaveButton, kFrenchOffset));
  }

  void textsFitInEveryLanguage() {
    const std::size_t offset = Write({Entry("Karla Kiesel", 0, 45001.25, "karla@example.org", "KIESEL-PC"),
                                      Entry("Jürgen Größenwah", 17, 45002.5, "", "WORKSTATION-07"),
                                      Entry("Éloïse", 3, 45003.75, "eloise@example.fr", "PORTABLE")});
    for (int offsetLanguage : {kGermanOffset, kEnglishOffset, kFrenchOffset}) {
      TfrmAddAddress dialog(home_->Store(), offsetLanguage);
      dialog.Prepare(Entry("", 4, 45003.75, "", "WORKSTATION-07"), Entry("", 0, 45000.75, "", "SAVER-PC"),
                     "Karla Kiesel");
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      QVERIFY(dialog.width() >= TfrmAddAddress::kClientWidth);
      QVERIFY(dialog.height() >= TfrmAddAddress::kClientHeight);
      // Every visible label, button and check box must show its whole text: wrapped labels need
      // their height for the width, the rest their size-hint width.
      for (QWidget* control : dialog.findChildren<QWidget*>()) {
        if (!control->isVisible()) continue;
        const auto* label = qobject_cast<QLabel*>(control);
        if (label && label->wordWrap()) {
          QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
        } else if (label || qobject_cast<QPushButton*>(control) || qobject_cast<QCheckBox*>(control)) {
          QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(control->objectName()));
        }
      }

      // The report is loaded in each language with long names and three date forms; only the load
      // is checked.
      TfrmReport report(offsetLanguage);
      report.show();
      QVERIFY(QTest::qWaitForWindowExposed(&report));
      QVERIFY(report.LoadReport(file_, offset, true));
    }
  }

  // The columns share the window: with a short history every header and
  // every entry can be read without scrolling sideways, in each language and
  // its desktop's date format, and the last column takes what is left. A long
  // address still shows whole and may scroll.
  void columnsFitTheWindowInEveryLanguage() {
    struct Case {
      int languageOffset;
      QLocale locale;
      std::vector<TReportInfo> history;
      bool fits;
    };
    const std::vector<TReportInfo> shortEntry{Entry("élodie", 1, 46366.632, "", "vm")};
    const std::vector<TReportInfo> longMail{
        Entry("Anna", 2, 46366.632, "a.very.long.address.of.forty@example.org", "vm")};
    // Twenty rows force a vertical scroll bar, which narrows the viewport the columns must fill.
    const std::vector<TReportInfo> manyPlayers(20, Entry("Ann", 4, 46366.632, "", "vm"));  // scrolls down
    const Case cases[] = {
        {kGermanOffset, QLocale(QLocale::German, QLocale::Germany), shortEntry, true},
        {kEnglishOffset, QLocale(QLocale::English, QLocale::UnitedStates), shortEntry, true},
        {kFrenchOffset, QLocale(QLocale::French, QLocale::France), shortEntry, true},
        {kFrenchOffset, QLocale(QLocale::French, QLocale::France), {}, true},
        {kFrenchOffset, QLocale(QLocale::French, QLocale::France), manyPlayers, true},
        {kFrenchOffset, QLocale(QLocale::French, QLocale::France), longMail, false},
    };
    for (const Case& c : cases) {
      QLocale::setDefault(c.locale);
      std::filesystem::remove(file_);
      const std::size_t offset = Write(c.history);
      TfrmReport report(c.languageOffset);
      report.show();
      QVERIFY(QTest::qWaitForWindowExposed(&report));
      // The result is not checked, since the empty case returns false.
      report.LoadReport(file_, offset, true);
      QCoreApplication::processEvents();  // the scroll bars follow the entries a moment later
      // The report keeps its fixed client size whatever the rows hold.
      QCOMPARE(report.size(), QSize(TfrmReport::kClientWidth, TfrmReport::kClientHeight));
      QTreeWidget* list = report.listReport();
      QHeaderView* header = list->header();
      const QAbstractItemView* view = list;  // the width its entries need is public there
      // Turns the language offset into the short code shown in a failure message.
      const QString language = kLanguages[c.languageOffset / 1000];
      int total = 0;
      for (int column = 0; column < TfrmReport::kColumnCount; ++column) {
        const QString what = language + QLatin1Char(' ') + list->headerItem()->text(column);
        // No column is narrower than either its header or its widest entry.
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column), qPrintable(what));
        QVERIFY2(header->sectionSize(column) >= view->sizeHintForColumn(column), qPrintable(what));
        total += header->sectionSize(column);
      }
      // The points give up their usual width only where that alone keeps the
      // list from scrolling sideways.
      const int points = header->sectionSize(TfrmReport::kColPoints);
      // The points column may drop below kPointsWidth only when giving it that width back would
      // make the columns overflow the viewport.
      QVERIFY2(points >= TfrmReport::kPointsWidth ||
                   total - points + TfrmReport::kPointsWidth > list->viewport()->width(),
               qPrintable(language));
      if (c.fits) {
        // When everything fits, the widths add up to exactly the viewport, so the last column
        // takes the rest and nothing scrolls sideways.
        QVERIFY2(total == list->viewport()->width(), qPrintable(language));
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
      } else {
        // QTRY_VERIFY waits, because the scroll bar shows only after a later layout pass.
        QTRY_VERIFY(list->horizontalScrollBar()->isVisible());
      }
    }
  }

  // The player may drag a column wider; the scroll bar that then appears
  // below the list must not undo it.
  void aColumnDraggedWiderStaysSo() {
    const std::size_t offset = Write({Entry("Ann", 0)});
    TfrmReport report(kEnglishOffset);
    report.show();
    QVERIFY(QTest::qWaitForWindowExposed(&report));
    QVERIFY(report.LoadReport(file_, offset, true));
    QHeaderView* header = report.listReport()->header();
    // At 300 pixels the name column alone pushes the columns past the viewport.
    header->resizeSection(TfrmReport::kColName, 300);
    QTRY_VERIFY(report.listReport()->horizontalScrollBar()->isVisible());
    // The scroll bar appearing must not make the report recompute the widths and shrink the
    // dragged column.
    QCOMPARE(header->sectionSize(TfrmReport::kColName), 300);
  }
};

QTEST_MAIN(ReportTest)
#include "report_test.moc"
