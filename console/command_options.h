#pragma once
// The one reading of a command line that every program of the project
// shares: getopt_long's rules (options anywhere among the operands, "--"
// ends them, a long option's value after "=" or as the next argument, a
// unique prefix of a long name), with its errors turned into one-line
// messages that name the option as the user typed it.
//
// A program lists its options in getopt's own `option` records. An option
// with a short form has that letter as its `val` ({"output",
// required_argument, nullptr, 'o'} is both -o and --output); a long-only
// option has a `val` of 256 or more. Every program lists kHelpOption, so
// that -h and --help both ask for its help.
#include <getopt.h>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tav {

// A one-line problem for standard error, or nothing.
using OptionProblem = std::optional<std::string>;

// -h and --help.
inline constexpr option kHelpOption = {"help", no_argument, nullptr, 'h'};
// --version, long only.
inline constexpr int kVersionId = 0x7fff;
inline constexpr option kVersionOption = {"version", no_argument, nullptr, kVersionId};

// Takes one option found: its `val`, and its value (nullptr for an option
// without one). A problem ends the reading and is returned as it is.
using ApplyOption = std::function<OptionProblem(int id, const char* value)>;

// Reads `args` (the program's name left out) against `options`: each option
// goes to `apply` in the order typed, and the operands, in order, to
// `operands`. Problems: "unknown option -x (see --help)", "--output needs a
// value (see --help)", "--help takes no value (see --help)".
OptionProblem ReadOptions(const std::vector<std::string>& args, std::span<const option> options,
                          const ApplyOption& apply, std::vector<std::string>& operands);

// A whole number from `low` to `high` in `text`: "NAME needs a whole number
// (LOW to HIGH)" when it is none, "NAME is out of range: TEXT (LOW to HIGH)"
// when it lies outside.
OptionProblem ReadWholeNumber(std::string_view name, std::string_view text, long long low,
                              long long high, long long& value);

// The same into any whole-number field (an int, an optional<int>, a seed),
// which takes the number only when it is in range.
template <typename Field>
OptionProblem ReadWholeNumberInto(std::string_view name, std::string_view text, long long low,
                                  long long high, Field& field) {
  long long number = 0;
  if (OptionProblem problem = ReadWholeNumber(name, text, low, high, number)) return problem;
  if constexpr (requires { typename Field::value_type; }) {
    field = static_cast<typename Field::value_type>(number);
  } else {
    field = static_cast<Field>(number);
  }
  return std::nullopt;
}

}  // namespace tav
