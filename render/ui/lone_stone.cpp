/*
 * Builds a one-cell field holding one occupied stone, with settings that carry only the stone's
 * look. A FieldPainter draws it as the game would, and a copy of the painted surface is returned.
 */
#include "render/ui/lone_stone.h"

#include "engine/field.h"
#include "engine/random.h"
#include "render/ui/field_painter.h"

namespace pebble::ui {

QImage DrawLoneStone(const StoneLook& look, std::uint64_t textureSeed, double devicePixelRatio) {
  GameSettings settings;
  settings.stoneWidth = look.width;
  settings.stoneHeight = look.height;
  settings.textured = look.textured;
  settings.voyeur = false;  // there is no picture behind a lone stone
  settings.traceOutline = look.traceOutline;
  settings.stoneSymbols = look.symbols;
  settings.stoneColors = look.colors;
  settings.actionsOn = false;
  settings.animationsOn = false;

  Field field(1, 1, look.width, look.height);
  field[0].Occupied = 1;
  field[0].Color = look.color;
  field.Recount(true);

  GameRandom random;
  random.Seed(textureSeed);
  FieldPainter painter;
  painter.Prepare(settings, QSize(field.PixelWidth(), field.PixelHeight()), QImage(), random, devicePixelRatio);
  painter.DrawWholeField(field, DrawFlags{});
  // A copy is returned because the surface belongs to the local painter.
  return painter.Surface().copy();
}

}  // namespace pebble::ui
