#pragma once
// Runs the whole program on the test console, on the fixture's key script
// (Then, ThenType), and checks at the end that every step was taken.
#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/fatal.h"
#include "settings/settings.h"
#include "shell/program.h"
#include "support/case_names.h"
#include "support/default_settings.h"
#include "support/key_script.h"
#include "support/program_fixture.h"
#include "support/screen_checks.h"

namespace tav::test {

// What Run gives when the program was still waiting at the end of the script.
inline constexpr int kStillWaiting = -1;

class ProgramRun : public ProgramTest {
 protected:
  void TearDown() override {
    if (checkAllStepsTaken_) {
      EXPECT_TRUE(AllStepsTaken()) << "the program did not wait as often as the script expected";
    }
    ProgramTest::TearDown();
  }

  int Run() {
    int code = kStillWaiting;
    RunsToEnd([&] { code = RunTavorine(*console); });
    return code;
  }
  // Runs the program where it is to stop on a fatal error: that error, or
  // none when the program ended or was left waiting instead.
  std::optional<FatalError> RunToFatalError() {
    try {
      Run();
    } catch (const FatalError& error) {
      return error;
    }
    return std::nullopt;
  }

  // Identity and time of a file, to tell whether it was written again.
  static std::string Stamp(const std::string& name) {
    struct stat st {};
    if (::stat(name.c_str(), &st) != 0) return "<missing>";
    return std::to_string(st.st_ino) + "@" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec);
  }

  // Every cell of the screen, to compare two moments.
  std::vector<Cell> Cells() const {
    std::vector<Cell> cells;
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int col = 1; col <= kScreenColumns; ++col) cells.push_back(console->CellAt(col, row));
    }
    return cells;
  }
  // True when every cell is a blank in `attr`.
  bool ClearedIn(Attr attr) const {
    for (const Cell& cell : Cells()) {
      if (cell != Cell{' ', attr}) return false;
    }
    return true;
  }

  // Off for a run whose steps are taken elsewhere (in a child process).
  bool checkAllStepsTaken_ = true;
};

}  // namespace tav::test
