#include "config/ui/settings_migration.h"

#include <QString>

#include "config/language.h"
#include "config/settings_model.h"
#include "config/settings_store.h"
#include "config/string_ids.h"
#include "config/string_table.h"
#include "config/ui/prompter.h"

namespace pebble::ui {

void MigrateOlderSettings(SettingsStore& store, QWidget* parent) {
  if (!store.MigrationNeeded() || store.MigrateRegistry()) return;
  // Told in the language the game's set-up is about to choose: the stored
  // one, or else the system's.
  const int languageOffset = LanguageOffsetForCode(WindowsLanguageCode(ReadStoredLanguage(store)));
  CurrentPrompter().Error(parent, QString::fromStdString(Text(kMigrationFailed, languageOffset)));
}

}  // namespace pebble::ui
