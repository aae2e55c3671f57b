#include <array>
#include <charconv>
#include <chrono>
#include <string>

#include "console/console.h"
#include "files/files.h"
#include "kit/kit.h"
#include "kit/signals.h"
#include "settings/settings.h"
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav {

namespace {

// The count of length L stands on row L + 12, its last digit in column 53.
constexpr int kCountRowOffset = 12;
constexpr int kCountLastColumn = 53;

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
  PrepareStoreForReading();
  ShowEmptyCounts();
  // The title, the version box and this screen show before the first byte is read.
  Con().Refresh();

  ReadingPulse pulse;
  const LengthMarks unsorted =
      ReadWordsFrom(file, {ShowCount, [pulse]() mutable { pulse.Beat(); }});

  if (!wordStore.wordFileSorted) ShowUnsortedLengths(unsorted);
  WriteAt(23, 23, "Press the .      . key to go on ...");
  SetPair(warningColour);
  WriteAt(33, 23, " Return ");
  CallSignal();
  WaitForReturn();
  RestoreStartAttr();
}

}  // namespace tav
