/*
 * Shows the player's statistics for the current game variant: three counters, an optional line
 * comparing this deal with the solver's best, and a table of places with names and results. All
 * figures come from keeper_, which reads and writes them through store_; the window loads them
 * again whenever a new game, count mode or language arrives, and then redraws the table and
 * figures. Recording a result asks for a name through NameQuery, refreshes the window, and may
 * then offer a history entry (TfrmAddAddress) and a report (TfrmReport). Both child dialogs are
 * made on first use and kept. Every change of text, visibility or comparison ends in FixSize,
 * which sets the window's fixed size again.
 */
#include "scores/ui/tfrm_stats.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <filesystem>

#include "config/settings_model.h"
#include "config/settings_store.h"
#include "config/string_ids.h"
#include "config/system_services.h"
#include "config/ui/prompter.h"
#include "control/saved_game_date.h"
#include "control/saved_game_file.h"
#include "render/ui/bitmap_resource.h"
#include "render/ui/keyed_image.h"
#include "scores/ui/score_format.h"
#include "scores/ui/tfrm_add_address.h"
#include "scores/ui/tfrm_report.h"

namespace pebble::ui {
namespace {

// The window's classic look: small type, so that ten names fit their column.
constexpr int kFontPointSize = 8;
// Side of the square count-mode picture and of the hide button; the second title is indented by it
// plus four.
constexpr int kPictureSize = 15;
constexpr int kCaptionRight = 118;  // where the captions end
constexpr int kValueLeft = 132;     // where the values begin
// Minimum width of the value column; it also sets the score grid's right margin, so wider values
// widen the window.
constexpr int kValueWidth = 61;
constexpr int kScoreTop = 8;
// Each score row is at least this tall, so the three rows span 60 pixels below kScoreTop.
constexpr int kScoreRowStep = 20;
// Minimum column widths; the place-number and name columns grow past them when the font needs more
// room.
constexpr int kNmsWidth = 18, kNamesWidth = 101, kPtsWidth = 49;
constexpr int kClearWidth = 49, kCloseWidth = 75, kButtonHeight = 25;
// The table and the buttons keep one margin from the window's sides, so a
// result never touches the edge when long names widen the window.
constexpr int kSideMargin = 4;
// Room above the solver's line, and between it and the table's title.
constexpr int kDealBestTop = 2, kDealBestBottom = 4;

// Loads a named bitmap resource, makes it transparent through TransparentByCorner and turns it
// into a pixmap; the header code checks switchShown_ for a null pixmap.
QPixmap Glyph(const char* name) {
  return QPixmap::fromImage(TransparentByCorner(BitmapResource(QLatin1String(name))));
}

// A bold label copies its own inherited font before setting bold, so the window's small point size
// is kept.
QLabel* MakeLabel(QWidget* parent, const char* name, bool bold) {
  auto* label = new QLabel(parent);
  label->setObjectName(QLatin1String(name));
  if (bold) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
  }
  return label;
}

// A text column of the table: never editable, never focused, no frame, on
// the window's own colour.
QTextEdit* MakeColumn(QWidget* parent, const char* name, int width, bool bold) {
  auto* column = new QTextEdit(parent);
  column->setObjectName(QLatin1String(name));
  column->setReadOnly(true);
  column->setTextInteractionFlags(Qt::NoTextInteraction);
  column->setFocusPolicy(Qt::NoFocus);
  column->setFrameShape(QFrame::NoFrame);
  column->setLineWrapMode(QTextEdit::NoWrap);
  column->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  column->document()->setDocumentMargin(0);
  column->viewport()->setAutoFillBackground(false);
  column->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
  if (bold) {
    QFont font = column->font();
    font.setBold(true);
    column->setFont(font);
  }
  // Every column gets the same fixed height; with both scroll bars off, any line below that height
  // is simply not shown.
  column->setFixedSize(width, TfrmStats::kColumnHeight);
  return column;
}

// Replaces the column's whole text with one block per line, then selects the whole document and
// merges the alignment into every block. A merge changes only the alignment and keeps the rest of
// each block's format. An empty list leaves one empty block.
void SetLines(QTextEdit* column, const QStringList& lines, Qt::Alignment alignment) {
  column->setPlainText(lines.join(QLatin1Char('\n')));
  QTextCursor cursor(column->document());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat format;
  format.setAlignment(alignment);
  cursor.mergeBlockFormat(format);
}

// A name of the full length, written in the widest letters, fits its column.
int FullNameWidth(const QFont& font) {
  // Takes the widest advance among the listed capitals, accented capitals and wide small letters,
  // multiplies it by the longest allowed name and adds room for the caret. For example, a widest
  // letter of 9 pixels and a limit of 20 letters give 9 × 20 + 2 = 182 pixels.
  const QFontMetrics metrics(font);
  int widest = 0;
  for (const QChar letter : QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜÆŒmw")) {
    widest = std::max(widest, metrics.horizontalAdvance(letter));
  }
  constexpr int kCursorRoom = 2;
  return widest * static_cast<int>(kMaxWinnerNameChars) + kCursorRoom;
}

// A height of zero or less leaves the panel's height free; FixSize later fixes the deal-best
// panel's height itself.
QWidget* MakePanel(QWidget* parent, const char* name, int height) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QLatin1String(name));
  if (height > 0) panel->setFixedHeight(height);
  return panel;
}

// The name query of a new table place, asked through the scripted services.
class NameQuery final : public WinnerNameQuery {
 public:
  // Keeps the parent and language for the prompt. AskWinnerName shows the preset as the starting
  // text, caps input at kWinnerQueryMaxLength, and returns nullopt when the prompter gives back no
  // text.
  NameQuery(QWidget* parent, int languageOffset) : parent_(parent), languageOffset_(languageOffset) {}
  std::optional<std::string> AskWinnerName(const std::string& preset) override {
    const std::optional<QString> name = CurrentPrompter().AskText(
        parent_, ScoreText(kRecordCaption, languageOffset_), ScoreText(kRecordPrompt, languageOffset_),
        QString::fromStdString(preset), kWinnerQueryMaxLength);
    if (!name) return std::nullopt;
    return name->toStdString();
  }

 private:
  QWidget* parent_;
  int languageOffset_;
};

}  // namespace

// The order matters here. The glyphs load before BuildLayout because the hide button takes its
// icon size from switchShown_. Widgets exist before ProcStrings writes into them, and keeper_
// follows the settings before ProcStrings asks it for LowScore. Stats and the table load before
// they are shown.
TfrmStats::TfrmStats(SettingsStore& store, const GameSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      store_(store),
      keeper_(store),
      settings_(settings),
      languageOffset_(settings.languageOffset) {
  setObjectName(QStringLiteral("TfrmStats"));
  QFont small = font();
  small.setPointSize(kFontPointSize);
  setFont(small);
  arrowUp_ = Glyph("SB_ARROWUP");
  arrowDown_ = Glyph("SB_ARROWDOWN");
  switchShown_ = Glyph("SB_SWITCHD");
  switchHidden_ = Glyph("SB_SWITCHL");
  BuildLayout();

  keeper_.FollowNewGame(settings);
  ProcStrings();
  // Only the arrow is set here; no reload, because the loads follow below.
  SetCountModeIcon(false);
  showPlayers_ = store_.ReadRegBool(kConfigSection, kValueShowPlayers, true);
  // Passing this rather than the button applies the stored showPlayers_ without toggling it or
  // writing it back.
  bttHideScoreClick(this);
  keeper_.LoadStats();
  keeper_.LoadScoreTable();
  ShowTable();
  ShowFigures();
}

TfrmStats::~TfrmStats() = default;

QString TfrmStats::Str(int id) const { return ScoreText(id, languageOffset_); }

void TfrmStats::BuildLayout() {
  // Stacks the panels with no spacing: header, score rows, deal-best lines, second title, table,
  // buttons.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kBorder, kBorder, kBorder, kBorder);
  layout->setSpacing(0);
  layout->addWidget(BuildHeader());
  layout->addWidget(BuildScorePanel());
  layout->addWidget(BuildDealBestPanel());
  panelMiddle_ = MakePanel(this, "panelMiddle", kMiddleHeight);
  lblTitle2_ = MakeLabel(panelMiddle_, "lblTitle2", true);
  auto* middle = new QHBoxLayout(panelMiddle_);
  // The header row has a margin of 1, then the picture, then a spacing of 3 (1 + 15 + 3 = 19 =
  // kPictureSize + 4), so the second title starts exactly under the first.
  middle->setContentsMargins(kPictureSize + 4, 0, 0, 0);
  middle->addWidget(lblTitle2_);
  layout->addWidget(panelMiddle_);
  layout->addWidget(BuildNamesPanel());
  layout->addWidget(BuildBottom());
}

QWidget* TfrmStats::BuildHeader() {
  panelHeader_ = MakePanel(this, "panelHeader", kHeaderHeight);
  imgCountMode_ = MakeLabel(panelHeader_, "imgCountMode", false);
  imgCountMode_->setFixedSize(kPictureSize, kPictureSize);
  imgCountMode_->setAlignment(Qt::AlignCenter);
  imgCountMode_->setCursor(Qt::PointingHandCursor);
  // The filter turns a mouse release on the picture into countModeClicked.
  imgCountMode_->installEventFilter(this);
  lblTitle_ = MakeLabel(panelHeader_, "lblTitle", true);
  bttHideScore_ = new QToolButton(panelHeader_);
  bttHideScore_->setObjectName(QStringLiteral("bttHideScore"));
  bttHideScore_->setAutoRaise(true);
  bttHideScore_->setFocusPolicy(Qt::NoFocus);
  bttHideScore_->setFixedSize(kPictureSize, kPictureSize);
  // Uses the glyph's own size for the icon, or 12 × 12 when the glyph failed to load.
  bttHideScore_->setIconSize(switchShown_.isNull() ? QSize(12, 12) : switchShown_.size());
  // The button is passed as sender, so this click toggles showPlayers_ and saves it.
  connect(bttHideScore_, &QToolButton::clicked, this, [this] { bttHideScoreClick(bttHideScore_); });
  auto* row = new QHBoxLayout(panelHeader_);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(3);
  row->addWidget(imgCountMode_);
  row->addWidget(lblTitle_, 1);
  row->addWidget(bttHideScore_);
  return panelHeader_;
}

QWidget* TfrmStats::BuildScorePanel() {
  panelScore_ = MakePanel(this, "panelScore", kScoreHeight);
  lblInfo1_ = MakeLabel(panelScore_, "lblInfo1", false);
  lbl2_ = MakeLabel(panelScore_, "lbl2", false);
  lbl3_ = MakeLabel(panelScore_, "lbl3", false);
  lbl4_ = MakeLabel(panelScore_, "lbl4", true);
  lbl5_ = MakeLabel(panelScore_, "lbl5", true);
  lbl6_ = MakeLabel(panelScore_, "lbl6", true);
  auto* grid = new QGridLayout(panelScore_);
  // Captions end at 118 and values start at 132 in the classic layout;
  // longer captions widen the window instead.
  grid->setContentsMargins(kBorder, kScoreTop, kClientWidth - 2 * kBorder - kValueLeft - kValueWidth, 0);
  grid->setHorizontalSpacing(kValueLeft - kCaptionRight);
  grid->setVerticalSpacing(0);
  // The dialog's kBorder plus the grid's kBorder plus this minimum put the caption edge at 118.
  // The spacing of 132 − 118 = 14 then starts the values at 132, and they end at 193.
  grid->setColumnMinimumWidth(0, kCaptionRight - 2 * kBorder);
  grid->setColumnMinimumWidth(1, kValueWidth);
  QLabel* captions[] = {lblInfo1_, lbl2_, lbl3_};
  QLabel* values[] = {lbl4_, lbl5_, lbl6_};
  for (int row = 0; row < 3; ++row) {
    captions[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    values[row]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setRowMinimumHeight(row, kScoreRowStep);
    grid->addWidget(captions[row], row, 0);
    grid->addWidget(values[row], row, 1);
  }
  // An empty stretching fourth row keeps the three score rows pressed to the top of the panel.
  grid->setRowStretch(3, 1);
  return panelScore_;
}

QWidget* TfrmStats::BuildDealBestPanel() {
  panelDealBest_ = MakePanel(this, "panelDealBest", 0);
  lblDealBest_ = MakeLabel(panelDealBest_, "lblDealBest", false);
  lblDealBestFigures_ = MakeLabel(panelDealBest_, "lblDealBestFigures", true);
  auto* lines = new QVBoxLayout(panelDealBest_);
  lines->setContentsMargins(kSideMargin, kDealBestTop, kSideMargin, kDealBestBottom);
  lines->setSpacing(0);
  for (QLabel* label : {lblDealBest_, lblDealBestFigures_}) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The lines wrap within the window's width; they never widen the window.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    lines->addWidget(label);
  }
  // The panel stays hidden until ShowDealBestText has a comparison to show.
  panelDealBest_->hide();
  return panelDealBest_;
}

QWidget* TfrmStats::BuildNamesPanel() {
  panelNames_ = MakePanel(this, "panelNames", kNamesHeight);
  panelNames_->installEventFilter(this);
  // The place numbers are bold; "10." must fit whatever the desktop's font.
  QFont bold = font();
  bold.setBold(true);
  const int nmsWidth = std::max(kNmsWidth, QFontMetrics(bold).horizontalAdvance(QStringLiteral("10.")) + 2);
  listNms_ = MakeColumn(panelNames_, "listNms", nmsWidth, true);
  // The name column is never narrower than a full-length name in the widest letters, so no name is
  // clipped.
  listNames_ = MakeColumn(panelNames_, "listNames", std::max(kNamesWidth, FullNameWidth(font())), false);
  listPts_ = MakeColumn(panelNames_, "listPts", kPtsWidth, false);
  QPalette navy = listNames_->palette();
  navy.setColor(QPalette::Text, Qt::darkBlue);
  listNames_->setPalette(navy);
  // The filter goes on the viewports because QTextEdit delivers mouse presses to its viewport, not
  // to itself.
  for (QTextEdit* column : {listNms_, listNames_, listPts_}) column->viewport()->installEventFilter(this);
  auto* row = new QHBoxLayout(panelNames_);
  // The top margin centres the fixed-height columns vertically in the panel, and the two stretches
  // centre them horizontally.
  row->setContentsMargins(kSideMargin, (kNamesHeight - kColumnHeight) / 2, kSideMargin, 0);
  row->setSpacing(4);
  row->addStretch(1);
  row->addWidget(listNms_, 0, Qt::AlignTop);
  row->addWidget(listNames_, 0, Qt::AlignTop);
  row->addWidget(listPts_, 0, Qt::AlignTop);
  row->addStretch(1);
  QStringList places;
  // Place numbers "1." up to kScorePlaces are written once; only the names and results change
  // later.
  for (int place = 1; place <= kScorePlaces; ++place) places << QStringLiteral("%1.").arg(place);
  SetLines(listNms_, places, Qt::AlignRight);
  return panelNames_;
}

QWidget* TfrmStats::BuildBottom() {
  panelBottom_ = MakePanel(this, "panelBottom", 0);
  bttClear_ = new QPushButton(panelBottom_);
  bttClear_->setObjectName(QStringLiteral("bttClear"));
  bttClear_->setMinimumSize(kClearWidth, kButtonHeight);
  // Not auto-default, so pressing Enter does not turn into a press of Clear.
  bttClear_->setAutoDefault(false);
  bttClose_ = new QPushButton(panelBottom_);
  bttClose_->setObjectName(QStringLiteral("bttClose"));
  bttClose_->setMinimumSize(kCloseWidth, kButtonHeight);
  connect(bttClear_, &QPushButton::clicked, this, &TfrmStats::bttClearClick);
  // Close rejects the dialog, just as Escape or the title bar's close button would.
  connect(bttClose_, &QPushButton::clicked, this, &QDialog::reject);
  auto* row = new QHBoxLayout(panelBottom_);
  row->setContentsMargins(kSideMargin, 2, kSideMargin, 2);
  row->addWidget(bttClear_);
  row->addStretch(1);
  row->addWidget(bttClose_);
  return panelBottom_;
}

void TfrmStats::ProcStrings() {
  // The second and third captions and their hints depend on the count mode. Low score shows best
  // game and average left; otherwise it shows high score and best move.
  const bool low = keeper_.LowScore();
  setWindowTitle(Str(kStatsCaption));
  lblInfo1_->setText(Str(kGamesPlayed));
  lbl2_->setText(Str(low ? kBestGame : kHighScore));
  lbl3_->setText(Str(low ? kAverageLeft : kBestMove));
  const QString hints[] = {Str(kGamesPlayedHint), Str(low ? kBestGameHint : kHighScoreHint),
                           Str(low ? kAverageLeftHint : kBestMoveHint)};
  QLabel* captions[] = {lblInfo1_, lbl2_, lbl3_};
  QLabel* values[] = {lbl4_, lbl5_, lbl6_};
  for (int row = 0; row < 3; ++row) {
    captions[row]->setToolTip(hints[row]);
    values[row]->setToolTip(hints[row]);
  }
  bttClear_->setText(Str(kClearButton));
  bttClear_->setToolTip(Str(kClearHint));
  bttClose_->setText(Str(kCloseButton));
  bttClose_->setToolTip(Str(kCloseHint));
  // The names hint also explains the " *" that ShowTable appends to aided results.
  const QString namesHint = Str(kNamesHint) + '\n' + Str(kAidedMark);
  for (QWidget* names : {static_cast<QWidget*>(panelNames_), static_cast<QWidget*>(listNms_),
                         static_cast<QWidget*>(listNames_), static_cast<QWidget*>(listPts_)}) {
    names->setToolTip(namesHint);
  }
  lblTitle_->setText(Str(kStatsTitle));
  lblTitle2_->setText(Str(kStatsTitle2));
  imgCountMode_->setToolTip(Str(kCountModeHint));
  bttHideScore_->setToolTip(Str(kHideScoreHint));
  bttHideScore_->setAccessibleName(Str(kHideScoreHint));  // an icon only: the hint names it
  // This ends in FixSize, so captions of a new length resize the window at once.
  ShowDealBestText();
}

void TfrmStats::ShowDealComparison(const std::optional<DealComparison>& comparison) {
  // Stores the comparison; nullopt hides the deal-best panel and removes its height from the
  // window.
  comparison_ = comparison;
  ShowDealBestText();
}

void TfrmStats::ShowDealBestText() {
  const QString hint = QString::fromStdString(DealComparisonHint(languageOffset_));
  lblDealBest_->setText(QString::fromStdString(DealComparisonCaption(languageOffset_)));
  // The caption is written even while hidden, so a later comparison shows in the current language.
  lblDealBestFigures_->setText(comparison_ ? QString::fromStdString(DealComparisonFigures(*comparison_, languageOffset_))
                                           : QString());
  for (QLabel* label : {lblDealBest_, lblDealBestFigures_}) label->setToolTip(hint);
  panelDealBest_->setVisible(comparison_.has_value());
  FixSize();
}

void TfrmStats::FixSize() {
  // Invalidating first makes sizeHint reflect the texts and visibility just changed. The width
  // never drops below kClientWidth.
  layout()->invalidate();
  const int fullWidth = std::max(kClientWidth, layout()->sizeHint().width());
  int dealBestHeight = 0;
  if (comparison_) {
    // The deal-best labels ignore their width, so their height is worked out for the width left
    // inside both borders and side margins. For example, two labels of 13 pixels each give 2 + 4 +
    // 13 + 13 = 32.
    const int textWidth = fullWidth - 2 * (kBorder + kSideMargin);
    dealBestHeight = kDealBestTop + kDealBestBottom;
    for (QLabel* label : {lblDealBest_, lblDealBestFigures_}) {
      label->setFixedHeight(label->heightForWidth(textWidth));
      dealBestHeight += label->height();
    }
    panelDealBest_->setFixedHeight(dealBestHeight);
  }
  // A hidden table removes kTableHeight from the classic height, and a shown comparison adds its
  // lines' height.
  setFixedSize(fullWidth, kClientHeight - (showPlayers_ ? 0 : kTableHeight) + dealBestHeight);
}

void TfrmStats::ShowFigures() {
  // Returns early while any value label is missing.
  if (!lbl4_ || !lbl5_ || !lbl6_) return;
  const ScoreCounters& counters = keeper_.Counters();
  lbl4_->setText(QString::number(counters.GamesPlayed));
  if (keeper_.LowScore()) {
    lbl5_->setText(QString::number(counters.BestGame));
    // The average is TotalLeft divided by GamesPlayed as a double, e.g. 7 stones over 2 games
    // shows 3.5. With no games it shows "0" and never divides.
    lbl6_->setText(counters.GamesPlayed == 0
                       ? QStringLiteral("0")
                       : GeneralNumber(static_cast<double>(counters.TotalLeft) / counters.GamesPlayed));
  } else {
    lbl5_->setText(QString::number(counters.HighScore));
    lbl6_->setText(QString::number(counters.BestMove));
  }
  // An average of fifteen digits is wider than the classic value column.
  FixSize();
}

void TfrmStats::ShowTable() {
  QStringList names;
  QStringList results;
  for (const ScorePlace& place : keeper_.Table()) {
    // Aided results carry a " *" after the name.
    names << QString::fromStdString(place.Name) + (place.Aided ? QStringLiteral(" *") : QString());
    results << QString::number(place.Result);
  }
  SetLines(listNames_, names, Qt::AlignLeft);
  SetLines(listPts_, results, Qt::AlignRight);
}

void TfrmStats::SetCountModeIcon(bool reload) {
  // Down arrow for low-score counting, up arrow otherwise.
  imgCountMode_->setPixmap(settings_.lowScore ? arrowDown_ : arrowUp_);
  if (!reload) return;
  // The variant key is rebuilt before the table loads, so LoadScoreTable reads the table of the
  // new mode's variant.
  keeper_.BuildVariantKey(settings_);
  ProcStrings();
  keeper_.LoadScoreTable();
  ShowTable();
  ShowFigures();
}

void TfrmStats::bttHideScoreClick(const QObject* sender) {
  // Only a click from the button toggles and saves; any other sender just applies showPlayers_ to
  // the panels and icon.
  const bool byButton = sender == bttHideScore_;
  if (byButton) showPlayers_ = !showPlayers_;
  panelNames_->setVisible(showPlayers_);
  panelMiddle_->setVisible(showPlayers_);
  lblTitle2_->setVisible(showPlayers_);
  bttHideScore_->setIcon(showPlayers_ ? switchShown_ : switchHidden_);
  FixSize();
  if (!byButton) return;
  // A failed save is swallowed; only the next start's look is lost.
  try {
    store_.SaveRegBool(kConfigSection, kValueShowPlayers, showPlayers_);
  } catch (const std::exception&) {
    // Only the next start's look is lost.
  }
}

void TfrmStats::bttClearClick() {
  // Answering no leaves everything as it was.
  if (!CurrentPrompter().WarningYesNo(this, Str(kClearScoresQuestion))) return;
  // A refused clear reloads what the store still holds, so the window shows
  // the truth without a message of its own.
  keeper_.ClearCurrentVariant();
  ShowTable();
  ShowFigures();
  // Listeners get the best move that remains after the clear.
  emit bestMoveChanged(keeper_.Counters().BestMove);
}

void TfrmStats::FollowNewGame(const GameSettings& settings) {
  // Both changes are measured against the old settings before settings_ is overwritten.
  const bool modeChanged = settings.lowScore != settings_.lowScore;
  const bool languageChanged = settings.languageOffset != languageOffset_;
  settings_ = settings;
  keeper_.FollowNewGame(settings);
  keeper_.LoadStats();
  // The language is applied before the mode reload, so its ProcStrings runs in the new language.
  if (languageChanged) ApplyLanguage(settings.languageOffset);
  if (modeChanged) SetCountModeIcon(true);
  keeper_.LoadScoreTable();
  ShowTable();
  update();
  ShowFigures();
  // Each new game tells listeners the variant's best move.
  emit bestMoveChanged(keeper_.Counters().BestMove);
}

void TfrmStats::CountModeChanged(const GameSettings& settings) {
  // Settings are stored first because SetCountModeIcon reads settings_.lowScore and builds the key
  // from it.
  settings_ = settings;
  SetCountModeIcon(true);
}

void TfrmStats::RaiseBestMove(std::int32_t points) {
  // Figures are redrawn only when keeper_ reports a raised best move.
  if (keeper_.RaiseBestMove(points)) ShowFigures();
}

void TfrmStats::RecordResult(const GameSettings& settings, const GameResult& game, const SavedGameTie* tie) {
  settings_ = settings;
  // The name prompt and errors are parented to the main window when one exists, else to this
  // dialog.
  QWidget* askParent = parentWidget() ? parentWidget() : this;
  NameQuery query(askParent, settings.languageOffset);
  const RecordOutcome outcome = keeper_.RecordResult(settings, game, query);
  // The table and figures are redrawn before any error, so they show what keeper_ now holds.
  ShowTable();
  ShowFigures();
  if (!outcome.stored) CurrentPrompter().Error(askParent, Str(kRecordFailed));
  // A history entry is offered only when a saved-game tie is given; the result comes from ResultOf
  // for the count mode.
  if (tie) OfferHistoryEntry(*tie, ResultOf(game, settings.lowScore));
}

void TfrmStats::OfferHistoryEntry(const SavedGameTie& tie, std::int32_t result) {
  // Any std::exception from the history flow becomes the record-failed error instead of leaving
  // this method.
  try {
    RunHistoryEntry(tie, result);
  } catch (const std::exception&) {
    CurrentPrompter().Error(parentWidget() ? parentWidget() : this, Str(kRecordFailed));
  }
}

void TfrmStats::RunHistoryEntry(const SavedGameTie& tie, std::int32_t result) {
  TReportInfo entry;
  entry.Date = CurrentDateTime();
  entry.Computer = ComputerName();
  entry.Score = result;
  // Made on first use with this as Qt parent and reused afterwards; later language changes reach
  // it through ApplyLanguage.
  if (!addAddress_) addAddress_ = new TfrmAddAddress(store_, languageOffset_, this);
  addAddress_->Prepare(entry, tie.gameHeader, keeper_.LastWinner());
  // Even a cancelled entry may still show the report when one was asked for.
  if (CurrentPrompter().RunModal(*addAddress_) != QDialog::Accepted) {
    if (addAddress_->ReportWanted()) ShowReport(tie.fileName, tie.playerHistoryOffset);
    return;
  }
  // Presets are saved only on acceptance and before the append, whatever its outcome.
  addAddress_->SavePresets();
  switch (AppendPlayerHistoryEntry(tie.fileName, addAddress_->CompleteEntry(entry))) {
    case AppendOutcome::Appended:
      if (addAddress_->ReportWanted()) ShowReport(tie.fileName, tie.playerHistoryOffset);
      break;
    case AppendOutcome::NoFile:  // the file is gone: nothing to add to, nothing to show
      break;
    case AppendOutcome::Failed:
      CurrentPrompter().Error(parentWidget() ? parentWidget() : this, Str(kRecordFailed));
      break;
  }
}

void TfrmStats::ShowReport(const std::filesystem::path& fileName, std::size_t playerHistoryOffset) {
  // The report dialog is made on first use and kept. LoadReport failing gives a message instead of
  // an empty window.
  if (!report_) report_ = new TfrmReport(languageOffset_, this);
  if (report_->LoadReport(fileName, playerHistoryOffset, keeper_.LowScore())) {
    CurrentPrompter().RunModal(*report_);
  } else {
    CurrentPrompter().Information(parentWidget() ? parentWidget() : this, Str(kNothingToShow));
  }
}

void TfrmStats::ApplyLanguage(int languageOffset) {
  languageOffset_ = languageOffset;
  // settings_ carries the new offset too, so its copy agrees with languageOffset_. Child dialogs
  // are updated only if they already exist.
  settings_.languageOffset = languageOffset;
  ProcStrings();
  if (report_) report_->ProcStrings(languageOffset);
  if (addAddress_) addAddress_->ProcStrings(languageOffset);
}

bool TfrmStats::event(QEvent* event) {
  // Each activation redraws the figures, which also runs FixSize.
  if (event->type() == QEvent::WindowActivate) ShowFigures();
  return QDialog::event(event);
}

void TfrmStats::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres only once, and only on a show the program asked for, not one from the window system.
  if (placed_ || event->spontaneous()) return;
  placed_ = true;
  // Centres on the available area of the screen the dialog is on.
  if (const QScreen* shown = screen()) move(shown->availableGeometry().center() - rect().center());
}

bool TfrmStats::eventFilter(QObject* watched, QEvent* event) {
  // A release on the count-mode picture is consumed and becomes countModeClicked.
  if (watched == imgCountMode_ && event->type() == QEvent::MouseButtonRelease) {
    emit countModeClicked();
    return true;
  }
  // The table's columns never hold the focus or show a caret.
  const bool tablePart = watched == panelNames_ || watched == listNms_->viewport() ||
                         watched == listNames_->viewport() || watched == listPts_->viewport();
  // Focus moves to Close on a press or focus-in. The press is consumed, but the focus-in is passed
  // on.
  if (tablePart && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)) {
    bttClose_->setFocus(Qt::MouseFocusReason);
    return event->type() == QEvent::MouseButtonPress;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace pebble::ui
