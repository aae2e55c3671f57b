#include "shell/command_line.h"

#include <getopt.h>

#include <ostream>

namespace tav {

namespace {

constexpr const char* kUsageLine = "usage: tavorine [--help] [--version] [GRIDFILE]";

constexpr const char* kHelp =
    "usage: tavorine [GRIDFILE]\n"
    "Composes a 9 x 9 crossword grid on the terminal, with the word file\n"
    "TAVORINE.DIC and the settings file TAVORINE.YOU of the current folder.\n"
    "GRIDFILE (default TAVORINE.GRD) is the file that F2 keeps the grid in,\n"
    "with an ipuz document beside it once the grid is complete; when it\n"
    "exists, its grid is the grid in progress from the start.\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "Exit status: 0, or 2 for a usage error or a grid file that cannot be read.\n";

enum Option { kHelpOption = 'h', kVersionOption = 'v' };

struct Parsed {
  bool help = false;
  bool version = false;
  std::vector<std::string> operands;
  std::string problem;
};

Parsed Parse(const std::vector<std::string>& args) {
  static const option kOptions[] = {
      {"help", no_argument, nullptr, kHelpOption},
      {"version", no_argument, nullptr, kVersionOption},
      {nullptr, 0, nullptr, 0},
  };
  std::vector<std::string> copies = args;
  std::string programName = "tavorine";
  std::vector<char*> argv = {programName.data()};
  for (std::string& arg : copies) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(argv.size()) - 1;
  optind = 0;  // a fresh scan, also when called again in one process
  opterr = 0;
  Parsed parsed;
  for (;;) {
    const int option = getopt_long(argc, argv.data(), "", kOptions, nullptr);
    if (option == -1) break;
    if (option == kHelpOption) {
      parsed.help = true;
    } else if (option == kVersionOption) {
      parsed.version = true;
    } else {
      parsed.problem = std::string("unknown option ") + argv[optind - 1];
      return parsed;
    }
  }
  for (int k = optind; k < argc; ++k) parsed.operands.emplace_back(argv[k]);
  if (parsed.operands.size() > 1) parsed.problem = "one grid file at most";
  if (parsed.operands.size() == 1 && parsed.operands[0].empty()) {
    parsed.problem = "the grid file's name is empty";
  }
  return parsed;
}

}  // namespace

std::optional<int> ReadCommandLine(const std::vector<std::string>& args, std::ostream& out,
                                   std::ostream& err, StartRequest& request) {
  const Parsed parsed = Parse(args);
  if (!parsed.problem.empty()) {
    err << "tavorine: " << parsed.problem << "; " << kUsageLine << "\n";
    return kUsageError;
  }
  if (parsed.help || parsed.version) {
    out << (parsed.help ? kHelp : "tavorine " TAVORINE_VERSION "\n");
    return 0;
  }
  if (parsed.operands.empty()) return std::nullopt;
  request.gridFileName = parsed.operands[0];
  const GridFileReading file = ReadGridFile(request.gridFileName);
  if (file.state == GridFileState::Refused) {
    err << "tavorine: " << file.reading.error << "\n";
    return kUsageError;
  }
  if (file.state == GridFileState::Read) {
    request.grid = file.reading.grid;
    request.gridText = file.text;
  }
  return std::nullopt;
}

}  // namespace tav
