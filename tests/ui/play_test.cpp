// Playing beyond the mouse: deal numbers, redo, and the keyboard's cursor,
// with real widgets and keys on the offscreen platform.

#include <QCheckBox>
#include <QRegularExpression>
#include <QTextEdit>
#include <QtTest>
#include <memory>
#include <optional>

#include "config/settings_model.h"
#include "config/settings_store.h"
#include "config/ui/prompter.h"
#include "config/ui/tfrm_cfg.h"
#include "control/ui/keyboard_play.h"
#include "control/ui/status_main.h"
#include "control/ui/tfrm_game.h"
#include "control/ui/tool_button.h"
#include "engine/deal.h"
#include "render/ui/paint_box.h"
#include "scores/score_store.h"
#include "scores/ui/tfrm_hints.h"
#include "scores/ui/tfrm_stats.h"
#include "support/named_control.h"
#include "ui/window_fixture.h"

using namespace pebble;
using namespace pebble::ui;
using pebble::testing::CellCentre;
using pebble::testing::Named;
using pebble::testing::FirstMovable;
using pebble::testing::OpenWindow;
using pebble::testing::WindowHome;

namespace {

// What the player sees of a position: the field, the counters, the score and
// the status bar's panels.
struct Seen {
  // The field's cells, compared whole, so any stone that moved, vanished or changed makes two
  // sightings differ.
  std::vector<TStoneCell> cells;
  FieldCounters counters;
  std::int32_t score = 0;
  QStringList panels;
  // Taken from the Undo button, so a sighting also tells whether the window still offers a step
  // back.
  bool undoEnabled = false;
  // The defaulted comparison checks every member in turn, so two positions are equal only if the
  // cells, counters, score, all four panels and the Undo button all agree.
  bool operator==(const Seen&) const = default;
};

// Reads panels 0 to 3 of the status bar together with the game's field, counters and score, so a
// single comparison of two sightings covers everything the player sees.
Seen SeenIn(TfrmGame& w) {
  QStringList panels;
  for (int p = 0; p < 4; ++p) panels << w.statusMain()->PanelText(p);
  return {w.GetGame().GetField().Cells(), w.GetGame().Counters(), w.GetGame().Score(), panels,
          w.Button(bttUndo)->isEnabled()};
}

}  // namespace

class PlayTest : public QObject {
  Q_OBJECT

 private:
  // Made anew in init and destroyed in cleanup, so each test starts with its own store, scripted
  // prompter and score table.
  std::unique_ptr<WindowHome> home_;
  pebble::testing::ScriptedPrompter& Prompter() { return home_->Prompter(); }

  // Each quiet option is inserted at the front, so the list becomes "resize:no", "sounds:no",
  // "animations:no" followed by the caller's own arguments.
  std::unique_ptr<TfrmGame> Open(std::vector<std::string> arguments) {
    for (const char* quiet : {"animations:no", "sounds:no", "resize:no"}) arguments.insert(arguments.begin(), quiet);
    return OpenWindow(home_->Store(), std::move(arguments));
  }

  // A left click at the centre of the cell with this index on the main picture; the centre is
  // worked out from the window's current field.
  void Click(TfrmGame& w, std::int32_t index) {
    QTest::mouseClick(w.imgMain(), Qt::LeftButton, {}, CellCentre(w.GetGame().GetField(), index));
  }

  // Moves the keyboard's cursor to a cell with the arrow keys (and Home/End
  // where they lead straight to the column).
  void KeysTo(TfrmGame& w, std::int32_t index) {
    // The field is read fresh on each call, so the target's row and column match the size the
    // window was opened with.
    const Field& field = w.GetGame().GetField();
    const CellPos target = field.CellPosition(index);
    // A hidden cursor only shows itself on the first key (see the test of the keyboard's cursor),
    // so one key is spent on that before the loops start counting steps.
    if (!w.Keyboard().Cursor().Shown()) QTest::keyClick(&w, Qt::Key_Up);
    // Home and End are pressed first; the loops below then fix the row before the column, one
    // arrow key per step, until the cursor reports the target's position.
    if (target.column == 1) QTest::keyClick(&w, Qt::Key_Home);
    if (target.column == field.Columns()) QTest::keyClick(&w, Qt::Key_End);
    while (w.Keyboard().Cursor().Position().row < target.row) QTest::keyClick(&w, Qt::Key_Down);
    while (w.Keyboard().Cursor().Position().row > target.row) QTest::keyClick(&w, Qt::Key_Up);
    while (w.Keyboard().Cursor().Position().column < target.column) QTest::keyClick(&w, Qt::Key_Right);
    while (w.Keyboard().Cursor().Position().column > target.column) QTest::keyClick(&w, Qt::Key_Left);
  }

 private slots:
  // Loads the game's compiled resources once for every test in this class.
  void initTestCase() { Q_INIT_RESOURCE(pebbledrome); }

  // Every text query that has no scripted answer is answered with "Keys", and the fixed seed makes
  // the deals that are not given on the command line the same on every run.
  void init() {
    home_ = std::make_unique<WindowHome>();
    Prompter().textsLeftOver = QString("Keys");  // the winner's name, whenever a game ends
    ProgramRandom().SetFixedSeed(20261211);
  }

  // Destroys the home, and with it the store and prompter that the test's windows used.
  void cleanup() { home_.reset(); }

  // --- deal numbers ----------------------------------------------------------

  void aDealOnTheCommandLineDealsItsFieldEveryTime() {
    // Two windows with the same deal and a third with the next number, to show that the deal alone
    // decides the field.
    auto a = Open({"deal:4242"});
    auto b = Open({"deal:4242"});
    auto c = Open({"deal:4243"});
    const Field& field = a->GetGame().GetField();
    QCOMPARE(a->GetGame().Deal(), std::optional<DealNumber>(4242));
    QCOMPARE(field.Cells(), b->GetGame().GetField().Cells());
    QVERIFY(field.Cells() != c->GetGame().GetField().Cells());
    // Dealing 4242 directly, with the window's settings and its columns and rows, must give the
    // very field the window shows.
    QCOMPARE(field.Cells(),
             DealField(4242, a->GetGame().Settings(), {field.Columns(), field.Rows()}).Cells());
    QVERIFY(a->statusMain()->ToolTipText().contains("Deal number: 4242"));
    // The command line's deal is the first game only; N deals afresh.
    QTest::keyClick(a.get(), Qt::Key_N);
    // After N the deal number must differ from 4242, and the status bar's tooltip must show the
    // new number.
    QVERIFY(a->GetGame().Deal() != std::optional<DealNumber>(4242));
    QVERIFY(a->statusMain()->ToolTipText().contains(QString::number(*a->GetGame().Deal())));
  }

  void badDealsOnTheCommandLineDealAtRandom() {
    // Zero, letters, an empty value and a number that is too large all end in a random deal that
    // still has a number, and the prompter says nothing at all, so no error is shown.
    for (const char* bad : {"deal:0", "deal:abc", "deal:", "deal:1000000000"}) {
      auto w = Open({bad});
      QVERIFY2(w->GetGame().Deal().has_value(), bad);
      QVERIFY2(Prompter().said.isEmpty(), bad);
    }
  }

  void theDialogStartsTheDealTypedAndRefusesWhatIsNoDeal() {
    auto w = Open({"deal:99"});
    // The spaces around the digits are accepted, and the dialog offers the current deal, "99", as
    // its preset.
    Prompter().texts = {" 123456 "};
    w->PlayDealNumber();
    QCOMPARE(Prompter().textQuestions.back().preset, QString("99"));
    QCOMPARE(w->GetGame().Deal(), std::optional<DealNumber>(123456));
    const Field& field = w->GetGame().GetField();
    QCOMPARE(field.Cells(), DealField(123456, w->GetGame().Settings(), {field.Columns(), field.Rows()}).Cells());

    // The count of set-ups is taken before the refused entries and compared after the cancel, so
    // it shows that neither of them started a game.
    const int games = w->SetUpCount();
    for (const QString& bad : {QString("12x"), QString("0"), QString(""), QString("-3"), QString(200, '9')}) {
      Prompter().said.clear();
      Prompter().texts = {bad};
      w->PlayDealNumber();
      QCOMPARE(Prompter().said.size(), 1);
      // The error quotes what was typed, cut to 20 characters; the 200 nines show this cut.
      QVERIFY2(Prompter().said.front().startsWith("error: \"" + bad.left(20)), qPrintable(Prompter().said.front()));
      QVERIFY(Prompter().said.front().contains("is not a deal number"));
    }
    // An empty answer stands for a cancelled dialog: the set-up count and the deal both stay as
    // they were.
    Prompter().texts = {std::nullopt};  // cancelled
    w->PlayDealNumber();
    QCOMPARE(w->SetUpCount(), games);
    QCOMPARE(w->GetGame().Deal(), std::optional<DealNumber>(123456));
  }

  // --- redo ------------------------------------------------------------------

  void yReplaysTheUndoneMoveAndANewMoveEndsIt() {
    // Plays one move, undoes it with Z and redoes it with Y; the move is checked through
    // everything the player sees, not just the cells.
    auto w = Open({"deal:777", "score:high"});
    const Field& field = w->GetGame().GetField();
    Click(*w, FirstMovable(field));
    const Seen afterMove = SeenIn(*w);
    QTest::keyClick(w.get(), Qt::Key_Z);
    QVERIFY(!(SeenIn(*w) == afterMove));
    QTest::keyClick(w.get(), Qt::Key_Y, Qt::ControlModifier);  // modifiers are not looked at
    QVERIFY(SeenIn(*w) == afterMove);
    // The redo list holds only the one undone move, so a second Y changes nothing.
    QTest::keyClick(w.get(), Qt::Key_Y);  // nothing more to redo
    QVERIFY(SeenIn(*w) == afterMove);

    // Undo again, then make a different move, which must throw away the move that could have been
    // redone.
    QTest::keyClick(w.get(), Qt::Key_Z);
    // Another move: a group of another colour.
    const ColorValue undone = field[FirstMovable(field)].Color;
    // Searches from the last cell downwards for a stone that is in a group (SameColorCount above
    // zero) and has a different colour from the undone move; for example, with 35 cells the search
    // starts at index 34.
    std::int32_t other = field.Size() - 1;
    while (other >= 0 && !(field[other].SameColorCount > 0 && field[other].Color != undone)) --other;
    QVERIFY(other >= 0);
    Click(*w, other);
    const Seen afterNewMove = SeenIn(*w);
    QTest::keyClick(w.get(), Qt::Key_Y);
    QVERIFY(SeenIn(*w) == afterNewMove);
  }

  // Records up to five moves, then Shift+Z goes back to the first position, and each Y must bring
  // back exactly the next recorded sighting.
  void restartWithShiftThenYStepsThroughTheWholeGame() {
    auto w = Open({"deal:2026", "score:high"});
    const Field& field = w->GetGame().GetField();
    std::vector<Seen> played{SeenIn(*w)};
    for (int move = 0; move < 5 && FirstMovable(field) >= 0; ++move) {
      Click(*w, FirstMovable(field));
      played.push_back(SeenIn(*w));
    }
    QTest::keyClick(w.get(), Qt::Key_Z, Qt::ShiftModifier);
    QCOMPARE(SeenIn(*w).cells, played.front().cells);
    QVERIFY(!w->Button(bttUndo)->isEnabled());
    for (std::size_t move = 1; move < played.size(); ++move) {
      QTest::keyClick(w.get(), Qt::Key_Y);
      QVERIFY2(SeenIn(*w) == played[move], qPrintable(QString("move %1").arg(move)));
    }
  }

  void aFinishedGameUndoneAndRedoneCountsOnce() {
    // A small field of 7 by 5 with three colours, played with the first move that can be made
    // until the game ends.
    auto w = Open({"deal:31", "columns:7", "rows:5", "colors:3", "score:high"});
    const Field& field = w->GetGame().GetField();
    while (w->GetGame().GameRunning()) Click(*w, FirstMovable(field));
    const Seen atTheEnd = SeenIn(*w);
    const ScoreKeeper& keeper = w->Stats()->Keeper();
    QCOMPARE(keeper.Counters().GamesPlayed, 1);
    const ScoreTable table = keeper.Table();
    // The winner's name came from the prompter's "Keys" answer, given when the game ended.
    QCOMPARE(table[0].Name, std::string("Keys"));

    // Each round undoes the final move after the scripted Yes at the cheat alarm, so the game runs
    // again, then redoes it, which ends the game with the same field and score.
    for (int round = 0; round < 2; ++round) {
      QTest::keyClick(w.get(), Qt::Key_Z);  // Yes at the cheat alarm
      QVERIFY(w->GetGame().GameRunning());
      QTest::keyClick(w.get(), Qt::Key_Y);
      QVERIFY(!w->GetGame().GameRunning());
      QCOMPARE(SeenIn(*w).cells, atTheEnd.cells);
      QCOMPARE(w->GetGame().Score(), atTheEnd.score);
    }
    // One warning for each round, while the games played, the table and the single name query all
    // stay as they were after the first end.
    QCOMPARE(Prompter().warnings.size(), 2);
    QCOMPARE(keeper.Counters().GamesPlayed, 1);
    QCOMPARE(keeper.Table(), table);
    QCOMPARE(Prompter().textQuestions.size(), std::size_t{1});  // one name query, at the first end
  }

  // A game played with advice, or dealt to be clearable, takes its place
  // with a mark; an ordinary game without one.
  void gamesWithHelpAreMarkedInTheTable() {
    // Counts every marked place in the whole table, so the counts expected below grow with each
    // window: 0 after the plain game, 1 after the advised game, and 2 after the clearable one.
    const auto aided = [](const TfrmGame& w) {
      int marked = 0;
      for (const ScorePlace& place : w.Stats()->Keeper().Table()) marked += place.Aided ? 1 : 0;
      return marked;
    };
    const auto playToTheEnd = [this](TfrmGame& w) {
      // A deal can still be setting up when the window opens; moves wait for up to 10 seconds
      // until the set-up is done.
      QTRY_VERIFY_WITH_TIMEOUT(!w.GetGame().SettingUp(), 10000);
      const Field& field = w.GetGame().GetField();
      while (w.GetGame().GameRunning()) Click(w, FirstMovable(field));
    };
    const std::vector<std::string> small{"columns:7", "rows:5", "colors:3", "score:high"};
    auto plain = Open(small);
    playToTheEnd(*plain);
    QCOMPARE(aided(*plain), 0);

    auto advised = Open(small);
    QTRY_VERIFY_WITH_TIMEOUT(!advised->GetGame().SettingUp(), 10000);
    // B is pressed once before the first move, and that is the only thing that sets this game
    // apart from the plain one.
    QTest::keyClick(advised.get(), Qt::Key_B);
    playToTheEnd(*advised);
    QCOMPARE(aided(*advised), 1);

    // Saved to the store before the next window opens, so that window reads the setting when it
    // starts.
    home_->Store().SaveRegBool(kConfigSection, kValueClearableDeals, true);
    auto clearable = Open(small);
    playToTheEnd(*clearable);
    QCOMPARE(aided(*clearable), 2);
    // Marked names end in " *" in the stats window's list; both marked games must show this, and
    // the list's tooltip explains the mark.
    const QStringList names = clearable->Stats()->findChild<QTextEdit*>("listNames")->toPlainText().split('\n');
    QCOMPARE(names.filter(QRegularExpression(" \\*$")).size(), 2);
    QVERIFY(clearable->Stats()->findChild<QTextEdit*>("listNames")->toolTip().contains("played with advice"));
  }

  // The move is made before the configuration opens, so the test can show that the change spares
  // the game already running.
  void undoSwitchedOffInTheConfigurationHoldsFromTheNextGame() {
    auto w = Open({"deal:12", "score:high"});
    const int games = w->SetUpCount();
    Click(*w, FirstMovable(w->GetGame().GetField()));
    QTest::keyClick(w.get(), Qt::Key_C);
    TfrmCfg* cfg = nullptr;
    // C opens the configuration as a separate top-level window, so the test looks for the visible
    // one among all top-level widgets.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<TfrmCfg*>(top); found && found->isVisible()) cfg = found;
    QVERIFY(cfg);
    // The "chkBackup" box is the one that the undoInfo check after N shows to govern undo.
    Named<QCheckBox>(*cfg, "chkBackup")->setChecked(false);
    cfg->bttSaveClick();
    QVERIFY(w->isVisible());
    QCOMPARE(w->SetUpCount(), games);  // the same game goes on, its move still undoable
    QVERIFY(w->Button(bttUndo)->isEnabled());
    QVERIFY(Prompter().informations.back().contains("next game"));
    // The one move made is still undone, after which the Undo button goes grey because nothing is
    // left to undo.
    QTest::keyClick(w.get(), Qt::Key_Z);
    QVERIFY(!w->Button(bttUndo)->isEnabled());

    // The new game is the first to run with undo off: the setting is false and a move leaves the
    // Undo button disabled.
    QTest::keyClick(w.get(), Qt::Key_N);
    QVERIFY(!w->GetGame().Settings().undoInfo);
    Click(*w, FirstMovable(w->GetGame().GetField()));
    QVERIFY(!w->Button(bttUndo)->isEnabled());
  }

  // --- the keyboard's cursor -------------------------------------------------

  void theKeysPlayAWholeGameAndTheCursorStaysOnTheStones() {
    // No cursor frame exists until a key is pressed; the first Right key shows the cursor at row
    // 5, column 1 without moving it, and End then takes it to column 7, the last column.
    auto w = Open({"deal:31", "columns:7", "rows:5", "colors:3"});
    const Field& field = w->GetGame().GetField();
    QVERIFY(!w->imgMain()->Frame());
    QTest::keyClick(w.get(), Qt::Key_Right);  // the first key shows the cursor where it is
    QVERIFY(w->imgMain()->Frame());
    QCOMPARE(w->Keyboard().Cursor().Position(), (CellPos{5, 1}));
    QTest::keyClick(w.get(), Qt::Key_End);
    QCOMPARE(w->Keyboard().Cursor().Position(), (CellPos{5, 7}));

    // The moves alternate between Return and Space, so both keys are shown to remove stones.
    int moves = 0;
    bool enter = false;
    while (w->GetGame().GameRunning()) {
      KeysTo(*w, FirstMovable(field));
      const std::int32_t left = field.Counters().StonesLeft;
      QTest::keyClick(w.get(), (enter = !enter) ? Qt::Key_Return : Qt::Key_Space);
      QVERIFY(field.Counters().StonesLeft < left);
      ++moves;
      // After each move the cursor must lie inside the field and on a stone, unless the field is
      // empty, and the frame must cover that cell plus one pixel in each direction.
      const std::int32_t at = w->Keyboard().Cursor().Index(field);
      QVERIFY(field.Contains(at));
      QVERIFY(field[at].Occupied || field.Counters().StonesLeft == 0);
      const TStoneCell& cell = field[at];
      QCOMPARE(*w->imgMain()->Frame(), QRect(cell.Left, cell.Top, field.StoneWidth() + 1, field.StoneHeight() + 1));
    }
    // The deal needs more than three moves, so the loop covers several moves and not only the
    // first.
    QVERIFY(moves > 3);
    // Panel 1 shows the number of stones left once the game has ended.
    QCOMPARE(w->statusMain()->PanelText(1), QString::number(field.Counters().StonesLeft));

    // A mouse click hides the cursor; the next arrow key brings it back.
    QTest::mouseClick(w->imgMain(), Qt::LeftButton, {}, QPoint(1, 1));
    QVERIFY(!w->imgMain()->Frame());
    QTest::keyClick(w.get(), Qt::Key_Left);
    QVERIFY(w->imgMain()->Frame());
  }

  // H opens the hints window; after each key the index it shows must equal the cursor's cell.
  void anOpenHintsWindowFollowsTheCursor() {
    auto w = Open({"deal:8"});
    QTest::keyClick(w.get(), Qt::Key_H);
    TfrmHints* hints = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<TfrmHints*>(top); found && found->isVisible()) hints = found;
    QVERIFY(hints);
    const Field& field = w->GetGame().GetField();
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Right, Qt::Key_End}) {
      QTest::keyClick(w.get(), key);
      QCOMPARE(hints->ShownIndex(), w->Keyboard().Cursor().Index(field));
    }
  }

  void theDropKeyDropsTheRampStoneAboveTheCursor() {
    // An 8 by 6 field with autodrop on, for the test of the drop key.
    auto w = Open({"deal:5", "autodrop:yes", "columns:8", "rows:6"});
    Game& game = w->GetGame();
    const Field& field = game.GetField();
    // Make room in the third column with clicks until its top cell is empty.
    while (field[field.CellIndex(1, 3)].Occupied && FirstMovable(field) >= 0) {
      // Takes the topmost normal stone in column 3 that belongs to a group, or the first move
      // anywhere if column 3 has none; the loop also ends when no move is left.
      const std::int32_t column3 = [&] {
        for (std::int32_t row = 1; row <= field.Rows(); ++row) {
          const std::int32_t i = field.CellIndex(row, 3);
          if (field[i].Occupied && field[i].Kind == skNormal && field[i].SameColorCount > 0) return i;
        }
        return FirstMovable(field);
      }();
      Click(*w, column3);
    }
    QVERIFY(!field[field.CellIndex(1, 3)].Occupied);
    // Puts the cursor on the bottom cell of column 3, whose top cell is now empty.
    KeysTo(*w, field.CellIndex(field.Rows(), 3));
    const std::int32_t left = field.Counters().StonesLeft;
    // Replaces the ramp's stones with a single one whose position, 2 * StoneWidth + 3, lies just
    // past two stone widths, the span the test takes for the third column.
    w->imgRamp()->GetRamp()->RampStones() = {RampStone{2 * field.StoneWidth() + 3, skNormal, kClassicPalette[0], 1}};
    // D drops that stone into the field, which adds one stone and empties the ramp.
    QTest::keyClick(w.get(), Qt::Key_D);
    QCOMPARE(field.Counters().StonesLeft, left + 1);
    QVERIFY(w->imgRamp()->GetRamp()->RampStones().empty());
    QTest::keyClick(w.get(), Qt::Key_D);  // no stone above: nothing happens
    QCOMPARE(field.Counters().StonesLeft, left + 1);
  }
};

QTEST_MAIN(PlayTest)
#include "play_test.moc"
