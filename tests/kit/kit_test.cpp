/*
 * Exercises the kit's key reading, box painting and menu prompt, along with the console's text
 * output and code-page conversion, on an in-memory console. A test queues keys or writes text,
 * calls the routine directly, then reads cells, attributes and counters back. The current
 * attribute and the last key outlive a call, so later steps of a test build on what earlier ones
 * left.
 */
#include "kit/kit.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "support/program_fixture.h"
#include "support/screen_checks.h"

namespace tav::test {
namespace {

class KitTest : public ProgramTest {};

TEST_F(KitTest, ExtendedKeyLeavesLastKeyZeroAndScanCode) {
  // The extended key comes first so that the plain keys after it find a nonzero lastScan to clear.
  console->PressExtended(kScanUp);
  console->Press(kEsc);
  console->Press('a');
  GetKey();
  EXPECT_EQ(kit.lastKey, 0);
  EXPECT_EQ(kit.lastScan, kScanUp);
  GetKey();
  EXPECT_EQ(kit.lastKey, kEsc);
  EXPECT_EQ(kit.lastScan, 0) << "every GetKey clears lastScan";
  GetKey();
  EXPECT_EQ(kit.lastKey, 'a');
  EXPECT_EQ(kit.lastScan, 0);
}

TEST_F(KitTest, FillBoxPaintsItsBoxAndRestoresOrLeavesThePair) {
  FillBox(8, 22, 49, 23, secondColour, true);
  const Attr painted = Attr::Of(Attr::kDefault, settings.paper[secondColour]);
  // Both corners belong to the box: columns 8 and 49 are painted, while 7, 50 and row 24 keep the
  // default.
  EXPECT_EQ(console->CellAt(8, 22).attr, painted);
  EXPECT_EQ(console->CellAt(49, 23).attr, painted);
  EXPECT_EQ(console->CellAt(7, 22).attr, Attr::Default());
  EXPECT_EQ(console->CellAt(50, 23).attr, Attr::Default());
  EXPECT_EQ(console->CellAt(8, 24).attr, Attr::Default());
  EXPECT_EQ(console->CurrentAttr(), kit.startAttr);

  // With the last argument false the pair stays current for the text that follows.
  FillBox(8, 22, 49, 23, secondColour, false);
  EXPECT_EQ(console->CurrentAttr(), PairAttr(secondColour));
}

TEST_F(KitTest, FillBoxOneColumnAndEmptyRowRange) {
  FillBox(10, 5, 10, 7, warningColour, true);
  EXPECT_EQ(console->CellAt(10, 6).attr.bg, settings.paper[warningColour]);
  EXPECT_EQ(console->CellAt(9, 6).attr.bg, Attr::kDefault);
  EXPECT_EQ(console->CellAt(11, 6).attr.bg, Attr::kDefault);

  // An unchanged generation shows that no cell was written, yet the pair is still set.
  const uint64_t before = console->Screen().Generation();
  FillBox(3, 10, 78, 9, keyColour, false);
  EXPECT_EQ(console->Screen().Generation(), before) << "y2 above y1 paints nothing";
  EXPECT_EQ(console->CurrentAttr(), PairAttr(keyColour));
}

TEST_F(KitTest, ReturnToMenuPromptEndsOnReturnEscOrNine) {
  for (uint8_t key : {kEnter, kEsc, static_cast<uint8_t>('9')}) {
    console->ClearKeys();
    console->PressExtended(kScanDown);
    console->Type("a1");
    console->Press(key);
    ReturnToMenuPrompt();
    EXPECT_EQ(kit.lastKey, key);
    EXPECT_EQ(console->KeysQueued(), 0u);
  }
  // The string counts from 0, so index 11 is column 12.
  EXPECT_EQ(console->RowText(22).substr(11),
            "Press the  Return  key to come back to the main menu");
  EXPECT_EQ(console->CellAt(22, 22).attr, PairAttr(keyColour));
  EXPECT_EQ(console->CellAt(12, 22).attr, PairAttr(secondColour));
  EXPECT_EQ(console->CurrentAttr(), kit.startAttr);
}

TEST_F(KitTest, WritingPastColumnEightyIsDroppedAndNeverScrolls) {
  console->MoveTo(78, 25);
  console->Write("abcdef");
  // Columns 78 to 80 take abc; def is dropped, which makes the count of 3.
  EXPECT_EQ(console->TextAt(78, 25, 3), "abc");
  EXPECT_EQ(console->RowText(24), "");
  EXPECT_EQ(console->Screen().DroppedWrites(), 3u);
}

TEST_F(KitTest, BellCharacterRingsAndPrintsNothing) {
  console->MoveTo(5, 5);
  console->Write("a\ab");
  EXPECT_EQ(console->BellCount(), 1);
  EXPECT_EQ(console->TextAt(5, 5, 2), "ab");
}

TEST(Cp437, RoundTripsTheUpperHalfAndMapsLigatures) {
  for (int ch = 0x80; ch <= 0xFF; ++ch) {
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(ch))), ch);
  }
  EXPECT_EQ(UnicodeToCp437(U'æ'), kSmallAe);
  EXPECT_EQ(UnicodeToCp437(U'Æ'), kCapitalAe);
  EXPECT_EQ(UnicodeToCp437(U'█'), kFullBlock);
  EXPECT_EQ(UnicodeToCp437(U'€'), std::nullopt);
  EXPECT_EQ(Cp437ToUtf8("\xB0\xF8"), "░°");
}

}  // namespace
}  // namespace tav::test

namespace tav::test {
namespace {

TEST_F(KitTest, EndlessPollingForAKeyHandsControlBackToTheTest) {
  int idleCalls = 0;
  console->onIdle = [&] {
    ++idleCalls;
    console->Press('x');
  };
  int polls = 0;
  while (!console->KeyWaiting()) ++polls;
  EXPECT_EQ(idleCalls, 1);
  // The poll that finds the key is not counted, hence one less than the limit.
  EXPECT_EQ(polls, MemoryConsole::kPollsBeforeIdle - 1);
  console->onIdle = nullptr;
  // Empties the queue; with no idle hook either, further polling must throw.
  GetKey();
  EXPECT_THROW(
      {
        while (!console->KeyWaiting()) {
        }
      },
      ScriptEnded);
}

}  // namespace
}  // namespace tav::test
