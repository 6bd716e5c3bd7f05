#pragma once
// Which key of the main window's keyboard commands a key press is, and how a
// key is written for the player. Letters are
// matched by the key's Latin letter, so the commands work on every keyboard
// layout: a letter typed in another alphabet (Cyrillic, Greek, ...) counts as
// the letter a US keyboard prints on the same key, as Windows' virtual-key
// codes have it.

#include <QString>

class QKeyEvent;
class QKeySequence;

namespace pebble::ui {

// Qt::Key_A .. Qt::Key_Z for letter keys; every other key as Qt reports it.
int KeyTableKey(const QKeyEvent& event);

// A key as the command menu and the help write it, in the game's language:
// "N", "F1", "Umschalt+Z", "Strg++", "Esc", "Leertaste". The four arrows
// share one name, "Pfeiltasten".
QString KeyName(const QKeySequence& key, int languageOffset);

}  // namespace pebble::ui
