/*
 * Asks for colours as single hexadecimal characters and keeps them in the caller's pending record,
 * so the settings stay untouched until StorePendingColours runs. AskColourPair draws the chart
 * that fits each question, reads a background from 0 to 7, then a text colour that must differ
 * from it. ColourValue turns the characters into numbers when they are stored.
 */
#include "personalisation/colour_questions.h"

#include <cstring>

#include "kit/kit.h"
#include "kit/signals.h"
#include "settings/settings.h"

namespace tav {

namespace {

// Pairs of the board drawn in one solid colour: one character answers both.
bool HasSingleColour(int pair) {
  return pair >= manyLettersColour && pair <= emptySquareColour;
}

// The label " c " of colour `colour` at `col`, the name at `nameCol`.
void ChartEntry(int row, int colour, int labelCol, int nameCol) {
  WriteAt(nameCol, row, colourName[colour]);
  const char label[] = {' ', hexDigits[colour], ' ', '\0'};
  KeyLabelAt(labelCol, row, label);
  // The key label leaves its own pair in force, so the second pair is put back for the next name.
  SetPair(secondColour);
}

char AskBackground(int row) {
  Con().MoveTo(50, row);
  do {
    GetKey();
  } while (kit.lastKey < '0' || kit.lastKey > '7');
  const char typed = static_cast<char>(kit.lastKey);
  WriteAt(50, row, std::string_view(&typed, 1));
  return typed;
}

char AskText(int row, char background, bool eightColours) {
  const char last = eightColours ? '7' : 'F';
  Con().MoveTo(64, row);
  for (;;) {
    GetKey();
    const char key = static_cast<char>(UpperCase(kit.lastKey));
    const bool digit = key >= '0' && key <= '9';
    const bool letter = key >= 'A' && key <= 'F';
    // In ASCII the digits sort before the letters, so one comparison enforces the limit: with last
    // = '7', both '8' and 'A' are greater and are ignored.
    if (!(digit || letter) || key > last) continue;
    if (key == background) {
      WarningSignal();
      continue;
    }
    WriteAt(64, row, std::string_view(&key, 1));
    return key;
  }
}

}  // namespace

uint8_t ColourValue(char digit) {
  // The position in hexDigits is the colour number, so 'A' gives 10. The digit must occur in
  // hexDigits, because strchr returns null for other characters.
  return static_cast<uint8_t>(std::strchr(hexDigits, digit) - hexDigits);
}

void ColourChart(bool withText) {
  FillBox(3, 16, 78, 24, secondColour, false);
  if (withText) WriteAt(15, 18, "Choose a different colour from the background");
  for (int k = 1; k <= 4; ++k) {
    const int row = 19 + k;
    // For k = 1 this row is 20 and shows colours 0 and 4, joined by 8 and 12 in the full chart.
    ChartEntry(row, k - 1, 11, 16);
    ChartEntry(row, k + 3, 24, 29);
    if (withText) {
      ChartEntry(row, k + 7, 40, 45);
      ChartEntry(row, k + 11, 59, 64);
    }
  }
  SetPair(secondColour);
}

void ValidatePrompt(int row) {
  WriteAt(14, row, "Press the .return. key to validate, .9. to invalidate");
  KeyLabelAt(24, row, " Return ");
  KeyLabelAt(50, row, " 9 ");
}

void AskColourPair(int row, int pair, PendingPair& pending) {
  WriteAt(37, row, "BACKGROUND:");
  ColourChart(false);
  pending.background = AskBackground(row);
  if (HasSingleColour(pair)) {
    pending.text = pending.background;
    return;
  }
  // GridPreview brightens this pair's text by adding 8, so the choice stops at 7 to keep the sum
  // within 15.
  const bool eightColours = pair == oneLetterColour;
  WriteAt(56, row, "TEXT:");
  ColourChart(!eightColours);
  pending.text = AskText(row, pending.background, eightColours);
}

bool IsValidationKey(uint8_t key) {
  return key == kReturn || key == kEscape || key == '9';
}

void StorePendingColours(const PendingColours& pending, int first, int last) {
  for (int pair = first; pair <= last; ++pair) {
    settings.paper[pair] = ColourValue(pending[pair].background);
    settings.ink[pair] = ColourValue(pending[pair].text);
  }
}

}  // namespace tav
