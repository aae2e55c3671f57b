#pragma once
// Drives the personalisation menu on the in-memory console: a script of keys
// runs either to the menu's end or to the point where the menu waits for a
// key that the script no longer holds, leaving the screen there to read.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "console/memory_console.h"
#include "personalisation/personalisation_menu.h"
#include "settings/settings.h"
#include "support/default_settings.h"
#include "support/key_script.h"
#include "support/program_fixture.h"
#include "support/screen_checks.h"

namespace tav::test {

class PersonalisationTest : public ProgramTest {
 protected:
  // The menu runs the keys and leaves; every key is taken.
  void RunMenu(std::string_view keys) {
    console->Type(keys);
    EXPECT_TRUE(RunsToEnd(PersonalisationMenu)) << "the menu waited for a key\n" << console->Dump();
    EXPECT_EQ(console->KeysQueued(), 0u);
  }
  // The menu runs the keys and is left waiting for the next one.
  void RunMenuUntilWaiting(std::string_view keys) {
    console->Type(keys);
    EXPECT_FALSE(RunsToEnd(PersonalisationMenu)) << "the menu returned\n" << console->Dump();
  }

  // The file bytes a record is saved as.
  static std::string FileBytes(const Settings& s) {
    std::string bytes;
    for (int k = 1; k <= kPairCount; ++k) bytes += static_cast<char>('0' + s.paper[k]);
    for (int k = 1; k <= kPairCount; ++k) bytes += static_cast<char>('0' + s.ink[k]);
    return bytes;
  }

  // A screen row as RowText gives it, from texts at their columns.
  static std::string Line(std::initializer_list<std::pair<int, std::string_view>> texts) {
    std::string row(kScreenColumns, ' ');
    for (const auto& [col, text] : texts) row.replace(col - 1, text.size(), text);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
  }
};

}  // namespace tav::test
