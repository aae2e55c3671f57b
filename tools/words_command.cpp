/*
 * Builds a word file from word lists, driven by command-line options. RunWordsTool hands the
 * arguments to Run, which parses them into one CommandLine, checks the output path, reads what the
 * word rules depend on, reads the lists, filters them, selects words and writes the result. The
 * steps report failure through Problem: the first one that holds a message ends the run, and
 * RunWordsTool prints it and gives the failure code. The rule data must be complete before
 * DropFaultyWords runs. The order of the lists decides which words win, so SCOWL's merged list is
 * put in front of the named ones.
 */
#include "tools/words_command.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_set>

#include "console/command_options.h"
#include "files/files.h"
#include "tools/tool_files.h"
#include "tools/word_list_builder.h"
#include "tools/word_rules.h"
#include "words/word_store.h"

namespace tav {

namespace {

// The defaults and ranges quoted in this text are typed by hand, not taken from the constants
// below, so a change to either must be made in both.
constexpr const char* kUsage =
    "usage: tavorine-words [options] -o TAVORINE.DIC LIST...\n"
    "Makes a word file from word lists (UTF-8, one entry a line, `word` or\n"
    "`word;score`; - is standard input). Earlier lists win when a length is full.\n"
    "  --scowl FOLDER      first take the words lists of SCOWL in FOLDER (such as\n"
    "                      /usr/share/dict/scowl): english-words.N and\n"
    "                      SPELLING-words.N up to --level, commonest first\n"
    "  --level N           the rarest SCOWL level taken (10 to 95, default 70)\n"
    "  --spelling NAME     the SCOWL spelling: american (the default), british,\n"
    "                      british_z, canadian, australian\n"
    "  -o, --output FILE   write the word file to FILE, safely: a failed run leaves\n"
    "                      FILE as it was; - is standard output (the default)\n"
    "  --force             let -o replace an existing file\n"
    "  --room PERCENT      fill each length to at most PERCENT of its capacity\n"
    "                      (1 to 100, default 90), leaving room to record words\n"
    "  --lang de           German spelling: ä, ö, ü become AE, OE, UE\n"
    "                      (otherwise A, O, U)\n"
    "  --cut even|head     where a list must be cut, keep words spread evenly\n"
    "                      over it (default) or its first ones\n"
    "  --min-score N       drop entries scored below N\n"
    "  --join              join phrases (ice cream) into one word instead of\n"
    "                      dropping them\n"
    "  --keep-capitalised  keep words such as Paris\n"
    "  --drop-capitals     drop words written all in capitals, such as the\n"
    "                      abbreviations NASA or ATM of Debian's lists\n"
    "  --keep-offensive    keep the words of the offensive list (by default they\n"
    "                      are left out: --drop-offensive)\n"
    "  --offensive-list FILE  the offensive words: a JSON array of strings (as\n"
    "                      naughty-words' en.json) or one entry a line\n"
    "  --only-real-two-letter-words  two-letter words only when WordNet or SCOWL's\n"
    "                      common levels show them in use (no letters' plurals,\n"
    "                      symbols or units)\n"
    "  --drop-abbreviations  leave out words that SCOWL's abbreviation, contraction,\n"
    "                      proper-name, upper-case or Roman-numeral lists hold in\n"
    "                      any form, unless WordNet shows them in use (with --scowl)\n"
    "  --only-real-inflections  inflected forms only where WordNet's word takes\n"
    "                      the inflection (no HOSTESSED, SQUATTEST)\n"
    "  --wordnet FOLDER    WordNet's files for the three rules above (default\n"
    "                      /usr/share/wordnet, Debian's wordnet-base)\n"
    "  -h, --help          show this help\n"
    "  --version           show the version\n"
    "Exit status: 0 the word file written (or the help, the version), 2 bad\n"
    "input or usage, lists that give no word, or a file that cannot be written.\n";

constexpr int kDefaultRoomPercent = 90;
// Applied only where ReadScowl needs a level. CommandLine::level itself stays empty, so that the
// parser can tell whether --level was given.
constexpr int kDefaultScowlLevel = 70;
// SCOWL's levels: 10 the commonest words, 95 the rarest.
constexpr int kLeastScowlLevel = 10;
constexpr int kMostScowlLevel = 95;

// What the arguments asked for. A field is optional where the code must tell "not given" from a
// value; the others start at their defaults.
struct CommandLine {
  BuildOptions build;
  int roomPercent = kDefaultRoomPercent;
  std::optional<std::string> scowl;  // the folder of SCOWL's lists
  std::optional<int> level;
  std::optional<std::string> spelling;
  std::vector<std::string> lists;
  std::optional<std::string> output;  // nothing or "-" for standard output
  bool force = false;
  bool dropOffensive = true;
  // True only when --drop-offensive was typed. The default also drops offensive words, but a
  // missing list is an error only for a user who asked for it by name.
  bool dropOffensiveAsked = false;
  std::optional<std::string> offensiveList;
  std::string wordnet = "/usr/share/wordnet";
  // The parser sets only the switches in here; ReadRuleSources later fills in the word data that
  // they rely on.
  WordRules rules;
  bool help = false;
  bool version = false;
};

// A one-line error on `err`, or nothing when there is none.
using Problem = std::optional<std::string>;

// The long options without a short form.
enum LongOption : int {
  // Starts above every one-byte character value, so that no id here can equal a short option's
  // letter such as 'o'.
  kForce = 256,
  kRoom,
  kLang,
  kCut,
  kMinScore,
  kJoin,
  kKeepCapitalised,
  kDropCapitals,
  kScowl,
  kLevel,
  kSpelling,
  kDropOffensive,
  kKeepOffensive,
  kOffensiveList,
  kRealTwoLetters,
  kDropAbbreviations,
  kRealInflections,
  kWordNet,
};

// The null third field makes getopt_long return the fourth, the id. A new option needs a row here
// and a case in ApplyOption, or its own branch in ParseCommandLine; without one it falls to the
// default case and is refused.
constexpr option kOptions[] = {
    {"output", required_argument, nullptr, 'o'},
    kHelpOption,
    {"force", no_argument, nullptr, kForce},
    {"room", required_argument, nullptr, kRoom},
    {"lang", required_argument, nullptr, kLang},
    {"cut", required_argument, nullptr, kCut},
    {"min-score", required_argument, nullptr, kMinScore},
    {"join", no_argument, nullptr, kJoin},
    {"keep-capitalised", no_argument, nullptr, kKeepCapitalised},
    {"drop-capitals", no_argument, nullptr, kDropCapitals},
    {"scowl", required_argument, nullptr, kScowl},
    {"level", required_argument, nullptr, kLevel},
    {"spelling", required_argument, nullptr, kSpelling},
    {"drop-offensive", no_argument, nullptr, kDropOffensive},
    {"keep-offensive", no_argument, nullptr, kKeepOffensive},
    {"offensive-list", required_argument, nullptr, kOffensiveList},
    {"only-real-two-letter-words", no_argument, nullptr, kRealTwoLetters},
    {"drop-abbreviations", no_argument, nullptr, kDropAbbreviations},
    {"only-real-inflections", no_argument, nullptr, kRealInflections},
    {"wordnet", required_argument, nullptr, kWordNet},
    kVersionOption,
};

// What an option with a missing or wrong value needs.
std::string Needs(int option) {
  // --level and --room have no case because ParseCommandLine reads them through
  // ReadWholeNumberInto, which supplies its own message.
  switch (option) {
    case 'o':
      return "-o needs a file name";
    case kLang:
      return "--lang knows only de";
    case kCut:
      return "--cut needs even or head";
    case kMinScore:
      return "--min-score needs an integer";
    case kScowl:
      return "--scowl needs a folder";
    case kSpelling:
      return "--spelling needs a name such as american or british";
    case kOffensiveList:
      return "--offensive-list needs a file";
    case kWordNet:
      return "--wordnet needs a folder";
    default:
      return "an option needs a value (see --help)";
  }
}

// Applies one option and its value; false when the value is wrong.
bool ApplyOption(int option, const char* value, CommandLine& command) {
  // Options without an argument come with a null value, and a string_view must not be built from a
  // null pointer.
  const std::string_view text = value == nullptr ? "" : value;
  switch (option) {
    case 'o':
      // Here and in the cases below, the value may be stored before it is checked. That does no
      // harm: false becomes a Problem, and Run stops before using the command.
      command.output = std::string(text);
      return !text.empty();
    case 'h':
      command.help = true;
      return true;
    case kVersionId:
      command.version = true;
      return true;
    case kForce:
      command.force = true;
      return true;
    case kJoin:
      command.build.join = true;
      return true;
    case kKeepCapitalised:
      command.build.keepCapitalised = true;
      return true;
    case kDropCapitals:
      command.build.dropCapitals = true;
      return true;
    case kDropOffensive:
    case kKeepOffensive:
      // Both flags are set each time, so the last of the two options wins: --drop-offensive
      // followed by --keep-offensive leaves both false, and no list is demanded.
      command.dropOffensive = option == kDropOffensive;
      command.dropOffensiveAsked = option == kDropOffensive;
      return true;
    case kOffensiveList:
      command.offensiveList = std::string(text);
      return !text.empty();
    case kRealTwoLetters:
      command.rules.realTwoLetters = true;
      return true;
    case kDropAbbreviations:
      command.rules.dropAbbreviations = true;
      return true;
    case kRealInflections:
      command.rules.realInflections = true;
      return true;
    case kWordNet:
      command.wordnet = std::string(text);
      return !text.empty();
    case kLang:
      command.build.language = Language::kGerman;
      return text == "de";
    case kCut:
      // Any text but "head" selects kEven here; the next line then refuses whatever is neither of
      // the two names.
      command.build.cut = text == "head" ? CutRule::kHead : CutRule::kEven;
      return text == "even" || text == "head";
    case kMinScore:
      // ParseScore's empty result marks a bad number. An absent --min-score leaves the same field
      // empty, which ReadScowl takes as no limit.
      command.build.minScore = ParseScore(text);
      return command.build.minScore.has_value();
    case kScowl:
      command.scowl = std::string(text);
      return !text.empty();
    case kSpelling:
      command.spelling = std::string(text);
      // The spelling becomes the start of a file name, as in british-words.N, and a file name
      // cannot hold a slash.
      return !text.empty() && text.find('/') == std::string_view::npos;
    default:
      return false;
  }
}

// Fills `command` option by option, then checks the combinations. Those checks wait until all the
// arguments are read, so that --level 50 may stand before --scowl FOLDER.
Problem ParseCommandLine(const std::vector<std::string>& args, CommandLine& command) {
  std::optional<int> room;
  // Numbers with a range go to ReadWholeNumberInto, which words its own error; the rest go to
  // ApplyOption, whose plain false is turned into a message by Needs.
  const auto apply = [&](int option, const char* value) -> Problem {
    if (option == kLevel) {
      return ReadWholeNumberInto("--level", value, kLeastScowlLevel, kMostScowlLevel,
                                 command.level);
    }
    if (option == kRoom) return ReadWholeNumberInto("--room", value, 1, 100, room);
    if (!ApplyOption(option, value, command)) return Needs(option);
    return std::nullopt;
  };
  if (Problem problem = ReadOptions(args, kOptions, apply, command.lists)) return problem;
  // `room` is empty unless --room was given; the default already in the command then stays.
  command.roomPercent = room.value_or(command.roomPercent);
  if (!command.scowl && (command.level || command.spelling)) {
    return "--level and --spelling go with --scowl";
  }
  if (!command.scowl && command.rules.dropAbbreviations) {
    return "--drop-abbreviations reads SCOWL's other lists: it goes with --scowl";
  }
  if (command.dropOffensiveAsked && !command.offensiveList) {
    return "--drop-offensive needs --offensive-list FILE";
  }
  // Help and version need no input, and --scowl alone counts as a list.
  if (!command.help && !command.version && command.lists.empty() && !command.scowl) {
    return "no word list given (see --help)";
  }
  return std::nullopt;
}

// A SCOWL words list of the folder: its path and its level.
struct LevelFile {
  std::string path;
  int level = 0;
};

// The level of a file named `kind`-words.N, or nothing.
std::optional<int> LevelOfName(const std::string& name, const std::string& kind) {
  // For kind "english" the prefix is "english-words.", so english-words.35 gives 35, while
  // english-upper.35 does not match and gives nothing.
  const std::string prefix = kind + "-words.";
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::optional<int64_t> level = ParseScore(name.substr(prefix.size()));
  // The last character must itself be a digit: "english-words." with nothing after it ends in a
  // dot and is refused. The range 0 to 100 also makes the cast to int below lossless.
  if (!level || *level < 0 || *level > 100 || name.back() < '0' || name.back() > '9') {
    return std::nullopt;
  }
  return static_cast<int>(*level);
}

// The words lists of both kinds up to `level`, commonest first.
Problem FindLevelFiles(const std::string& folder, const std::vector<std::string>& kinds, int level,
                       std::vector<LevelFile>& files) {
  // With an error_code the constructor reports a folder that cannot be opened through `error`
  // instead of throwing, so it can become a Problem.
  std::error_code error;
  std::filesystem::directory_iterator entries(folder, error);
  if (error) return "cannot read the folder " + folder + ": " + error.message();
  std::vector<bool> found(kinds.size(), false);
  for (const auto& entry : entries) {
    const std::string name = entry.path().filename().string();
    for (size_t k = 0; k < kinds.size(); ++k) {
      const std::optional<int> at = LevelOfName(name, kinds[k]);
      if (!at) continue;
      // Set before the level is compared: a kind whose lists are all rarer than `level` is present
      // but adds no file. Only a kind with no list at all is an error.
      found[k] = true;
      if (*at <= level) files.push_back({entry.path().string(), *at});
    }
  }
  for (size_t k = 0; k < kinds.size(); ++k) {
    if (!found[k]) return "no SCOWL list " + kinds[k] + "-words.N in " + folder;
  }
  // A directory is walked in no set order, so sorting is what makes runs repeatable. At the same
  // level the path decides: american-words.10 comes before english-words.10.
  std::sort(files.begin(), files.end(), [](const LevelFile& a, const LevelFile& b) {
    return a.level != b.level ? a.level < b.level : a.path < b.path;
  });
  return std::nullopt;
}

// SCOWL's words lists as one list scored by level; the abbreviations,
// contractions, proper names and upper-case lists are never read.
Problem ReadScowl(const CommandLine& command, std::istream& in, ListWords& scowl) {
  std::vector<LevelFile> files;
  // The "english" lists are read beside those of one spelling, so each run looks for two kinds.
  const std::vector<std::string> kinds = {"english", command.spelling.value_or("american")};
  if (Problem problem = FindLevelFiles(*command.scowl, kinds,
                                       command.level.value_or(kDefaultScowlLevel), files)) {
    return problem;
  }
  std::vector<ListWords> parts;
  std::string bytes;
  for (const LevelFile& file : files) {
    const std::optional<int64_t>& least = command.build.minScore;
    // The score depends on the level alone, so a whole list below --min-score can be skipped
    // without opening it.
    if (least && ScoreOfLevel(file.level) < *least) continue;
    if (Problem problem = ReadWholeInput(file.path, in, bytes)) return problem;
    parts.push_back(ScoredByLevel(ParseWordList(bytes, file.path, command.build), file.level));
    // A parse error travels inside the ListWords, not as a Problem, so it must be looked at after
    // each list.
    if (!parts.back().error.empty()) return parts.back().error;
  }
  // The parts stand commonest level first, the order FindLevelFiles gave the files, and are merged
  // in that order.
  scowl = MergeRanked(parts);
  return std::nullopt;
}

// The kinds of SCOWL list, beside the words lists, that the two-letter and
// abbreviation rules look words up in.
constexpr const char* kOtherKinds[] = {"abbreviations", "contractions", "proper-names", "upper"};

bool IsOtherList(const std::string& name, const std::string& spelling) {
  // The Roman numerals carry no spelling in their name, so they are tested apart from the prefixes
  // below.
  if (name.starts_with("special-roman-numerals.")) return true;
  for (const std::string& prefix : {std::string("english-"), spelling + "-"}) {
    if (!name.starts_with(prefix)) continue;
    for (const char* kind : kOtherKinds) {
      // The dot is compared too, so that the kind must match in full: after "english-", the name
      // english-upper.10 is compared over the six characters "upper." and matches.
      // english-words.10 matches no kind.
      if (name.compare(prefix.size(), std::string_view(kind).size() + 1, std::string(kind) + ".") ==
          0) {
        return true;
      }
    }
  }
  return false;
}

// Every level of SCOWL's other lists for the spelling.
Problem ReadScowlOthers(const CommandLine& command, std::istream& in,
                        std::unordered_set<std::string>& words) {
  std::error_code error;
  std::filesystem::directory_iterator entries(*command.scowl, error);
  if (error) return "cannot read the folder " + *command.scowl + ": " + error.message();
  const std::string spelling = command.spelling.value_or("american");
  std::string bytes;
  for (const auto& entry : entries) {
    // --level plays no part here, and the files need no sorting because their words all go into
    // one set.
    if (!IsOtherList(entry.path().filename().string(), spelling)) continue;
    if (Problem problem = ReadWholeInput(entry.path().string(), in, bytes)) return problem;
    AddAnyForms(bytes, words);
  }
  return std::nullopt;
}

// WordNet's data and exception files of the four parts of speech.
Problem ReadWordNet(const std::string& folder, std::istream& in, WordNetFacts& facts) {
  struct Part {
    const char* name;
    uint8_t part;
  };
  // Each name serves for two files: "noun" gives data.noun and noun.exc. The second value tells
  // the WordNet readers which part of speech the bytes belong to.
  constexpr Part kParts[] = {
      {"noun", kNoun}, {"verb", kVerb}, {"adj", kAdjective}, {"adv", kAdverb}};
  std::string bytes;
  for (const Part& part : kParts) {
    if (Problem problem = ReadWholeInput(folder + "/data." + part.name, in, bytes)) return problem;
    ReadWordNetData(bytes, part.part, facts);
    if (Problem problem = ReadWholeInput(folder + "/" + part.name + ".exc", in, bytes)) {
      return problem;
    }
    ReadWordNetExceptions(bytes, part.part, facts);
  }
  return std::nullopt;
}

// ReadRuleSources uses this both to decide whether WordNet's files are read and whether offensive
// words can be dropped without a list.
bool NeedsWordNet(const WordRules& rules) {
  return rules.realTwoLetters || rules.dropAbbreviations || rules.realInflections;
}

// Reads what the rules asked for stand on; `note` tells what the default
// rule against offensive words could not do.
Problem ReadRuleSources(CommandLine& command, std::istream& in, std::string& note) {
  WordRules& rules = command.rules;
  const bool wordnet = NeedsWordNet(rules);
  // Dropping needs something that tells which words are offensive. With no list and no WordNet
  // rule the switch goes off; --only-real-inflections without a list keeps it on, through
  // WordNet's marks; --keep-offensive turns it off in every case.
  rules.dropOffensive = command.dropOffensive && (command.offensiveList || wordnet);
  if (command.dropOffensive && !command.offensiveList) {
    note = wordnet ? "note: no --offensive-list given: only the slurs WordNet marks are left out\n"
                   : "note: no --offensive-list given: no word is left out as offensive\n";
  }
  std::string bytes;
  // With --keep-offensive a list that was named is not even opened.
  if (command.dropOffensive && command.offensiveList) {
    if (Problem problem = ReadWholeInput(*command.offensiveList, in, bytes)) return problem;
    rules.offensive = ParseOffensiveList(bytes);
    // An empty result is refused, since the run would otherwise go on as if the list had been
    // applied while it left out nothing.
    if (rules.offensive.empty()) return *command.offensiveList + " holds no word";
  }
  if (wordnet) {
    if (Problem problem = ReadWordNet(command.wordnet, in, rules.wordnet)) return problem;
  }
  // --drop-abbreviations cannot get here without --scowl, but the two-letter rule can; it then
  // works without these lists.
  if (command.scowl && (rules.realTwoLetters || rules.dropAbbreviations)) {
    if (Problem problem = ReadScowlOthers(command, in, rules.elsewhere)) return problem;
  }
  return std::nullopt;
}

// True when -o is absent as well as when it is "-". Run skips the checks on an existing or held
// file in both cases.
bool ToStandardOutput(const CommandLine& command) {
  return !command.output || *command.output == "-";
}

// Carries out the whole run. Apart from the help and version texts, nothing goes to `out` or the
// output file before the last line, so a Problem in any earlier step leaves the output unwritten.
Problem Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
  CommandLine command;
  if (Problem problem = ParseCommandLine(args, command)) return problem;
  if (command.help) {
    out << kUsage;
    return std::nullopt;
  }
  if (command.version) {
    out << "tavorine-words " << TAVORINE_VERSION << "\n";
    return std::nullopt;
  }
  // Refused before any reading, so that nothing is done for nothing.
  if (!ToStandardOutput(command)) {
    // --force lifts only this check; the two that follow apply to a forced run as well.
    if (!command.force && FileExists(*command.output)) {
      return *command.output + " exists; --force replaces it";
    }
    if (Problem problem = HeldByProgram(*command.output)) return problem;
    if (Problem problem = CheckOutput(command.output)) return problem;
  }
  // Kept until the reports are printed, so that the note stands after them; a run that fails
  // earlier does not show it.
  std::string note;
  if (Problem problem = ReadRuleSources(command, in, note)) return problem;
  std::vector<ListWords> lists;
  if (command.scowl) {
    // Goes in first, so that SCOWL's words win over those of the named lists. The use of
    // lists.front() and begin() + 1 further down relies on this place.
    lists.emplace_back();
    if (Problem problem = ReadScowl(command, in, lists.back())) return problem;
  }
  // Each list parsed as it is read: a list of many megabytes is never held
  // whole beside its words.
  for (const std::string& name : command.lists) {
    // The first argument is the name the parser knows the list by: "-" is spelt out as standard
    // input.
    ListParser parser(name == "-" ? "standard input" : name, command.build);
    if (Problem problem = ReadLines(name, in, kMostListBytes,
                                    [&parser](std::string_view lines) { parser.Feed(lines); })) {
      return problem;
    }
    // Finish comes only after ReadLines has fed the last lines. As with SCOWL's lists, a parse
    // error is carried in the result.
    lists.push_back(parser.Finish());
    if (!lists.back().error.empty()) return lists.back().error;
  }
  FaultCounts faults{};
  // Must come before DropFaultyWords: it works on `rules`, which the filter then consults for
  // every list.
  if (command.scowl) AddScowlLevels(lists.front(), command.rules);
  // Two-letter words that SCOWL lacks, after SCOWL's and before the others.
  if (command.scowl && command.rules.realTwoLetters) {
    // The first place is surely taken by SCOWL's list here, so begin() + 1 is valid even when no
    // other list was named.
    lists.insert(lists.begin() + 1, WordNetTwoLetterNames(command.rules));
  }
  // One `faults` is passed along for all the lists, so the report below speaks for them together.
  for (ListWords& list : lists) DropFaultyWords(list, command.rules, faults);
  const Selection selection = SelectWords(lists, command.build.cut, command.roomPercent);
  // The report goes to `err` because `out` may be carrying the word file. It is printed before the
  // test for an empty selection, so that a run in which the rules dropped everything still shows
  // its counts.
  err << SelectionReport(selection) << FaultReport(faults) << note;
  if (std::all_of(selection.kept.begin(), selection.kept.end(),
                  [](const std::vector<std::string>& words) { return words.empty(); })) {
    return "the lists give no word of 2 to 9 letters: no word file written";
  }
  // Again: a program may have started while the lists were read.
  if (!ToStandardOutput(command)) {
    if (Problem problem = HeldByProgram(*command.output)) return problem;
  }
  // The store is built and put into its written form in full before WriteWholeOutput is called, so
  // the output is handed over in one piece.
  return WriteWholeOutput(command.output, WrittenForm(BuildStore(selection)), out);
}

}  // namespace

// The one place where a Problem becomes text and an exit code; the steps below it only return
// their message.
int RunWordsTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  if (Problem problem = Run(args, in, out, err)) {
    err << "tavorine-words: " << *problem << "\n";
    return kWordsToolFailure;
  }
  return 0;
}

}  // namespace tav
