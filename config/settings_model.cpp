/*
 * Builds one table that ties each stored value (section, name, kind of field, writer) to a field
 * of GameSettings, and reads or writes a record by walking that table with std::visit over the
 * field variant. LoadSettings reads every entry inside one batch, writes the version only when it
 * differs, commits, and then runs MakePlayable on the result. Each save writes only the entries of
 * one writer, inside a batch committed once. TakeSavedValues compares two records and copies over
 * just the fields the running game takes at once. The table is built on the first call of
 * StoredSettings and shared after that.
 */
#include "config/settings_model.h"

#include <array>

namespace pebble {
namespace {

// Used as the read default to mean "not stored", so a stored -1 reads the same as no value at all.
constexpr std::int32_t kNoStoredValue = -1;
// Keeps the low 24 bits: 0x01FF8000 & kRgbMask gives 0x00FF8000.
constexpr ColorValue kRgbMask = 0x00FFFFFF;

// Merges several lambdas into one visitor, so one std::visit call can handle every kind of field.
template <typename... Visitor>
struct Overloaded : Visitor... {
  using Visitor::operator()...;
};
// Spelled out for compilers that do not deduce an aggregate's arguments.
template <typename... Visitor>
Overloaded(Visitor...) -> Overloaded<Visitor...>;

// The order of the entries is the order LoadSettings reads them and each save writes them: the
// configuration counts, then the colours, then the rest.
std::vector<StoredSetting> MakeStoredSettings() {
  using G = GameSettings;
  constexpr auto kDialog = SettingWriter::ConfigurationDialog;
  constexpr auto kElsewhere = SettingWriter::Elsewhere;
  // Highest stored number accepted for the background mode; a larger number falls back to the
  // default.
  constexpr auto kLastMode = static_cast<std::int32_t>(BackgroundMode::Gray);
  std::vector<StoredSetting> settings = {
      {kConfigSection, kValueStoneHeight, IntField{&G::stoneHeight}, kDialog},
      {kConfigSection, kValueStoneWidth, IntField{&G::stoneWidth}, kDialog},
      {kConfigSection, kValueRowCount, IntField{&G::rowCount}, kDialog},
      {kConfigSection, kValueColumnCount, IntField{&G::columnCount}, kDialog},
      {kConfigSection, kValueColorCount, ByteField{&G::colorCount, 1, kMaxColors}, kDialog},
  };
  // The names must outlive the table, which keeps views of them.
  static const auto colorNames = [] {
    // Built once inside a function static, so the string_views that the table's entries hold stay
    // valid for the whole run.
    std::array<std::string, kMaxColors> names;
    for (int i = 0; i < kMaxColors; ++i) names[i] = ColorValueName(i);
    return names;
  }();
  // Each colour lives in User-Farben and is written only by the colour dialog.
  for (int i = 0; i < kMaxColors; ++i) {
    settings.push_back({kColorSection, colorNames[i], ColorField{i}, SettingWriter::ColorDialog});
  }
  settings.insert(settings.end(), {
      {kConfigSection, kValueBackgroundMode, ByteField{&G::backgroundMode, 0, kLastMode}, kDialog},
      {kConfigSection, kValueFitToPicture, BoolField{&G::fitToPicture}, kDialog},
      {kConfigSection, kValueBackgroundPicture, TextField{&G::backgroundPicture}, kDialog},
      {kConfigSection, kValueBackgroundFolder, TextField{&G::backgroundFolder}, kDialog},
      {kConfigSection, kValueFolderPictureIndex, IntField{&G::folderPictureIndex}, kElsewhere},
      {kConfigSection, kValueSoundsOn, BoolField{&G::soundsOn}, kDialog},
      {kConfigSection, kValueTextured, BoolField{&G::textured}, kDialog},
      {kConfigSection, kValueVoyeur, BoolField{&G::voyeur}, kDialog},
      {kConfigSection, kValueTraceOutline, BoolField{&G::traceOutline}, kDialog},
      {kConfigSection, kValueActionsOn, BoolField{&G::actionsOn}, kDialog},
      {kConfigSection, kValueActionFrequency, IntField{&G::actionFrequency}, kElsewhere},
      {kConfigSection, kValueAnimationsOn, BoolField{&G::animationsOn}, kDialog},
      {kConfigSection, kValueAutoDrop, BoolField{&G::autoDrop}, kDialog},
      {kConfigSection, kValuePlayTime, IntField{&G::playTime}, kDialog},
      {kConfigSection, kValueUndoInfo, BoolField{&G::undoInfo}, kDialog},
      {kConfigSection, kValueLowScore, BoolField{&G::lowScore}, kDialog},
      {kConfigSection, kValueAniIntervalDelete, IntField{&G::aniIntervalDelete}, kElsewhere},
      {kConfigSection, kValueAniIntervalMoveStone, IntField{&G::aniIntervalMoveStone}, kElsewhere},
      {kConfigSection, kValueAniIntervalMoveRow, IntField{&G::aniIntervalMoveRow}, kElsewhere},
      {kConfigSection, kValueAniIntervalDrop, IntField{&G::aniIntervalDrop}, kElsewhere},
      {kConfigSection, kValueNewStoneEvery, IntField{&G::newStoneEvery}, kElsewhere},
      {kConfigSection, kValueDropInterval, IntField{&G::dropInterval}, kElsewhere},
      {kConfigSection, kValueDropStoneOffset, IntField{&G::dropStoneOffset}, kElsewhere},
      {kConfigSection, kValueClearableDeals, BoolField{&G::clearableDeals}, kDialog},
      {kConfigSection, kValueStoneSymbols, BoolField{&G::stoneSymbols}, kDialog},
      {kConfigSection, kValueGroupPreview, BoolField{&G::groupPreview}, kDialog},
  });
  return settings;
}

// Checks the range on the full 32-bit number before narrowing it. For example, a stored 300 would
// become 44 once cut to a byte, so it takes the default and sets `repaired` instead.
std::uint8_t ReadByte(const SettingsStore& store, const StoredSetting& s, const ByteField& field,
                      std::uint8_t defaultValue, bool& repaired) {
  const std::int32_t stored = store.ReadRegInt(s.section, s.name, defaultValue);
  if (stored >= field.lowest && stored <= field.highest) return static_cast<std::uint8_t>(stored);
  repaired = true;
  return defaultValue;
}

// Unlike ReadByte, a value with bits outside RGB still keeps its masked colour instead of the
// default. It only sets `repaired`, and never clears a flag an earlier entry set.
ColorValue ReadColor(const SettingsStore& store, const StoredSetting& s, ColorValue defaultValue, bool& repaired) {
  const auto stored = static_cast<ColorValue>(store.ReadRegInt(s.section, s.name, static_cast<std::int32_t>(defaultValue)));
  repaired = repaired || !IsRgbColor(stored);
  return stored & kRgbMask;
}

// Defaults come from DefaultSettings(). Integer, flag and text fields are taken as stored with no
// range check here; MakePlayable in LoadSettings deals with unplayable values.
void ReadSetting(const SettingsStore& store, const StoredSetting& s, GameSettings& out, bool& repaired) {
  const GameSettings& d = DefaultSettings();
  std::visit(Overloaded{
                 [&](IntField f) { out.*f.member = store.ReadRegInt(s.section, s.name, d.*f.member); },
                 [&](ByteField f) { out.*f.member = ReadByte(store, s, f, d.*f.member, repaired); },
                 [&](BoolField f) { out.*f.member = store.ReadRegBool(s.section, s.name, d.*f.member); },
                 [&](TextField f) { out.*f.member = store.ReadRegStr(s.section, s.name, d.*f.member); },
                 [&](ColorField f) {
                   out.stoneColors[f.index] = ReadColor(store, s, d.stoneColors[f.index], repaired);
                 },
             },
             s.field);
}

// Byte counts are written widened to integers and colours as 32-bit integers, the kinds that
// ReadByte and ReadColor read back.
void WriteSetting(SettingsStore& store, const StoredSetting& s, const GameSettings& in) {
  std::visit(Overloaded{
                 [&](IntField f) { store.SaveRegInt(s.section, s.name, in.*f.member); },
                 [&](ByteField f) { store.SaveRegInt(s.section, s.name, in.*f.member); },
                 [&](BoolField f) { store.SaveRegBool(s.section, s.name, in.*f.member); },
                 [&](TextField f) { store.SaveRegStr(s.section, s.name, in.*f.member); },
                 [&](ColorField f) {
                   store.SaveRegInt(s.section, s.name, static_cast<std::int32_t>(in.stoneColors[f.index]));
                 },
             },
             s.field);
}

// The values `writer` writes, as one change.
void SaveWrittenBy(SettingsStore& store, const GameSettings& settings, SettingWriter writer) {
  // Every write of this writer goes inside one batch and is committed together at the end.
  SettingsBatch batch(store);
  for (const StoredSetting& s : StoredSettings()) {
    if (s.writer == writer) WriteSetting(store, s, settings);
  }
  batch.Commit();
}

}  // namespace

// Index 3 gives "Farbe3".
std::string ColorValueName(int index) { return "Farbe" + std::to_string(index); }

const std::vector<StoredSetting>& StoredSettings() {
  // A function-local static, so the table is built on first use and every later call returns the
  // same vector.
  static const std::vector<StoredSetting> settings = MakeStoredSettings();
  return settings;
}

SettingsLoad LoadSettings(SettingsStore& store, GameSettings& settings) {
  SettingsLoad load;
  SettingsBatch batch(store);  // one consistent look at the store, one write at most

  // A missing version reads as -1, which differs from kSettingsVersion, so a first run also sets
  // newVersionStart.
  const std::int32_t version = store.ReadRegInt(kRootSection, kValueVersion, kNoStoredValue);
  settings.newVersionStart = version != kSettingsVersion;
  if (settings.newVersionStart) store.SaveRegInt(kRootSection, kValueVersion, kSettingsVersion);

  // `load.repaired` collects the result over all entries; no entry resets it.
  for (const StoredSetting& s : StoredSettings()) ReadSetting(store, s, settings, load.repaired);
  load.storedLanguage = ReadStoredLanguage(store);
  batch.Commit();

  // MakePlayable stands first in the `||`, so it runs even when a read already set `repaired`.
  load.repaired = MakePlayable(settings) || load.repaired;
  return load;
}

void SaveConfiguration(SettingsStore& store, const GameSettings& settings) {
  SaveWrittenBy(store, settings, SettingWriter::ConfigurationDialog);
}

// Only the colours of this record are filled, because SaveWrittenBy writes only the ColorDialog
// entries and those read stoneColors alone.
void SaveStoneColors(SettingsStore& store, const StoneColorTable& colors) {
  GameSettings settings;
  settings.stoneColors = colors;
  SaveWrittenBy(store, settings, SettingWriter::ColorDialog);
}

// Removes the whole User-Farben key and returns what the store reports.
bool RemoveStoneColors(SettingsStore& store) { return store.RemoveKey(kColorSection); }

SavedSettingsEffect TakeSavedValues(const GameSettings& current, const GameSettings& saved) {
  // Starting from `current` leaves every field not copied below as it is now, such as stone size,
  // background mode, undo info and clearable deals.
  SavedSettingsEffect out{current};
  out.newGame = saved.rowCount != current.rowCount || saved.columnCount != current.columnCount ||
                saved.stoneWidth != current.stoneWidth || saved.stoneHeight != current.stoneHeight ||
                saved.playTime != current.playTime || saved.colorCount != current.colorCount ||
                saved.actionsOn != current.actionsOn || saved.autoDrop != current.autoDrop ||
                saved.lowScore != current.lowScore;
  // Only a change of lowScore changes the way the score counts; it also forces a new game above.
  out.countModeChanged = saved.lowScore != current.lowScore;
  GameSettings& u = out.updated;
  u.rowCount = saved.rowCount;
  u.columnCount = saved.columnCount;
  u.colorCount = saved.colorCount;
  u.fitToPicture = saved.fitToPicture;
  u.backgroundPicture = saved.backgroundPicture;
  u.backgroundFolder = saved.backgroundFolder;
  u.soundsOn = saved.soundsOn;
  u.textured = saved.textured;
  u.voyeur = saved.voyeur;
  u.traceOutline = saved.traceOutline;
  u.stoneSymbols = saved.stoneSymbols;
  u.groupPreview = saved.groupPreview;
  u.actionsOn = saved.actionsOn;
  u.animationsOn = saved.animationsOn;
  u.autoDrop = saved.autoDrop;
  u.playTime = saved.playTime;
  u.lowScore = saved.lowScore;
  return out;
}

// A single write outside any batch of its own.
void SaveFolderPictureIndex(SettingsStore& store, std::int32_t index) {
  store.SaveRegInt(kConfigSection, kValueFolderPictureIndex, index);
}

std::optional<std::int32_t> ReadStoredLanguage(const SettingsStore& store) {
  const std::int32_t stored = store.ReadRegInt(kRootSection, kValueLanguage, kNoStoredValue);
  // Both a missing value and a stored -1 give no language.
  if (stored == kNoStoredValue) return std::nullopt;
  return stored;
}

void SaveStoredLanguage(SettingsStore& store, std::int32_t language) {
  store.SaveRegInt(kRootSection, kValueLanguage, language);
}

}  // namespace pebble
