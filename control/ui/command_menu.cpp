/*
 * Builds the command popup menu from a CommandTable the first time it is asked for, names each
 * action after its command and wires it to CommandTable::Run. Texts follow the language offset
 * given last, and enabled states are read again from the table at each opening.
 */
#include "control/ui/command_menu.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

#include "config/string_ids.h"
#include "config/string_table.h"

namespace pebble::ui {
namespace {

// The specified names of the file commands' entries.
const char* EntryName(CommandId id) {
  switch (id) {
    case CommandId::Open: return "popupLoad";
    case CommandId::Save: return "popUpSave";
    case CommandId::Report: return "popUpReport";
    // Commands other than these three get an empty object name.
    default: return "";
  }
}

}  // namespace

CommandMenu::CommandMenu(const CommandTable& table, QWidget& window) : table_(table), window_(window) {}

QMenu* CommandMenu::Menu() {
  // Menu builds on first use, so callers may ask for it at any time; every later call returns the
  // same menu.
  if (!menu_) Build();
  return menu_;
}

void CommandMenu::Build() {
  menu_ = new QMenu(&window_);
  menu_->setObjectName("menuPopup");
  for (const Command& command : table_.Entries()) {
    if (!command.inMenu) continue;
    if (command.groupStart) menu_->addSeparator();
    QAction* action = menu_->addAction(QString());
    action->setObjectName(EntryName(command.id));
    // The id is captured by value; the click goes through table_.Run, so a command that cannot run
    // does nothing even when its action is reached.
    QObject::connect(action, &QAction::triggered, menu_, [this, id = command.id] { table_.Run(id); });
    actions_.emplace_back(command.id, action);
  }
  // Applies the language set by a ProcStrings call made before the menu existed.
  ProcStrings(languageOffset_);
}

void CommandMenu::ProcStrings(int languageOffset) {
  languageOffset_ = languageOffset;
  // Before the menu is built, only the offset is kept; Build applies it.
  if (!menu_) return;
  for (const auto& [id, action] : actions_) action->setText(table_.MenuText(table_.Entry(id), languageOffset));
  menu_->setTitle(QString::fromStdString(Text(kMenuTitle, languageOffset)));
}

void CommandMenu::Enable() {
  for (const auto& [id, action] : actions_) action->setEnabled(table_.Enabled(id));
}

void CommandMenu::Open(QPoint at) {
  QMenu* menu = Menu();
  Enable();
  menu->popup(at);
  // Walks the actions in menu order, separators included, and makes the first enabled one active;
  // if none is enabled, none is active.
  for (QAction* action : menu->actions()) {
    if (action->isEnabled() && !action->isSeparator()) {
      menu->setActiveAction(action);
      break;
    }
  }
}

}  // namespace pebble::ui
