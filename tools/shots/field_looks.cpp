/*
 * Draws the game field offscreen and saves each image through Shots. Looks crosses five display
 * setting sets with stone symbols off and on, deals a field with a cleared corner, and draws it at
 * ratios 1, 1.5 and 2. Palettes colours a fixed field from each palette and draws it at ratio 2
 * with symbols off and on. It then passes that one drawing through the colour-vision simulation
 * for four visions. Both parts share one built-in background picture, loaded once in FieldLooks.
 */
#include "field_looks.h"

#include <QRgb>
#include <utility>

#include "config/color_blind_palette.h"
#include "engine/deal.h"
#include "engine/random.h"
#include "render/color_vision.h"
#include "render/ui/background_picture.h"
#include "render/ui/field_painter.h"

namespace pebble::shots {
namespace {

using ui::BuiltInPicture;
using ui::FieldPainter;

struct Look {
  const char* name;
  bool textured, traceOutline, voyeur, actionsOn;
};

GameSettings SettingsOf(const Look& look, bool symbols) {
  GameSettings settings;
  settings.textured = look.textured;
  settings.traceOutline = look.traceOutline;
  settings.voyeur = look.voyeur;
  settings.actionsOn = look.actionsOn;
  settings.stoneSymbols = symbols;
  settings.actionFrequency = 8;
  return settings;
}

QImage Drawn(const Field& field, const GameSettings& settings, double ratio, const QImage& picture) {
  // A fixed seed makes the painter's random draws repeat from run to run, so two runs give the
  // same pictures.
  GameRandom random;
  random.Seed(7);
  FieldPainter painter;
  painter.Prepare(settings, {field.PixelWidth(), field.PixelHeight()}, picture, random, ratio);
  painter.DrawWholeField(field, {});
  // copy() returns a detached image, so the result does not depend on the painter's surface, which
  // goes away when this returns.
  return painter.Surface().copy();
}

// A dealt field with a cleared corner, which shows the background beside the stones.
Field FieldWithACorner(const GameSettings& settings) {
  Field field = DealField(11, settings, {10, 16});
  // Clears a staircase in the top-left area: row 1 loses columns 1 to 9 and row 5 loses columns 1
  // to 5. That is 9+8+7+6+5 = 35 cells. Row 0 and column 0 stay full.
  for (int row = 1; row <= 5; ++row)
    for (int column = 1; column <= 10 - row; ++column) field[field.CellIndex(row, column)].Occupied = 0;
  // The field's counts must follow the changed occupancy before it is drawn.
  field.Recount();
  return field;
}

// The picture as an eye with the given colour vision sees it.
QImage Seen(const QImage& image, Vision vision) {
  // In RGB32 every pixel is one 32-bit QRgb, so each scan line can be read and written in place as
  // a QRgb array.
  QImage seen = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < seen.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(seen.scanLine(y));
    for (int x = 0; x < seen.width(); ++x) {
      const Rgb8 c = SimulateVision({qRed(line[x]), qGreen(line[x]), qBlue(line[x])}, vision);
      line[x] = qRgb(c.red, c.green, c.blue);
    }
  }
  return seen;
}

// Eight rows of ten stones in the palette's colours: `colorsShown` of them in turn.
Field PaletteField(const StoneColorTable& palette, int colorsShown, int step) {
  GameSettings plain;
  plain.actionsOn = false;
  Field field = DealField(5, plain, {10, 8});
  for (std::int32_t i = 0; i < field.Size(); ++i)
    field[i].Color = palette[static_cast<std::size_t>((i * step) % colorsShown)];
  field.Recount(true);
  return field;
}

void Looks(Shots& shots, const QImage& picture) {
  const Look looks[] = {{"plain", false, false, false, false},
                        {"trace-lines", false, true, false, false},
                        {"textured", true, true, false, false},
                        {"voyeur", true, true, true, false},
                        {"special-stones", true, true, false, true}};
  for (const Look& look : looks) {
    for (const bool symbols : {false, true}) {
      const GameSettings settings = SettingsOf(look, symbols);
      const Field field = FieldWithACorner(settings);
      for (const double ratio : {1.0, 1.5, 2.0}) {
        QString name = QStringLiteral("field-%1").arg(QLatin1String(look.name));
        if (symbols) name += QStringLiteral("-symbols");
        // For example, ratio 1.5 with symbols gives "field-plain-symbols-x1.5". Ratio 1 adds no
        // suffix.
        if (ratio != 1.0) name += QStringLiteral("-x%1").arg(ratio);
        shots.TakeImage(Drawn(field, settings, ratio, picture), name);
      }
    }
  }
}

void Palettes(Shots& shots, const QImage& picture) {
  const std::pair<const char*, Vision> visions[] = {{"normal", Vision::Normal},
                                                    {"protanopia", Vision::Protanopia},
                                                    {"deuteranopia", Vision::Deuteranopia},
                                                    {"tritanopia", Vision::Tritanopia}};
  struct Palette {
    const char* name;
    StoneColorTable colors;
    int shown, step;
  };
  const Palette palettes[] = {{"colorblind", kColorBlindPalette, 5, 1},
                              {"colorblind15", kColorBlindPalette, kMaxColors, 7},
                              {"classic", kClassicPalette, 5, 1}};
  // The name stays empty because only the settings built from this look are used.
  const Look textured{"", true, true, false, true};
  for (const Palette& palette : palettes) {
    const Field field = PaletteField(palette.colors, palette.shown, palette.step);
    for (const bool symbols : {false, true}) {
      GameSettings settings = SettingsOf(textured, symbols);
      settings.stoneColors = palette.colors;
      // Drawn once per palette and symbol choice. The loop below only filters this one image for
      // each vision.
      const QImage drawn = Drawn(field, settings, 2.0, picture);
      for (const auto& [vision, kind] : visions) {
        // For example, "palette-classic-symbols-tritanopia".
        shots.TakeImage(Seen(drawn, kind), QStringLiteral("palette-%1%2-%3")
                                               .arg(QLatin1String(palette.name), symbols ? "-symbols" : "",
                                                    QLatin1String(vision)));
      }
    }
  }
}

}  // namespace

void FieldLooks(Shots& shots) {
  const QImage picture = BuiltInPicture();
  Looks(shots, picture);
  Palettes(shots, picture);
}

}  // namespace pebble::shots
