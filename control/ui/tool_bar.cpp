/*
 * Builds the tool bar's buttons, wires them to the command table and keeps their glyphs, tooltips,
 * accessible names, enabled state and places up to date. The constructor makes every button from
 * parallel arrays indexed by ToolButtonId. It connects only the buttons that a table entry names
 * through toolButton, and a click runs that entry's command through the table. LoadGlyphs,
 * ProcStrings and Enable set each affected button afresh on every call. LayOut chooses the wide or
 * narrow positions from the bar's current width.
 */
#include "control/ui/tool_bar.h"

#include <QGuiApplication>

#include "config/string_ids.h"
#include "config/string_table.h"
#include "control/ui/tool_button.h"
#include "render/ui/bitmap_resource.h"

namespace pebble::ui {
namespace {

// These arrays are all indexed by ToolButtonId, so their order must match the enum.
constexpr const char* kButtonNames[kToolButtonCount] = {"bttNew", "bttFile", "bttUndo", "bttInfo",
                                                        "bttCfg", "bttAbout", "bttHelp"};
constexpr const char* kGlyphNames[kToolButtonCount] = {"SB_NEU",  "SB_FILE", "SB_UNDO", "SB_INFO",
                                                       "SB_CFG", "SB_ABOUT", "SB_HELP"};
constexpr int kHints[kToolButtonCount] = {kNewGameHint, kFilesHint, kUndoHint, kStatsHint,
                                          kCfgHint,     kAboutHint, kHelpHint};
// The wide positions step by 25 from 4, one per button.
constexpr int kButtonWidths[kToolButtonCount] = {25, 25, 25, 25, 24, 25, 24};
constexpr int kButtonHeight = 27, kButtonTop = 2;
constexpr int kWide[kToolButtonCount] = {4, 29, 54, 79, 104, 129, 154};
// A place of -1 means the button has no place on a narrow bar: file, info and about.
constexpr int kNarrow[kToolButtonCount] = {4, -1, 29, -1, 54, -1, 79};
// A bar narrower than 150 pixels uses the narrow positions.
constexpr int kNarrowBelow = 150;

QString Str(int id, int languageOffset) { return QString::fromStdString(Text(id, languageOffset)); }

// A command's name as a screen reader says it: without the dots by which the
// menu says that a window follows.
QString SpokenName(QString name) {
  // Both three full stops and the single ellipsis character are removed, so "Options..." becomes
  // "Options".
  for (const QString dots : {QStringLiteral("..."), QStringLiteral("\u2026")})
    if (name.endsWith(dots)) name.chop(dots.size());
  return name;
}

}  // namespace

ToolBar::ToolBar(const CommandTable& table, QWidget* parent) : QWidget(parent), table_(table) {
  setObjectName("panelTop");
  for (int i = 0; i < kToolButtonCount; ++i) {
    auto* button = new ToolButton(this);
    button->setObjectName(kButtonNames[i]);
    button->resize(kButtonWidths[i], kButtonHeight);
    buttons_[static_cast<std::size_t>(i)] = button;
  }
  // A button that no entry names stays unconnected.
  for (const Command& command : table_.Entries()) {
    if (!command.toolButton) continue;
    connect(Button(static_cast<ToolButtonId>(*command.toolButton)), &QAbstractButton::clicked, this,
            [this, id = command.id] { table_.Run(id); });
  }
}

void ToolBar::LoadGlyphs() {
  const double ratio = qGuiApp->devicePixelRatio();
  // The glyphs match the application's pixel ratio at the time of the call.
  for (int i = 0; i < kToolButtonCount; ++i) Button(static_cast<ToolButtonId>(i))->SetGlyph(BitmapResourceFor(kGlyphNames[i], ratio));
}

void ToolBar::ProcStrings(int languageOffset) {
  // Every button gets a tooltip from kHints. The accessible description then copies that tooltip,
  // so this loop must run before the one below.
  for (int i = 0; i < kToolButtonCount; ++i) Button(static_cast<ToolButtonId>(i))->setToolTip(Str(kHints[i], languageOffset));
  for (const Command& command : table_.Entries()) {
    if (!command.toolButton) continue;
    ToolButton* button = Button(static_cast<ToolButtonId>(*command.toolButton));
    button->setAccessibleName(SpokenName(Str(command.textId, languageOffset)));
    button->setAccessibleDescription(button->toolTip());
  }
  setAccessibleName(Str(kMenuTitle, languageOffset));
}

void ToolBar::Enable() {
  for (const Command& command : table_.Entries())
    if (command.toolButton) Button(static_cast<ToolButtonId>(*command.toolButton))->setEnabled(table_.Enabled(command.id));
}

void ToolBar::LayOut() {
  const bool narrow = width() < kNarrowBelow;
  for (int i = 0; i < kToolButtonCount; ++i) {
    const int left = narrow ? kNarrow[i] : kWide[i];
    ToolButton* button = Button(static_cast<ToolButtonId>(i));
    // A button the bar cannot hold whole is hidden; its key still works (F1 for help).
    const bool fits = left >= 0 && left + button->width() <= width();
    button->setVisible(fits);
    if (fits) button->move(left, kButtonTop);
  }
}

}  // namespace pebble::ui
