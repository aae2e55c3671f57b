#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <new>
#include <string>

#include "console/console.h"
#include "console/fatal.h"
#include "console/files.h"
#include "settings/settings.h"
#include "shell/kit.h"
#include "shell/signals.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav {

namespace {

// The count of length L stands on row L + 12, its last digit in column 53.
constexpr int kCountRowOffset = 12;
constexpr int kCountLastColumn = 53;
// A run of capital letters this long is too long to be a word.
constexpr int kRunTooLong = kMaxWordLength + 1;

using LengthMarks = std::array<bool, kMaxWordLength + 1>;

bool IsCapital(uint8_t byte) {
  return byte >= 'A' && byte <= 'Z';
}

// The lists of lengths 4 to 9 are one block each, taken once for the run.
void AllocateLists() {
  try {
    for (int length = 4; length <= kMaxWordLength; ++length) {
      if (wordStore.lists[length].Length() == length) continue;
      wordStore.lists[length] = WordList(length);
    }
  } catch (const std::bad_alloc&) {
    throw FatalError{"the word lists", "allocate", ENOMEM};
  }
}

void ShowCount(int length) {
  std::array<char, 8> digits{};
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(),
                                 static_cast<int>(wordStore.wordCount[length]))
                       .ptr;
  const int width = static_cast<int>(end - digits.data());
  WriteAt(kCountLastColumn + 1 - width, length + kCountRowOffset,
          std::string_view(digits.data(), static_cast<size_t>(width)));
}

void ShowEmptyCounts() {
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    WriteAt(kCountLastColumn, length + kCountRowOffset,
            "0  words of " + std::to_string(length) + " letters");
  }
}

// Stores a word of the file unless its list is full, shows the new count,
// and marks its length when it does not come after the word before it.
void AddWordRead(std::string_view word, LengthMarks& unsorted) {
  const int length = static_cast<int>(word.size());
  int16_t& count = wordStore.wordCount[length];
  if (count == kCapacity[length]) return;
  ++count;
  wordStore.lists[length].Set(count, word);
  ShowCount(length);
  if (count >= 2 && std::memcmp(word.data(), wordStore.Word(length, count - 1).data(),
                                static_cast<size_t>(length)) <= 0) {
    unsorted[length] = true;
  }
}

// A file of millions of bytes without a word changes nothing on the screen:
// the terminal is still brought up to date, and a hang-up or SIGTERM
// answered, this often while it is read (looked at before each block).
constexpr std::chrono::milliseconds kRefreshInterval{50};

class ReadingPulse {
 public:
  void Beat() {
    const auto now = std::chrono::steady_clock::now();
    if (now - last_ < kRefreshInterval) return;
    last_ = now;
    Con().Refresh();
  }

 private:
  std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

// Every byte that is not a capital letter ends a run; runs of 2 to 9 letters
// are words, shorter and longer runs are dropped whole.
void ReadWords(ByteReader& file, LengthMarks& unsorted) {
  std::array<char, kMaxWordLength> current{};
  int run = 0;
  uint8_t byte = 0;
  ReadingPulse pulse;
  file.beforeBlock = [pulse]() mutable { pulse.Beat(); };
  while (file.ReadByte(byte)) {
    if (IsCapital(byte)) {
      if (run < kRunTooLong) {
        ++run;
        if (run < kRunTooLong) current[static_cast<size_t>(run - 1)] = static_cast<char>(byte);
      }
      continue;
    }
    if (run >= kMinWordLength && run <= kMaxWordLength) {
      AddWordRead(std::string_view(current.data(), static_cast<size_t>(run)), unsorted);
    }
    run = 0;
  }
  file.Close();
  file.beforeBlock = nullptr;
  if (run >= kMinWordLength && run <= kMaxWordLength) {
    AddWordRead(std::string_view(current.data(), static_cast<size_t>(run)), unsorted);
  }
}

void ShowUnsortedLengths(const LengthMarks& unsorted) {
  FillBox(3, 12, 78, 24, warningColour, false);
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    if (!unsorted[length]) continue;
    WriteAt(4, length + kCountRowOffset,
            "The words of " + std::to_string(length) +
                " letters are not sorted and/or include repetitions.");
  }
}

void WaitForReturn() {
  do {
    GetKey();
  } while (kit.lastKey != kReturn);
}

}  // namespace

void ReadWordFile(ByteReader& file) {
  FillBox(3, 12, 78, 24, gridOutlineColour, false);
  WriteAt(10, 14, "Reading the file TAVORINE.DIC");
  wordStore.wordCount.fill(0);
  wordStore.lastWord.clear();
  AllocateLists();
  LengthMarks unsorted{};
  ShowEmptyCounts();
  // The title, the version box and this screen show before the first byte is read.
  Con().Refresh();

  ReadWords(file, unsorted);

  wordStore.wordFileSorted = true;
  for (bool marked : unsorted) wordStore.wordFileSorted = wordStore.wordFileSorted && !marked;
  if (wordStore.wordFileSorted) {
    UpdateLastWord();
  } else {
    ShowUnsortedLengths(unsorted);
  }
  WriteAt(23, 23, "Press the .      . key to go on ...");
  SetPair(warningColour);
  WriteAt(33, 23, " Return ");
  CallSignal();
  WaitForReturn();
  RestoreStartAttr();
}

}  // namespace tav
