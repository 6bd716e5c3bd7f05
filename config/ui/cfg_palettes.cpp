/*
 * Holds the stone palettes and sixteen named basic colours, and converts the packed ColorValue
 * (red in the low byte) to QColor, back again and to a display name. PaletteColors picks a table
 * by Palette, IsRefusedStoneColor lists the values a stone may not take, and ColorName and both
 * conversions share Rgb's byte order.
 */
#include "config/ui/cfg_palettes.h"

#include <array>
#include <utility>

#include "config/color_blind_palette.h"

namespace pebble::ui {
namespace {

// Packs red into bits 0 to 7, green into 8 to 15 and blue into 16 to 23, so Rgb(255, 128, 0) is
// 0x0080FF.
constexpr ColorValue Rgb(unsigned red, unsigned green, unsigned blue) { return red | green << 8 | blue << 16; }

constexpr StoneColorTable kWinXPPalette = {
    Rgb(255, 111, 111), Rgb(108, 108, 255), Rgb(111, 255, 111), Rgb(255, 177, 100), Rgb(192, 192, 192),
    Rgb(128, 128, 0),   Rgb(0, 255, 0),     Rgb(0, 128, 128),   Rgb(0, 0, 128),     Rgb(33, 120, 224),
    Rgb(242, 201, 119), Rgb(255, 153, 51),  Rgb(19, 146, 13),   Rgb(155, 102, 0),   Rgb(255, 255, 0)};

constexpr StoneColorTable kWildPalette = {
    Rgb(255, 128, 0), Rgb(0, 64, 128), Rgb(28, 28, 255), Rgb(128, 0, 0), Rgb(0, 0, 128),
    Rgb(0, 64, 0),    Rgb(0, 64, 64),  Rgb(64, 0, 128),  Rgb(0, 0, 55),  Rgb(53, 0, 0),
    Rgb(0, 45, 0),    Rgb(53, 0, 27),  Rgb(22, 22, 18),  Rgb(0, 55, 0),  Rgb(45, 45, 0)};

constexpr std::array<std::pair<ColorValue, const char*>, 16> kBasicColors = {{
    {Rgb(0, 0, 0), "Black"},        {Rgb(128, 0, 0), "Maroon"},   {Rgb(0, 128, 0), "Green"},
    {Rgb(128, 128, 0), "Olive"},    {Rgb(0, 0, 128), "Navy"},     {Rgb(128, 0, 128), "Purple"},
    {Rgb(0, 128, 128), "Teal"},     {Rgb(128, 128, 128), "Gray"}, {Rgb(192, 192, 192), "Silver"},
    {Rgb(255, 0, 0), "Red"},        {Rgb(0, 255, 0), "Lime"},     {Rgb(255, 255, 0), "Yellow"},
    {Rgb(0, 0, 255), "Blue"},       {Rgb(255, 0, 255), "Fuchsia"}, {Rgb(0, 255, 255), "Aqua"},
    {Rgb(255, 255, 255), "White"},
}};

constexpr ColorValue kNoColor = 0xFFFFFFFFu;

}  // namespace

// Classic, and any value the switch does not list, fall through to kClassicPalette.
const StoneColorTable& PaletteColors(Palette palette) {
  switch (palette) {
    case Palette::WinXP:
      return kWinXPPalette;
    case Palette::Wild:
      return kWildPalette;
    case Palette::ColorBlind:
      return kColorBlindPalette;
    case Palette::Classic:
      break;
  }
  return kClassicPalette;
}

// Black is refused as well, since Rgb(0, 0, 0) is 0.
bool IsRefusedStoneColor(ColorValue color) { return color == 0 || color == SpecialColor || color == kNoColor; }

// Basic colours get their name; any other value prints as '$' and eight upper-case hex digits of
// the packed value, so Rgb(255, 128, 0) gives "$000080FF".
QString ColorName(ColorValue color) {
  for (const auto& [value, name] : kBasicColors) {
    if (value == color) return QString::fromLatin1(name);
  }
  return QStringLiteral("$%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

// Undoes Rgb byte by byte; the top byte is ignored.
QColor ToQColor(ColorValue color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

// Converting with toRgb first means a colour held as HSV or CMYK still yields its RGB parts; alpha
// is dropped.
ColorValue FromQColor(const QColor& color) {
  const QColor rgb = color.toRgb();
  return Rgb(static_cast<unsigned>(rgb.red()), static_cast<unsigned>(rgb.green()), static_cast<unsigned>(rgb.blue()));
}

}  // namespace pebble::ui
