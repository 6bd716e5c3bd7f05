#pragma once
// A deal is a number: the same number with the same field size, colours and
// specials deals the same stones on every machine, so a player can replay a
// game or pass it on. The number alone lives here, where the command line
// reads it; the dealing itself is the engine's (engine/deal.h).

#include <cstdint>
#include <optional>
#include <string_view>

namespace pebble {

using DealNumber = std::uint32_t;
inline constexpr DealNumber kFirstDealNumber = 1;
inline constexpr DealNumber kLastDealNumber = 999'999'999;  // nine digits: easy to read out and type

// The deal number a player typed: digits only (blanks around them allowed),
// in kFirstDealNumber..kLastDealNumber; nothing otherwise.
std::optional<DealNumber> ParseDealNumber(std::string_view text);

}  // namespace pebble
