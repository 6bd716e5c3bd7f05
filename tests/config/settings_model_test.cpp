// Filling the settings record from the store and writing it back, with the
// store's own German value names.

#ifndef _WIN32

#include "config/settings_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "config/store_fixture.h"
#include "config/string_table.h"

namespace pebble {
namespace {

using test::MakeRecordedStore;
using test::ReadText;
using test::TempConfigDirs;

// The defaults value by value, written out rather than taken from a fresh record.
void ExpectTheDefaults(const GameSettings& s) {
  // Listing each default by hand means a change to a default in GameSettings fails here, naming
  // the one field that moved, where a comparison with a fresh record would pass unnoticed.
  EXPECT_EQ(s.stoneHeight, 21);
  EXPECT_EQ(s.stoneWidth, 20);
  EXPECT_EQ(s.rowCount, 16);
  EXPECT_EQ(s.columnCount, 10);
  EXPECT_EQ(s.colorCount, 5);
  // red, blue, green, orange, silver, olive, lime, teal, navy, maroon, yellow,
  // fuchsia, purple, aqua, gray, as 0x00BBGGRR
  const StoneColorTable classic = {0x0000FF, 0xFF0000, 0x008000, 0x0080FF, 0xC0C0C0, 0x008080, 0x00FF00, 0x808000,
                                   0x800000, 0x000080, 0x00FFFF, 0xFF00FF, 0x800080, 0xFFFF00, 0x808080};
  // Compared as one table, so a swapped pair of colours fails as surely as a wrong value.
  EXPECT_EQ(s.stoneColors, classic);
  EXPECT_EQ(s.backgroundMode, 0);
  EXPECT_TRUE(s.fitToPicture);
  EXPECT_EQ(s.backgroundPicture, "");
  EXPECT_EQ(s.backgroundFolder, "");
  EXPECT_EQ(s.folderPictureIndex, 0);
  EXPECT_TRUE(s.soundsOn);
  EXPECT_TRUE(s.textured);
  EXPECT_FALSE(s.voyeur);
  EXPECT_TRUE(s.traceOutline);
  EXPECT_FALSE(s.actionsOn);
  EXPECT_EQ(s.actionFrequency, 30);
  EXPECT_TRUE(s.animationsOn);
  EXPECT_FALSE(s.autoDrop);
  EXPECT_TRUE(s.undoInfo);
  EXPECT_TRUE(s.lowScore);
  EXPECT_EQ(s.playTime, 90);
  EXPECT_EQ(s.aniIntervalDelete, 50);
  EXPECT_EQ(s.aniIntervalMoveStone, 30);
  EXPECT_EQ(s.aniIntervalMoveRow, 50);
  EXPECT_EQ(s.aniIntervalDrop, 150);
  EXPECT_EQ(s.newStoneEvery, 7);
  EXPECT_EQ(s.dropInterval, 400);
  EXPECT_EQ(s.dropStoneOffset, 5);
  EXPECT_EQ(s.languageOffset, 0);
}

// Before anything is read, and after reading a store that holds nothing, the
// record holds the defaults.
TEST(SettingsModel, EveryDefaultHoldsItsValue) {
  {
    // Both records go through the same helper, so the trace tells which of the two a failure came
    // from.
    SCOPED_TRACE("a record nothing has filled");
    const GameSettings fresh;
    ExpectTheDefaults(fresh);
    // newVersionStart is left out of the helper: a fresh record holds false, while LoadSettings
    // sets it whenever the store lacks the current version.
    EXPECT_FALSE(fresh.newVersionStart);
  }
  {
    SCOPED_TRACE("read from an empty store");
    TempConfigDirs dirs;
    auto store = dirs.MakeStore();
    GameSettings loaded;
    // Non-default values put in before loading show that LoadSettings overwrites every field, and
    // does not merely fill the ones it finds in the store.
    loaded.stoneColors.fill(0x123456);
    loaded.playTime = 7;
    LoadSettings(*store, loaded);
    ExpectTheDefaults(loaded);
  }
}

TEST(SettingsModel, AnEmptyStoreGivesTheDefaultsAndWritesTheVersion) {
  TempConfigDirs dirs;
  auto store = dirs.MakeStore();
  GameSettings settings;
  settings.rowCount = 3;  // whatever was there before is replaced
  const auto load = LoadSettings(*store, settings);

  GameSettings expected;
  expected.newVersionStart = true;
  // One comparison of the whole record: every field at its default, with only newVersionStart
  // raised, since the empty store held no version.
  EXPECT_EQ(settings, expected);
  EXPECT_FALSE(load.storedLanguage.has_value());
  EXPECT_FALSE(load.repaired);
  // The fallback of -1 can never equal kSettingsVersion, so this passes only if LoadSettings wrote
  // the version into the store.
  EXPECT_EQ(store->ReadRegInt(kRootSection, kValueVersion, -1), kSettingsVersion);
}

TEST(SettingsModel, OnlyTheCurrentVersionEndsTheFirstRun) {
  struct Case {
    std::optional<int> stored;
    bool newVersionStart;
  };
  // Absent, older (40), newer (42) and negative versions all count as the first run of a new
  // version; only a stored 41 does not.
  const Case cases[] = {{std::nullopt, true}, {40, true}, {42, true}, {-1, true}, {41, false}};
  for (const auto& c : cases) {
    TempConfigDirs dirs;
    auto store = dirs.MakeStore();
    if (c.stored) store->SaveRegInt("", "Version", *c.stored);
    // The user file's text before loading, or an empty text if there is no file yet, so the
    // current-version case can show that loading wrote nothing.
    const std::string before = std::filesystem::exists(dirs.UserFile()) ? ReadText(dirs.UserFile()) : "";
    GameSettings settings;
    LoadSettings(*store, settings);
    EXPECT_EQ(settings.newVersionStart, c.newVersionStart) << c.stored.value_or(-99);
    // Whatever was stored before, the store holds 41 after loading.
    EXPECT_EQ(store->ReadRegInt("", "Version", 0), 41);
    // Checked only where the version was already current: the file is then byte for byte as it
    // was.
    if (!c.newVersionStart) EXPECT_EQ(ReadText(dirs.UserFile()), before) << "nothing written";
  }
  TempConfigDirs dirs;
  auto store = dirs.MakeStore();
  // The right name with a text value: LoadSettings reads the version only as a number, so this
  // store counts as having none.
  store->SaveRegStr("", "Version", "41");  // of the wrong type: no version at all
  GameSettings settings;
  LoadSettings(*store, settings);
  EXPECT_TRUE(settings.newVersionStart);
}

TEST(SettingsModel, ReadsEveryValueInItsOrder) {
  TempConfigDirs dirs;
  auto recorded = MakeRecordedStore();
  GameSettings settings;
  LoadSettings(*recorded.store, settings);

  // Version first, then the field's size and colour count, then one read per stone colour, then
  // the remaining configuration values, with the language read last.
  std::vector<std::string> expected = {"Version", "Stein Höhe", "Stein Breite", "Anzahl Zeilen", "Anzahl Spalten",
                                       "Farben"};
  // Names Farbe0 to Farbe14, one for each of the fifteen entries of the classic table.
  for (int i = 0; i < 15; ++i) expected.push_back("Farbe" + std::to_string(i));
  for (const char* name :
       {"Hintergrund-Modus", "Fenster anpassen", "Hintergrund-Bildchen", "Hintergrund-Verzeichnis", "JPEG-Position",
        "Klänge", "Texturiert", "Voyeur", "Rahmen zeichnen", "Actions", "Action-Häufigkeit", "Animationen",
        "Auto-Drop", "Spielzeit", "Undo-Infos", "Low-Score", "Ani-Interval Delete", "Ani-Interval MoveStone",
        "Ani-Interval MoveRow", "Ani-Interval Drop", "Neuer Stein alle", "Interval Drop", "DropStone Offset",
        "Nur lösbare Spiele", "Symbole", "Gruppe zeigen", "Sprache"}) {
    expected.push_back(name);
  }
  // Comparing the whole list fails on a read left out, added or moved.
  EXPECT_EQ(recorded.recorder->reads, expected);
}

TEST(SettingsModel, StoredValuesFillTheRecord) {
  TempConfigDirs dirs;
  auto store = dirs.MakeStore();
  GameSettings stored;
  stored.stoneHeight = 30;
  stored.stoneWidth = 25;
  stored.rowCount = 12;
  stored.columnCount = 3;  // playable, though the field comes out narrow
  stored.colorCount = 15;
  stored.backgroundMode = 2;
  stored.fitToPicture = false;
  stored.backgroundPicture = "/home/p/Bilder/Möwe.jpg";
  stored.backgroundFolder = "/home/p/Bilder/";
  stored.soundsOn = false;
  stored.textured = false;
  stored.voyeur = true;
  stored.traceOutline = false;
  stored.actionsOn = true;
  stored.animationsOn = false;
  stored.autoDrop = true;
  stored.playTime = 5;
  stored.undoInfo = false;
  stored.lowScore = false;
  stored.stoneColors[3] = 0x123456;
  // Written through the dialogs' own writers, as the game would; the next three values are none of
  // SaveConfiguration's (see the write order test below), so they are put into the store directly.
  SaveConfiguration(*store, stored);
  SaveStoneColors(*store, stored.stoneColors);
  SaveFolderPictureIndex(*store, 7);
  store->SaveRegInt("Konfiguration", "Action-Häufigkeit", 3);
  store->SaveRegInt("Konfiguration", "Ani-Interval Drop", 1);
  store->SaveRegInt("Konfiguration", "DropStone Offset", 9);
  // The language has a writer of its own and is handed back in the load result, not in the record.
  SaveStoredLanguage(*store, 5);

  GameSettings settings;
  const auto load = LoadSettings(*store, settings);

  // The stored record plus the directly written values, with newVersionStart raised because no
  // version was stored.
  GameSettings expected = stored;
  expected.folderPictureIndex = 7;
  expected.actionFrequency = 3;
  expected.aniIntervalDrop = 1;
  expected.dropStoneOffset = 9;
  expected.newVersionStart = true;
  EXPECT_EQ(settings, expected);
  // The stored language reaches the caller through the result; StoredLanguage below shows it does
  // not set languageOffset.
  EXPECT_EQ(load.storedLanguage, 5);
  EXPECT_FALSE(load.repaired);
}

// How a value lies in the store: a number (flags as 1 and 0) or a text.
using StoredValue = std::variant<std::int32_t, std::string>;

struct StoredCase {
  std::string section;
  std::string name;
  StoredValue stored;                      // never the default
  std::function<void(GameSettings&)> set;  // the same value in the record
  bool dialogsWriteIt;                     // the configuration dialog's Save or the colour dialog's OK
};

// Every value of the record in the store, written out here rather than taken
// from the game's own table.
std::vector<StoredCase> EveryStoredValue() {
  std::vector<StoredCase> cases = {
      {"Konfiguration", "Stein Höhe", 30, [](GameSettings& s) { s.stoneHeight = 30; }, true},
      {"Konfiguration", "Stein Breite", 25, [](GameSettings& s) { s.stoneWidth = 25; }, true},
      {"Konfiguration", "Anzahl Zeilen", 12, [](GameSettings& s) { s.rowCount = 12; }, true},
      {"Konfiguration", "Anzahl Spalten", 3, [](GameSettings& s) { s.columnCount = 3; }, true},
      {"Konfiguration", "Farben", 15, [](GameSettings& s) { s.colorCount = 15; }, true},
      {"Konfiguration", "Hintergrund-Modus", 2, [](GameSettings& s) { s.backgroundMode = 2; }, true},
      {"Konfiguration", "Fenster anpassen", 0, [](GameSettings& s) { s.fitToPicture = false; }, true},
      {"Konfiguration", "Hintergrund-Bildchen", "/home/p/Bilder/Möwe.jpg",
       [](GameSettings& s) { s.backgroundPicture = "/home/p/Bilder/Möwe.jpg"; }, true},
      {"Konfiguration", "Hintergrund-Verzeichnis", "/home/p/Bilder/",
       [](GameSettings& s) { s.backgroundFolder = "/home/p/Bilder/"; }, true},
      {"Konfiguration", "JPEG-Position", 7, [](GameSettings& s) { s.folderPictureIndex = 7; }, false},
      {"Konfiguration", "Klänge", 0, [](GameSettings& s) { s.soundsOn = false; }, true},
      {"Konfiguration", "Texturiert", 0, [](GameSettings& s) { s.textured = false; }, true},
      {"Konfiguration", "Voyeur", 1, [](GameSettings& s) { s.voyeur = true; }, true},
      {"Konfiguration", "Rahmen zeichnen", 0, [](GameSettings& s) { s.traceOutline = false; }, true},
      {"Konfiguration", "Actions", 1, [](GameSettings& s) { s.actionsOn = true; }, true},
      {"Konfiguration", "Action-Häufigkeit", 3, [](GameSettings& s) { s.actionFrequency = 3; }, false},
      {"Konfiguration", "Animationen", 0, [](GameSettings& s) { s.animationsOn = false; }, true},
      {"Konfiguration", "Auto-Drop", 1, [](GameSettings& s) { s.autoDrop = true; }, true},
      {"Konfiguration", "Spielzeit", 5, [](GameSettings& s) { s.playTime = 5; }, true},
      {"Konfiguration", "Undo-Infos", 0, [](GameSettings& s) { s.undoInfo = false; }, true},
      {"Konfiguration", "Low-Score", 0, [](GameSettings& s) { s.lowScore = false; }, true},
      {"Konfiguration", "Ani-Interval Delete", 11, [](GameSettings& s) { s.aniIntervalDelete = 11; }, false},
      {"Konfiguration", "Ani-Interval MoveStone", 12, [](GameSettings& s) { s.aniIntervalMoveStone = 12; }, false},
      {"Konfiguration", "Ani-Interval MoveRow", 13, [](GameSettings& s) { s.aniIntervalMoveRow = 13; }, false},
      {"Konfiguration", "Ani-Interval Drop", 14, [](GameSettings& s) { s.aniIntervalDrop = 14; }, false},
      {"Konfiguration", "Neuer Stein alle", 3, [](GameSettings& s) { s.newStoneEvery = 3; }, false},
      {"Konfiguration", "Interval Drop", 250, [](GameSettings& s) { s.dropInterval = 250; }, false},
      {"Konfiguration", "DropStone Offset", 9, [](GameSettings& s) { s.dropStoneOffset = 9; }, false},
      {"Konfiguration", "Nur lösbare Spiele", 1, [](GameSettings& s) { s.clearableDeals = true; }, true},
      {"Konfiguration", "Symbole", 1, [](GameSettings& s) { s.stoneSymbols = true; }, true},
      {"Konfiguration", "Gruppe zeigen", 0, [](GameSettings& s) { s.groupPreview = false; }, true},
  };
  // Each index gets its own value (0x102030, 0x102031 and on), so a colour read into a
  // neighbouring index would fail.
  for (int i = 0; i < kMaxColors; ++i) {
    const std::int32_t color = 0x102030 + i;  // none of the classic colours
    cases.push_back({"User-Farben", "Farbe" + std::to_string(i), color,
                     [i, color](GameSettings& s) { s.stoneColors[i] = static_cast<ColorValue>(color); }, true});
  }
  return cases;
}

// Read as the type the case stores, with fallbacks ("(none)", -99) that no case holds, so a
// missing entry or one of the other type never matches.
StoredValue StoredAs(const SettingsStore& store, const StoredCase& c) {
  if (std::holds_alternative<std::string>(c.stored)) return store.ReadRegStr(c.section, c.name, "(none)");
  return store.ReadRegInt(c.section, c.name, -99);
}

// Puts the case's value straight into the store, for the values no dialog writer covers.
void Plant(SettingsStore& store, const StoredCase& c) {
  if (const auto* text = std::get_if<std::string>(&c.stored)) {
    store.SaveRegStr(c.section, c.name, *text);
  } else {
    store.SaveRegInt(c.section, c.name, std::get<std::int32_t>(c.stored));
  }
}

// Sorted copies let the table and the hand-written list be compared whatever order each was built
// in.
std::vector<std::string> SortedKeys(std::vector<std::string> keys) {
  std::sort(keys.begin(), keys.end());
  return keys;
}

// Each value changed alone goes into the store under its own name and section
// through its writer, and comes back into its own field at the next set-up.
TEST(SettingsModel, EveryValueSurvivesItsWriterAndTheNextSetUp) {
  const std::vector<StoredCase> cases = EveryStoredValue();
  std::vector<std::string> expectedKeys, tableKeys;
  for (const StoredCase& c : cases) expectedKeys.push_back(c.section + "|" + c.name);
  for (const StoredSetting& s : StoredSettings()) tableKeys.push_back(std::string(s.section) + "|" + std::string(s.name));
  // A value added to the game's table of stored settings but not to EveryStoredValue, or the other
  // way round, fails here, before the per-value loop could miss it.
  EXPECT_EQ(SortedKeys(tableKeys), SortedKeys(expectedKeys));

  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A store of its own for each case, so no value from an earlier case is left behind.
    TempConfigDirs dirs;
    auto store = dirs.MakeStore();
    GameSettings changed;
    c.set(changed);
    // Both writers are called because the colours are written by SaveStoneColors and the rest by
    // SaveConfiguration; a case changes only one field, so the other writer puts back defaults.
    if (c.dialogsWriteIt) {
      SaveConfiguration(*store, changed);
      SaveStoneColors(*store, changed.stoneColors);
    } else {
      Plant(*store, c);
    }
    // Checks the exact stored form, a flag turned off lying as the number 0, not just that the
    // value round-trips.
    EXPECT_EQ(StoredAs(*store, c), c.stored);

    GameSettings loaded;
    const auto load = LoadSettings(*store, loaded);
    // Raised in the expected record because the store holds no version, as in every case here.
    changed.newVersionStart = true;
    EXPECT_EQ(loaded, changed);
    // Every planted value is playable, so none of them may be repaired.
    EXPECT_FALSE(load.repaired);
  }
}

TEST(SettingsModel, MissingStoneColoursTakeTheirClassicColourOneByOne) {
  TempConfigDirs dirs;
  auto store = dirs.MakeStore();
  // Only the first and last colour are stored; each other index must take its own classic colour,
  // not the whole table fall back.
  store->SaveRegInt("User-Farben", "Farbe0", 0x010203);
  store->SaveRegInt("User-Farben", "Farbe14", 0x0A0B0C);
  GameSettings settings;
  LoadSettings(*store, settings);
  StoneColorTable expected = kClassicPalette;
  expected[0] = 0x010203;
  expected[14] = 0x0A0B0C;
  EXPECT_EQ(settings.stoneColors, expected);

  // After the colours are removed, loading the same record again brings back the full classic
  // palette, overwriting the two stored ones too.
  EXPECT_TRUE(RemoveStoneColors(*store));
  LoadSettings(*store, settings);
  EXPECT_EQ(settings.stoneColors, kClassicPalette);
}

TEST(SettingsModel, ValuesTheGameCannotPlayFallBackToTheirDefaults) {
  struct Case {
    const char* section;
    const char* name;
    std::int32_t stored;
    bool playable;
  };
  // Edges on both sides: 2 colours play but 0, 16 and -1 do not; background mode 3 plays and 4
  // does not; picture index -1 plays while -7 does not; a play time of 5000 plays and 0 does not.
  const Case cases[] = {
      {"Konfiguration", "Farben", 0, false},          {"Konfiguration", "Farben", 16, false},
      {"Konfiguration", "Farben", 261, false},        {"Konfiguration", "Farben", -1, false},
      {"Konfiguration", "Farben", 2, true},           {"Konfiguration", "Hintergrund-Modus", 4, false},
      {"Konfiguration", "Hintergrund-Modus", 256, false}, {"Konfiguration", "Hintergrund-Modus", 3, true},
      {"Konfiguration", "Action-Häufigkeit", 0, false}, {"Konfiguration", "Action-Häufigkeit", 1, true},
      {"Konfiguration", "Neuer Stein alle", -3, false}, {"Konfiguration", "Interval Drop", 0, false},
      {"Konfiguration", "Ani-Interval Delete", 0, false}, {"Konfiguration", "Ani-Interval MoveStone", -1, false},
      {"Konfiguration", "Ani-Interval MoveRow", 0, false}, {"Konfiguration", "Ani-Interval Drop", -50, false},
      {"Konfiguration", "Anzahl Zeilen", 0, false},   {"Konfiguration", "Anzahl Zeilen", -4, false},
      {"Konfiguration", "Anzahl Zeilen", 2000000, false}, {"Konfiguration", "Anzahl Spalten", 1, true},
      {"Konfiguration", "Stein Höhe", 0, false},      {"Konfiguration", "Stein Breite", -20, false},
      {"Konfiguration", "Stein Breite", 1, true},     {"Konfiguration", "JPEG-Position", -7, false},
      {"Konfiguration", "JPEG-Position", -1, true},   {"Konfiguration", "JPEG-Position", 2147483647, false},
      {"Konfiguration", "Spielzeit", 0, false},       {"Konfiguration", "Spielzeit", 5000, true},
  };
  for (const auto& c : cases) {
    TempConfigDirs dirs;
    auto store = dirs.MakeStore();
    store->SaveRegInt(c.section, c.name, c.stored);
    GameSettings settings;
    const auto load = LoadSettings(*store, settings);
    GameSettings defaults;
    defaults.newVersionStart = true;
    // The load reports a repair exactly when the stored value could not be played.
    EXPECT_EQ(load.repaired, !c.playable) << c.name << " " << c.stored;
    // Every other value is at its default, so an unplayable one must leave the whole record equal
    // to the defaults, and a playable one must leave it different.
    EXPECT_EQ(settings == defaults, !c.playable) << c.name << " " << c.stored;
    // Only the record is repaired; the bad value stays in the store as written.
    EXPECT_EQ(store->ReadRegInt(c.section, c.name, 0), c.stored) << "the store is left as it is";
  }
}

TEST(SettingsModel, StoneColoursAreRgbOnly) {
  TempConfigDirs dirs;
  auto store = dirs.MakeStore();
  // The top byte is dropped: 0x02FFFFFE loads as 0xFFFFFE, and -1, all bits set, as 0xFFFFFF;
  // either one marks the load as repaired.
  store->SaveRegInt("User-Farben", "Farbe1", 0x02FFFFFE);  // the special stones' mark
  store->SaveRegInt("User-Farben", "Farbe2", -1);
  GameSettings settings;
  EXPECT_TRUE(LoadSettings(*store, settings).repaired);
  EXPECT_EQ(settings.stoneColors[1], 0xFFFFFEu);
  EXPECT_EQ(settings.stoneColors[2], 0xFFFFFFu);
}

TEST(SettingsModel, TheDialogsSaveWritesItsValuesInOrderAsOneChange) {
  TempConfigDirs dirs;
  auto recorded = MakeRecordedStore();
  SaveConfiguration(*recorded.store, GameSettings{});
  // Twenty-two names, in the dialog's order; picture index, special-stone frequency, animation and
  // drop intervals and the colours are not among them.
  EXPECT_EQ(recorded.recorder->WrittenNames(),
            (std::vector<std::string>{"Stein Höhe", "Stein Breite", "Anzahl Zeilen", "Anzahl Spalten", "Farben",
                                      "Hintergrund-Modus", "Fenster anpassen", "Hintergrund-Bildchen",
                                      "Hintergrund-Verzeichnis", "Klänge", "Texturiert", "Voyeur",
                                      "Rahmen zeichnen", "Actions", "Animationen", "Auto-Drop", "Spielzeit",
                                      "Undo-Infos", "Low-Score", "Nur lösbare Spiele", "Symbole", "Gruppe zeigen"}));
  const std::string text = ReadText(dirs.UserFile());
  // The section header followed at once by the stone height as a dword, 0x15 being the default 21,
  // shows the values land in the configuration section in the file's registry-export form.
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\SOFTWARE\\Varnex-Soft\\Pebbledrome\\Konfiguration]\n"
                      "\"Stein Höhe\"=dword:00000015\n"),
            std::string::npos)
      << text;
}

// Each value the dialog saves, changed alone: whether the running game takes it
// at once, and whether it deals a new game for it.
TEST(SettingsModel, SavedValuesTheRunningGameTakesAndThoseThatNeedANewGame) {
  struct Case {
    const char* what;
    std::function<void(GameSettings&)> change;
    bool taken;
    bool newGame;
  };
  const Case cases[] = {
      {"rows", [](GameSettings& s) { s.rowCount = 20; }, true, true},
      {"columns", [](GameSettings& s) { s.columnCount = 12; }, true, true},
      {"colours", [](GameSettings& s) { s.colorCount = 7; }, true, true},
      {"count-down", [](GameSettings& s) { s.playTime = 120; }, true, true},
      {"special stones", [](GameSettings& s) { s.actionsOn = true; }, true, true},
      {"auto-drop", [](GameSettings& s) { s.autoDrop = true; }, true, true},
      {"count mode", [](GameSettings& s) { s.lowScore = false; }, true, true},
      {"stone width", [](GameSettings& s) { s.stoneWidth = 30; }, false, true},
      {"stone height", [](GameSettings& s) { s.stoneHeight = 30; }, false, true},
      {"window fits the picture", [](GameSettings& s) { s.fitToPicture = false; }, true, false},
      {"picture", [](GameSettings& s) { s.backgroundPicture = "/pictures/a.jpg"; }, true, false},
      {"folder", [](GameSettings& s) { s.backgroundFolder = "/pictures"; }, true, false},
      {"sounds", [](GameSettings& s) { s.soundsOn = false; }, true, false},
      {"textured", [](GameSettings& s) { s.textured = false; }, true, false},
      {"voyeur", [](GameSettings& s) { s.voyeur = true; }, true, false},
      {"trace lines", [](GameSettings& s) { s.traceOutline = false; }, true, false},
      {"symbols on the stones", [](GameSettings& s) { s.stoneSymbols = true; }, true, false},
      {"animations", [](GameSettings& s) { s.animationsOn = false; }, true, false},
      {"background mode", [](GameSettings& s) { s.backgroundMode = 3; }, false, false},
      {"undo", [](GameSettings& s) { s.undoInfo = false; }, false, false},
      {"only clearable deals", [](GameSettings& s) { s.clearableDeals = true; }, false, false},
  };
  GameSettings current;
  // The current record holds one language and every saved one another, so each case also checks
  // that saving never moves the running game's language.
  current.languageOffset = kFrenchOffset;  // never a saved value: the running game keeps its own
  for (const Case& c : cases) {
    GameSettings saved = current;
    saved.languageOffset = kGermanOffset;
    c.change(saved);
    GameSettings expected = current;
    // Only values the running game takes change the expected record; stone width and height are
    // not taken, yet still deal a new game.
    if (c.taken) c.change(expected);
    const SavedSettingsEffect effect = TakeSavedValues(current, saved);
    EXPECT_EQ(effect.updated, expected) << c.what;
    EXPECT_EQ(effect.newGame, c.newGame) << c.what;
    // Only a change to the count mode is reported as such, also among the other values that deal a
    // new game.
    EXPECT_EQ(effect.countModeChanged, c.what == std::string("count mode")) << c.what;
  }
  // Saving the record unchanged neither alters it nor deals a new game.
  const SavedSettingsEffect unchanged = TakeSavedValues(current, current);
  EXPECT_EQ(unchanged.updated, current);
  EXPECT_FALSE(unchanged.newGame);
}

// The window's position is read and kept by the window itself (main_window_test).
TEST(SettingsModel, StoredLanguage) {
  TempConfigDirs dirs;
  auto store = dirs.MakeStore();
  // With nothing stored, no language is reported at all, rather than a default.
  EXPECT_FALSE(ReadStoredLanguage(*store).has_value());
  // Stored in the root section under its own name, and read back raw as 2000, not checked against
  // any list of languages.
  SaveStoredLanguage(*store, 2000);
  EXPECT_EQ(store->ReadRegInt("", "Sprache", 0), 2000);
  GameSettings settings;
  EXPECT_EQ(LoadSettings(*store, settings).storedLanguage, 2000);
  EXPECT_EQ(settings.languageOffset, 0) << "the language choice is made elsewhere";
}

}  // namespace
}  // namespace pebble

#else

#include <gtest/gtest.h>

// On Windows the file-text tests above are compiled out; this one test is compiled instead and
// reports itself as skipped.
TEST(SettingsModelFiles, OnlyOutsideWindows) {
  GTEST_SKIP() << "the settings record checked against the settings file text; the registry tests round-trip it on Windows";
}

#endif  // _WIN32
