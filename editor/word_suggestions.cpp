#include "editor/word_suggestions.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "editor/board_display.h"
#include "editor/editor_panels.h"
#include "grid/grid.h"
#include "grid/grid_model.h"
#include "kit/kit.h"
#include "kit/signals.h"
#include "words/word_store.h"

namespace tav {

namespace {

// One listing of the words that fit the slot at the cursor.
struct Listing {
  uint8_t first = 0;  // first and last square along the typing direction
  uint8_t last = 0;
  uint8_t n = 0;                                           // squares of the slot
  std::array<LetterSet, kBoardSize + 1> slotCandidates{};  // [1..n], copied once
  std::string currentWord;
  int16_t wordCounter = 0;  // last word tried in the n-letter list
  bool goOn = true;
};

// Square k (1-based) of the slot, as (column, row).
std::pair<int, int> SlotSquare(const Listing& listing, int k) {
  const int p = listing.first + k - 1;
  return grid.downwards ? std::pair{static_cast<int>(grid.cursorX), p}
                        : std::pair{p, static_cast<int>(grid.cursorY)};
}

void CopySlotCandidates(Listing& listing) {
  for (int p = listing.first; p <= listing.last; ++p) {
    ++listing.n;
    const auto [x, y] = SlotSquare(listing, listing.n);
    listing.slotCandidates[listing.n] = grid.candidate[x][y];
  }
}

bool SomeSquareEmpty(const Listing& listing) {
  for (int k = 1; k <= listing.n; ++k) {
    bool any = false;
    for (int letter = 'A'; letter <= 'Z'; ++letter) any = any || listing.slotCandidates[k][letter];
    if (!any) return true;
  }
  return false;
}

// Writes the word into the slot's squares and waits for Return, 9 or Esc.
void ShowSuggestedWord(Listing& listing) {
  Console& con = Con();
  for (int k = 1; k <= listing.n; ++k) {
    const auto [x, y] = SlotSquare(listing, k);
    con.MoveTo(SquareColumn(x), SquareRow(y));
    con.WriteChar(' ');
    con.WriteChar(static_cast<uint8_t>(listing.currentWord[k - 1]));
    con.WriteChar(' ');
  }
  do {
    GetKey();
  } while (kit.lastKey != kReturn && kit.lastKey != '9' && kit.lastKey != kEscape);
  if (kit.lastKey == '9' || kit.lastKey == kEscape) listing.goOn = false;
}

// Offers the fitting words of the n-letter list in its order, from the one
// after the last shown.
void ListMatchingWords(Listing& listing, int n) {
  while (listing.wordCounter < wordStore.wordCount[n] && listing.goOn) {
    ++listing.wordCounter;
    const std::string_view word = wordStore.Word(n, listing.wordCounter);
    bool fits = true;
    for (int k = 1; k <= n && fits; ++k) {
      const auto letter = static_cast<uint8_t>(word[k - 1]);
      fits = letter >= 'A' && letter <= 'Z' && listing.slotCandidates[k][letter];
    }
    if (!fits) continue;
    listing.currentWord.assign(word);
    ShowSuggestedWord(listing);
  }
}

}  // namespace

void ShowWordSuggestions() {
  // The key labels cover the prompt's dashes.
  static constexpr std::string_view kPrompt =
      " Press the -------- key to go on, or --- to come back to the menu ";
  OpenEditorPanels();
  Listing listing;
  listing.first = SlotStart();
  listing.last = SlotEnd();
  WriteMessageLine(1, kPrompt);
  SetPair(keyColour);
  WriteAt(MessageColumn(static_cast<int>(kPrompt.find("--------"))), MessageRow(1), " Return ");
  WriteAt(MessageColumn(static_cast<int>(kPrompt.rfind("---"))), MessageRow(1), " 9 ");
  CopySlotCandidates(listing);
  if (listing.n == 1 || SomeSquareEmpty(listing)) {
    WarningSignal();
  } else {
    SetPair(possibleWordsColour);
    ListMatchingWords(listing, listing.n);
  }
  RestoreStartAttr();
  kit.lastKey = '3';
}

}  // namespace tav
