/*
 * Holds what links a running game to the settings store and to a saved-game file. ReadSettings
 * loads the stored settings, fixes the language and applies the command line, which may queue a
 * deal number or a file to open; ReadPendingGame then reads that file once. Save writes the start
 * of the game played and, like a successful read, records the file name, the player-history offset
 * and the folder. Tie reports that link while the game comes from a file, and Forget drops it.
 */
#include "control/ui/game_session.h"

#include <QFileInfo>
#include <stdexcept>
#include <utility>

#include "config/language.h"
#include "config/settings_model.h"
#include "config/settings_store.h"
#include "config/string_table.h"
#include "config/system_services.h"
#include "config/ui/prompter.h"
#include "control/saved_game_date.h"
#include "control/saved_game_file.h"
#include "engine/game.h"
#include "render/ui/background_picture.h"

namespace pebble::ui {

GameSession::GameSession(SettingsStore& store, std::vector<std::string> arguments)
    : store_(store), arguments_(std::move(arguments)), backgrounds_(std::make_unique<BackgroundPictures>()) {}

GameSession::~GameSession() = default;

GameSettings GameSession::ReadSettings() {
  GameSettings settings;
  const SettingsLoad load = LoadSettings(store_, settings);
  const int languageCode = WindowsLanguageCode(load.storedLanguage);
  // With no language stored, the system's code is written once, so later starts read it back
  // instead of asking the system again.
  if (!HasStoredLanguage(load.storedLanguage)) {
    // The system's language holds from now on; a store that cannot take it changes nothing.
    try {
      store_.SaveRegInt(kRootSection, kValueLanguage, languageCode);
    } catch (const std::exception&) {
    }
  }
  settings.languageOffset = LanguageOffsetForCode(languageCode);
  // A deal number from the command line is kept only when one was given; a game file named there
  // is queued for ReadPendingGame, not read yet.
  const CommandLineResult options = ApplyCommandLine(arguments_, settings, commandLine_);
  if (options.dealNumber) pendingDeal_ = options.dealNumber;
  if (options.gameFileTaken) AskToOpen(options.gameFileName);
  return settings;
}

std::optional<OpenedGame> GameSession::ReadPendingGame(GameSettings& settings, QWidget* dialogParent,
                                                       int languageOffset) {
  // The pending flag is cleared as it is read, so each request opens the file at most once, even
  // when reading fails.
  if (!std::exchange(loadPending_, false)) return std::nullopt;
  const ParsedSavedGame parsed = ReadGameFile(PathFromUtf8(fileName_));
  if (parsed.status != SavedGameStatus::Ok) {
    CurrentPrompter().Error(dialogParent,
                            QString::fromStdString(Text(ReadFailureStringId(parsed.status), languageOffset)));
    fileGame_ = false;
    // The name now stands for a file that is no game: an offset of another
    // file would read its bytes as someone's history.
    playerHistoryOffset_ = 0;
    return std::nullopt;
  }
  ApplySavedSettings(parsed.game.settings, settings);
  // A loaded game keeps the field size from the file instead of fitting it to the picture.
  settings.fitToPicture = false;
  fileGame_ = true;
  playerHistoryOffset_ = parsed.playerHistoryOffset;
  RememberFolderOf(fileName_);
  return OpenedGame{parsed.game.cells, {parsed.game.settings.columnCount, parsed.game.settings.rowCount}};
}

QImage GameSession::LoadBackground(GameSettings& settings) {
  // The loader reports the chosen folder picture's index; a store that cannot save it leaves the
  // game running unchanged.
  return backgrounds_->LoadBackground(settings, commandLine_, [this](std::int32_t index) {
    try {
      SaveFolderPictureIndex(store_, index);
    } catch (const std::exception&) {
    }
  });
}

void GameSession::AskToOpen(std::string fileName) {
  loadPending_ = true;
  fileName_ = std::move(fileName);
}

// The file name is kept; only the link to it and any pending read are dropped.
void GameSession::Forget() {
  fileGame_ = false;
  loadPending_ = false;
}

bool GameSession::Save(const Game& game, const std::string& path) {
  SavedGame saved;
  saved.computerName = ComputerName();
  saved.savedAt = CurrentDateTime();
  const Field& field = game.GetField();
  saved.settings = SavedSettingsOf(game.Settings(), field.Columns(), field.Rows());
  // A saved game is always the start of the game played.
  const FieldCounters start = game.StartCounters();
  saved.stonesLeft = start.StonesLeft;
  saved.movableStones = start.MovableStones;
  saved.activeSpecials = start.ActiveSpecials;
  // Cells and counters come from the game's start, not from its current position.
  saved.cells = game.StartPosition();
  const SaveOutcome outcome = WriteGameFile(PathFromUtf8(path), saved);
  if (!outcome.saved) return false;
  // The session takes over the file only after the write succeeded; on failure the earlier file,
  // if any, stays linked.
  fileName_ = path;
  playerHistoryOffset_ = outcome.playerHistoryOffset;
  fileGame_ = true;
  RememberFolderOf(path);
  return true;
}

void GameSession::RememberFolderOf(const std::string& path) {
  const QString folder = QFileInfo(QString::fromStdString(path)).absolutePath();
  try {
    store_.SaveRegStr(kRootSection, kValueLastFolder, folder.toStdString());
  } catch (const std::exception&) {
    // Only a convenience: the dialogs then start where Qt chooses.
  }
}

QString GameSession::LastFolder() const {
  QString folder;
  try {
    folder = QString::fromStdString(store_.ReadRegStr(kRootSection, kValueLastFolder, ""));
  } catch (const std::exception&) {
    return {};
  }
  // A remembered folder that no longer exists gives an empty string, as does a store that cannot
  // be read.
  return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

std::optional<SavedGameTie> GameSession::Tie() const {
  if (!fileGame_) return std::nullopt;
  SavedGameTie tie;
  tie.fileName = FileName();
  tie.playerHistoryOffset = playerHistoryOffset_;
  // The file is read again for each call; when it no longer reads as a game, the tie keeps its
  // name and offset with a default header.
  const ParsedSavedGame parsed = ReadGameFile(tie.fileName);
  if (parsed.status == SavedGameStatus::Ok) tie.gameHeader = GameHeaderOf(parsed.game);
  return tie;
}

}  // namespace pebble::ui
