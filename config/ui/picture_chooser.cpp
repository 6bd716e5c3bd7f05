/*
 * Opens a file dialog for a picture, with a preview pane added to the right of its grid that shows
 * the file under the cursor through the shared PictureReader. SetPreviewPictureReader has to hand
 * in a reader first; until then every file shows the refused text. Filter strings become dialog
 * filters with *.jpeg beside *.jpg, and the dialog widens once its first listing loads.
 */
#include "config/ui/picture_chooser.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeView>
#include <algorithm>
#include <memory>
#include <utility>

#include "config/string_ids.h"
#include "config/string_table.h"
#include "config/ui/qt_dialogs.h"
#include "config/ui/qt_texts.h"

namespace pebble::ui {
namespace {

// The third filter is preselected, but only when the list has at least three.
constexpr int kPreselectedFilter = 2;
constexpr QSize kPreviewSize(180, 135);

// One reader for every dialog, empty until SetPreviewPictureReader fills it.
PictureReader& PreviewReader() {
  static PictureReader reader;
  return reader;
}

// Shows the picture under the cursor of the file dialog, scaled to fit.
class PicturePreview : public QLabel {
 public:
  explicit PicturePreview(QWidget* parent) : QLabel(parent) {
    setFixedSize(kPreviewSize);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFrameShape(QFrame::StyledPanel);
  }

  // Folders and missing paths leave the pane blank; a file the reader returns null for, or any
  // file while no reader is set, shows kPictureRefused.
  void ShowFile(const QString& path) {
    const bool file = QFileInfo(path).isFile();
    const QImage picture = file && PreviewReader() ? PreviewReader()(path, contentsRect().size()) : QImage();
    if (picture.isNull()) {
      clear();
      // A file the game would refuse says so before it is chosen.
      if (file) setText(QString::fromStdString(Text(kPictureRefused, QtTextsLanguage())));
      return;
    }
    const QSize room = contentsRect().size();
    // Keeps the aspect ratio: a 400 by 100 picture in a 180 by 135 room would become 180 by 45.
    setPixmap(QPixmap::fromImage(picture.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  }
};

// Finds Qt's own dialog widgets by type and by the object name "treeView"; without them nothing
// happens. The lambda holds its own connection so it can disconnect after the first
// directoryLoaded seen while the dialog is visible.
void GrowToTheFirstListing(QFileDialog& dialog) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!model || !details) return;
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog, [&dialog, details, connection] {
    if (!dialog.isVisible()) return;
    QObject::disconnect(*connection);
    int needed = 0;
    for (int column = 0; column < details->header()->count(); ++column) needed += details->header()->sectionSize(column);
    // Width 800, missing 300 and room 1000 give 1000; when room is below the current width, the
    // max keeps that width, so the dialog never shrinks.
    const int missing = needed - details->viewport()->width();
    const QScreen* screen = dialog.screen();
    const int room = screen ? screen->availableGeometry().width() - (dialog.frameGeometry().width() - dialog.width())
                            : dialog.width();
    if (missing > 0) dialog.resize(std::min(dialog.width() + missing, std::max(room, dialog.width())), dialog.height());
  });
}

// Null when the dialog has no QGridLayout; the pane takes a new column spanning all rows.
PicturePreview* AddPreview(QFileDialog& dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (!grid) return nullptr;
  auto* preview = new PicturePreview(&dialog);
  grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1, Qt::AlignTop);
  // The preview gets room of its own, and the first listing the width its
  // columns need (within the screen): long picture names read whole.
  dialog.resize(dialog.width() + preview->width() + grid->horizontalSpacing(), dialog.height());
  GrowToTheFirstListing(dialog);
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::ShowFile);
  return preview;
}

}  // namespace

void SetPreviewPictureReader(PictureReader reader) { PreviewReader() = std::move(reader); }

QString ChoosePictureFile(QWidget* parent, const QString& title, const QString& filter, const QString& startFile) {
  const QStringList filters = PictureDialogFilters(filter);
  const auto owned = MakeFileDialog(parent, title, filters, QFileDialog::AcceptOpen, "jpg");
  QFileDialog& dialog = *owned;
  if (filters.size() > kPreselectedFilter) dialog.selectNameFilter(filters[kPreselectedFilter]);
  PicturePreview* preview = AddPreview(dialog);
  // Only an existing file opens its folder, is selected and is previewed at once.
  if (!startFile.isEmpty() && QFileInfo(startFile).isFile()) {
    dialog.setDirectory(QFileInfo(startFile).absolutePath());
    dialog.selectFile(startFile);
    if (preview) preview->ShowFile(startFile);
  }
  // Cancel or an empty selection returns an empty string; otherwise the first file, with native
  // separators.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

// "Pictures|*.png;*.bmp" gives "Pictures (*.png *.bmp)"; a description already holding '(' is kept
// as it is, and a trailing name without a pattern is dropped.
QStringList FileDialogFilters(const QString& filter) {
  const QStringList parts = filter.split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts[i].trimmed();
    const QString patterns = parts[i + 1].split(';', Qt::SkipEmptyParts).join(' ');
    filters << (description.contains('(') ? description : QStringLiteral("%1 (%2)").arg(description, patterns));
  }
  return filters;
}

QStringList PictureDialogFilters(const QString& filter) {
  // Matches *.jpg, in any case, only before a space or ')': "JPEG (*.jpg)" becomes "JPEG (*.jpg
  // *.jpeg)", and a filter already naming *.jpeg is left alone.
  static const QRegularExpression jpg(QStringLiteral("\\*\\.jpg(?=[ )])"), QRegularExpression::CaseInsensitiveOption);
  QStringList filters = FileDialogFilters(filter);
  for (QString& one : filters) {
    if (!one.contains(QLatin1String("*.jpeg"), Qt::CaseInsensitive)) one.replace(jpg, QStringLiteral("*.jpg *.jpeg"));
  }
  return filters;
}

}  // namespace pebble::ui
