// The whole program on a real terminal: the real binary in an 80 x 25 tmux
// pane, driven by keys, judged by the pane and by the files it leaves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "support/default_settings.h"
#include "support/e2e_fixture.h"
#include "support/file_bytes.h"
#include "support/pane_text.h"
#include "support/tmux_session.h"

namespace tav::test {
namespace {

using namespace std::chrono_literals;

// Three words already in written form, so a rewrite by the program would leave the same bytes. It
// holds two words of 2 letters and one of 3, the counts that the start screen is checked for.
constexpr std::string_view kSmallWordFile = "AB*ABC*AC*";

// --- the pane's colours ----------------------------------------------------

// Terminal colour numbers: 0 to 255, -1 the terminal's default, -2 direct RGB.
struct Style {
  int fg = -1;
  int bg = -1;
  // Held apart from the colour number, because bold with colour 3 also counts as yellow; see
  // YellowText.
  bool bold = false;
};

// Takes one select-graphic-rendition list ("93;43", "38;5;11", "0"...).
void ApplySgr(std::string_view list, Style& style) {
  // The list is first split into numbers, then read from left to right, since an extended colour
  // takes several of them. "93;43" gives {93, 43}, and so fg 11 and bg 3. Codes with no branch
  // below, such as underline, change nothing.
  std::vector<int> values;
  std::string number;
  // The added ';' closes the last number, which would otherwise stay in `number`. An empty list
  // thus becomes the single value 0, a reset, which is what ESC [ m means.
  for (char c : std::string(list) + ";") {
    if (c == ';' || c == ':') {
      // std::stoi throws on anything but a number, so the list may hold digits and separators
      // only.
      values.push_back(number.empty() ? 0 : std::stoi(number));
      number.clear();
    } else {
      number += c;
    }
  }
  for (size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    if (v == 0) {
      style = Style{};
    } else if (v == 1) {
      style.bold = true;
    } else if (v == 22) {
      style.bold = false;
    } else if (v >= 30 && v <= 37) {
      style.fg = v - 30;
    } else if (v == 39) {
      style.fg = -1;
    } else if (v >= 40 && v <= 47) {
      style.bg = v - 40;
    } else if (v == 49) {
      style.bg = -1;
    } else if (v >= 90 && v <= 97) {
      // The bright colours follow the eight plain ones as 8 to 15: 93 gives 93 - 90 + 8 = 11, the
      // bright yellow that YellowText looks for.
      style.fg = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      style.bg = v - 100 + 8;
    } else if ((v == 38 || v == 48) && i + 1 < values.size()) {
      // Stays -2 unless the palette form follows: a direct colour is noted as such but its
      // components are not kept.
      int colour = -2;
      if (values[i + 1] == 5 && i + 2 < values.size()) {
        colour = values[i + 2];
        // Steps over the 5 and the colour number, or they would be taken for codes of their own.
        // In "38;5;11" i goes from 0 to 2, and the loop's ++i then ends the walk.
        i += 2;
      } else {
        // For "38;2;r;g;b" this skips the 2 and the three components. For any other form only the
        // selector is skipped.
        i += values[i + 1] == 2 ? 4 : 1;
      }
      (v == 38 ? style.fg : style.bg) = colour;
    }
  }
}

// The default value, a space in the terminal's own colours, also stands for a cell that the
// capture does not reach.
struct StyledCell {
  char32_t ch = U' ';
  Style style;
};

// The rows of `capture-pane -e` as cells with the colours in force; the
// state carries over from one line to the next, as tmux writes it.
std::vector<std::vector<StyledCell>> StyledRows(std::string_view capture) {
  // Starts with one empty row, so that rows.back() is valid before the first newline. A newline at
  // the end of the capture leaves an empty last row.
  std::vector<std::vector<StyledCell>> rows(1);
  Style style;
  // No step in the loop head: every branch moves i itself, past a newline, a whole escape sequence
  // or a whole character.
  for (size_t i = 0; i < capture.size();) {
    const char c = capture[i];
    if (c == '\n') {
      rows.emplace_back();
      ++i;
    } else if (c == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
      // Looks for the final byte of the sequence, 0x40 to 0x7E. For "\x1b[93;43m" at i = 0 it is
      // the 'm' at 7, and the list passed on is the 5 bytes from 2, "93;43".
      size_t end = i + 2;
      while (end < capture.size() && (capture[end] < 0x40 || capture[end] > 0x7E)) ++end;
      // Only 'm' sets colours. Other sequences are dropped without making a cell, so they do not
      // shift the columns.
      if (end < capture.size() && capture[end] == 'm') {
        ApplySgr(capture.substr(i + 2, end - i - 2), style);
      }
      // If the capture breaks off inside a sequence, end is already at the size and this ends the
      // loop.
      i = end + 1;
    } else if (c == '\x1b') {
      // A character set choice such as ESC ( B.
      i += i + 1 < capture.size() && (capture[i + 1] == '(' || capture[i + 1] == ')') ? 3 : 2;
    } else {
      // Gathers the UTF-8 continuation bytes (binary 10xxxxxx) behind the first byte, so that a
      // block character of three bytes makes one cell and not three. The cast keeps the test
      // independent of whether char is signed.
      size_t end = i + 1;
      while (end < capture.size() && (static_cast<unsigned char>(capture[end]) & 0xC0) == 0x80) {
        ++end;
      }
      // One cell for each code point: the index matches the pane's column as long as every
      // character is one column wide.
      rows.back().push_back({DecodeUtf8(capture.substr(i, end - i))[0], style});
      i = end;
    }
  }
  return rows;
}

// Column and row count from 1, as in PaneTextAt and PaneShowsAt, and column must be at least 1. A
// row or column beyond the capture gives a blank default cell, so a check for a colour there fails
// instead of reading past the end.
StyledCell CellAt(const std::vector<std::vector<StyledCell>>& rows, int column, int row) {
  if (row < 1 || static_cast<size_t>(row) > rows.size()) return {};
  const auto& cells = rows[row - 1];
  return static_cast<size_t>(column) <= cells.size() ? cells[column - 1] : StyledCell{};
}

// PC brown is the ANSI colour 3; PC yellow is bright 3, which a terminal of
// eight colours shows as bold.
bool BrownBackground(const Style& style) {
  return style.bg == 3;
}
bool YellowText(const Style& style) {
  // "93" gives fg 11, and "1;33" gives fg 3 with bold: both pass. Plain "33" is brown and does
  // not.
  return style.fg == 11 || (style.fg == 3 && style.bold);
}

// --- words ---------------------------------------------------------------

// The file that holds `words` in the written form: ascending word order
// (byte by byte, a proper prefix first), each word followed by '*'.
std::string WrittenForm(std::vector<std::string> words) {
  // Sorts a copy, since the vector is passed by value: a caller can append a word at the end and
  // still get it in its place. {"AC", "AB", "ABC"} gives "AB*ABC*AC*".
  std::sort(words.begin(), words.end());
  std::string bytes;
  for (const std::string& word : words) bytes += word + "*";
  return bytes;
}

// COW is missing here on purpose of the tests that record it: its place is between CATS and DOG,
// so a word merely appended to the file would not pass.
const std::vector<std::string> kMaintenanceWords = {"AA",  "AB",   "ABC", "AC",   "BAT",
                                                    "CAT", "CATS", "DOG", "DOGS", "ZOO"};

// --- the fixture ---------------------------------------------------------

class ProgramEndToEndTest : public EndToEndTest {
 protected:
  std::string Get(const std::string& name) const { return FileBytesOrMissing(folder_ / name); }
  // Names only, without going into subfolders. Comparing the whole list also catches a stray file
  // that no test names.
  std::vector<std::string> Listing() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, and the tests compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  // From the start screen with its counts to the main menu.
  static void PassTheCounts(TmuxSession& session) {
    // An ASSERT in a helper returns from the helper alone, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE; otherwise the test would go on typing into the wrong screen.
    ASSERT_TRUE(WaitForTextAt(session, 10, 14, "Reading the file TAVORINE.DIC"))
        << session.Screen();
    ASSERT_TRUE(session.WaitForText("key to go on ...")) << session.Screen();
    session.Press("Enter");
    ASSERT_TRUE(WaitForMainMenu(session)) << session.Screen();
  }
  static bool WaitForMainMenu(TmuxSession& session) {
    // The trailing blanks belong to the text that is waited for, not just the label.
    return WaitForTextAt(session, 26, 15, " Update the word file                 ");
  }

  // Main menu to the recording mode of the maintenance screen; `word` is
  // typed, recorded, and shown on the page with the input box empty again.
  static void TypeAndRecord(TmuxSession& session, std::string_view typed, std::string_view word) {
    session.Type("3");
    ASSERT_TRUE(WaitForTextAt(session, 40, 6, "Record  a  word")) << session.Screen();
    session.Type("1");
    ASSERT_TRUE(WaitForTextAt(session, 42, 11, "YOU ARE RECORDING A WORD")) << session.Screen();
    session.Type(typed);
    // The space after the word makes sure that it ends there. The box shows capitals, so `typed`
    // may be "cow" while `word` is "COW".
    ASSERT_TRUE(WaitForTextAt(session, 52, 16, std::string(word) + " ")) << session.Screen();
    session.Press("Enter");
    // Return has been handled only when both signs are there: the word on the page and nine blanks
    // in the box. Both are judged on one capture, so they hold at the same moment. The program is
    // then still in recording mode, and a caller that wants the main menu presses Escape twice.
    ASSERT_TRUE(TmuxSession::WaitUntil([&] {
      const std::string screen = session.Screen();
      bool onPage = false;
      for (int row = 6; row <= 23; ++row) {
        // Any row of the page will do, because the word's row depends on the words around it.
        onPage = onPage || PaneShowsAt(screen, 15, row, std::string(word) + " ");
      }
      return onPage && PaneShowsAt(screen, 52, 16, "         ");
    })) << session.Screen();
  }
};

TEST_F(ProgramEndToEndTest, WithoutAWordFileItReportsTheErrorAndEndsOnReturnAlone) {
  TmuxSession session(folder_);
  const std::string missing = "The file TAVORINE.DIC is missing or unreadable !";
  ASSERT_TRUE(WaitForTextAt(session, 20, 16, missing)) << session.Screen();
  const std::string screen = session.Screen();
  EXPECT_TRUE(PaneShowsAt(screen, 25, 3, "    T  A  V  O  R  I  N  E    ")) << screen;
  EXPECT_TRUE(PaneShowsAt(screen, 25, 7, "         version  1.0         ")) << screen;
  EXPECT_TRUE(PaneShowsAt(screen, 20, 18, "Return code :  2 ")) << screen;
  EXPECT_TRUE(PaneShowsAt(screen, 20, 20, "Press the [Return] key to come back to DOS ....."))
      << screen;

  // Nothing but Return ends the wait: the program neither ends nor clears
  // its message within a time far longer than it takes to read the keys.
  session.Press("Escape");
  session.Type("9 x");
  // Here the wait has to fail: it ends early only if the program exits or the message goes away. A
  // passing run therefore takes the full 1.5 seconds.
  EXPECT_FALSE(TmuxSession::WaitUntil(
      [&] { return session.Exited() || !PaneShowsAt(session.Screen(), 20, 16, missing); }, 1500ms))
      << session.Screen();

  session.Press("Enter");
  // The error is reported on the screen only; the exit status is still 0. The settings file is
  // written in this case too.
  EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();
  EXPECT_EQ(Get("TAVORINE.YOU"), DefaultSettingsBytes());
  EXPECT_EQ(Listing(), std::vector<std::string>{"TAVORINE.YOU"}) << "no word file made";
}

TEST_F(ProgramEndToEndTest, AnUnchangedWordFileIsNeitherChangedNorRewritten) {
  Put("TAVORINE.DIC", kSmallWordFile);
  const auto path = folder_ / "TAVORINE.DIC";
  // An old time, so that any rewriting shows.
  std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) - 24h * 400);
  // Taken after the time is set back and before the program starts, to be compared with the state
  // after it ends.
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);

  TmuxSession session(folder_);
  ASSERT_TRUE(WaitForTextAt(session, 10, 14, "Reading the file TAVORINE.DIC")) << session.Screen();
  ASSERT_TRUE(session.WaitForText("key to go on ...")) << session.Screen();
  const std::string screen = session.Screen();
  EXPECT_TRUE(PaneShowsAt(screen, 53, 14, "2  words of 2 letters")) << screen;
  EXPECT_TRUE(PaneShowsAt(screen, 53, 15, "1  words of 3 letters")) << screen;
  for (int length = 4; length <= 9; ++length) {
    // The rows go on from the two above: length 4 is on row 16, length 9 on row 21.
    EXPECT_TRUE(
        PaneShowsAt(screen, 53, length + 12, "0  words of " + std::to_string(length) + " letters"))
        << screen;
  }
  session.Press("Enter");
  ASSERT_TRUE(WaitForMainMenu(session)) << session.Screen();
  session.Type("9");
  EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();

  EXPECT_EQ(Get("TAVORINE.DIC"), kSmallWordFile);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // Equal bytes cannot show a rewrite. A new inode would betray a file replaced by a renamed copy,
  // and a new modification time one written in place.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(Get("TAVORINE.YOU"), DefaultSettingsBytes());
  EXPECT_EQ(Listing(), (std::vector<std::string>{"TAVORINE.DIC", "TAVORINE.YOU"}));
}

TEST_F(ProgramEndToEndTest, ARecordedWordIsWrittenAtItsPlaceOnLeaving) {
  Put("TAVORINE.DIC", WrittenForm(kMaintenanceWords));
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(PassTheCounts(session));
  ASSERT_NO_FATAL_FAILURE(TypeAndRecord(session, "cow", "COW"));
  // The first Escape leaves the recording mode for the maintenance menu, the second leaves that
  // for the main menu.
  session.Press("Escape");
  ASSERT_TRUE(WaitForTextAt(session, 40, 6, "Record  a  word")) << session.Screen();
  session.Press("Escape");
  ASSERT_TRUE(WaitForMainMenu(session)) << session.Screen();
  session.Type("9");
  EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();

  std::vector<std::string> expected = kMaintenanceWords;
  // Appended out of order; WrittenForm sorts it in, giving ...CATS*COW*DOG*...
  expected.push_back("COW");
  EXPECT_EQ(Get("TAVORINE.DIC"), WrittenForm(expected));
  EXPECT_EQ(Listing(), (std::vector<std::string>{"TAVORINE.DIC", "TAVORINE.YOU"}));
}

TEST_F(ProgramEndToEndTest, AGridTestedWithF10IsGivenUpOnLeaving) {
  const std::string words = BundledWordFile();
  // Guards the test itself: with an empty or cut-off word file the checks below would say little.
  ASSERT_GT(words.size(), 100000u);
  Put("TAVORINE.DIC", words);
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(PassTheCounts(session));
  session.Type("4");
  ASSERT_TRUE(WaitForTextAt(session, 10, 23, "This display of black squares ?"))
      << session.Screen();
  session.Type("Y");
  ASSERT_TRUE(WaitForTextAt(session, 8, 22, "Advice: you can start putting from"))
      << session.Screen();
  // Row I has no black square; each letter takes the next square to the right.
  session.Type("tab");
  ASSERT_TRUE(WaitForTextAt(session, 15, 9, " T  A  B ")) << session.Screen();

  session.Press("F10");
  // Which report comes depends on the words in the bundled file, so any of the three counts as the
  // end of the test run by F10.
  const std::vector<std::string> reports = {
      "Impossibility : empty squares : ", "It's over. Copy out your grid",
      "To go on, remove at least one letter"};
  ASSERT_TRUE(TmuxSession::WaitUntil([&] {
    const std::string screen = session.Screen();
    return std::any_of(reports.begin(), reports.end(), [&](const std::string& report) {
      return PaneShowsAt(screen, 8, 22, report);
    });
  })) << session.Screen();

  session.Type("9");
  ASSERT_TRUE(WaitForMainMenu(session)) << session.Screen();
  // With a grid in progress, 9 does not end the program at once but asks first; compare the tests
  // without a grid, where it does.
  session.Type("9");
  ASSERT_TRUE(WaitForTextAt(session, 15, 15, "Giving up the processing grid ?"))
      << session.Screen();
  // Leaving the editor kept it: giving it up loses nothing on disk.
  EXPECT_TRUE(PaneShowsAt(session.Screen(), 15, 17, "The grid is kept in TAVORINE.GRD"))
      << session.Screen();
  session.Type("Y");
  EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();

  EXPECT_EQ(Get("TAVORINE.DIC"), words);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"TAVORINE.DIC", "TAVORINE.GRD", "TAVORINE.YOU"}));
  EXPECT_EQ(Get("TAVORINE.GRD").substr(16, 3), "TAB");
}

TEST_F(ProgramEndToEndTest, TheAuthorsPersonalisationReachesTheSettingsFile) {
  Put("TAVORINE.DIC", kSmallWordFile);
  // Has to be valid and differ from the defaults: the first check shows that it survives the
  // start, and only then does finding the defaults at the end prove that the menu wrote them.
  const std::string own = "131470512036111?>400851240>000";
  Put("TAVORINE.YOU", own);
  TmuxSession session(folder_);
  ASSERT_NO_FATAL_FAILURE(PassTheCounts(session));
  EXPECT_EQ(Get("TAVORINE.YOU"), own) << "a valid file is kept at start";
  session.Type("2");
  ASSERT_TRUE(WaitForTextAt(session, 22, 20, "Use again the author's personalization"))
      << session.Screen();
  // Two keys in one go: 8 takes the author's settings, 9 leaves the menu.
  session.Type("89");
  ASSERT_TRUE(WaitForMainMenu(session)) << session.Screen();
  session.Type("9");
  EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();

  EXPECT_EQ(Get("TAVORINE.YOU"), DefaultSettingsBytes());
  EXPECT_EQ(Get("TAVORINE.DIC"), kSmallWordFile);
  EXPECT_EQ(Listing(), (std::vector<std::string>{"TAVORINE.DIC", "TAVORINE.YOU"}));
}

TEST_F(ProgramEndToEndTest, RecordedWordsAreSavedWhenTheProgramIsStopped) {
  const struct {
    // Also the name of the case's folder, so it must be unique and fit for a file name.
    const char* name;
    bool closeTerminal;  // else the signal
    // When the terminal is closed this signal is not sent by the test; it only gives the expected
    // exit status.
    int signal;
  } stops[] = {
      {"terminal closed", true, SIGHUP}, {"SIGTERM", false, SIGTERM}, {"SIGQUIT", false, SIGQUIT}};
  for (const auto& stop : stops) {
    SCOPED_TRACE(stop.name);
    // A folder for each case, so that a word saved by one stop cannot make the next one pass.
    const auto folder = folder_ / stop.name;
    std::filesystem::create_directory(folder);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program starts.
    std::ofstream(folder / "TAVORINE.DIC") << WrittenForm(kMaintenanceWords);

    TmuxSession session(folder);
    ASSERT_NO_FATAL_FAILURE(PassTheCounts(session));
    ASSERT_NO_FATAL_FAILURE(TypeAndRecord(session, "cow", "COW"));
    if (stop.closeTerminal) {
      session.KillSession();
    } else {
      session.Signal(stop.signal);
    }
    // The usual status for an end by signal: 129 for SIGHUP, 131 for SIGQUIT, 143 for SIGTERM.
    EXPECT_EQ(session.WaitForExit(), 128 + stop.signal);
    // A closed terminal leaves no pane to look at.
    if (!stop.closeTerminal) ExpectTerminalGivenBack(session);

    std::vector<std::string> expected = kMaintenanceWords;
    expected.push_back("COW");
    EXPECT_EQ(FileBytes(folder / "TAVORINE.DIC"), WrittenForm(expected));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2)
        << "the word file and the settings file alone";
  }
}

TEST_F(ProgramEndToEndTest, ASettingsFileThatCannotBeWrittenStopsTheProgramWithAReport) {
  Put("TAVORINE.DIC", kSmallWordFile);
  // A directory under the file's name cannot be written as a file, even by root, whom missing
  // write permission would not stop. The file inside keeps it from being removed as an empty
  // directory.
  std::filesystem::create_directory(folder_ / "TAVORINE.YOU");
  Put("TAVORINE.YOU/x", "");

  TmuxSession session(folder_, 80, TmuxSession::PaneRows(), /*captureErrors=*/true);
  EXPECT_EQ(session.WaitForExit(), 1) << session.Screen();
  const std::string errors = session.Errors();
  // rfind from position 0 can match only at the start, so this means "begins with".
  EXPECT_EQ(errors.rfind("tavorine: cannot", 0), 0u) << errors;
  EXPECT_NE(errors.find("TAVORINE.YOU"), std::string::npos) << errors;
  // One newline in all, and the next check has it as the last byte: the report is a single whole
  // line.
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_EQ(errors.back(), '\n') << errors;
  ExpectTerminalGivenBack(session);

  EXPECT_EQ(Listing(), (std::vector<std::string>{"TAVORINE.DIC", "TAVORINE.YOU"}))
      << "no file left half written";
  EXPECT_TRUE(std::filesystem::exists(folder_ / "TAVORINE.YOU/x"));
  EXPECT_EQ(Get("TAVORINE.DIC"), kSmallWordFile);
}

TEST_F(ProgramEndToEndTest, TheTitleBandReachesTheTerminalInItsColours) {
  Put("TAVORINE.DIC", kSmallWordFile);
  TmuxSession session(folder_);
  ASSERT_TRUE(session.WaitForText("key to go on ...")) << session.Screen();
  const auto rows = StyledRows(session.ScreenWithColours());
  const StyledCell edge = CellAt(rows, 1, 3);
  const StyledCell band = CellAt(rows, 3, 3);
  // The title text starts at column 25 with four spaces, which puts its T at column 29.
  const StyledCell letter = CellAt(rows, 29, 3);
  EXPECT_FALSE(BrownBackground(edge.style)) << "column 1 is outside the band";
  EXPECT_TRUE(BrownBackground(band.style)) << "background " << band.style.bg;
  EXPECT_EQ(letter.ch, U'T');
  EXPECT_TRUE(BrownBackground(letter.style)) << "background " << letter.style.bg;
  EXPECT_TRUE(YellowText(letter.style))
      << "text colour " << letter.style.fg << (letter.style.bold ? " bold" : "");

  session.Press("Enter");
  ASSERT_TRUE(WaitForMainMenu(session)) << session.Screen();
  session.Type("9");
  EXPECT_EQ(session.WaitForExit(), 0) << session.Screen();
  EXPECT_EQ(Get("TAVORINE.DIC"), kSmallWordFile);
  EXPECT_EQ(Get("TAVORINE.YOU"), DefaultSettingsBytes());
}

}  // namespace
}  // namespace tav::test
