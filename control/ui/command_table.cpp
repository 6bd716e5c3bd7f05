/*
 * Looks up, runs and describes the commands of one list of entries. Entry finds an entry by id
 * with a linear scan and throws when it is absent; Enabled, Run and PressKey build on it. ForKey
 * scores every entry's keys against the held Shift and Ctrl and keeps the entries with the best
 * score. MenuText and KeysPageRows turn the same entries into menu text and the help page's HTML
 * rows.
 */
#include "control/ui/command_table.h"

#include <QStringList>
#include <algorithm>
#include <bit>
#include <stdexcept>

#include "config/string_table.h"
#include "control/ui/key_table.h"

namespace pebble::ui {
namespace {

// Only Shift and Ctrl count; Alt and the rest are masked out on both sides.
constexpr Qt::KeyboardModifiers kLookedAt = Qt::ShiftModifier | Qt::ControlModifier;

QString Str(int id, int languageOffset) { return QString::fromStdString(Text(id, languageOffset)); }

// How many of the held modifiers a key of the table asks for; -1 when it
// asks for one that is not held, or is another key.
int Match(const QKeySequence& sequence, int key, Qt::KeyboardModifiers held) {
  if (sequence.isEmpty() || sequence[0].key() != key) return -1;
  const Qt::KeyboardModifiers asked = sequence[0].keyboardModifiers() & kLookedAt;
  // Every modifier the table's key asks for must be held. Table key Shift+Z with Shift and Ctrl
  // held: asked is Shift, held covers it, score 1. Plain Z with the same keys held scores 0, and
  // Shift+Z with nothing held scores -1.
  if ((asked & ~held) != Qt::KeyboardModifiers()) return -1;
  return std::popcount(static_cast<unsigned>(asked.toInt()));
}

int BestMatch(const Command& command, int key, Qt::KeyboardModifiers held) {
  int best = -1;
  for (const QKeySequence& sequence : command.keys) best = std::max(best, Match(sequence, key, held));
  return best;
}

}  // namespace

CommandTable::CommandTable(std::vector<Command> entries) : entries_(std::move(entries)) {}

const Command& CommandTable::Entry(CommandId id) const {
  const auto found = std::find_if(entries_.begin(), entries_.end(), [id](const Command& c) { return c.id == id; });
  if (found == entries_.end()) throw std::out_of_range("command not in the table");
  return *found;
}

bool CommandTable::Enabled(CommandId id) const {
  const Command& command = Entry(id);
  return !command.enabled || command.enabled();
}

bool CommandTable::Run(CommandId id) const {
  if (!Enabled(id)) return false;
  Entry(id).run();
  return true;
}

std::vector<CommandId> CommandTable::ForKey(int key, Qt::KeyboardModifiers held) const {
  held &= kLookedAt;
  int best = -1;
  // A first pass finds the best score over all entries, and a second keeps every entry that
  // reaches it, so equal matches all run in the table's order.
  for (const Command& command : entries_) best = std::max(best, BestMatch(command, key, held));
  std::vector<CommandId> matching;
  if (best < 0) return matching;
  for (const Command& command : entries_)
    if (BestMatch(command, key, held) == best) matching.push_back(command.id);
  return matching;
}

bool CommandTable::PressKey(int key, Qt::KeyboardModifiers held) const {
  const std::vector<CommandId> matching = ForKey(key, held);
  for (CommandId id : matching) {
    // Looked up again: a command before it may have changed what can run.
    const Command& command = Entry(id);
    // These commands run even while greyed, without the Enabled check, so they can answer with
    // their own message.
    if (command.keyWhileGreyed) {
      command.run();
    } else {
      Run(id);
    }
  }
  return !matching.empty();
}

QString CommandTable::MenuText(const Command& command, int languageOffset) const {
  const QString name = Str(command.textId, languageOffset);
  return command.keys.empty() ? name : name + '\t' + KeyName(command.keys.front(), languageOffset);
}

QString CommandTable::KeysPageRows(int languageOffset) const {
  QString rows;
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    const int helpId = entry->helpId;
    QStringList names;
    // Consecutive entries with the same help id are gathered into one row, and a key name already
    // listed is not repeated.
    for (; entry != entries_.end() && entry->helpId == helpId; ++entry) {
      for (const QKeySequence& key : entry->keys) {
        // A name stays on one line ("Retour arrière"); the cell may wrap between names.
        const QString name = KeyName(key, languageOffset).toHtmlEscaped().replace(' ', "&nbsp;");
        if (!names.contains(name)) names << name;
      }
    }
    // A help id of 0 or a group with no keys gives no row.
    if (helpId == 0 || names.isEmpty()) continue;
    rows += QStringLiteral("<tr><td class=\"keys\" width=\"30%\">%1</td><td>%2</td></tr>\n")
                .arg(names.join(", "), Str(helpId, languageOffset).toHtmlEscaped());
  }
  return rows;
}

}  // namespace pebble::ui
