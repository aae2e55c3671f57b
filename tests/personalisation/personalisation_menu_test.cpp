/*
 * Checks the personalisation menu itself: its entries and colours, the keys that leave it, and the
 * entry that restores the defaults. The settings in memory change at once, but the file is written
 * only when 9 or Escape leaves the menu, so the tests look at the record and the file separately,
 * before and after that key.
 */
#include <gtest/gtest.h>

#include "kit/kit.h"
#include "personalisation/personalisation_fixture.h"

namespace tav::test {
namespace {

class PersonalisationMenuTest : public PersonalisationTest {};

TEST_F(PersonalisationMenuTest, MenuShowsItsEntriesWithKeyLabels) {
  RunMenuUntilWaiting("");
  struct Entry {
    int row;
    const char* label;
    const char* text;
  };
  const Entry entries[] = {
      {8, " 1 ", "Personalize the grid's colours"},
      {10, " 2 ", "Personalize other colours"},
      {12, " 3 ", "Personalize the warning and/or call"},
      {14, " 4 ", "Personalize the recording of words"},
      {20, " 8 ", "Use again the author's personalization"},
      {22, " 9 ", "Come back to the main menu"},
  };
  for (const Entry& e : entries) {
    EXPECT_EQ(console->RowText(e.row), Line({{16, e.label}, {22, e.text}}));
    EXPECT_EQ(console->CellAt(16, e.row).attr, PairAttr(keyColour)) << e.row;
    EXPECT_EQ(console->CellAt(22, e.row).attr, PairAttr(secondColour)) << e.row;
  }
  EXPECT_EQ(console->CellAt(3, 5).attr.bg, settings.paper[secondColour]);
  EXPECT_EQ(console->CellAt(78, 24).attr.bg, settings.paper[secondColour]);
  // Columns 2 and 79 lie just outside the coloured area and must keep the attribute the program
  // started with.
  EXPECT_EQ(console->CellAt(2, 24).attr, kit.startAttr);
  EXPECT_EQ(console->CellAt(79, 5).attr, kit.startAttr);
  EXPECT_EQ(console->TextAt(25, 3, 30), "    T  A  V  O  R  I  N  E    ");
  EXPECT_EQ(console->CellAt(25, 3).attr, PairAttr(gridOutlineColour));
  EXPECT_EQ(ReadFile(kSettingsFileName), "<missing>") << "written only on leaving";
}

class MenuLeaveTest : public PersonalisationTest, public ::testing::WithParamInterface<uint8_t> {};

TEST_P(MenuLeaveTest, IgnoresOtherKeysAndWritesTheFileOnLeaving) {
  // Content of another length shows that the file is replaced as a whole and not written over in
  // part.
  WriteFile(kSettingsFileName, "an older file, to be replaced");
  // Gives the record values to look for in the file: ink 9 of pair 2 is saved as '9' at offset 16,
  // and the visual signal 2 as '2' at offset 28.
  settings.ink[secondColour] = 9;
  settings.callVisual() = 2;
  const Settings before = settings;
  console->PressExtended(kScanF10);
  console->PressExtended(kScanDown);
  // The keys 0 and 5 have no entry in the menu, and Return does not choose one either.
  console->Type("aZ05-\r ");
  console->Press(GetParam());
  PersonalisationMenu();
  EXPECT_EQ(console->KeysQueued(), 0u) << "no key opened a screen";
  EXPECT_EQ(settings, before);
  EXPECT_EQ(ReadFile(kSettingsFileName), FileBytes(before));
  EXPECT_EQ(console->CurrentAttr(), kit.startAttr);
}

INSTANTIATE_TEST_SUITE_P(NineOrEscape, MenuLeaveTest, ::testing::Values('9', kEsc));

TEST_F(PersonalisationMenuTest, EightRestoresTheDefaultsAtOnceAndTheFileOnLeaving) {
  // Changes a paper, an ink, the title's colours and a signal, so that restoring only some kinds
  // of setting would fail the comparison.
  settings.paper[secondColour] = 6;
  settings.ink[keyColour] = 11;
  settings.paper[gridOutlineColour] = 2;
  settings.warningBell() = 0;
  Then([&] {
    EXPECT_EQ(settings, DefaultSettings());
    // The colours are taken from a fresh default record and not from the live settings, which
    // checks that the menu was drawn again after the reset.
    EXPECT_EQ(console->CellAt(22, 8).attr, PairAttr(DefaultSettings(), secondColour));
    EXPECT_EQ(console->CellAt(16, 8).attr, PairAttr(DefaultSettings(), keyColour));
    EXPECT_EQ(console->CellAt(29, 3).attr, PairAttr(DefaultSettings(), gridOutlineColour));
    EXPECT_EQ(ReadFile(kSettingsFileName), "<missing>");
    console->Press('9');
  });
  RunMenu("8");
  EXPECT_TRUE(AllStepsTaken());
  EXPECT_EQ(ReadFile(kSettingsFileName), DefaultSettingsBytes());
}

}  // namespace
}  // namespace tav::test
