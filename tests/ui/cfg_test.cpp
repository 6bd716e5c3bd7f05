// The configuration dialog: filling from the game's settings, the window-size
// figures and the minimums that columns and stone width impose on each other,
// Save (what is stored, what the game takes at once, when a new game starts),
// the background checks, Cancel, Restore, the language switch and the colour
// dialog's effect on the next Save. Every dialog answer is scripted.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <filesystem>
#include <functional>

#include "cfg_fixture.h"
#include "config/string_ids.h"
#include "config/ui/cfg_path_label.h"
#include "config/ui/cfg_spin_edit.h"
#include "config/ui/cfg_stone_preview.h"
#include "config/ui/picture_chooser.h"
#include "config/ui/tfrm_cfg.h"
#include "config/ui/tfrm_sel_colors.h"
#include "render/ui/lone_stone.h"
#include "support/named_control.h"

using namespace pebble;
using namespace pebble::test;
using namespace pebble::ui;
using pebble::testing::Named;

namespace {

constexpr QRgb kPureRed = 0xFFFF0000u;

// Selecting all first makes the keystrokes replace the field's whole text instead of adding to it.
// The keys go to the spin edit's own QLineEdit child, so the number arrives as typing would
// deliver it, and any correction waits until LeaveField.
void Type(CfgSpinEdit* spin, const QString& text) {
  auto* edit = spin->findChild<QLineEdit*>();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

// Sends a synthetic focus-out straight to the widget, so the correction made on leaving a field
// runs without another widget taking focus and without the dialog being the active window.
void LeaveField(QWidget* field) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(field, &out);
}

// The dialog's controls by their names, as tools that read the window find them.
CfgSpinEdit* Spin(const QWidget& d, const char* name) { return Named<CfgSpinEdit>(d, name); }
// Typed as QAbstractButton so that check boxes, radio buttons and push buttons all share one
// lookup.
QAbstractButton* Button(const QWidget& d, const char* name) { return Named<QAbstractButton>(d, name); }
QLabel* Label(const QWidget& d, const char* name) { return Named<QLabel>(d, name); }

// The colour must match exactly in the label's WindowText role; any other shade, or red set in
// another palette role, counts as not red.
bool ShownRed(const QLabel* label) { return label->palette().color(QPalette::WindowText).rgb() == kPureRed; }

// Everything the player can see of the dialog's settings, one line per control.
QStringList Snapshot(const TfrmCfg& d) {
  // Each line pairs a value with its minimum or enabled state, so two snapshots differ when either
  // one changes. The order is fixed, and QStringList comparison is positional.
  QStringList lines;
  for (const char* name : {"spinStH", "spinStW", "spinFRow", "spinFCol", "spinC", "spinSecs"}) {
    const CfgSpinEdit* s = Spin(d, name);
    lines << QString("%1=%2 min %3").arg(name).arg(s->TypedValue()).arg(s->Minimum());
  }
  for (const char* name : {"chkSounds", "chkResize", "chkTextured", "chkVoyeur", "chkDrawRect", "chkSymbols",
                           "chkAction", "chkAnimations", "chkAutoDrop", "chkBackup", "radioPic", "radioDir",
                           "radioNone", "radioGray", "radioHigh", "radioLow"}) {
    const QAbstractButton* b = Button(d, name);
    lines << QString("%1=%2 enabled %3").arg(name).arg(b->isChecked()).arg(b->isEnabled());
  }
  // FullText is used rather than the label's text, so the comparison sees the path label's full
  // text.
  lines << "lblPic=" + Named<CfgPathLabel>(d, "lblPic")->FullText()
        << "lblDir=" + Named<CfgPathLabel>(d, "lblDir")->FullText();
  lines << "lblFIH=" + Label(d, "lblFIH")->text() << "lblFIW=" + Label(d, "lblFIW")->text();
  // The dialog's working background mode, picture and folder are recorded separately from the
  // labels, so a label that shows one path while the dialog holds another is caught.
  lines << QString("mode=%1 picture=%2 folder=%3").arg(d.WorkingBackgroundMode()).arg(d.WorkingPicture(), d.WorkingFolder());
  lines << QString("enabled: choose %1 %2 folder %3 %4 secs %5 hints %6")
               .arg(Button(d, "bttChoose")->isEnabled())
               .arg(Named<CfgPathLabel>(d, "lblPic")->isEnabled())
               .arg(Button(d, "bttchoose2")->isEnabled())
               .arg(Named<CfgPathLabel>(d, "lblDir")->isEnabled())
               .arg(Spin(d, "spinSecs")->isEnabled())
               .arg(Button(d, "bttHints")->isEnabled());
  return lines;
}

// Settings far from the defaults, as a command line could leave them.
GameSettings UnusualSettings(const QString& picture, const QString& folder) {
  // Background mode 2 goes with the folder radio button in the first test. lowScore false checks
  // radioHigh, and the English offset selects combo index 1.
  GameSettings s;
  s.stoneHeight = 30;
  s.stoneWidth = 25;
  s.rowCount = 12;
  s.columnCount = 14;
  s.colorCount = 7;
  s.soundsOn = false;
  s.fitToPicture = false;
  s.backgroundMode = 2;
  s.backgroundPicture = picture.toStdString();
  s.backgroundFolder = folder.toStdString();
  s.textured = false;
  s.voyeur = true;
  s.traceOutline = false;
  s.stoneSymbols = true;
  s.actionsOn = true;
  s.animationsOn = false;
  s.autoDrop = true;
  s.playTime = 120;
  s.undoInfo = true;
  s.lowScore = false;
  s.languageOffset = kEnglishOffset;
  return s;
}

// Starts from default-constructed settings, so any field LoadSettings does not fill keeps its
// default.
GameSettings StoredConfiguration(SettingsStore& store) {
  GameSettings s;
  LoadSettings(store, s);
  return s;
}

}  // namespace

// host_, store_, prompter_ and Messages() come from DialogSurroundings; the host records the calls
// the dialog makes, and the prompter holds the scripted dialog answers and the choices it was
// asked for.
class CfgTest : public QObject, public DialogSurroundings {
  Q_OBJECT

 private:
  // Reset in cleanup before the surroundings are dropped, so the dialog is gone before the host it
  // was opened with.
  std::unique_ptr<TfrmCfg> cfg_;

  TfrmCfg& Opened() {
    // Tests reset cfg_ before calling this when they need a dialog built again from the host's
    // current settings, screen and store; without a reset, the dialog already in cfg_ is passed
    // back to OpenCfg.
    OpenCfg(cfg_, *host_, DrawLoneStone, nullptr);
    return *cfg_;
  }

  // Returns a copy, so a comparison sees the calls made up to this point.
  std::vector<std::string> Calls() const { return host_->calls; }

 private slots:
  void initTestCase() { Q_INIT_RESOURCE(pebbledrome); }

  // Runs before each test. Tests that loop over cases call cleanup() and init() themselves, so
  // every case starts with a fresh host, store and prompter.
  void init() { MakeSurroundings(); }
  void cleanup() {
    cfg_.reset();
    DropSurroundings();
  }

  void fillShowsTheGameSettingsWithTheirEnabledRules() {
    const QString picture = store_->Folder() + "/gone.jpg";
    host_->settings = UnusualSettings(picture, store_->Folder());
    TfrmCfg& d = Opened();
    QCOMPARE(Named<QTabWidget>(d, "pages")->currentWidget(), Named<QWidget>(d, "tsField"));
    // Worked figures: the stone width minimum 11 is 160 div 14 columns, and the column minimum 6
    // is 160 div 25. The width 351 is 14 x 25 + 1. The height 447 is 12 rows x 30 = 360, plus the
    // 55 the defaults add to 16 x 21 = 336, plus 32 for the ramp.
    const QStringList expected = {
        "spinStH=30 min 5",
        "spinStW=25 min 11",
        "spinFRow=12 min 6",
        "spinFCol=14 min 6",
        "spinC=7 min 2",
        "spinSecs=120 min 10",
        "chkSounds=0 enabled 1",
        "chkResize=0 enabled 1",
        "chkTextured=0 enabled 1",
        "chkVoyeur=1 enabled 0",
        "chkDrawRect=0 enabled 1",
        "chkSymbols=1 enabled 1",
        "chkAction=1 enabled 1",
        "chkAnimations=0 enabled 1",
        "chkAutoDrop=1 enabled 1",
        "chkBackup=1 enabled 1",
        "radioPic=0 enabled 1",
        "radioDir=1 enabled 1",
        "radioNone=0 enabled 1",
        "radioGray=0 enabled 1",
        "radioHigh=1 enabled 1",
        "radioLow=0 enabled 1",
        "lblPic=???: " + picture,
        "lblDir=" + store_->Folder(),
        "lblFIH=447 Pixel",  // with the ramp of auto drop
        "lblFIW=351 Pixel",
        QString("mode=2 picture=%1 folder=%2").arg(picture, store_->Folder()),
        "enabled: choose 0 0 folder 1 1 secs 1 hints 1",
    };
    QCOMPARE(Snapshot(d), expected);
    QCOMPARE(Named<QComboBox>(d, "comboLang")->count(), 3);
    QCOMPARE(Named<QComboBox>(d, "comboLang")->currentIndex(), 1);
    QCOMPARE(Named<QComboBox>(d, "comboLang")->itemText(2), QString("Français"));
    QVERIFY(Label(d, "lblTranslator")->text().isEmpty());
    QCOMPARE(Named<CfgStonePreview>(d, "shapeStone")->Stone().size(), QSize(26, 31));
    // Filling the dialog must not write the configuration.
    QVERIFY(!store_->ConfigStored());
  }

  void emptyPathsShowNoneSelected() {
    TfrmCfg& d = Opened();
    QCOMPARE(Named<CfgPathLabel>(d, "lblPic")->FullText(), English(kNoneSelected));
    QCOMPARE(Named<CfgPathLabel>(d, "lblDir")->FullText(), English(kNoneSelected));
  }

  void windowFiguresTurnRedBeyondTheScreen() {
    struct Case {
      int rows, stoneHeight, columns, stoneWidth;
      QSize screen;
      QString height, width;
      bool heightRed, widthRed;
    };
    // The figures are the main window's client size: field, bars and the
    // 2 pixels below the field (201 x 391 for the defaults).
    const Case cases[] = {
        {16, 21, 10, 20, {1920, 1080}, "391 Pixel", "201 Pixel", false, false},
        {40, 50, 10, 20, {1920, 1080}, "2055 Pixel", "201 Pixel", true, false},
        {40, 50, 10, 20, {3840, 2055}, "2055 Pixel", "201 Pixel", false, false},
        {16, 21, 40, 50, {1920, 1080}, "391 Pixel", "2001 Pixel", false, true},
        {16, 21, 40, 50, {2001, 1080}, "391 Pixel", "2001 Pixel", false, false},
    };
    for (const Case& c : cases) {
      // The screen is read when the dialog is built, so each case resets cfg_ before opening.
      host_->screen = c.screen;
      cfg_.reset();
      TfrmCfg& d = Opened();
      Button(d, "chkResize")->setChecked(false);  // the rows and columns as set, not the picture's shape
      // Stone sizes are set before the counts, so each count is checked against the minimum the
      // new stone size allows.
      Spin(d, "spinStH")->SetValue(c.stoneHeight);
      Spin(d, "spinFRow")->SetValue(c.rows);
      Spin(d, "spinStW")->SetValue(c.stoneWidth);
      Spin(d, "spinFCol")->SetValue(c.columns);
      QCOMPARE(Label(d, "lblFIH")->text(), c.height);
      QCOMPARE(Label(d, "lblFIW")->text(), c.width);
      QCOMPARE(ShownRed(Label(d, "lblFIH")), c.heightRed);
      QCOMPARE(ShownRed(Label(d, "lblFIW")), c.widthRed);
    }
  }

  // The figures follow what the window does: the ramp comes with auto drop,
  // and the stored zoom scales the field.
  void windowFiguresFollowTheRampAndTheZoom() {
    host_->screen = {1920, 1080};
    TfrmCfg& d = Opened();
    Button(d, "chkAutoDrop")->setChecked(true);
    // With auto drop on, the ramp adds 23 pixels to the default 391.
    QCOMPARE(Label(d, "lblFIH")->text(), QString("414 Pixel"));
    Button(d, "chkAutoDrop")->setChecked(false);
    QCOMPARE(Label(d, "lblFIH")->text(), QString("391 Pixel"));
    cfg_.reset();
    // The zoom is written to the root section before the dialog is rebuilt; the doubled width, 402
    // = 2 x 201, shows that the zoom scales the field.
    store_->Store().SaveRegInt(kRootSection, kValueZoom, 200);
    TfrmCfg& zoomed = Opened();
    QCOMPARE(Label(zoomed, "lblFIH")->text(), QString("728 Pixel"));
    QCOMPARE(Label(zoomed, "lblFIW")->text(), QString("402 Pixel"));
  }

  // 40 x 40 stones with the window fitted to the built-in picture: the
  // picture shapes the field to 32 x 50 stones, and the figures say so (they
  // once promised 893 pixels for a window 1105 high).
  void windowFiguresFollowThePictureThatShapesTheField() {
    host_->screen = {1280, 1000};
    TfrmCfg& d = Opened();
    Button(d, "radioNone")->setChecked(true);
    Button(d, "chkResize")->setChecked(true);
    Spin(d, "spinFRow")->SetValue(40);
    Spin(d, "spinFCol")->SetValue(40);
    // With the picture shaping the field, the figures are 50 rows x 21 + 55 = 1105 and 32 columns
    // x 20 + 1 = 641. The height exceeds the 1000-pixel screen, so it turns red.
    QCOMPARE(Label(d, "lblFIH")->text(), QString("1105 Pixel"));
    QCOMPARE(Label(d, "lblFIW")->text(), QString("641 Pixel"));
    QVERIFY(ShownRed(Label(d, "lblFIH")));
    Button(d, "chkResize")->setChecked(false);
    // Unfitted, the figures use the 40 x 40 as set: 40 x 21 + 55 = 895 and 40 x 20 + 1 = 801.
    QCOMPARE(Label(d, "lblFIH")->text(), QString("895 Pixel"));
    QCOMPARE(Label(d, "lblFIW")->text(), QString("801 Pixel"));
  }

  void columnsAreCorrectedToEightWhenTheFocusLeaves() {
    TfrmCfg& d = Opened();
    Button(d, "chkResize")->setChecked(false);  // the columns as typed, not the picture's shape
    QCOMPARE(Spin(d, "spinStW")->TypedValue(), 20);
    Type(Spin(d, "spinFCol"), "6");
    // While typed, the number counts as it stands.
    QCOMPARE(Spin(d, "spinFCol")->TypedValue(), 6);
    // Typed, 6 columns give 6 x 20 + 1 = 121, and the stone width minimum rises to 160 div 6 = 26
    // while the stone width itself stays at 20.
    QCOMPARE(Label(d, "lblFIW")->text(), QString("121 Pixel"));
    QCOMPARE(Spin(d, "spinStW")->Minimum(), 26);
    QCOMPARE(Spin(d, "spinStW")->TypedValue(), 20);  // the other field keeps its value
    LeaveField(Spin(d, "spinFCol"));
    // On leaving, the count is raised to 160 div 20 = 8, the width figure becomes 161, and the
    // stone width minimum falls back to 160 div 8 = 20.
    QCOMPARE(Spin(d, "spinFCol")->TypedValue(), 8);
    QCOMPARE(Spin(d, "spinFCol")->findChild<QLineEdit*>()->text(), QString("8"));
    QCOMPARE(Label(d, "lblFIW")->text(), QString("161 Pixel"));
    QCOMPARE(Spin(d, "spinStW")->Minimum(), 20);

    // The field already held 8, so the text that comes back on leaving is the minimum 8.
    Type(Spin(d, "spinFCol"), "");  // no number: counts as the minimum
    QCOMPARE(Spin(d, "spinFCol")->TypedValue(), 8);
    LeaveField(Spin(d, "spinFCol"));
    QCOMPARE(Spin(d, "spinFCol")->findChild<QLineEdit*>()->text(), QString("8"));
  }

  void minimumsFollowEachOtherBelowTheLayoutsOwn() {
    struct Case {
      int stoneWidth, columns;  // set in this order
      int expectedWidth, expectedColumns;
    };
    // Each expected column count is the larger of the typed number and 160 div the stone width, as
    // in 160 div 50 = 3 and 160 div 5 = 32.
    const Case cases[] = {
        {50, 3, 50, 3},   // wide stones allow three columns
        {50, 2, 50, 3},   // but not two
        {20, 3, 20, 8},   // 160 div 20
        {5, 40, 5, 40},   // five-pixel stones need 32 columns or more
        {5, 10, 5, 32},
    };
    for (const Case& c : cases) {
      cfg_.reset();
      TfrmCfg& d = Opened();
      // Forty columns first bring the stone width minimum down to 4, so every width in the cases
      // can be typed without being raised.
      Spin(d, "spinFCol")->SetValue(40);
      Type(Spin(d, "spinStW"), QString::number(c.stoneWidth));
      LeaveField(Spin(d, "spinStW"));
      Type(Spin(d, "spinFCol"), QString::number(c.columns));
      LeaveField(Spin(d, "spinFCol"));
      QCOMPARE(Spin(d, "spinStW")->TypedValue(), c.expectedWidth);
      QCOMPARE(Spin(d, "spinFCol")->TypedValue(), c.expectedColumns);
    }
    // Forty columns allow stones of four pixels, and the down button stops there.
    cfg_.reset();
    TfrmCfg& d = Opened();
    Spin(d, "spinFCol")->SetValue(40);
    // 160 div 40 = 4; two steps down from 5 must stop at that minimum instead of going to 3.
    QCOMPARE(Spin(d, "spinStW")->Minimum(), 4);
    Spin(d, "spinStW")->SetValue(5);
    Spin(d, "spinStW")->stepDown();
    Spin(d, "spinStW")->stepDown();
    QCOMPARE(Spin(d, "spinStW")->TypedValue(), 4);
  }

  void saveStoresEverythingAndStartsANewGameOnlyWhenNeeded() {
    struct Case {
      const char* name;
      std::function<void(TfrmCfg&)> edit;
      std::function<void(GameSettings&)> stored;    // what the store holds afterwards
      std::function<void(GameSettings&)> inMemory;  // what the running game takes at once
      std::vector<std::string> calls;
    };
    // The expected calls are compared as whole ordered lists, so an extra, missing or reordered
    // call fails the case.
    const std::vector<std::string> toggle = {"toggle count-down"};
    const std::vector<std::string> toggleAndNew = {"toggle count-down", "new game"};
    const Case cases[] = {
        {"sounds only", [](TfrmCfg& d) { Button(d, "chkSounds")->setChecked(false); },
         [](GameSettings& s) { s.soundsOn = false; }, [](GameSettings& s) { s.soundsOn = false; }, toggle},
        {"stone size", [](TfrmCfg& d) { Spin(d, "spinStH")->SetValue(30); Spin(d, "spinStW")->SetValue(25); },
         [](GameSettings& s) { s.stoneHeight = 30; s.stoneWidth = 25; }, [](GameSettings&) {}, toggleAndNew},
        {"background", [](TfrmCfg& d) { Button(d, "radioGray")->setChecked(true); },
         [](GameSettings& s) { s.backgroundMode = 3; }, [](GameSettings&) {}, toggle},
        {"rows", [](TfrmCfg& d) { Spin(d, "spinFRow")->SetValue(20); }, [](GameSettings& s) { s.rowCount = 20; },
         [](GameSettings& s) { s.rowCount = 20; }, toggleAndNew},
        {"colours", [](TfrmCfg& d) { Spin(d, "spinC")->SetValue(6); }, [](GameSettings& s) { s.colorCount = 6; },
         [](GameSettings& s) { s.colorCount = 6; }, toggleAndNew},
        {"effects",
         [](TfrmCfg& d) {
           for (const char* name : {"chkTextured", "chkDrawRect", "chkAnimations"}) Button(d, name)->setChecked(false);
         },
         [](GameSettings& s) { s.textured = false; s.traceOutline = false; s.animationsOn = false; },
         [](GameSettings& s) { s.textured = false; s.traceOutline = false; s.animationsOn = false; }, toggle},
        {"special stones", [](TfrmCfg& d) { Button(d, "chkAction")->setChecked(true); },
         [](GameSettings& s) { s.actionsOn = true; }, [](GameSettings& s) { s.actionsOn = true; }, toggleAndNew},
        {"auto drop on",
         [](TfrmCfg& d) {
           Button(d, "chkAutoDrop")->setChecked(true);
           Spin(d, "spinSecs")->SetValue(60);
         },
         [](GameSettings& s) { s.autoDrop = true; s.playTime = 60; },
         [](GameSettings& s) { s.autoDrop = true; s.playTime = 60; }, {"new game"}},
        {"count mode", [](TfrmCfg& d) { Button(d, "radioHigh")->setChecked(true); },
         [](GameSettings& s) { s.lowScore = false; }, [](GameSettings& s) { s.lowScore = false; },
         {"count mode", "toggle count-down", "new game"}},
    };
    for (const Case& c : cases) {
      cleanup();
      init();
      TfrmCfg& d = Opened();
      // Expected results are the settings before the edit with only the case's changes applied, so
      // any other field that Save alters makes the comparison fail.
      const GameSettings before = host_->settings;
      c.edit(d);
      QTest::mouseClick(Button(d, "bttSave"), Qt::LeftButton);

      GameSettings stored = before;
      c.stored(stored);
      GameSettings fromStore = StoredConfiguration(store_->Store());
      // Language and newVersionStart are copied across before the whole structs are compared with
      // ==, so differences in them are not what this check looks at.
      fromStore.languageOffset = stored.languageOffset;
      fromStore.newVersionStart = stored.newVersionStart;
      QVERIFY2(fromStore == stored, c.name);
      GameSettings inMemory = before;
      c.inMemory(inMemory);
      QVERIFY2(host_->settings == inMemory, c.name);
      QVERIFY2(Calls() == c.calls, c.name);
      // A successful Save hides the dialog and asks nothing of the player.
      QVERIFY2(!d.isVisible(), c.name);
      QVERIFY2(prompter_->said.isEmpty(), c.name);
    }
  }

  void anUndoChangeIsStoredForTheNextGameAndTheGameInPlayGoesOn() {
    TfrmCfg& d = Opened();
    Button(d, "chkBackup")->setChecked(false);
    d.bttSaveClick();
    // Switching undo off without anything that deals a new game brings one information message.
    QCOMPARE(Messages(), QStringList{"info: " + English(kUndoFromNextGame)});
    QCOMPARE(Calls(), std::vector<std::string>{"toggle count-down"});  // no new game: the game in play stays
    // The default passed is the opposite of the expected value, so a key that was never written
    // fails the check.
    QVERIFY(!store_->Store().ReadRegBool(kConfigSection, kValueUndoInfo, true));
    QVERIFY(host_->settings.undoInfo);  // the running game keeps its history
    QVERIFY(!d.isVisible());

    // With a change that deals a new game anyway, the new game says it all.
    prompter_->said.clear();
    // The same dialog is reopened, so the second Save follows the first.
    d.Open();
    Button(d, "chkBackup")->setChecked(true);
    // One more column than shown is enough to force a new game.
    Spin(d, "spinFCol")->setValue(Spin(d, "spinFCol")->value() + 1);
    d.bttSaveClick();
    QVERIFY(Messages().isEmpty());
    // The list still holds the first Save's call, since the host's calls were not cleared.
    QCOMPARE(Calls(), (std::vector<std::string>{"toggle count-down", "toggle count-down", "new game"}));
    QVERIFY(store_->Store().ReadRegBool(kConfigSection, kValueUndoInfo, false));
  }

  void autoDropSwitchedOffTogglesTheCountDownBeforeTheNewGame() {
    host_->settings.autoDrop = true;
    TfrmCfg& d = Opened();
    Button(d, "chkAutoDrop")->setChecked(false);
    d.bttSaveClick();
    // The count-down must be toggled before the new game is dealt.
    QCOMPARE(Calls(), (std::vector<std::string>{"toggle count-down", "new game"}));
    QVERIFY(!host_->settings.autoDrop);
  }

  void aMissingFolderOrPictureStopsTheSave() {
    TfrmCfg& d = Opened();
    Button(d, "radioDir")->setChecked(true);
    // No folder is scripted, so the folder chooser the Save opens comes back empty; nothing is
    // stored, no game call is made, and the dialog stays open.
    d.bttSaveClick();
    QCOMPARE(Messages(), QStringList{"error: " + English(kNoFolder)});
    QCOMPARE(prompter_->choices.size(), std::size_t{1});
    QCOMPARE(prompter_->choices[0].kind, std::string("folder"));
    QCOMPARE(prompter_->choices[0].title, English(kChooseFolderTitle));
    QVERIFY(!store_->ConfigStored());
    QVERIFY(Calls().empty());
    QVERIFY(d.isVisible());

    // Chosen the second time: the save stops once more, showing the folder.
    prompter_->folders.push_back(store_->Folder());
    d.bttSaveClick();
    // The chosen folder is shown with a separator added, but this Save still stops so that the
    // player sees it; only the next click stores it.
    QCOMPARE(Named<CfgPathLabel>(d, "lblDir")->FullText(), store_->Folder() + QDir::separator());
    QVERIFY(!store_->ConfigStored());
    d.bttSaveClick();
    QVERIFY(store_->ConfigStored());
    QCOMPARE(QString::fromStdString(store_->Store().ReadRegStr(kConfigSection, kValueBackgroundFolder, "")),
             store_->Folder() + QDir::separator());

    // Fresh surroundings, so the picture case starts with an empty message list and no recorded
    // choices.
    cleanup();
    init();
    TfrmCfg& p = Opened();
    Button(p, "radioPic")->setChecked(true);
    p.bttSaveClick();
    QCOMPARE(Messages(), QStringList{"error: " + English(kNoPicture)});
    QCOMPARE(prompter_->choices.size(), std::size_t{1});
    QCOMPARE(prompter_->choices[0].kind, std::string("picture"));
    QCOMPARE(prompter_->choices[0].title, English(kChoosePictureTitle));
    QCOMPARE(prompter_->choices[0].filter, English(kPictureFilter));
    QVERIFY(!store_->ConfigStored());
  }

  void thePictureChooserStartsAtThePictureAndItsAnswerIsShown() {
    const QString picture = store_->Folder() + "/back.jpg";
    // The file holds one byte so that the picture exists and its label shows the bare path.
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
    file.close();
    // Mode 1 selects the picture, which enables the picture chooser.
    host_->settings.backgroundMode = 1;
    host_->settings.backgroundPicture = picture.toStdString();
    TfrmCfg& d = Opened();
    QCOMPARE(Named<CfgPathLabel>(d, "lblPic")->FullText(), picture);
    QVERIFY(Button(d, "bttChoose")->isEnabled());
    prompter_->pictures.push_back(store_->Folder() + "/other.bmp");
    QTest::mouseClick(Button(d, "bttChoose"), Qt::LeftButton);
    // The chooser is asked to start at the current picture.
    QCOMPARE(prompter_->choices.at(0).start, picture);
    QCOMPARE(d.WorkingPicture(), store_->Folder() + "/other.bmp");
    QCOMPARE(Named<CfgPathLabel>(d, "lblPic")->FullText(), store_->Folder() + "/other.bmp");
    // The prompter has no picture left to give, so this click is the cancelled case.
    QTest::mouseClick(Button(d, "bttChoose"), Qt::LeftButton);  // cancelled: nothing changes
    QCOMPARE(d.WorkingPicture(), store_->Folder() + "/other.bmp");
  }

  void thePictureFilterBecomesTheFileDialogsFilters() {
    for (int language : {kGermanOffset, kEnglishOffset, kFrenchOffset}) {
      // In each language, the picture filter text becomes four file-dialog entries; the third is
      // preselected, and the last matches every file.
      const QStringList filters = FileDialogFilters(QString::fromStdString(Text(kPictureFilter, language)));
      QCOMPARE(filters.size(), 4);
      QCOMPARE(filters[0], QString("JPEG (*.jpg)"));
      QVERIFY(filters[2].endsWith("(*.jpg *.bmp)"));  // preselected
      QVERIFY(filters[3].endsWith("(*.*)"));
    }
    // A single name and pattern pair becomes one entry in the form name (pattern).
    QCOMPARE(FileDialogFilters("All files |*.*"), QStringList{"All files (*.*)"});
  }

  void cancelRestoresEveryControlAndReopeningShowsThem() {
    host_->settings = UnusualSettings(QString(), QString());
    TfrmCfg& d = Opened();
    // The snapshot taken right after filling is the state that Cancel must bring back.
    const QStringList filled = Snapshot(d);
    Spin(d, "spinStH")->SetValue(44);
    Spin(d, "spinStW")->SetValue(44);
    Spin(d, "spinFRow")->SetValue(7);
    Spin(d, "spinFCol")->SetValue(33);
    Spin(d, "spinC")->SetValue(3);
    Spin(d, "spinSecs")->SetValue(500);
    for (const char* box : {"chkSounds", "chkResize", "chkTextured", "chkVoyeur", "chkDrawRect", "chkSymbols",
                            "chkAction", "chkAnimations", "chkAutoDrop", "chkBackup"}) {
      Button(d, box)->toggle();
    }
    Button(d, "radioPic")->setChecked(true);
    Button(d, "radioLow")->setChecked(true);
    prompter_->pictures.push_back("/somewhere/else.jpg");
    // A scripted answer also changes the working picture, so Cancel has to undo a chooser result
    // as well as the controls.
    d.bttChooseClick();
    QVERIFY(Snapshot(d) != filled);

    QTest::mouseClick(Button(d, "bttAbort"), Qt::LeftButton);
    QVERIFY(!d.isVisible());
    // Cancel resets the controls at once, and reopening must show the same state.
    QCOMPARE(Snapshot(d), filled);
    d.Open();
    QCOMPARE(Snapshot(d), filled);
    QVERIFY(!store_->ConfigStored());
    QVERIFY(Calls().empty());

    // Escape is Cancel too; the close box only hides and keeps the edits.
    Spin(d, "spinFRow")->SetValue(9);
    QTest::keyClick(&d, Qt::Key_Escape);
    QVERIFY(!d.isVisible());
    QCOMPARE(Snapshot(d), filled);
    d.Open();
    // The value is set again because the Escape above restored it.
    Spin(d, "spinFRow")->SetValue(9);
    // Closing only hides the dialog, so reopening shows the edit still in place.
    d.close();
    QVERIFY(!d.isVisible());
    d.Open();
    QCOMPARE(Spin(d, "spinFRow")->TypedValue(), 9);
  }

  // Stored sizes the dialog allows, though below the layout's own minimums,
  // come back exactly at every fill; a Save that changes only the sounds then
  // stores them unchanged and starts no new game.
  void narrowFieldsAndThinStonesSurviveCancelAndASoundsOnlySave() {
    struct Case {
      int columns, stoneWidth;
    };
    const Case cases[] = {{3, 50}, {4, 40}, {5, 32}, {40, 4}};
    for (const Case& c : cases) {
      cleanup();
      init();
      const QByteArray name = QString("%1 columns of %2 pixels").arg(c.columns).arg(c.stoneWidth).toUtf8();
      // The sizes are written straight into the store, so they reach the dialog without passing
      // the dialog's own corrections; each pair sits at the point where the column count equals
      // 160 div the stone width.
      store_->Store().SaveRegInt(kConfigSection, kValueColumnCount, c.columns);
      store_->Store().SaveRegInt(kConfigSection, kValueStoneWidth, c.stoneWidth);
      GameSettings stored = StoredConfiguration(store_->Store());
      stored.languageOffset = kEnglishOffset;
      host_->settings = stored;
      const auto shown = [&](TfrmCfg& d) {
        return Spin(d, "spinFCol")->TypedValue() == c.columns && Spin(d, "spinStW")->TypedValue() == c.stoneWidth;
      };

      TfrmCfg& d = Opened();
      QVERIFY2(shown(d), name);
      // These edits are cancelled, and the stored narrow sizes must come back exactly instead of
      // being raised to a corrected minimum.
      Spin(d, "spinFCol")->SetValue(10);
      Spin(d, "spinStW")->SetValue(20);
      QTest::mouseClick(Button(d, "bttAbort"), Qt::LeftButton);
      QVERIFY2(shown(d), name);

      d.Open();
      Button(d, "chkSounds")->setChecked(false);
      QTest::mouseClick(Button(d, "bttSave"), Qt::LeftButton);
      GameSettings expected = stored;
      expected.soundsOn = false;
      GameSettings fromStore = StoredConfiguration(store_->Store());
      fromStore.languageOffset = expected.languageOffset;
      fromStore.newVersionStart = expected.newVersionStart;
      QVERIFY2(fromStore == expected, name);
      QVERIFY2(host_->settings == expected, name);
      // Had the narrow sizes been corrected while filling, the Save would have seen a size change
      // and dealt a new game.
      QVERIFY2(Calls() == std::vector<std::string>{"toggle count-down"}, name);
    }
  }

  void restoreSetsTheDefaultsWithoutStoring() {
    // A dialog constructed without being opened, built while the host still holds its default
    // settings, gives the reference snapshot for Restore.
    TfrmCfg defaults(*host_, DrawLoneStone);
    const QStringList expected = Snapshot(defaults);

    host_->settings = UnusualSettings(store_->Folder() + "/a.jpg", store_->Folder());
    host_->settings.languageOffset = kEnglishOffset;
    TfrmCfg& d = Opened();
    // Index 1 is English, the language already set; Restore must leave the combo at that index.
    Named<QComboBox>(d, "comboLang")->setCurrentIndex(1);
    QTest::mouseClick(Button(d, "bttRestore"), Qt::LeftButton);
    QCOMPARE(Snapshot(d), expected);
    // Restore only sets the controls; the dialog stays open and nothing is stored.
    QVERIFY(d.isVisible());
    QVERIFY(!store_->ConfigStored());
    QCOMPARE(Named<QComboBox>(d, "comboLang")->currentIndex(), 1);
  }

  void theLanguageSwitchesAtOnceAndIsStored() {
    TfrmCfg& d = Opened();
    QCOMPARE(Button(d, "bttSave")->text(), English(kSaveButton));
    // Changing the combo stores the language in the root section at once, tells the host, and
    // retranslates the dialog's texts, including the pixel unit in the figures.
    Named<QComboBox>(d, "comboLang")->setCurrentIndex(2);
    QCOMPARE(host_->settings.languageOffset, kFrenchOffset);
    QCOMPARE(store_->Store().ReadRegInt(kRootSection, kValueLanguage, -1), kFrenchOffset);
    QCOMPARE(Calls(), std::vector<std::string>{"language"});
    QCOMPARE(Button(d, "bttSave")->text(), QString::fromStdString(Text(kSaveButton, kFrenchOffset)));
    QCOMPARE(Named<QTabWidget>(d, "pages")->tabText(0), QString::fromStdString(Text(kFieldPage, kFrenchOffset)));
    QCOMPARE(Label(d, "lblFIH")->text(), "391 " + QString::fromStdString(Text(kPixelUnit, kFrenchOffset)));
    QVERIFY(!Label(d, "lblTranslator")->text().isEmpty());

    // Cancel keeps the language; nothing else was stored.
    d.bttAbortClick();
    QCOMPARE(host_->settings.languageOffset, kFrenchOffset);
    QCOMPARE(Named<QComboBox>(d, "comboLang")->currentIndex(), 2);
    // Cancel leaves the language in place, and the configuration itself was never written.
    QVERIFY(!store_->ConfigStored());
  }

  void theHintsButtonFollowsTheCountMode() {
    TfrmCfg& d = Opened();
    // The default count mode leaves the hints button disabled; choosing the high count mode
    // enables it.
    QVERIFY(!Button(d, "bttHints")->isEnabled());
    Button(d, "radioHigh")->setChecked(true);
    QVERIFY(Button(d, "bttHints")->isEnabled());
    QTest::mouseClick(Button(d, "bttHints"), Qt::LeftButton);
    QCOMPARE(Calls(), std::vector<std::string>{"hints"});
  }

  void changedColoursMakeTheNextSaveStartANewGame() {
    TfrmCfg& d = Opened();
    int runs = 0;
    // The runner replaces the colour dialog's modal run. On the first run, choosing presets
    // already changes the host's colours and marks the dialog, even though the colour dialog is
    // then cancelled.
    d.SetColorDialogRunner([&](TfrmSelColors& colors) {
      ++runs;
      QCOMPARE(colors.windowTitle(), English(kChooseColors));
      if (runs == 1) colors.ChoosePresets(Palette::WinXP);
      colors.bttCancelClick();
    });
    QTest::mouseClick(Button(d, "bttColSel"), Qt::LeftButton);
    QCOMPARE(d.Tag(), TfrmCfg::kColorsChangedTag);
    QCOMPARE(host_->settings.stoneColors, PaletteColors(Palette::WinXP));
    // A later cancelled run leaves the mark in place.
    QTest::mouseClick(Button(d, "bttColSel"), Qt::LeftButton);  // opened again and cancelled
    QCOMPARE(d.Tag(), TfrmCfg::kColorsChangedTag);

    // The mark makes this Save deal a new game; after reopening, a Save with no changes only
    // toggles the count-down.
    d.bttSaveClick();
    QCOMPARE(Calls(), (std::vector<std::string>{"toggle count-down", "new game"}));
    host_->calls.clear();
    d.Open();
    d.bttSaveClick();
    QCOMPARE(Calls(), std::vector<std::string>{"toggle count-down"});
  }

  void aStoreThatCannotBeWrittenKeepsTheDialogOpen() {
    TfrmCfg& d = Opened();
    store_->Store().SaveRegInt(kRootSection, kValueVersion, kSettingsVersion);
    // A directory occupies the path UserFile() + .tmp, on which this Save is expected to fail.
    std::filesystem::create_directories((store_->UserFile() + ".tmp").toStdString());
    Spin(d, "spinFRow")->SetValue(20);
    d.bttSaveClick();
    // A failed write shows an error, leaves the dialog open, and makes no host update and no game
    // call.
    QCOMPARE(Messages(), QStringList{"error: " + English(kSaveFailed)});
    QVERIFY(d.isVisible());
    QCOMPARE(host_->updates, 0);
    QVERIFY(Calls().empty());
  }

};

// QTEST_MAIN creates the application the widgets need and runs each private slot as a test, with
// init and cleanup around each one.
QTEST_MAIN(CfgTest)
#include "cfg_test.moc"
