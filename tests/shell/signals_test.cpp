/*
 * Checks the edge flash, the warning signal and the call signal by what they leave on an in-memory
 * screen and when they act on its virtual clock. The fixture hooks into the console's delays to
 * date flashes while a signal runs, whereas bell times are taken from the console once it has
 * returned. The parameterised tests set the bell and flash settings, run one signal and compare
 * its timeline with exact times.
 */
#include "kit/signals.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "kit/kit.h"
#include "support/program_run.h"

namespace tav::test {
namespace {

using Ms = MemoryConsole::Ms;

// The corners belong to neither band: (2, 2) and (3, 1) are in the frame, (2, 1) is not.
bool InFrame(int col, int row) {
  const bool sideBand = (col <= 2 || col >= 79) && row >= 2 && row <= 24;
  const bool endBand = (row == 1 || row == 25) && col >= 3 && col <= 78;
  return sideBand || endBand;
}

// A signal as seen on the virtual clock: when the bell rang, when a flash
// began, and when the signal returned.
struct Timeline {
  std::vector<int> bells;
  std::vector<int> flashes;
  int end = 0;
};

class Signals : public ProgramRun {
 protected:
  void SetUp() override {
    ProgramRun::SetUp();
    // Looks at the screen during the signal, because the painted frame is gone again by the time
    // the signal returns.
    console->onDelay = [this](Ms) {
      const bool painted = FramePainted();
      // Counts a flash on the change from clear to painted, so several delays within one flash
      // give one entry. Two flashes are told apart only if a delay falls between them with the
      // frame cleared.
      if (painted && !inFlash_) seen_.flashes.push_back(Now());
      inFlash_ = painted;
      for (int col : {1, 2, 79, 80}) {
        for (int row : {1, 25}) {
          EXPECT_EQ(console->CellAt(col, row).attr, kit.startAttr)
              << "corner " << col << "," << row;
        }
      }
    };
  }

  int Now() const { return static_cast<int>(console->Clock().count()); }
  // One square of the left band stands for the whole frame, which works as long as the background
  // there otherwise differs from the warning paper.
  bool FramePainted() const {
    return console->CellAt(1, 2).attr.bg == settings.paper[warningColour];
  }

  // Call once, after the signal: each call appends all the console's bells to seen_ again.
  Timeline Seen() {
    seen_.end = Now();
    for (Ms bell : console->Bells()) seen_.bells.push_back(static_cast<int>(bell.count()));
    return seen_;
  }

 private:
  Timeline seen_;
  bool inFlash_ = false;
};

TEST_F(Signals, EdgeFlashPaintsTheFrameOnlyAndClearsItInTheStartColours) {
  UseNewConsole(Attr::Of(7, 0));
  // Differs from the start colours in text and background, so the checks can tell which of the two
  // painting and clearing use.
  console->SetAttr(Attr::Of(14, 5));
  EdgeFlash(true);
  EXPECT_EQ(console->CurrentAttr(), Attr::Of(14, settings.paper[warningColour]))
      << "the text colour is left as it was";
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int col = 1; col <= kScreenColumns; ++col) {
      const Cell expected = InFrame(col, row)
                                ? Cell{' ', Attr::Of(14, settings.paper[warningColour])}
                                : Cell{' ', Attr::Of(7, 0)};
      ASSERT_EQ(console->CellAt(col, row), expected) << col << "," << row;
    }
  }
  EdgeFlash(false);
  EXPECT_TRUE(ClearedIn(Attr::Of(7, 0)));
  EXPECT_EQ(console->CurrentAttr(), Attr::Of(7, 0));
  EXPECT_EQ(console->Screen().DroppedWrites(), 0u);
}

struct WarningCase {
  const char* name;
  uint8_t bell;
  uint8_t flash;
  int bells;
  std::vector<int> flashes;
  int end;
};

class WarningSignalCase : public Signals, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(WarningSignalCase, BellAndFlashAsSetAndTheCallersColoursKept) {
  const WarningCase& c = GetParam();
  settings.warningBell() = c.bell;
  settings.warningFlash() = c.flash;
  // An edge coloured by some screen, and a caller writing in its own colours.
  console->SetAttr(Attr::Of(2, 6));
  // Lies in the left band, so a flash must wipe it and a bell alone must leave it.
  WriteAt(1, 10, "xy");
  console->SetAttr(Attr::Of(14, 3));
  console->MoveTo(30, 12);
  const std::vector<Cell> before = Cells();

  WarningSignal();

  const Timeline seen = Seen();
  EXPECT_EQ(static_cast<int>(seen.bells.size()), c.bells);
  EXPECT_EQ(seen.flashes, c.flashes);
  EXPECT_EQ(seen.end, c.end);
  EXPECT_EQ(console->CurrentAttr(), Attr::Of(14, 3));
  console->Write("z");
  EXPECT_EQ(console->CellAt(30, 12), (Cell{'z', Attr::Of(14, 3)})) << "the caller writes on";
  if (c.flash == 1) {
    EXPECT_EQ(console->CellAt(1, 10), (Cell{' ', kit.startAttr}));
  } else {
    std::vector<Cell> after = Cells();
    // Row 12, column 30, counted from 0 row by row: the z just written is taken out of the
    // comparison.
    after[11 * kScreenColumns + 29] = before[11 * kScreenColumns + 29];
    EXPECT_EQ(after, before) << "without a flash the screen is untouched";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WarningSignalCase,
                         ::testing::Values(WarningCase{"Nothing", 0, 0, 0, {}, 0},
                                           WarningCase{"Bell", 1, 0, 1, {}, 0},
                                           WarningCase{"Flash", 0, 1, 0, {0}, 200},
                                           WarningCase{"Both", 1, 1, 1, {0}, 200}),
                         ByName());

struct CallCase {
  const char* name;
  uint8_t ringing;
  uint8_t visual;
  std::optional<int> keyAt;  // a key that arrives at this time
  Timeline expected;
};

class CallSignalCase : public Signals, public ::testing::WithParamInterface<CallCase> {};

TEST_P(CallSignalCase, TimingOnTheVirtualClock) {
  const CallCase& c = GetParam();
  settings.callRinging() = c.ringing;
  settings.callVisual() = c.visual;
  if (c.keyAt) console->PressAt(Ms(*c.keyAt), 'k');
  console->SetAttr(Attr::Of(14, 3));

  CallSignal();

  const Timeline seen = Seen();
  EXPECT_EQ(seen.bells, c.expected.bells);
  EXPECT_EQ(seen.flashes, c.expected.flashes);
  EXPECT_EQ(seen.end, c.expected.end);
  EXPECT_EQ(console->CurrentAttr(), kit.startAttr);
  EXPECT_TRUE(ClearedIn(kit.startAttr)) << "the edge is cleared";
  if (c.keyAt) {
    ASSERT_EQ(console->KeysQueued(), 1u) << "the key that ended the signal is left";
    GetKey();
    EXPECT_EQ(kit.lastKey, 'k');
  }
}

// Setting 1 gives at most three cycles, and 2 repeats until a key. With ringing 2 and visual 1,
// three cycles of 300 reach 900, then bells without flashes follow every 200, at 900, 1100 and
// 1300, and the key at 1500 ends the signal. A key does not cut a cycle short: blinking with a key
// at 1000 finishes the cycle begun at 900 and ends at 1200.
INSTANTIATE_TEST_SUITE_P(
    Cases, CallSignalCase,
    ::testing::Values(
        CallCase{"Silent", 0, 0, {}, {{}, {}, 900}},
        CallCase{"ThreeBells", 1, 0, {}, {{0, 300, 600}, {}, 900}},
        CallCase{"ThreeFlashes", 0, 1, {}, {{}, {0, 300, 600}, 900}},
        CallCase{"ThreeOfBoth", 1, 1, {}, {{0, 300, 600}, {0, 300, 600}, 900}},
        CallCase{"ThreeCyclesIgnoreAKey", 1, 0, 100, {{0, 300, 600}, {}, 900}},
        CallCase{"RingUntilKey", 2, 0, 1000, {{0, 200, 400, 600, 800}, {}, 1000}},
        CallCase{"RingUntilKeyThreeFlashes",
                 2,
                 1,
                 1500,
                 {{0, 300, 600, 900, 1100, 1300}, {0, 300, 600}, 1500}},
        CallCase{"BlinkUntilKeyThreeBells",
                 1,
                 2,
                 2500,
                 {{0, 300, 600}, {0, 300, 600, 900, 1200, 1500, 1800, 2100, 2400}, 2700}},
        CallCase{"BlinkUntilKey", 0, 2, 1000, {{}, {0, 300, 600, 900}, 1200}},
        CallCase{"BothUntilKey", 2, 2, 1000, {{0, 300, 600, 900}, {0, 300, 600, 900}, 1200}},
        CallCase{"KeyBeforeTheStartStillPlaysOneCycle", 2, 0, 0, {{0}, {}, 200}},
        CallCase{"KeyBeforeTheStartOneFlash", 1, 2, 0, {{0}, {0}, 300}}),
    ByName());

}  // namespace
}  // namespace tav::test
