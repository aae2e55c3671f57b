/*
 * Turns a command line into one written document: the arguments become a CommandLine, the input
 * bytes a Crossword, the Crossword the bytes of the chosen format, and those bytes go out in a
 * single call. Each step hands back an optional that is empty on success, and Run stops at the
 * first one that is not. A Problem is only a message; a Failure adds the exit status, which
 * RunExportTool returns. The format has to be settled by ParseCommandLine before Run and Document
 * use it. Notes about replaced letters or dropped clues go to the error stream and leave the exit
 * status alone.
 */
#include "tools/export_command.h"

#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "console/command_options.h"
#include "grid/crossword_entries.h"
#include "grid/grid_file.h"
#include "grid/grid_ipuz.h"
#include "grid/grid_puz.h"
#include "grid/latin1.h"
#include "print/crossword_print.h"
#include "tools/export_text.h"
#include "tools/tool_files.h"

namespace tav {

namespace {

constexpr const char* kUsage =
    "usage: tavorine-export [options] GRIDFILE\n"
    "Writes the crossword of a grid file or an ipuz document (- for standard\n"
    "input) for others: as ipuz, as an Across Lite .puz, as a PDF or SVG to\n"
    "print, or as text.\n"
    "  --format ipuz|puz|pdf|svg|text  what to write (default from the ending of\n"
    "                        -o's name: .ipuz, .puz, .pdf, .svg; else text)\n"
    "  -o, --output FILE     write FILE (safely); - is standard output (the default);\n"
    "                        a .puz or a PDF is not written to a terminal\n"
    "  --paper a4|letter     the paper of a PDF or SVG (default a4)\n"
    "  --transliterate       write a .puz, whose text is Latin-1, with the closest\n"
    "                        Latin-1 letters for any other character, and say which\n"
    "  -h, --help            this text\n"
    "  --version             the version\n"
    "A .puz needs a complete grid: every white square with its letter.\n"
    "Exit status: 0 written (or the help, the version), 2 bad input or usage,\n"
    "4 the output could not be written.\n";

enum class Format { Ipuz, Puz, Pdf, Svg, Text };

struct CommandLine {
  std::string grid;
  // Still empty after parsing when --help or --version is given. Otherwise ParseCommandLine fills
  // it before it returns without a problem, and the dereferences in Run and Document rely on that.
  std::optional<Format> format;
  // The file of -o; empty for standard output ("-" too). A plain string, not
  // an optional one, which GCC 12 takes for uninitialised when inlined.
  std::string output;
  Paper paper = Paper::A4;
  bool transliterate = false;
  bool help = false;
  bool version = false;
};

using Problem = std::optional<std::string>;

struct FormatName {
  const char* name;
  Format format;
};
// Serves both --format and the ending of the output's name, so a new row adds a value to each. The
// switch in Document, the message in ParseOption and the usage text list the formats separately
// and have to follow.
constexpr FormatName kFormats[] = {{"ipuz", Format::Ipuz},
                                   {"puz", Format::Puz},
                                   {"pdf", Format::Pdf},
                                   {"svg", Format::Svg},
                                   {"text", Format::Text}};

std::optional<Format> FormatNamed(const std::string& name) {
  for (const FormatName& known : kFormats) {
    if (name == known.name) return known.format;
  }
  return std::nullopt;
}

// The format an output file's ending names: ".PDF" as ".pdf"; any other
// ending is text.
Format FormatOfName(std::string_view output) {
  // A dot counts only in the last part of the path: "out.d/grid" has its dot at 3 and its slash at
  // 5, so it has no ending and gives text. A missing slash is tested apart because npos is the
  // largest size_t: "grid.pdf" would otherwise pass for a dot before a slash.
  const size_t dot = output.rfind('.');
  const size_t slash = output.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return Format::Text;
  std::string ending(output.substr(dot + 1));
  // Folds A to Z by hand, so the locale has no say and other bytes stay as they are.
  for (char& c : ending) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (ending == "txt") return Format::Text;
  return FormatNamed(ending).value_or(Format::Text);
}

// The long options without a short form.
enum LongOption : int {
  // Starts above the character codes, so that no id here can equal a short option's letter such as
  // 'o' or 'h': both kinds meet in the switch of ParseOption.
  kFormat = 256,
  kPaper,
  kTransliterate,
};

constexpr option kOptions[] = {
    {"format", required_argument, nullptr, kFormat},
    {"output", required_argument, nullptr, 'o'},
    {"paper", required_argument, nullptr, kPaper},
    {"transliterate", no_argument, nullptr, kTransliterate},
    kHelpOption,
    kVersionOption,
};

Problem ParseOption(int option, const char* value, CommandLine& command) {
  switch (option) {
    case kFormat:
      // The match is exact here, unlike that of an ending: --format PDF is refused, while -o x.PDF
      // chooses a PDF.
      command.format = FormatNamed(value);
      if (!command.format) return "--format needs ipuz, puz, pdf, svg or text";
      return std::nullopt;
    case 'o':
      command.output = value;
      return std::nullopt;
    case kPaper:
      if (std::strcmp(value, "a4") != 0 && std::strcmp(value, "letter") != 0) {
        return "--paper needs a4 or letter";
      }
      command.paper = std::strcmp(value, "a4") == 0 ? Paper::A4 : Paper::Letter;
      return std::nullopt;
    case kTransliterate:
      command.transliterate = true;
      return std::nullopt;
    case 'h':
      command.help = true;
      return std::nullopt;
    case kVersionId:
      command.version = true;
      return std::nullopt;
    default:
      return "unknown option (see --help)";
  }
}

Problem ParseCommandLine(const std::vector<std::string>& args, CommandLine& command) {
  std::vector<std::string> operands;
  const auto apply = [&](int option, const char* value) {
    return ParseOption(option, value, command);
  };
  if (Problem problem = ReadOptions(args, kOptions, apply, operands)) return problem;
  // Comes before the operands are counted, so that --help needs no grid file. The format is then
  // left unset.
  if (command.help || command.version) return std::nullopt;
  if (operands.size() != 1) return "one grid file, or - for standard input (see --help)";
  command.grid = operands[0];
  // Done before the default format is chosen, so that "-" and no -o at all look the same there and
  // in Run: an empty name.
  if (command.output == "-") command.output.clear();
  // Standard output is text unless told.
  if (!command.format) {
    command.format = command.output.empty() ? Format::Text : FormatOfName(command.output);
  }
  return std::nullopt;
}

bool IsBinary(Format format) {
  return format == Format::Puz || format == Format::Pdf;
}

struct Failure {
  std::string message;
  int code;
};

// The crossword of the grid file or ipuz document, or the reader's
// "NAME:LINE: what" (of a grid file) or "NAME: what" (of an ipuz).
std::optional<Failure> ReadCrossword(const CommandLine& command, std::istream& in,
                                     Crossword& crossword) {
  std::string bytes;
  if (Problem problem = ReadWholeInput(command.grid, in, bytes, kMostGridBytes)) {
    return Failure{*problem, kExportBadInput};
  }
  const std::string name = command.grid == "-" ? "standard input" : command.grid;
  // The content and not the name picks the reader, so standard input can hold either kind. The
  // caller's crossword is assigned only once a reading has come back without an error.
  if (LooksLikeIpuz(bytes)) {
    IpuzReading reading = ReadIpuzText(bytes, name);
    if (!reading.error.empty()) return Failure{reading.error, kExportBadInput};
    crossword = std::move(reading.crossword);
    return std::nullopt;
  }
  const GridReading reading = ReadGridText(bytes, name);
  if (!reading.error.empty()) return Failure{reading.error, kExportBadInput};
  crossword = CrosswordOfGrid(reading.grid);
  return std::nullopt;
}

// "column 4, row 1".
std::string SquareWords(Square s) {
  return "column " + std::to_string(s.x) + ", row " + std::to_string(s.y);
}

// One line per clue that no entry of the grid starts: it cannot be numbered,
// so it is left out.
void NoteCluesWithoutEntry(const Crossword& crossword, std::ostream& err) {
  for (const Clue& clue : CluesWithoutEntry(crossword.text, crossword.shape)) {
    err << "tavorine-export: no " << (clue.direction == Direction::Across ? "across" : "down")
        << " entry starts at " << SquareWords(clue.first) << ": its clue is left out\n";
  }
}

// Every text of the crossword in Latin-1 letters, and one line saying which
// characters were replaced.
void Transliterate(CrosswordText& text, std::ostream& err) {
  Latin1Replacements replaced;
  // Replaces the caller's text in place, so PuzDocument and everything Run does afterwards see the
  // Latin-1 version.
  text = Latin1Text(text, &replaced);
  if (replaced.empty()) return;
  err << "tavorine-export: written in Latin-1 with";
  for (size_t k = 0; k < replaced.size(); ++k) {
    const auto& [from, to] = replaced[k];
    err << (k == 0 ? " " : ", ") << "\"" << CleanText(from) << "\" as \"" << to << "\"";
  }
  err << "\n";
}

// The document's bytes, or why there is none.
std::optional<Failure> Document(const CommandLine& command, Crossword& crossword, std::ostream& err,
                                std::string& bytes) {
  // Needs a format that is set. Each case returns by itself. --transliterate matters to the .puz
  // case alone; the other formats ignore it.
  switch (*command.format) {
    case Format::Text:
      bytes = CrosswordAsText(crossword);
      return std::nullopt;
    case Format::Ipuz:
      bytes = IpuzDocument(crossword);
      return std::nullopt;
    case Format::Puz: {
      if (command.transliterate) Transliterate(crossword.text, err);
      PuzWriting puz = PuzDocument(crossword);
      if (!puz.refusal.empty()) {
        if (puz.outsideLatin1) puz.refusal += " (see --transliterate)";
        // A refused .puz counts as bad input (2), since the crossword itself does not fit the
        // format, whereas a printing problem below counts as failed output (4).
        return Failure{puz.refusal, kExportBadInput};
      }
      bytes = std::move(puz.bytes);
      return std::nullopt;
    }
    case Format::Pdf:
    case Format::Svg: {
      Printing printing = PrintCrossword(
          crossword, *command.format == Format::Pdf ? PrintFormat::Pdf : PrintFormat::Svg,
          command.paper);
      if (!printing.problem.empty()) return Failure{printing.problem, kExportOutputFailed};
      bytes = std::move(printing.bytes);
      return std::nullopt;
    }
  }
  return std::nullopt;
}

std::optional<Failure> Run(const std::vector<std::string>& args, std::istream& in,
                           std::ostream& out, std::ostream& err, bool outIsTerminal) {
  CommandLine command{};
  if (Problem problem = ParseCommandLine(args, command)) return Failure{*problem, kExportBadInput};
  // Has to stay ahead of every use of the format, which is empty on this path.
  if (command.help || command.version) {
    out << (command.help ? kUsage : "tavorine-export " TAVORINE_VERSION "\n");
    return std::nullopt;
  }
  const std::optional<std::string> output =
      command.output.empty() ? std::nullopt : std::optional<std::string>(command.output);
  // This and the check of the output come before any input is read, so a bad destination is
  // reported without first waiting for standard input.
  if (!output && outIsTerminal && IsBinary(*command.format)) {
    return Failure{"a .puz or a PDF is not written to a terminal: name a file with -o",
                   kExportBadInput};
  }
  if (Problem problem = CheckOutput(output)) return Failure{*problem, kExportOutputFailed};
  Crossword crossword;
  if (auto failure = ReadCrossword(command, in, crossword)) return failure;
  std::string bytes;
  if (auto failure = Document(command, crossword, err, bytes)) return failure;
  // Follows Document, so a crossword that gave no document gets no notes about its clues, only the
  // failure.
  NoteCluesWithoutEntry(crossword, err);
  // The bytes are complete by now: a failure in reading or converting never gets as far as writing
  // part of a document.
  if (Problem problem = WriteWholeOutput(output, bytes, out)) {
    return Failure{*problem, kExportOutputFailed};
  }
  return std::nullopt;
}

}  // namespace

// The program's name is put before the message here, so messages in a Failure go without it. Help
// and version end as kExportWritten too.
int RunExportTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err, bool outIsTerminal) {
  const std::optional<Failure> failure = Run(args, in, out, err, outIsTerminal);
  if (!failure) return kExportWritten;
  err << "tavorine-export: " << failure->message << "\n";
  return failure->code;
}

}  // namespace tav
