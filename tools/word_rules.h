#pragma once
// The rules that keep a word file to words a setter prints: no offensive
// word, real two-letter words only, no abbreviation or symbol, and inflected
// forms only where the inflection is in real use. Each rule stands on a kept
// source: an offensive-word list (such as npm's naughty-words), SCOWL's lists
// other than its words lists, and WordNet. Pure functions; the files are
// read by the command line (words_command.cpp).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "tools/word_list_builder.h"

namespace tav {

// Parts of speech, as bits.
enum PartOfSpeech : uint8_t {
  kNoun = 1,
  kVerb = 2,
  kAdjective = 4,
  kAdverb = 8,
};

// What WordNet tells of words written in small letters, keyed by the word in
// capitals.
struct WordNetFacts {
  std::unordered_map<std::string, uint8_t> forms;  // synset members, by part of speech
  std::unordered_set<std::string> heads;           // the first member of some synset
  std::unordered_set<std::string> ownTwoLetters;  // two letters a synset holds as a word of its own
  std::unordered_map<std::string, uint8_t> exceptions;   // irregular inflected forms (*.exc)
  std::unordered_map<std::string, int> glossUses;        // uses in the glosses and examples
  std::unordered_map<std::string, int> senses;           // synsets holding the word
  std::unordered_map<std::string, int> offensiveSenses;  // of those, glossed as a slur or obscene
};

// One data.noun, data.verb, data.adj or data.adv file.
void ReadWordNetData(std::string_view bytes, uint8_t part, WordNetFacts& facts);
// One noun.exc, verb.exc, adj.exc or adv.exc file.
void ReadWordNetExceptions(std::string_view bytes, uint8_t part, WordNetFacts& facts);

// The words of an offensive-word list: a JSON array of strings (as
// naughty-words' en.json) or one entry a line, folded to capitals, phrases
// joined.
std::unordered_set<std::string> ParseOffensiveList(std::string_view bytes);

// The words one of SCOWL's other lists (abbreviations, contractions, proper
// names, upper case, Roman numerals) holds, in any form: any case, without
// full stops, apostrophes or a possessive 's ("Ph.D." PHD, "C's" CS).
void AddAnyForms(std::string_view bytes, std::unordered_set<std::string>& words);

// Why a word is left out, or kNone.
enum class WordFault {
  kNone,
  kOffensive,         // on the offensive list, or its plural, or glossed as a slur
  kLetterPlural,      // a letter followed by S (CS, GS)
  kNotRealTwoLetter,  // two letters that are no word in use
  kAbbreviation,      // held by SCOWL's other lists and no word in use
  kRareInflection,    // an inflection that WordNet's word does not take
};
inline constexpr size_t kWordFaultCount = static_cast<size_t>(WordFault::kRareInflection) + 1;

struct WordRules {
  bool dropOffensive = false;
  bool realTwoLetters = false;
  bool dropAbbreviations = false;
  bool realInflections = false;
  std::unordered_set<std::string> offensive;
  std::unordered_set<std::string> elsewhere;    // what SCOWL's other lists hold
  std::unordered_map<std::string, int> levels;  // SCOWL's level of a word of its words lists
  WordNetFacts wordnet;
};

// The words of two letters that WordNet heads a synset with and SCOWL's
// words lists lack (AA, LI), in word order,
// as a list taken after SCOWL's; a letter followed by S (OS, beside O's) is
// never taken on WordNet's word alone.
ListWords WordNetTwoLetterNames(const WordRules& rules);

// The levels of SCOWL's words lists, read as one list scored by level.
void AddScowlLevels(const ListWords& scowl, WordRules& rules);

// The first rule that leaves `word` (capitals) out.
WordFault JudgeWord(const std::string& word, const WordRules& rules);

// Words left out, per rule and length.
using FaultCounts = std::array<std::array<int, kMaxWordLength + 1>, kWordFaultCount>;

// Takes out of `list` the offers that a rule leaves out.
void DropFaultyWords(ListWords& list, const WordRules& rules, FaultCounts& counts);

// A line per rule that left words out, with the count per length.
std::string FaultReport(const FaultCounts& counts);

}  // namespace tav
