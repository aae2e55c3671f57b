#pragma once
// Runs the maintenance screen on the in-memory console over a store filled
// directly, and reads back the page, the typed word and the lists.
#include <string>
#include <string_view>
#include <vector>

#include "console/attr.h"
#include "support/case_names.h"
#include "support/key_script.h"
#include "support/program_fixture.h"
#include "support/screen_checks.h"

namespace tav::test {

// Script characters standing for the extended keys (none of them is ever
// pressed as itself in these tests).
inline constexpr char kDownKey = '{';
inline constexpr char kPageDownKey = '}';
inline constexpr char kF2Key = '^';

// 22 words of every length, in merged order; the 19th is AH.
extern const std::vector<std::string> kSampleWords;

// The first `count` words of one length in ascending order: AA..AA, AA..AB, ...
std::vector<std::string> WordsOfLength(int length, int count);

class MaintenanceTest : public ProgramTest {
 protected:
  // Puts the words into the store, each list sorted, as a sorted file gives them.
  static void Store(const std::vector<std::string>& words);

  // Queues the script: the three extended-key characters above, any other as itself.
  void Keys(std::string_view script);
  // Runs the screen on the queued keys: true when it returned, false when
  // the keys ran out while it was still open.
  bool Run();

  // The words on rows 6 to 23 at column 15, separated by blanks.
  std::string Page() const;
  // The text from (col, row) to column 78, trailing blanks removed.
  std::string TextFrom(int col, int row) const;
  // The word in the input box.
  std::string Typed() const;
  // The words of one length, separated by blanks.
  static std::string List(int length);
  int Bells() const { return console->BellCount(); }
  bool PagingHelpShown() const;
};

}  // namespace tav::test
