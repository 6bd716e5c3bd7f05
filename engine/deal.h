#pragma once
// The stones of a deal number (config/deal_number.h): the same number with the
// same field size, colours and specials deals the same stones on every machine.
// A random game is a deal number drawn from the clock.

#include <cstdint>

#include "config/deal_number.h"
#include "config/game_settings.h"
#include "engine/field.h"
#include "engine/random.h"

namespace pebble {

// Columns and rows of a field.
struct FieldSize {
  std::int32_t columns = 0;
  std::int32_t rows = 0;
  bool operator==(const FieldSize&) const = default;
};

// The colour of a new stone: one of the first colorCount colours of the table.
ColorValue DrawColor(GameRandom& random, const GameSettings& settings);
// The kind of a new stone; no draw at all when specials are off.
TStoneKind DrawSpecial(GameRandom& random, const GameSettings& settings);

// A deal number for a random game, drawn from the given generator.
DealNumber DrawDealNumber(GameRandom& random);

// The field of a deal: every cell filled row by row from the top, colour
// first, then kind, with neighbour links and counters in place. Throws
// std::invalid_argument for settings no game can be played with.
Field DealField(DealNumber deal, const GameSettings& settings, FieldSize size);
// The same at the configured size (columnCount by rowCount).
Field DealField(DealNumber deal, const GameSettings& settings);

}  // namespace pebble
