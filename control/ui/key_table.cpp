#include "control/ui/key_table.h"

#include <QChar>
#include <QKeyEvent>
#include <QKeySequence>
#include <array>
#include <string_view>

#include "config/string_ids.h"
#include "config/string_table.h"

namespace pebble::ui {
namespace {

// A letter of an alphabet other than the Latin one; Qt reports a typed
// character as its upper-case code point, named keys from Qt::Key_Escape on.
bool IsOtherAlphabetLetter(int key) {
  return key > 0x7F && key < Qt::Key_Escape && QChar::isLetter(static_cast<char32_t>(key));
}

int LetterKey(char letter) { return Qt::Key_A + (letter - 'A'); }

#ifdef _WIN32
// Windows names a letter key by its Latin letter whatever the layout types.
int PhysicalLetterKey(const QKeyEvent& event) {
  const quint32 virtualKey = event.nativeVirtualKey();
  return virtualKey >= 'A' && virtualKey <= 'Z' ? LetterKey(static_cast<char>(virtualKey)) : 0;
}
#else
// X11 and Wayland report the xkb keycode: the kernel's code of the key plus 8.
// The letter rows of a US keyboard begin at kernel codes 16, 30 and 44.
int PhysicalLetterKey(const QKeyEvent& event) {
  struct LetterRow {
    quint32 firstCode;
    std::string_view letters;
  };
  constexpr std::array<LetterRow, 3> kRows = {{{16, "QWERTYUIOP"}, {30, "ASDFGHJKL"}, {44, "ZXCVBNM"}}};
  constexpr quint32 kXkbOffset = 8;
  const quint32 code = event.nativeScanCode();
  for (const LetterRow& row : kRows) {
    const quint32 first = row.firstCode + kXkbOffset;
    if (code >= first && code - first < row.letters.size()) return LetterKey(row.letters[code - first]);
  }
  return 0;
}
#endif

// The id of a key's name where the name differs by language; 0 where the key
// reads alike everywhere ("N", "F10", "+").
int KeyNameId(int key) {
  switch (key) {
    case Qt::Key_Backspace: return kKeyBackspace;
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Space: return kKeySpace;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyEnter;
    case Qt::Key_Home: return kKeyHome;
    case Qt::Key_End: return kKeyEnd;
    case Qt::Key_Menu: return kKeyMenu;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: return kKeyArrows;
    default: return 0;
  }
}

QString Str(int id, int languageOffset) { return QString::fromStdString(Text(id, languageOffset)); }

}  // namespace

int KeyTableKey(const QKeyEvent& event) {
  const int key = event.key();
  if (!IsOtherAlphabetLetter(key)) return key;
  const int physical = PhysicalLetterKey(event);
  return physical != 0 ? physical : key;
}

QString KeyName(const QKeySequence& key, int languageOffset) {
  if (key.isEmpty()) return {};
  const QKeyCombination combination = key[0];
  QString name;
  if (combination.keyboardModifiers().testFlag(Qt::ControlModifier)) name += Str(kKeyCtrl, languageOffset) + '+';
  if (combination.keyboardModifiers().testFlag(Qt::ShiftModifier)) name += Str(kKeyShift, languageOffset) + '+';
  const int id = KeyNameId(combination.key());
  return name + (id != 0 ? Str(id, languageOffset) : QKeySequence(combination.key()).toString(QKeySequence::PortableText));
}

}  // namespace pebble::ui
