#pragma once
// End-to-end tests: the real binary in tmux, in a fresh folder of its own.
// Skipped when tmux is not installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "support/tmux_session.h"

namespace tav::test {

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    std::string pattern = (std::filesystem::temp_directory_path() / "tavorine-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }

  // The terminal is as the program found it.
  static void ExpectTerminalGivenBack(TmuxSession& session) {
    EXPECT_FALSE(session.ModesBefore().empty());
    EXPECT_EQ(session.ModesAfter(), session.ModesBefore()) << "stty modes";
    EXPECT_EQ(session.PaneFormat("#{alternate_on} #{cursor_flag} #{keypad_cursor_flag}"), "0 1 0")
        << "main screen, cursor shown, cursor keys in normal mode";
  }

  // Writes a file of the test's folder.
  void Put(const std::string& name, std::string_view bytes) const {
    std::ofstream(folder_ / name, std::ios::binary) << bytes;
  }

  // From the reading screen at start, past its key, to the main menu.
  static void ToMainMenu(TmuxSession& session) {
    ASSERT_TRUE(session.WaitForText("key to go on ...")) << session.Screen();
    session.Press("Enter");
    ASSERT_TRUE(session.WaitForText("Update the word file")) << session.Screen();
  }
  // From the start to a new grid: entry 4, the layout proposed taken, its
  // advice shown.
  static void ToNewGrid(TmuxSession& session) {
    ASSERT_NO_FATAL_FAILURE(ToMainMenu(session));
    session.Type("4");
    ASSERT_TRUE(session.WaitForText("This display of black squares ?")) << session.Screen();
    session.Type("Y");
    ASSERT_TRUE(session.WaitForText("Advice: you can start putting from")) << session.Screen();
  }

  std::filesystem::path folder_;
};

}  // namespace tav::test
