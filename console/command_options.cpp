#include "console/command_options.h"

#include <cctype>
#include <charconv>

namespace tav {

namespace {

constexpr const char* kSeeHelp = " (see --help)";

bool IsLetter(int id) {
  return id > 0 && id < 128 && std::isalnum(id) != 0;
}

// getopt's short options: ':' first, so that a missing value is told from
// an unknown option, then each letter, with ':' when it takes a value.
std::string ShortOptions(std::span<const option> options) {
  std::string letters = ":";
  for (const option& entry : options) {
    if (entry.name == nullptr || !IsLetter(entry.val)) continue;
    letters += static_cast<char>(entry.val);
    if (entry.has_arg == required_argument) letters += ':';
    if (entry.has_arg == optional_argument) letters += "::";
  }
  return letters;
}

const option* Find(std::span<const option> options, int id) {
  for (const option& entry : options) {
    if (entry.name != nullptr && entry.val == id) return &entry;
  }
  return nullptr;
}

// The option as typed: "--name" when `typed` is a long option, else "-x".
std::string Spelled(const option& entry, std::string_view typed) {
  if (typed.starts_with("--") || !IsLetter(entry.val)) return std::string("--") + entry.name;
  return std::string("-") + static_cast<char>(entry.val);
}

// The message for what getopt_long refused; `typed` is the argument it was
// reading for a long option or at the end of a group of short ones.
std::string Refusal(int found, std::span<const option> options, std::string_view typed) {
  const option* known = optopt != 0 ? Find(options, optopt) : nullptr;
  if (found == ':' && known != nullptr) return Spelled(*known, typed) + " needs a value" + kSeeHelp;
  if (known != nullptr && known->has_arg == no_argument && typed.starts_with("--")) {
    // A known option, so the long form was given a value it does not take.
    return std::string("--") + known->name + " takes no value" + kSeeHelp;
  }
  if (optopt != 0) {
    return std::string("unknown option -") + static_cast<char>(optopt) + kSeeHelp;
  }
  return "unknown option " + std::string(typed.substr(0, typed.find('='))) + kSeeHelp;
}

}  // namespace

OptionProblem ReadOptions(const std::vector<std::string>& args, std::span<const option> options,
                          const ApplyOption& apply, std::vector<std::string>& operands) {
  std::vector<option> table;
  for (const option& entry : options) {
    if (entry.name != nullptr) table.push_back(entry);
  }
  table.push_back(option{nullptr, 0, nullptr, 0});
  const std::string letters = ShortOptions(options);
  std::vector<std::string> copies = {"program"};
  copies.insert(copies.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& copy : copies) argv.push_back(copy.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(copies.size());
  // getopt_long keeps its place in globals: a fresh scan, reported here.
  optind = 0;
  opterr = 0;
  for (;;) {
    const int found = getopt_long(argc, argv.data(), letters.c_str(), table.data(), nullptr);
    if (found == -1) break;
    if (found == '?' || found == ':') {
      const std::string_view typed = optind >= 1 && optind <= argc ? argv[optind - 1] : "";
      return Refusal(found, options, typed);
    }
    if (OptionProblem problem = apply(found, optarg)) return problem;
  }
  for (int k = optind; k < argc; ++k) operands.emplace_back(argv[k]);
  return std::nullopt;
}

OptionProblem ReadWholeNumber(std::string_view name, std::string_view text, long long low,
                              long long high, long long& value) {
  const std::string range = " (" + std::to_string(low) + " to " + std::to_string(high) + ")";
  long long parsed = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, parsed);
  if (text.empty() || at != end ||
      (error != std::errc{} && error != std::errc::result_out_of_range)) {
    return std::string(name) + " needs a whole number" + range;
  }
  if (error == std::errc::result_out_of_range || parsed < low || parsed > high) {
    return std::string(name) + " is out of range: " + std::string(text) + range;
  }
  value = parsed;
  return std::nullopt;
}

}  // namespace tav
