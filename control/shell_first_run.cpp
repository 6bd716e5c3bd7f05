/*
 * Runs the steps of the first activation after a new version starts: unless this is the very first
 * start, it shows the what's-new help once per game number, then makes the desktop shortcut and
 * registers the saved-game type.
 */
#include "control/shell_first_run.h"

#include "config/help_topics.h"

namespace pebble {

void FirstRunActions::OnActivate(const FirstRunFacts& facts, FirstRunShell& shell) {
  if (!facts.newVersionStart) return;
  if (!facts.firstStart && helpShownInGame_ != facts.gameNumber) {
    helpShownInGame_ = facts.gameNumber;
    shell.ShowHelp(facts.languageOffset + kHelpWhatsNewTopic);
  }
  shell.CreateDesktopShortcut();
  shell.RegisterSavedGameType();
}

}  // namespace pebble
