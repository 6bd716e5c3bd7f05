/*
 * Draws stone colours, stone kinds and deal numbers from a GameRandom, and builds a whole field
 * from a deal number. DealField seeds a fresh generator with the deal, so the same number, size
 * and settings always give the same stones.
 */
#include "engine/deal.h"

#include <stdexcept>

namespace pebble {

ColorValue DrawColor(GameRandom& random, const GameSettings& settings) {
  return settings.stoneColors[static_cast<std::size_t>(random.Random(settings.colorCount))];
}

TStoneKind DrawSpecial(GameRandom& random, const GameSettings& settings) {
  if (!settings.actionsOn) return skNormal;
  if (random.Random(settings.actionFrequency) != 0) return skNormal;
  switch (random.Random(3)) {
    case 0: return skBomb;
    // The three rocket kinds have consecutive values, so this yields skRocketRight, skRocketDown
    // or skRocketLeft.
    case 1: return static_cast<TStoneKind>(skRocketRight + random.Random(3));
    default: return skRock;
  }
}

DealNumber DrawDealNumber(GameRandom& random) {
  return kFirstDealNumber + static_cast<DealNumber>(random.Random(static_cast<std::int32_t>(kLastDealNumber)));
}

Field DealField(DealNumber deal, const GameSettings& settings, FieldSize size) {
  GameSettings checked = settings;
  // MakePlayable works on a copy. A true result means the settings would have needed changing, so
  // they are refused. The field itself is built from the original settings.
  if (MakePlayable(checked)) throw std::invalid_argument("settings the game cannot play");
  if (size.columns < 1 || size.rows < 1 || size.columns > kMaxFieldCells || size.rows > kMaxFieldCells) {
    throw std::invalid_argument("a field of that size cannot be dealt");
  }
  Field field(size.columns, size.rows, settings.stoneWidth, settings.stoneHeight);
  // The deal's own generator: dealing leaves the program's generator alone.
  GameRandom random;
  random.Seed(deal);
  // Colour first, then kind: the order of the draws is part of every deal.
  for (TStoneCell& cell : field.Cells()) {
    cell.Occupied = 1;
    cell.Color = DrawColor(random, settings);
    cell.Kind = DrawSpecial(random, settings);
    // The colour is drawn even for a special stone, so every cell uses the same draws whatever its
    // kind.
    if (cell.Kind != skNormal) cell.Color = SpecialColor;
  }
  field.Recount(true);
  return field;
}

Field DealField(DealNumber deal, const GameSettings& settings) {
  return DealField(deal, settings, {settings.columnCount, settings.rowCount});
}

}  // namespace pebble
