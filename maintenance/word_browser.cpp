#include <array>
#include <string>
#include <string_view>

#include "kit/kit.h"
#include "kit/signals.h"
#include "maintenance/maintenance.h"
#include "settings/settings.h"
#include "words/word_store.h"

namespace tav {

namespace {

constexpr int kFirstPageRow = 6;
constexpr int kLastPageRow = 23;
constexpr int kPageColumn = 15;

void ErasePagingHelp() {
  FillBox(31, 20, 78, 21, secondColour, false);
}

void SetPageWords(std::string_view first) {
  maintenance.firstShown = first;
  maintenance.secondShown = kEndMarker;
  maintenance.lastShown = kEndMarker;
  maintenance.nextPageWord = kEndMarker;
}

// With no word in the store the page stays empty and takes in any word
// recorded later, so that word shows at once.
void ShowEmptyPage() {
  SetPageWords("");
  ErasePagingHelp();
}

void TellLastWordShown() {
  FillBox(31, 14, 75, 18, firstColour, false);
  WarningSignal();
  WriteAt(40, 15, "on  top,  on  the  left :");
  WriteAt(40, 17, "the last word in the file");
  // The key is left for the screen to read next.
  WaitUntilKeyWaiting();
  FillBox(31, 14, 75, 18, secondColour, true);
}

// startWord is not before lastWord: the page is lastWord alone.
void ShowLastWordAlone() {
  const std::string& last = wordStore.lastWord;
  WriteAt(kPageColumn, kFirstPageRow, last);
  SetPageWords(last);
  ErasePagingHelp();
  if (WordBefore(last, maintenance.startWord)) TellLastWordShown();
}

// The first entry of each list not smaller than startWord; count + 1 when none is.
std::array<int, kMaxWordLength + 1> ReadPositions() {
  std::array<int, kMaxWordLength + 1> position{};
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const int count = wordStore.wordCount[length];
    int i = 1;
    while (i <= count && WordBefore(wordStore.Word(length, i), maintenance.startWord)) ++i;
    position[length] = i;
  }
  return position;
}

// Merges the lists from startWord: rows 6 to 23 shown, row 24 remembered.
void ShowMergedPage() {
  auto position = ReadPositions();
  int row = kFirstPageRow;
  for (;; ++row) {
    std::string_view current = kAfterEveryWord;
    int currentLength = 0;
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
      if (position[length] > wordStore.wordCount[length]) continue;
      const std::string_view word = wordStore.Word(length, position[length]);
      if (WordBefore(word, current)) {
        current = word;
        currentLength = length;
      }
    }
    if (row == kFirstPageRow) maintenance.firstShown = current;
    if (row == kFirstPageRow + 1) maintenance.secondShown = current;
    if (row == kLastPageRow) maintenance.lastShown = current;
    if (row == kLastPageRow + 1) maintenance.nextPageWord = current;
    if (row <= kLastPageRow) WriteAt(kPageColumn, row, current);
    ++position[currentLength];
    if (row == kLastPageRow + 1 || current == wordStore.lastWord) break;
  }
  if (row <= kLastPageRow) {
    // The page ends with the last word of the file.
    maintenance.nextPageWord = kEndMarker;
    if (row < kLastPageRow) maintenance.lastShown = kEndMarker;
    if (row == kFirstPageRow) maintenance.secondShown = kEndMarker;
    ErasePagingHelp();
  }
}

// The first word of the store after `word` in merged order, or kEndMarker.
std::string FirstWordAfter(std::string_view word) {
  std::string_view next = kEndMarker;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    const int count = wordStore.wordCount[length];
    int i = 1;
    while (i <= count && !WordBefore(word, wordStore.Word(length, i))) ++i;
    if (i <= count && WordBefore(wordStore.Word(length, i), next)) next = wordStore.Word(length, i);
  }
  return std::string(next);
}

}  // namespace

void ShowWordPage() {
  FillBox(3, 5, 30, 24, secondColour, false);
  if (wordStore.lastWord.empty()) {
    ShowEmptyPage();
  } else if (!WordBefore(maintenance.startWord, wordStore.lastWord)) {
    ShowLastWordAlone();
  } else {
    ShowMergedPage();
  }
  RestoreStartAttr();
}

void PageOn() {
  if (!WordBefore(maintenance.lastShown, wordStore.lastWord)) {
    WarningSignal();
    return;
  }
  maintenance.startWord =
      kit.lastScan == kScanDown ? maintenance.secondShown : maintenance.nextPageWord;
  ShowWordPage();
}

void RefreshPage() {
  maintenance.success = true;
  const std::string& word = maintenance.typedWord;
  if (WordBefore(word, maintenance.firstShown) || WordBefore(maintenance.lastShown, word)) {
    // The page stays, but a change up to the remembered start of the next
    // page may move that start: PageDown must go on right after lastShown.
    if (!WordBefore(maintenance.nextPageWord, word)) {
      maintenance.nextPageWord = FirstWordAfter(maintenance.lastShown);
    }
    return;
  }
  maintenance.startWord = maintenance.firstShown;
  ShowWordPage();
}

}  // namespace tav
