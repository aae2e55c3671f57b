// Whose the grid file is: a keep writes only a file the program read or
// wrote and nobody changed since, or no file at all; anything else stays as
// it is and the grid goes to the first free name beside it.
#include "grid/grid_owner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "console/fatal.h"
#include "editor/grid_document.h"
#include "files/file_holds.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "support/case_names.h"
#include "support/program_fixture.h"
#include "support/unprivileged.h"

namespace tav::test {
namespace {

constexpr const char* kNotes = "my notes, not a grid\n";

// A grid with a letter in its first square.
Grid GridWith(char letter) {
  Grid g;
  g.candidate[1][1].fill(false);
  g.candidate[1][1][static_cast<uint8_t>(letter)] = true;
  g.squareValue[1][1] = static_cast<uint8_t>(letter);
  g.gridInProgress = true;
  return g;
}

// The grid file as the program read it at start.
void Read(const std::string& name) {
  gridDocument.fileName = name;
  gridDocument.keptText = ReadGridFile(name).text;
}

void Put(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

using GridOwnerTest = ProgramTest;

TEST_F(GridOwnerTest, FreeNamesCountFromTwoBeforeTheEnding) {
  EXPECT_EQ(FreeGridFileName("TAVORINE.GRD"), "TAVORINE.GRD");
  WriteFile("TAVORINE.GRD", "x");
  WriteFile("TAVORINE-2.GRD", "x");
  ::symlink("nowhere", "TAVORINE-3.GRD");  // a link to nothing is taken too
  EXPECT_EQ(FreeGridFileName("TAVORINE.GRD"), "TAVORINE-4.GRD");
  std::filesystem::create_directory("d.x");
  WriteFile("d.x/grid", "x");
  EXPECT_EQ(FreeGridFileName("d.x/grid"), "d.x/grid-2");
}

struct OwnerCase {
  const char* name;
  std::function<void()> setUp;  // the folder and the document before the keep
  const char* leftAlone;        // the file kept as it was, or "" when the grid's own was written
  const char* written;          // where the grid goes
};

class Claims : public GridOwnerTest, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(Claims, OnlyTheProgramsOwnFileIsWritten) {
  const OwnerCase& c = GetParam();
  c.setUp();
  const std::string before = ReadFile("TAVORINE.GRD");
  const std::string notes = ReadFile("notes.txt");
  const GridKeeping keeping = KeepGrid(GridWith('Z'));
  EXPECT_EQ(keeping.leftAlone, c.leftAlone);
  EXPECT_EQ(keeping.fileName, c.written);
  EXPECT_EQ(gridDocument.fileName, c.written) << "the grid's file from now on";
  EXPECT_EQ(ReadFile(c.written), GridText(GridWith('Z')));
  EXPECT_EQ(gridDocument.keptText, GridText(GridWith('Z')));
  EXPECT_EQ(ReadFile("notes.txt"), notes);
  if (*c.leftAlone != '\0') {
    EXPECT_EQ(ReadFile(c.leftAlone), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Claims,
    ::testing::Values(OwnerCase{"NoFileYet", [] {}, "", "TAVORINE.GRD"},
                      OwnerCase{"ReadAndUnchanged",
                                [] {
                                  WriteGridFile("TAVORINE.GRD", GridWith('A'));
                                  Read("TAVORINE.GRD");
                                },
                                "", "TAVORINE.GRD"},
                      OwnerCase{"ChangedOnDiskSinceRead",
                                [] {
                                  WriteGridFile("TAVORINE.GRD", GridWith('A'));
                                  Read("TAVORINE.GRD");
                                  WriteGridFile("TAVORINE.GRD", GridWith('B'));  // another program
                                },
                                "TAVORINE.GRD", "TAVORINE-2.GRD"},
                      OwnerCase{"MadeByAnotherAfterTheNameWasChosen",
                                [] { WriteGridFile("TAVORINE.GRD", GridWith('B')); },
                                "TAVORINE.GRD", "TAVORINE-2.GRD"},
                      OwnerCase{"NotAGrid", [] { Put("TAVORINE.GRD", "CAT#.....\n"); },
                                "TAVORINE.GRD", "TAVORINE-2.GRD"},
                      OwnerCase{"ALinkToANotesFile",
                                [] {
                                  Put("notes.txt", kNotes);
                                  ::symlink("notes.txt", "TAVORINE.GRD");
                                },
                                "TAVORINE.GRD", "TAVORINE-2.GRD"},
                      OwnerCase{"ALinkToAGridNotRead",
                                [] {
                                  WriteGridFile("notes.txt", GridWith('A'));
                                  ::symlink("notes.txt", "TAVORINE.GRD");
                                },
                                "TAVORINE.GRD", "TAVORINE-2.GRD"},
                      OwnerCase{"ALinkToNothing", [] { ::symlink("gone.txt", "TAVORINE.GRD"); },
                                "TAVORINE.GRD", "TAVORINE-2.GRD"}),
    ByName());

TEST_F(GridOwnerTest, ALinkToAGridTheProgramReadIsWrittenThrough) {
  std::filesystem::create_directory("grids");
  WriteGridFile("grids/real.GRD", GridWith('A'));
  ::symlink("grids/real.GRD", "TAVORINE.GRD");
  Read("TAVORINE.GRD");
  const GridKeeping keeping = KeepGrid(GridWith('Z'));
  EXPECT_EQ(keeping.leftAlone, "");
  EXPECT_TRUE(std::filesystem::is_symlink("TAVORINE.GRD"));
  EXPECT_EQ(ReadFile("grids/real.GRD"), GridText(GridWith('Z')));
}

// A grid file that another running program holds is that program's, even
// when it holds the grid this one read: the grid goes to a free name, which
// this program then holds in its place.
TEST_F(GridOwnerTest, AGridFileAnotherProgramHoldsIsLeftToItAndTheHoldFollowsTheGrid) {
  WriteGridFile("TAVORINE.GRD", GridWith('A'));
  Read("TAVORINE.GRD");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    const bool held = HoldFile("TAVORINE.GRD").empty();
    [[maybe_unused]] const ssize_t put = ::write(ready[1], held ? "y" : "n", 1);
    ::pause();
    ::_exit(0);
  }
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ASSERT_EQ(held, 'y');
  const GridKeeping keeping = KeepGrid(GridWith('Z'));
  EXPECT_EQ(keeping.leftAlone, "TAVORINE.GRD");
  EXPECT_EQ(keeping.fileName, "TAVORINE-2.GRD");
  EXPECT_EQ(ReadFile("TAVORINE.GRD"), GridText(GridWith('A')));
  ::kill(other, SIGKILL);
  ::waitpid(other, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_FALSE(HolderOfFile("TAVORINE.GRD")) << "the other program is gone";
  const std::optional<FileHolder> holder = HolderOfFile("TAVORINE-2.GRD");
  ASSERT_TRUE(holder);
  EXPECT_EQ(holder->process, ::getpid());
}

// Its owner made it read-only: refused as the tools refuse it, though the
// folder would take a rename over it.
TEST_F(GridOwnerTest, AReadOnlyGridFileIsRefusedAndKeptAsItIs) {
  const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
  if (!user) GTEST_SKIP() << "no unprivileged user to write as";
  WriteGridFile("TAVORINE.GRD", GridWith('A'));
  const std::string before = ReadFile("TAVORINE.GRD");
  GiveTo(*user, folder.string());
  GiveTo(*user, "TAVORINE.GRD");
  ::chmod("TAVORINE.GRD", 0444);
  Read("TAVORINE.GRD");
  const int code = RunAs(*user, [] {
    try {
      KeepGrid(GridWith('Z'));
    } catch (const FatalError& failure) {
      return failure.error == EACCES && failure.file == "TAVORINE.GRD" ? 0 : 1;
    }
    return 2;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(ReadFile("TAVORINE.GRD"), before);
  EXPECT_EQ(ReadFile("TAVORINE-2.GRD"), "<missing>");
}

// The grid is kept on the way out when it is in progress or set by the user
// and its file does not hold it; a file read by hand-made rules counts as
// holding the grid it reads as.
TEST_F(GridOwnerTest, OnlyAGridWorthKeepingAndChangedIsWrittenOnTheWayOut) {
  grid = GridWith('A');
  grid.gridInProgress = false;
  EXPECT_FALSE(KeepChangedGrid()) << "a new grid the user has not touched";
  gridDocument.userSet = true;
  ASSERT_TRUE(KeepChangedGrid());
  EXPECT_EQ(ReadFile("TAVORINE.GRD"), GridText(grid));
  EXPECT_FALSE(KeepChangedGrid()) << "unchanged since written";
  EXPECT_EQ(FileHoldingGrid(), "TAVORINE.GRD");
  WriteFile("mine.txt",
            "A........\n.........\n.........\n.........\n.........\n"
            ".........\n.........\n.........\n.........\n");
  Read("mine.txt");
  grid = ReadGridFile("mine.txt").reading.grid;
  grid.gridInProgress = true;
  EXPECT_FALSE(GridNeedsKeeping()) << "the same grid as its file holds";
  grid.blackSquare[9][9] = true;
  EXPECT_TRUE(GridNeedsKeeping());
  EXPECT_FALSE(FileHoldingGrid());
}

}  // namespace
}  // namespace tav::test
