#pragma once
// The menu of every command with its key (the file button's, F10, Shift+F10,
// the Menu key, a tap on Alt, a right click on the tool bar), made from the
// command table: its entries, their order and groups, their key column and
// whether they can run. Built at its first opening: the first paint does not
// need it.

#include <QPoint>
#include <vector>

#include "control/ui/command_table.h"

class QAction;
class QMenu;
class QWidget;

namespace pebble::ui {

class CommandMenu {
 public:
  CommandMenu(const CommandTable& table, QWidget& window);

  QMenu* Menu();
  // Opens it at this point of the screen, each entry greyed unless it can
  // run, the first that can run ready for the arrow keys.
  void Open(QPoint at);
  // Its texts in this language, now or when it is built.
  void ProcStrings(int languageOffset);

 private:
  void Build();
  void Enable();

  const CommandTable& table_;
  QWidget& window_;
  QMenu* menu_ = nullptr;
  std::vector<std::pair<CommandId, QAction*>> actions_;
  int languageOffset_ = 0;
};

}  // namespace pebble::ui
