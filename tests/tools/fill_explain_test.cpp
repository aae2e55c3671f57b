// tavorine-fill --explain: where no fill exists, the slots in conflict on
// standard error, one line each, and whether the set is minimal, in text
// whatever the format of the fills.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/program_fixture.h"
#include "tools/fill_command.h"

namespace tav::test {
namespace {

// Every slot can only be ABA, given in full in row 1: the columns need it
// a second time, the whole ring four times, so no repeat is named.
constexpr const char* kRingGrid =
    "ABA######\n.#.######\n...######\n#########\n#########\n"
    "#########\n#########\n#########\n#########\n";

class FillExplainTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    WriteFile("words.dic", "ABA*BBB*BCD*CCC*DDD*");
    WriteFile("ring.txt", kRingGrid);
  }
  static int Fill(const std::vector<std::string>& args, std::string& err) {
    std::istringstream in;
    std::ostringstream out;
    std::ostringstream errors;
    const int code = RunFillTool(args, in, out, errors, false);
    EXPECT_EQ(out.str(), "");
    err = errors.str();
    return code;
  }
};

TEST_F(FillExplainTest, TheSlotsInConflictFollowTheNoFillLineWhateverTheFormat) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--explain", "--words", "words.dic", "ring.txt"},
        {"--explain-time", "5", "--format", "ipuz", "--words", "words.dic", "ring.txt"}}) {
    std::string err;
    EXPECT_EQ(Fill(args, err), kFillImpossible);
    EXPECT_EQ(err,
              "tavorine-fill: no filling of the grid is possible with these words (read 5 words "
              "of 3 letters)\n"
              "column 1, rows 1-3: 3 letters, pattern A..\n"
              "the set is minimal: without any one of these slots "
              "the rest can be filled\n");
  }
}

// The ring of the 9 x 9 grid on boards of other sizes, away from the corner:
// the slot in conflict is named by its own row and columns.
struct RingCase {
  size_t width;
  size_t height;
  size_t column;  // of the ring's first square, from 1
  size_t row;
  std::string conflict;
};

class RingOnAnyBoard : public FillExplainTest, public ::testing::WithParamInterface<RingCase> {};

TEST_P(RingOnAnyBoard, IsExplainedAtItsPlace) {
  const RingCase& ring = GetParam();
  std::vector<std::string> rows(ring.height, std::string(ring.width, '#'));
  const char* ringRows[] = {"ABA", ".#.", "..."};
  for (size_t y = 0; y < 3; ++y) rows[ring.row - 1 + y].replace(ring.column - 1, 3, ringRows[y]);
  std::string grid;
  for (const std::string& row : rows) grid += row + "\n";
  WriteFile("board.txt", grid);
  std::string err;
  EXPECT_EQ(Fill({"--explain", "--words", "words.dic", "board.txt"}, err), kFillImpossible);
  EXPECT_EQ(err,
            "tavorine-fill: no filling of the grid is possible with these words (read 5 words "
            "of 3 letters)\n" +
                ring.conflict +
                "\nthe set is minimal: without any one of these slots the rest can be filled\n");
}

INSTANTIATE_TEST_SUITE_P(
    Boards, RingOnAnyBoard,
    ::testing::Values(RingCase{12, 4, 10, 2, "column 10, rows 2-4: 3 letters, pattern A.."},
                      RingCase{4, 13, 2, 11, "column 2, rows 11-13: 3 letters, pattern A.."},
                      RingCase{15, 15, 13, 13, "column 13, rows 13-15: 3 letters, pattern A.."},
                      RingCase{25, 25, 1, 23, "column 1, rows 23-25: 3 letters, pattern A.."}));

// On a 15 x 15 board two given words cross in a square they disagree on;
// the rest of the board is free and fillable: the two slots are the set.
TEST_F(FillExplainTest, TwoGivenWordsThatDisagreeOnALargeBoard) {
  WriteFile("cross.dic", "ABC*ABD*CAB*DAB*XYZ*");
  std::vector<std::string> rows(15, std::string(15, '#'));
  rows[9].replace(10, 3, "AB.");  // row 10, columns 11-13
  rows[10].replace(12, 1, ".");   // column 13, rows 10-12
  rows[11].replace(12, 1, "Z");
  std::string grid;
  for (const std::string& row : rows) grid += row + "\n";
  WriteFile("cross.txt", grid);
  std::string err;
  EXPECT_EQ(Fill({"--explain", "--words", "cross.dic", "cross.txt"}, err), kFillImpossible);
  EXPECT_EQ(err,
            "tavorine-fill: no filling of the grid is possible with these words (read 5 words "
            "of 3 letters)\n"
            "row 10, columns 11-13: 3 letters, pattern AB.\n"
            "column 13, rows 10-12: 3 letters, pattern ..Z\n"
            "the set is minimal: without any one of these slots the rest can be filled\n");
}

TEST_F(FillExplainTest, WithoutTheOptionNothingIsExplained) {
  std::string err;
  EXPECT_EQ(Fill({"--words", "words.dic", "ring.txt"}, err), kFillImpossible);
  EXPECT_EQ(err,
            "tavorine-fill: no filling of the grid is possible with these words (read 5 words of 3 "
            "letters)\n");
}

TEST_F(FillExplainTest, ATimeThatIsNotANumberIsRefused) {
  std::string err;
  EXPECT_EQ(Fill({"--explain-time", "soon", "--words", "words.dic", "ring.txt"}, err),
            kFillBadInput);
  EXPECT_NE(err.find("--explain-time"), std::string::npos) << err;
}

}  // namespace
}  // namespace tav::test
