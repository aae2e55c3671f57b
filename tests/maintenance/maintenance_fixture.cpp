/*
 * Fills the word store directly, feeds the maintenance screen from a compact key script and turns
 * the resulting screen and lists into plain strings. A test stores words, queues keys, runs the
 * screen and then reads back, since the readers see whatever the run left on the console.
 */
#include "maintenance/maintenance_fixture.h"

#include <algorithm>

#include "kit/kit.h"
#include "maintenance/maintenance_screen.h"
#include "settings/settings.h"
#include "words/word_store.h"

namespace tav::test {

namespace {

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

const std::vector<std::string> kSampleWords = {
    "AA",  "AAS",  "AB",    "ABC",    "ABCD", "ABE",    "ABSOLUTE",  "AC",
    "ACE", "ACRE", "ACTED", "ADAGIO", "ADD",  "ADDLED", "ADMIRABLE", "ADMIRAL",
    "AE",  "AGE",  "AH",    "AHA",    "MARS", "ZYTHUM"};

// Appends to the lists, so words stored earlier stay and the new ones follow them. Sorting the
// whole set first leaves each length's share in order, and the last word is refreshed once the
// counts are final.
void MaintenanceTest::Store(const std::vector<std::string>& words) {
  std::vector<std::string> sorted = words;
  std::sort(sorted.begin(), sorted.end(),
            [](const std::string& a, const std::string& b) { return WordBefore(a, b); });
  for (const std::string& word : sorted) {
    const int length = static_cast<int>(word.size());
    const int entry = ++wordStore.wordCount[length];
    wordStore.lists[length].Set(entry, word);
  }
  wordStore.wordFileSorted = true;
  UpdateLastWord();
}

// Writes n in base 26 from the right, with A as zero: for length 2, n = 27 gives BB. The count
// must not exceed 26 to the power of length, or the index would run below zero.
std::vector<std::string> WordsOfLength(int length, int count) {
  std::vector<std::string> words;
  for (int n = 0; n < count; ++n) {
    std::string word(static_cast<size_t>(length), 'A');
    for (int i = length - 1, rest = n; rest > 0; --i, rest /= 26) {
      word[static_cast<size_t>(i)] = static_cast<char>('A' + rest % 26);
    }
    words.push_back(word);
  }
  return words;
}

void MaintenanceTest::Keys(std::string_view script) {
  for (char c : script) {
    if (c == kDownKey) {
      console->PressExtended(kScanDown);
    } else if (c == kPageDownKey) {
      console->PressExtended(kScanPageDown);
    } else if (c == kF2Key) {
      console->PressExtended(kScanF2);
    } else {
      console->Press(static_cast<uint8_t>(c));
    }
  }
}

bool MaintenanceTest::Run() {
  return RunsToEnd(MaintenanceScreen);
}

std::string MaintenanceTest::Page() const {
  // An empty row inside the page shows as a double blank.
  std::string page;
  // Eighteen rows make a page; each is cut to columns 15 to 30 and trimmed.
  for (int row = 6; row <= 23; ++row) page += Trimmed(console->TextAt(15, row, 16)) + ' ';
  return Trimmed(page);
}

std::string MaintenanceTest::TextFrom(int col, int row) const {
  std::string text = console->TextAt(col, row, 79 - col);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string MaintenanceTest::Typed() const {
  return Trimmed(console->TextAt(52, 16, 9));
}

std::string MaintenanceTest::List(int length) {
  std::string words;
  for (int i = 1; i <= wordStore.wordCount[length]; ++i) {
    if (!words.empty()) words += ' ';
    words += wordStore.Word(length, i);
  }
  return words;
}

bool MaintenanceTest::PagingHelpShown() const {
  return console->TextAt(34, 20, 39) == "Display the file of words: you can also";
}

}  // namespace tav::test
