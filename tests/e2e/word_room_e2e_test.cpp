// The word file that ships with the program leaves room: a new 9-letter word
// is recorded on the real terminal, saved with F2 and found in the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/e2e_fixture.h"
#include "support/file_bytes.h"
#include "support/pane_text.h"
#include "support/tmux_session.h"
#include "words/word_store.h"

namespace tav::test {
namespace {

// A star ends each word, so "AB*CD*" gives AB and CD with no empty word after the last star.
std::vector<std::string> WordsOf(const std::string& file) {
  std::vector<std::string> words;
  std::istringstream in(file);
  for (std::string word; std::getline(in, word, '*');) words.push_back(word);
  return words;
}

class WordRoomEndToEndTest : public EndToEndTest {};

TEST_F(WordRoomEndToEndTest, ANewNineLetterWordIsRecordedAndSavedWithF2) {
  const std::string bundled = BundledWordFile();
  constexpr std::string_view kWord = "QUICKSTEP";
  std::vector<std::string> words = WordsOf(bundled);
  ASSERT_GT(words.size(), 20000u);
  // The word must be new to the file; otherwise the search after F2 would succeed without anything
  // having been saved.
  ASSERT_EQ(std::count(words.begin(), words.end(), kWord), 0);
  std::ofstream(folder_ / "TAVORINE.DIC", std::ios::binary) << bundled;

  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(ToMainMenu(session));
  session.Type("3");
  ASSERT_TRUE(WaitForTextAt(session, 40, 6, "Record  a  word")) << session.Screen();
  session.Type("1");
  ASSERT_TRUE(WaitForTextAt(session, 42, 11, "YOU ARE RECORDING A WORD")) << session.Screen();
  session.Type("quickstep");
  // Typed in small letters, the word is awaited in capitals, which is also how it is looked for in
  // the file.
  ASSERT_TRUE(WaitForTextAt(session, 52, 16, kWord)) << session.Screen();
  session.Press("Enter");
  // Recorded: the input box is empty again, and no refusal is shown.
  ASSERT_TRUE(WaitForTextAt(session, 52, 16, "         ")) << session.Screen();
  EXPECT_EQ(session.Screen().find("maximum is reached"), std::string::npos) << session.Screen();

  session.Press("Escape");
  ASSERT_TRUE(WaitForTextAt(session, 34, 12, "Save the file of words :")) << session.Screen();
  session.Press("F2");
  const auto saved = folder_ / "TAVORINE.DIC";
  ASSERT_TRUE(TmuxSession::WaitUntil([&] {
    // The stars on both sides make this match the whole word and not the tail of a longer one. The
    // poll can succeed while the file is still being written, so the menu is awaited too before
    // the full contents are compared.
    return FileBytes(saved).find("*QUICKSTEP*") != std::string::npos;
  })) << session.Screen();
  ASSERT_TRUE(WaitForTextAt(session, 40, 6, "Record  a  word")) << session.Screen();

  words.push_back(std::string(kWord));
  // The expected file is built from the shipped words plus the new one, sorted with the program's
  // own order and each followed by a star, the last included. Comparing it whole shows that no
  // other word was lost, doubled or moved.
  std::sort(words.begin(), words.end(), WordBefore);
  std::string expected;
  for (const std::string& word : words) expected += word + "*";
  EXPECT_EQ(FileBytes(saved), expected) << "the file as before, with the new word at its place";

  session.Press("Escape");
  ASSERT_TRUE(session.WaitForText("Update the word file")) << session.Screen();
  // With the change already saved, 9 ends the program directly; a question here would keep it
  // running and fail the wait.
  session.Type("9");
  EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();
  EXPECT_EQ(FileBytes(saved), expected) << "nothing changed since F2, nothing rewritten";
}

}  // namespace
}  // namespace tav::test
