/*
 * Turns the text a player typed into a deal number. Blanks and tabs around the digits are cut
 * away, and the rest must be decimal digits alone, with a value inside the deal range.
 */
#include "config/deal_number.h"

#include <charconv>

namespace pebble {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<DealNumber> ParseDealNumber(std::string_view text) {
  text = TrimBlanks(text);
  // Ten digits are enough to see that a number is too big without overflow.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t number = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, number);
  // from_chars stops at the first non-digit, so "12 3" leaves ptr short of end and is refused; a
  // sign gives an error.
  if (ec != std::errc{} || ptr != end) return std::nullopt;
  if (number < kFirstDealNumber || number > kLastDealNumber) return std::nullopt;
  return static_cast<DealNumber>(number);
}

}  // namespace pebble
