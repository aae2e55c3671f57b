#pragma once
// What the two colour screens share: the colour names and their characters,
// the chart that shows them, the validation line, and the question that asks
// one colour pair. The characters typed are kept in a pending record and
// reach the settings only when the user validates.
#include <array>
#include <cstdint>

#include "settings/settings.h"

namespace tav {

// The names the chart shows, by colour number.
inline constexpr std::array<const char*, 16> colourName = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light grey",    "dark grey", "light blue", "light green", "light cyan",
    "light red", "light magenta", "yellow",    "white"};
// Character c names colour c.
inline constexpr char hexDigits[] = "0123456789ABCDEF";

// The characters typed for one pair, kept until the user validates.
struct PendingPair {
  char background = '0';
  char text = '0';
};
// Indexed by colour pair, 1 to gridOutlineColour, the last that has colours;
// [0] unused.
using PendingColours = std::array<PendingPair, gridOutlineColour + 1>;

// The colour number a character of hexDigits names.
uint8_t ColourValue(char digit);

// The chart of colour characters and names on rows 20 to 23: the eight
// background colours, or all sixteen with a reminder line. Leaves pair 2 in force.
void ColourChart(bool withText);
// "Press the  Return  key to validate,  9  to invalidate" at column 14 of the
// row. Leaves colour pair 4 in force.
void ValidatePrompt(int row);
// Asks the background, then (except for pairs 7 to 10, whose one colour
// serves as both) the text colour of `pair` on `row`. There is no way out.
void AskColourPair(int row, int pair, PendingPair& pending);
// Return, Escape and 9 end a validation step.
bool IsValidationKey(uint8_t key);
// Copies the pending characters of pairs first..last into the settings.
void StorePendingColours(const PendingColours& pending, int first, int last);

}  // namespace tav
