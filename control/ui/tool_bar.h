#pragma once
// The tool bar (panelTop): seven buttons, each the button of one command of
// the command table, greyed while its command cannot run and named after it
// for a screen reader. On a narrow window only new game, undo, options and
// help are shown; the keys reach the rest.

#include <QWidget>
#include <array>

#include "control/ui/command_table.h"

namespace pebble::ui {

class ToolButton;

enum ToolButtonId { bttNew, bttFile, bttUndo, bttInfo, bttCfg, bttAbout, bttHelp, kToolButtonCount };

class ToolBar : public QWidget {
  Q_OBJECT
 public:
  ToolBar(const CommandTable& table, QWidget* parent);

  ToolButton* Button(ToolButtonId id) const { return buttons_[static_cast<std::size_t>(id)]; }
  // The glyphs for the screen's pixel ratio.
  void LoadGlyphs();
  // Hints and names in this language.
  void ProcStrings(int languageOffset);
  // Each button greyed unless its command can run.
  void Enable();
  // The buttons that fit, at their places.
  void LayOut();

 private:
  const CommandTable& table_;
  std::array<ToolButton*, kToolButtonCount> buttons_{};
};

}  // namespace pebble::ui
