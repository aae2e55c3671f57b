// tavorine-export: the formats, chosen by name or option; the printed pages
// as poppler's tools read them (every clue in order, the pages, the paper,
// the fonts embedded), with a picture of page 1 kept for a person to look
// at; the refusals and the exit codes; nothing half-written.
#include "tools/export_command.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "files/files.h"
#include "grid/grid_ipuz.h"
#include "print/crossword_print.h"
#include "support/file_bytes.h"
#include "support/program_fixture.h"
#include "support/puz_reader.h"
#include "support/tool_runs.h"

namespace tav::test {
namespace {

namespace fs = std::filesystem;

// Runs the export tool inside the test process, with arguments, standard input and a terminal flag
// passed in, and checks the exit code, both output streams and the files left in the test's
// folder. Each fixture test starts with a complete and an open grid file there. The later tests go
// past the tool and build a crossword in memory, hand it to PrintCrossword and, for the PDFs, read
// the bytes back with poppler's command-line tools. The clue order is checked by searching forward
// from the last match, so those loops depend on CrosswordEntries giving the printed order.
constexpr const char* kFullGrid =
    "; a complete grid\n"
    "MEEK#PEST\nOGLE#EMIR\nPOKE#NOSY\n###PHI###\nVERSATILE\n"
    "###AWE###\nMOCK#NAPS\nACRE#TRUE\nWHYS#SENT\n";
constexpr const char* kOpenGrid =
    "MEEK#PEST\nOGLE#EMIR\nPOKE#NOSY\n###PHI###\nVERSA....\n"
    "###AWE###\nMOCK#NAPS\nACRE#TRUE\nWHYS#SENT\n";

// The answer is the shell's exit status alone, since both of its output streams are discarded. The
// two tests that read PDFs skip themselves when it is false.
bool PopplerInstalled() {
  return std::system("command -v pdftotext pdfinfo pdffonts pdftoppm >/dev/null 2>&1") == 0;
}

// Runs of blanks and line ends as one space.
std::string OneLine(const std::string& text) {
  // Leading blanks are dropped, but one trailing space can remain: " a \n b " becomes "a b ". The
  // form feed counts as a blank because pdftotext ends each page with one.
  std::string line;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f';
    if (!blank) {
      line += c;
    } else if (!line.empty() && line.back() != ' ') {
      line += ' ';
    }
  }
  return line;
}

class ExportCommandTest : public ProgramTest {
 protected:
  // These two files are part of what FolderListing returns, so a test that compares the whole
  // listing has to name both of them.
  void SetUp() override {
    ProgramTest::SetUp();
    WriteFile("full.txt", kFullGrid);
    WriteFile("open.txt", kOpenGrid);
  }
  // The terminal flag comes before the input here, the reverse of RunExport's order, because more
  // tests set the flag than the input.
  static ToolRun Export(const std::vector<std::string>& args, bool outIsTerminal = false,
                        const std::string& in = "") {
    return RunExport(args, in, outIsTerminal);
  }
};

// One way of asking for a format. The arguments leave out the grid file, which the test appends
// after them.
struct Chosen {
  std::vector<std::string> args;
  const char* file;    // where the document goes, or "" for standard output
  const char* begins;  // how the document begins
};

class FormatChoiceTest : public ExportCommandTest, public ::testing::WithParamInterface<Chosen> {};

// Reads the document from where the case says it goes and compares only its beginning, which is
// enough to tell the formats apart.
TEST_P(FormatChoiceTest, TheFormatComesFromTheOptionElseTheOutputsName) {
  std::vector<std::string> args = GetParam().args;
  args.push_back("full.txt");
  const ToolRun run = Export(args);
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::string file = GetParam().file;
  const std::string document = file.empty() ? run.out : ReadFile(file);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test; a document that begins otherwise gives npos.
  EXPECT_EQ(document.rfind(GetParam().begins, 0), 0u) << document.substr(0, 40);
  if (!file.empty()) {
    // A document written to a file must not be echoed to standard output as well.
    EXPECT_EQ(run.out, "");
  }
}

// The cases fix the rules of the choice: "-" means standard output, the extension is matched
// without regard to case (X.PDF), only the last extension counts (x.puz.old is text), and --format
// decides where the name says nothing (x.dat). The .puz literal is split after \x83 because a hex
// escape takes in all hex digits that follow, and the A and C of ACROSS are such digits.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatChoiceTest,
    ::testing::Values(Chosen{{}, "", "MEEK#PEST\n"}, Chosen{{"-o", "-"}, "", "MEEK#PEST\n"},
                      Chosen{{"-o", "x.puz"},
                             "x.puz",
                             "\x6f\x83"
                             "ACROSS&DOWN"},
                      Chosen{{"-o", "X.PDF"}, "X.PDF", "%PDF-"},
                      Chosen{{"-o", "x.svg"}, "x.svg", "<?xml"},
                      Chosen{
                          {"-o", "x.ipuz"}, "x.ipuz", "{\n  \"version\": \"http://ipuz.org/v2\""},
                      Chosen{{"-o", "x.txt"}, "x.txt", "MEEK#PEST\n"},
                      Chosen{{"-o", "x.puz.old"}, "x.puz.old", "MEEK#PEST\n"},
                      Chosen{{"--format", "puz", "-o", "x.dat"}, "x.dat", "\x6f\x83"},
                      Chosen{{"--format=svg"}, "", "<?xml"}));

// Uses the open grid, so the rows must show the blanks as dots, while the entry lengths still come
// from the shape: row 5 is entry 15 with 9 squares although only 5 have letters.
TEST_F(ExportCommandTest, TextHoldsTheRowsAndEveryEntryNumberedWithItsLength) {
  const ToolRun run = Export({"open.txt"});
  ASSERT_EQ(run.code, 0) << run.err;
  const std::string rows =
      "MEEK#PEST\nOGLE#EMIR\nPOKE#NOSY\n###PHI###\nVERSA....\n"
      "###AWE###\nMOCK#NAPS\nACRE#TRUE\nWHYS#SENT\n";
  EXPECT_EQ(run.out.substr(0, rows.size()), rows);
  EXPECT_NE(run.out.find("\nAcross\n1. (4)\n5. (4)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("15. (9)\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\nDown\n1. (3)\n"), std::string::npos) << run.out;
  // The last 8 characters are exactly "23. (3)" and its line end, so nothing may follow the last
  // down entry.
  EXPECT_EQ(run.out.substr(run.out.size() - 8), "23. (3)\n");
}

// The grid comes through standard input, named by "-", so no file name tells the tool what it
// reads.
TEST_F(ExportCommandTest, ThePuzOfAGridFileHasEveryChecksumRight) {
  ASSERT_EQ(Export({"-o", "grid.puz", "-"}, false, kFullGrid).code, 0);
  const PuzFile puz = ReadPuz(ReadFile("grid.puz"));
  EXPECT_EQ(puz.error, "");
  // The .puz solution runs the rows together without line ends and writes a black square as a dot,
  // so 18 characters are the first two rows of 9.
  EXPECT_EQ(puz.solution.substr(0, 18), "MEEK.PESTOGLE.EMIR");
  // The grid has 15 entries across and 15 down, and each has a clue string even though the grid
  // file gives none.
  EXPECT_EQ(puz.clues.size(), 30u);
}

// Covers a missing, doubled or unreadable grid file, unknown values and options, and an option
// without its value; all of them share one exit code.
TEST_F(ExportCommandTest, BadUsageExitsTwoWithOneLine) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"full.txt", "open.txt"},
                                             {"--format", "docx", "full.txt"},
                                             {"--paper", "a5", "full.txt"},
                                             {"--nonsense", "full.txt"},
                                             {"-o"},
                                             {"missing.txt"}}) {
    const ToolRun run = Export(args);
    EXPECT_EQ(run.code, kExportBadInput) << (args.empty() ? "no argument" : args[0]);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind("tavorine-export: ", 0), 0u) << run.err;
    // The first line end is also the last character, so the message is one line. An empty message
    // would pass here too, as npos equals 0 - 1 in size_t; the prefix check above is what rules
    // that out.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  for (const char* help : {"--help", "-h"}) {
    const ToolRun run = Export({help});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.out.rfind("usage: tavorine-export [options] GRIDFILE", 0), 0u);
    EXPECT_NE(run.out.find("Exit status: 0 written (or the help, the version), 2 bad input"),
              std::string::npos);
  }
  EXPECT_EQ(Export({"--version"}).out, "tavorine-export " TAVORINE_VERSION "\n");
}

// The refusal depends on both the format and the destination: the same terminal flag is harmless
// for SVG and text, and for a PDF that goes to a named file.
TEST_F(ExportCommandTest, BinaryDocumentsAreNotWrittenToATerminal) {
  for (const char* format : {"puz", "pdf"}) {
    const ToolRun run = Export({"--format", format, "full.txt"}, true);
    EXPECT_EQ(run.code, kExportBadInput) << format;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "tavorine-export: a .puz or a PDF is not written to a terminal: name a file with "
              "-o\n");
  }
  EXPECT_EQ(Export({"--format", "svg", "full.txt"}, true).code, 0);
  EXPECT_EQ(Export({"full.txt"}, true).code, 0);
  EXPECT_EQ(Export({"--format", "pdf", "-o", "x.pdf", "full.txt"}, true).code, 0);
}

TEST_F(ExportCommandTest, ABadGridIsNamedByLineAndNothingIsWritten) {
  WriteFile("bad.txt", ".........\n....*....\n");
  WriteFile("kept.puz", "old");
  // One output name is new and one exists already, so the test sees both that no file is created
  // and that an old one is left alone.
  for (const char* output : {"new.pdf", "kept.puz"}) {
    const ToolRun run = Export({"-o", output, "bad.txt"});
    EXPECT_EQ(run.code, kExportBadInput);
    EXPECT_EQ(run.err, "tavorine-export: bad.txt:2: square 5 is '*', not '#', '.' or a letter\n");
  }
  EXPECT_EQ(ReadFile("kept.puz"), "old");
  // The listing holds the names in order, each followed by a space. The absence of new.pdf and of
  // any temporary file is checked by comparing it whole.
  EXPECT_EQ(FolderListing(), "bad.txt full.txt kept.puz open.txt ");
}

TEST_F(ExportCommandTest, AnOpenGridHasNoPuzButAnIpuzWithBlanksAndPrints) {
  ToolRun run = Export({"-o", "open.puz", "open.txt"});
  EXPECT_EQ(run.code, kExportBadInput);
  // VERSA fills columns 1 to 5 of row 5, so column 6 is the first square without a letter, and
  // that is the one named.
  EXPECT_EQ(run.err,
            "tavorine-export: the grid is not complete (column 6, row 5 has no letter), and a "
            ".puz solution has no blank\n");
  EXPECT_EQ(FolderListing(), "full.txt open.txt ");
  run = Export({"-o", "open.ipuz", "open.txt"});
  EXPECT_EQ(run.code, 0) << run.err;
  // The A is the last letter of VERSA; the four open squares after it are written as null, not as
  // empty strings.
  EXPECT_NE(ReadFile("open.ipuz").find("\"A\", null, null, null, null"), std::string::npos)
      << ReadFile("open.ipuz");
  EXPECT_EQ(Export({"-o", "open.pdf", "open.txt"}).code, 0);
}

// The complete grid with a title, an author and clues, in grid-file lines.
std::string GridWithText(const std::string& title, const std::string& clue) {
  // The clue positions are column, then row. The across clue belongs to entry 1, while column 5,
  // row 2 is a black square, so the down clue has no entry to go to.
  std::string text = kFullGrid;
  text += "; title: " + title + "\n; author: A. Setter\n";
  text += "; clue: across 1 1 " + clue + "\n";
  text += "; clue: down 5 2 Over a black square\n";
  return text;
}

TEST_F(ExportCommandTest, TextOutsideLatin1IsRefusedByNameOrTransliterated) {
  // The title holds U+0151 and the clue an em dash, neither of which Latin-1 has. The quotes and
  // the backslash are in Latin-1 and must come through unchanged.
  WriteFile("cats.grd", GridWithText("Gy\xC5\x91r", "Meek \xE2\x80\x94 \"mild\" \\ soft"));
  ToolRun run = Export({"-o", "cats.puz", "cats.grd"});
  EXPECT_EQ(run.code, kExportBadInput);
  // Only the title is named although the clue has a character at fault too: the refusal stops at
  // the first one found.
  EXPECT_EQ(run.err,
            "tavorine-export: the title holds \"\xC5\x91\" (U+0151), which Latin-1 lacks (see "
            "--transliterate)\n");
  EXPECT_EQ(ReadFile("cats.puz"), "<missing>");

  // With transliteration the run succeeds, and standard error then carries notices instead of a
  // refusal: first the replacements made, then the clue without an entry.
  run = Export({"--transliterate", "-o", "cats.puz", "cats.grd"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.err,
            "tavorine-export: written in Latin-1 with \"\xC5\x91\" as \"o\", \"\xE2\x80\x94\" as "
            "\"-\"\n"
            "tavorine-export: no down entry starts at column 5, row 2: its clue is left out\n");
  const PuzFile puz = ReadPuz(ReadFile("cats.puz"));
  ASSERT_EQ(puz.error, "");
  EXPECT_EQ(puz.title, "Gyor");
  EXPECT_EQ(puz.author, "A. Setter");
  // The key is column, row and A or D for the direction. The entry going down from the same square
  // has no clue in the grid file and reads as empty.
  EXPECT_EQ(puz.byEntry.at({1, 1, 'A'}), "Meek - \"mild\" \\ soft");
  EXPECT_EQ(puz.byEntry.at({1, 1, 'D'}), "");

  // The other formats keep every character.
  run = Export({"cats.grd"});
  EXPECT_EQ(run.out.rfind("Gy\xC5\x91r\nA. Setter\n\nMEEK#PEST\n", 0), 0u) << run.out;
  // The text format puts the clue between the number and the length, where an entry without a clue
  // shows the length alone.
  EXPECT_NE(run.out.find("\n1. Meek \xE2\x80\x94 \"mild\" \\ soft (4)\n"), std::string::npos)
      << run.out;
}

TEST_F(ExportCommandTest, AnIpuzOfAnySizeIsReadWithItsClues) {
  // The fixed seed gives the same crossword on each run, so a failure can be repeated.
  std::mt19937 random(5);
  // The accented letter takes two bytes in UTF-8 but exists in Latin-1, so the .puz can hold it.
  // The quote and the backslash have to be escaped in the ipuz and unescaped when it is read.
  const std::vector<std::string> characters = {"a", "b", " ", "\xC3\xA9", "\"", "\\"};
  // Width and height differ so that swapping them anywhere on the way would show.
  const Crossword crossword = RandomCrossword(random, 13, 7, characters);
  WriteFile("made.ipuz", IpuzDocument(crossword));
  const ToolRun run = Export({"-o", "made.puz", "made.ipuz"});
  ASSERT_EQ(run.code, 0) << run.err;
  const PuzFile puz = ReadPuz(ReadFile("made.puz"));
  ASSERT_EQ(puz.error, "");
  EXPECT_EQ(puz.width, 13);
  EXPECT_EQ(puz.height, 7);
  EXPECT_EQ(puz.title, crossword.text.title);
  for (const CrosswordEntry& entry : CrosswordEntries(crossword)) {
    const char direction = entry.slot.direction == Direction::Across ? 'A' : 'D';
    EXPECT_EQ(puz.byEntry.at({entry.slot.first.x, entry.slot.first.y, direction}), entry.clue);
  }
  // The JSON breaks off after a key, so the parser reaches the end of the input where it needs a
  // value.
  WriteFile("broken.ipuz", "{\"version\": ");
  const ToolRun broken = Export({"-o", "broken.puz", "broken.ipuz"});
  EXPECT_EQ(broken.code, kExportBadInput);
  EXPECT_EQ(broken.err.rfind("tavorine-export: broken.ipuz: ", 0), 0u) << broken.err;
  EXPECT_EQ(ReadFile("broken.puz"), "<missing>");
}

// Goes through four failures: a device as the target, a folder that does not exist, a write that
// fails, and a broken standard output. All give the same exit code, each with its own message.
TEST_F(ExportCommandTest, OutputFailuresExitFourLeavingTheFormerFile) {
  // A device is no file to replace safely.
  ToolRun run = Export({"-o", "/dev/full", "full.txt"});
  EXPECT_EQ(run.code, kExportOutputFailed);
  EXPECT_EQ(run.err,
            "tavorine-export: cannot write /dev/full: /dev/full is a device, not a regular file\n");
  run = Export({"-o", "no-such-folder/x.pdf", "full.txt"});
  EXPECT_EQ(run.code, kExportOutputFailed);
  EXPECT_NE(run.err.find("No such file or directory"), std::string::npos) << run.err;

  // A write that fails half-way leaves the former file whole and no
  // temporary beside it.
  WriteFile("x.pdf", "the former file");
  // The planned fault makes a write report ENOSPC, so the message must carry the system's text for
  // a full disk without a disk being filled.
  fileFaults.plan = {{FileOp::Write, 1, ENOSPC}};
  run = Export({"-o", "x.pdf", "full.txt"});
  EXPECT_EQ(run.code, kExportOutputFailed);
  EXPECT_EQ(run.err, "tavorine-export: cannot write x.pdf: No space left on device\n");
  EXPECT_EQ(ReadFile("x.pdf"), "the former file");
  EXPECT_EQ(FolderListing(), "full.txt open.txt x.pdf ");

  // A stream with badbit set fails each write. The tool's function is called directly here because
  // the Export helper takes no output stream from the test.
  std::ostringstream closed;
  closed.setstate(std::ios::badbit);
  std::istringstream in;
  std::ostringstream err;
  EXPECT_EQ(RunExportTool({"full.txt"}, in, closed, err, false), kExportOutputFailed);
  EXPECT_EQ(err.str(), "tavorine-export: cannot write standard output\n");
}

// --- the printed pages, read by poppler ---

const char* const kHebrew = "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D";

// The complete grid with a clue for every entry but one (left blank): one of
// 250 characters, quotes, backslashes and a clue in Hebrew among them.
Crossword PrintedCrossword() {
  // The steps depend on each other: LetterAt needs the letters in place, the black squares are
  // taken from them, and FindSlots needs the finished shape. The clues are then added in the order
  // of the slots, and k picks out the unusual ones.
  Crossword crossword;
  crossword.shape = BoardShape(9, 9);
  const std::string rows =
      "MEEK#PESTOGLE#EMIRPOKE#NOSY###PHI###VERSATILE###AWE###MOCK#NAPSACRE#TRUEWHYS#SENT";
  crossword.letters = rows;
  for (int y = 1; y <= 9; ++y) {
    for (int x = 1; x <= 9; ++x)
      crossword.shape.SetBlack({x, y}, LetterAt(crossword, {x, y}) == '#');
  }
  crossword.text.title = "A Test \"Crossword\"";
  crossword.text.author = "Set by A. N. Other";
  crossword.text.copyright = "\xC2\xA9 2027 A. N. Other";
  crossword.text.notes = "Solutions next week.";
  std::string longClue;
  while (longClue.size() < 250) longClue += "words wrapped over lines ";
  // The phrase has 25 characters, so ten copies make exactly 250 and the last one is a blank. The
  // line below turns it into an x, since a clue ending in a blank would gain a second space before
  // its length and not match the page's text.
  longClue.resize(250);
  while (longClue.back() == ' ') longClue.back() = 'x';
  int k = 0;
  for (const Slot& slot : FindSlots(crossword.shape)) {
    ++k;
    std::string text = "Clue " + std::to_string(k) + " of its entry";
    if (k == 2) text = longClue;
    if (k == 3) text = "Say \"cheese\" \\ back";
    if (k == 4) text = "";
    if (k == 20) text = kHebrew;
    crossword.text.clues.push_back({slot.first, slot.direction, text});
  }
  return crossword;
}

// The text pdftotext finds in one column of the clue pages, as one line.
std::string ColumnText(const std::string& pdf, int pages, bool left, double pageWidth,
                       double pageHeight) {
  std::string text;
  // Cuts the page in two at a whole point, 297 for A4 and 306 for Letter. pdftotext takes its crop
  // box in pixels at 72 to the inch by default, so points can be passed as they are.
  const int half = static_cast<int>(pageWidth / 2);
  for (int page = 1; page <= pages; ++page) {
    text += CommandOutput("pdftotext -q -f " + std::to_string(page) + " -l " +
                          std::to_string(page) + " -x " + std::to_string(left ? 0 : half) +
                          " -y 0 -W " + std::to_string(half) + " -H " +
                          std::to_string(static_cast<int>(pageHeight)) + " " + pdf + " -");
  }
  return OneLine(text);
}

TEST_F(ExportCommandTest, ThePdfHoldsEveryClueInOrderOnA4WithItsFontsEmbedded) {
  if (!PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
  const Crossword crossword = PrintedCrossword();
  const Printing printing = PrintCrossword(crossword, PrintFormat::Pdf, Paper::A4);
  ASSERT_EQ(printing.problem, "");
  WriteFile("crossword.pdf", printing.bytes);

  const std::string info = CommandOutput("pdfinfo crossword.pdf");
  // One page holds the puzzle with all its clues, the other the solution.
  EXPECT_NE(info.find("Pages:           2\n"), std::string::npos) << info;
  EXPECT_NE(info.find("Page size:       595.276 x 841.89 pts (A4)"), std::string::npos) << info;
  EXPECT_NE(info.find("Title:           A Test \"Crossword\""), std::string::npos) << info;
  const std::string fonts = CommandOutput("pdffonts crossword.pdf");
  EXPECT_NE(fonts.find("DejaVuSans"), std::string::npos) << fonts;
  // pdffonts prints a heading and a line of dashes before the fonts. The loop passes over both and
  // keeps the rows that name a font type.
  std::istringstream rows(fonts);
  int fontRows = 0;
  for (std::string row; std::getline(rows, row);) {
    if (row.find("TrueType") == std::string::npos && row.find("Type") == std::string::npos)
      continue;
    if (row.rfind("name", 0) == 0) continue;
    ++fontRows;
    // The two columns that read yes are "embedded" and "subset", in that order.
    EXPECT_NE(row.find(" yes yes "), std::string::npos) << "not embedded: " << row;
  }
  // Without this, a listing in which no row was recognised would pass with nothing checked.
  EXPECT_GT(fontRows, 0) << fonts;

  // Each column read alone: the heading, then every clue of its direction in
  // number order, each with its enumeration; the blank clue as a line.
  for (const Direction direction : {Direction::Across, Direction::Down}) {
    const bool left = direction == Direction::Across;
    const std::string column = ColumnText("crossword.pdf", 1, left, 595.276, 841.89);
    // The search starts at the heading and moves past each clue found, so a clue printed out of
    // order is missed by the later search and reported.
    size_t at = column.find(left ? "Across" : "Down");
    ASSERT_NE(at, std::string::npos) << column;
    for (const CrosswordEntry& entry : CrosswordEntries(crossword)) {
      // The Hebrew clue is left out because poppler may put spaces between its letters; it is
      // looked for further down with the spaces removed.
      if (entry.slot.direction != direction || entry.clue == kHebrew) continue;
      // The number, the clue and the length in brackets, as the page shows them: VERSATILE has 15
      // before its clue and (9) after it.
      const std::string shown = std::to_string(entry.number) + " " +
                                (entry.clue.empty() ? "____________" : OneLine(entry.clue)) + " (" +
                                std::to_string(entry.slot.length) + ")";
      const size_t found = column.find(shown, at);
      EXPECT_NE(found, std::string::npos) << shown << "\nin: " << column.substr(at);
      // After a miss the position stays where it was, so the clues that follow are still checked;
      // adding to npos would wrap around.
      if (found != std::string::npos) at = found + shown.size();
    }
  }
  const std::string page1 = CommandOutput("pdftotext -q -f 1 -l 1 crossword.pdf -");
  for (const char* words : {"Set by A. N. Other", "\xC2\xA9 2027", "Solutions next week."}) {
    EXPECT_NE(page1.find(words), std::string::npos) << words << " in " << page1;
  }
  // The Hebrew clue's letters in their logical order (poppler spaces them
  // where the glyphs stand apart).
  std::string letters;
  for (const char c : page1) {
    if (c != ' ') letters += c;
  }
  EXPECT_NE(letters.find("\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D"),
            std::string::npos)
      << page1;
  // The solution's page: its letters, row by row.
  const std::string page2 =
      OneLine(CommandOutput("pdftotext -q -layout -f 2 -l 2 crossword.pdf -"));
  EXPECT_NE(page2.find("Solution: A Test \"Crossword\""), std::string::npos) << page2;
  // The 15 stands in the square of the V. The 16 already belongs to the next row, where AWE
  // starts, and follows because the line ends have become spaces.
  EXPECT_NE(page2.find("15 V E R S A T I L E 16"), std::string::npos) << page2;

  // Page 1 as a picture, kept for a person to look at.
  const fs::path kept = fs::path(TAVORINE_TEST_OUTPUT_DIR) / "export";
  fs::create_directories(kept);
  // With -singlefile pdftoppm adds only .png to this name and no page number, so the name to read
  // back is known.
  const std::string picture = (kept / "page-1").string();
  ASSERT_EQ(std::system(
                ("pdftoppm -q -r 100 -png -singlefile -f 1 -l 1 crossword.pdf " + picture).c_str()),
            0);
  // A PNG file starts with one byte outside ASCII and then the letters PNG, hence the start at 1.
  EXPECT_EQ(ReadFile(picture + ".png").substr(1, 3), "PNG");
}

TEST_F(ExportCommandTest, LetterPaperAndLongCluesRunOnToMorePages) {
  if (!PopplerInstalled()) GTEST_SKIP() << "poppler-utils is not installed";
  ASSERT_EQ(Export({"--paper", "letter", "-o", "grid.pdf", "full.txt"}).code, 0);
  EXPECT_NE(CommandOutput("pdfinfo grid.pdf").find("Page size:       612 x 792 pts (letter)"),
            std::string::npos);

  // Every clue as long as the editor allows: the columns run on, and the
  // solution comes last.
  Crossword crossword = PrintedCrossword();
  for (size_t k = 0; k < crossword.text.clues.size(); ++k) {
    std::string& text = crossword.text.clues[k].text;
    // The first word is different for each clue, so a clue can be recognised by it however the
    // rest is wrapped over lines and pages.
    text = "Clue" + std::to_string(k) + " ";
    while (text.size() < 250) text += "long ";
  }
  WriteFile("long.pdf", PrintCrossword(crossword, PrintFormat::Pdf, Paper::Letter).bytes);
  const std::string info = CommandOutput("pdfinfo long.pdf");
  const size_t pages = info.find("Pages:");
  ASSERT_NE(pages, std::string::npos) << info;
  // The 6 skips "Pages:", and atoi passes over the blanks before the number.
  const int count = std::atoi(info.c_str() + pages + 6);
  // At least two pages of clues and the page of the solution.
  EXPECT_GE(count, 3);
  // The last page is left out, as it holds the solution and not clues.
  std::string across = ColumnText("long.pdf", count - 1, true, 612, 792);
  size_t at = 0;
  for (const CrosswordEntry& entry : CrosswordEntries(crossword)) {
    if (entry.slot.direction != Direction::Across) continue;
    const std::string start = entry.clue.substr(0, entry.clue.find(' '));
    // The space after the word keeps Clue1 from matching Clue10. Each search starts at the match
    // before it, so the clues must appear in order over all the pages.
    at = across.find(start + " ", at);
    EXPECT_NE(at, std::string::npos) << start;
  }
  const std::string last = CommandOutput("pdftotext -q -f " + std::to_string(count) + " -l " +
                                         std::to_string(count) + " long.pdf -");
  EXPECT_NE(last.find("Solution"), std::string::npos) << last;
}

TEST_F(ExportCommandTest, AnSvgHoldsThePagesOneBelowTheOther) {
  // The height expected below is 2 x 841.89 + 24 = 1707.78 points, so the gap between the pages is
  // 24 points. The width is that of a single page.
  const std::string svg = PrintCrossword(PrintedCrossword(), PrintFormat::Svg, Paper::A4).bytes;
  // Two A4 pages and the gap between them.
  EXPECT_NE(svg.find("width=\"595.276pt\" height=\"1707.78pt\""), std::string::npos)
      << svg.substr(0, 300);
  EXPECT_NE(svg.find("</svg>"), std::string::npos);
}

}  // namespace
}  // namespace tav::test
