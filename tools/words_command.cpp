#include "tools/words_command.h"

#include <cstring>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "console/fatal.h"
#include "console/files.h"
#include "tools/word_list_builder.h"
#include "words/word_store.h"

namespace tav {

namespace {

constexpr const char* kUsage =
    "usage: tavorine-words [options] LIST... > TAVORINE.DIC\n"
    "Makes a word file from word lists (UTF-8, one entry a line, `word` or\n"
    "`word;score`; - is standard input). Earlier lists win when a length is full.\n"
    "  -o FILE             write FILE (safely) instead of standard output\n"
    "  --force             let -o replace an existing file\n"
    "  --cut even|head     where a list must be cut, keep words spread evenly\n"
    "                      over it (default) or its first ones\n"
    "  --min-score N       drop entries scored below N\n"
    "  --join              join phrases (ice cream) into one word instead of\n"
    "                      dropping them\n"
    "  --keep-capitalised  keep words such as Paris\n"
    "  --drop-capitals     drop words written all in capitals, such as the\n"
    "                      abbreviations NASA or ATM of Debian's lists\n";

struct CommandLine {
  BuildOptions build;
  std::vector<std::string> lists;
  std::optional<std::string> output;
  bool force = false;
  bool help = false;
};

// A one-line error on `err`, or nothing when there is none.
using Problem = std::optional<std::string>;

Problem ParseCommandLine(const std::vector<std::string>& args, CommandLine& command) {
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&]() -> const std::string* {
      return i + 1 < args.size() ? &args[++i] : nullptr;
    };
    if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      command.lists.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      command.help = true;
    } else if (arg == "--force") {
      command.force = true;
    } else if (arg == "--join") {
      command.build.join = true;
    } else if (arg == "--keep-capitalised") {
      command.build.keepCapitalised = true;
    } else if (arg == "--drop-capitals") {
      command.build.dropCapitals = true;
    } else if (arg == "-o") {
      const std::string* file = value();
      if (file == nullptr) return "-o needs a file name";
      command.output = *file;
    } else if (arg == "--cut") {
      const std::string* rule = value();
      if (rule != nullptr && *rule == "even") {
        command.build.cut = CutRule::kEven;
      } else if (rule != nullptr && *rule == "head") {
        command.build.cut = CutRule::kHead;
      } else {
        return "--cut needs even or head";
      }
    } else if (arg == "--min-score") {
      const std::string* number = value();
      command.build.minScore = number == nullptr ? std::nullopt : ParseScore(*number);
      if (!command.build.minScore) return "--min-score needs an integer";
    } else {
      return "unknown option " + arg + " (see --help)";
    }
  }
  if (!command.help && command.lists.empty()) return "no word list given (see --help)";
  return std::nullopt;
}

// The whole of one list: a file, or standard input for "-".
Problem ReadList(const std::string& name, std::istream& in, std::string& bytes) {
  if (name == "-") {
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) return "cannot read standard input";
    return std::nullopt;
  }
  ByteReader file;
  if (const int error = file.Open(name); error != 0) {
    return "cannot read " + name + ": " + std::strerror(error);
  }
  try {
    bytes.clear();
    bytes.reserve(static_cast<size_t>(file.Size()));
    uint8_t byte;
    while (file.ReadByte(byte)) bytes += static_cast<char>(byte);
    file.Close();
  } catch (const FatalError& failure) {
    return "cannot read " + name + ": " + std::strerror(failure.error);
  }
  return std::nullopt;
}

Problem WriteOutput(const CommandLine& command, const std::string& bytes, std::ostream& out) {
  if (!command.output) {
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) return "cannot write standard output";
    return std::nullopt;
  }
  try {
    SafeWriter file;
    file.Create(*command.output);
    file.Put(bytes);
    file.Commit();
  } catch (const FatalError& failure) {
    return "cannot " + failure.action + " " + failure.file + ": " + std::strerror(failure.error);
  }
  return std::nullopt;
}

Problem Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
  CommandLine command;
  if (Problem problem = ParseCommandLine(args, command)) return problem;
  if (command.help) {
    out << kUsage;
    return std::nullopt;
  }
  // Refused before any reading, so that nothing is done for nothing.
  if (command.output && !command.force && FileExists(*command.output)) {
    return *command.output + " exists; --force replaces it";
  }
  std::vector<ListWords> lists;
  std::string bytes;
  for (const std::string& name : command.lists) {
    if (Problem problem = ReadList(name, in, bytes)) return problem;
    lists.push_back(ParseWordList(bytes, name == "-" ? "standard input" : name, command.build));
    if (!lists.back().error.empty()) return lists.back().error;
  }
  const Selection selection = SelectWords(lists, command.build.cut);
  err << SelectionReport(selection);
  return WriteOutput(command, WrittenForm(BuildStore(selection)), out);
}

}  // namespace

int RunWordsTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  if (Problem problem = Run(args, in, out, err)) {
    err << "tavorine-words: " << *problem << "\n";
    return kWordsToolFailure;
  }
  return 0;
}

}  // namespace tav
