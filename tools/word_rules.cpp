#include "tools/word_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tools/tool_files.h"

namespace tav {

namespace {

// Glosses that mark a sense as a slur or an obscenity.
constexpr const char* kOffensiveMarks[] = {
    "ethnic slur",    "offensive term",   "offensive name",  "offensive slang",
    "offensive word", "obscene term",     "obscene word",    "vulgar term",
    "vulgar slang",   "disparaging term", "derogatory term", "(offensive",
};

// Uses in WordNet's glosses that show a word of two letters in real use
// (the pronouns, prepositions and conjunctions that WordNet has no entry for).
constexpr int kTwoLetterGlossUses = 100;
// The same for a longer word that SCOWL's other lists hold.
constexpr int kGlossUses = 10;
// SCOWL levels whose words are taken as they are: the commonest words, of
// which WordNet leaves out the function words and interjections.
constexpr int kTwoLetterLevel = 50;
constexpr int kAbbreviationLevel = 35;
constexpr int kInflectionLevel = 20;
// The SCOWL levels of the adjectives whose -ER and -EST forms are in use
// (KINDER, RUDEST; not SQUATTEST, whose SQUAT is of level 35).
constexpr int kComparedLevel = 20;

// A word written in small letters a to z only, in capitals; empty otherwise.
std::string SmallWord(std::string_view text) {
  std::string word;
  for (char c : text) {
    if (c < 'a' || c > 'z') return {};
    word += static_cast<char>(c - 'a' + 'A');
  }
  return word;
}

bool Marked(std::string_view gloss) {
  std::string lower(gloss);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return std::any_of(std::begin(kOffensiveMarks), std::end(kOffensiveMarks),
                     [&](const char* mark) { return lower.find(mark) != std::string::npos; });
}

void CountGlossUses(std::string_view gloss, WordNetFacts& facts) {
  for (size_t i = 0; i < gloss.size();) {
    const auto letter = [&](size_t at) {
      const char c = gloss[at];
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    };
    if (!letter(i)) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < gloss.size() && letter(end)) ++end;
    const std::string word = SmallWord(gloss.substr(i, end - i));
    if (!word.empty()) ++facts.glossUses[word];
    i = end;
  }
}

bool Holds(const std::unordered_map<std::string, uint8_t>& map, const std::string& word,
           uint8_t parts) {
  const auto found = map.find(word);
  return found != map.end() && (found->second & parts) != 0;
}

int CountOf(const std::unordered_map<std::string, int>& map, const std::string& word) {
  const auto found = map.find(word);
  return found == map.end() ? 0 : found->second;
}

// A base that a regular inflection comes from, and the parts of speech that
// take the inflection.
struct Base {
  std::string word;
  uint8_t parts;
};

// The regular inflections: noun plurals, verb forms, comparison.
struct Ending {
  const char* suffix;
  const char* replacement;
  uint8_t parts;
};

constexpr Ending kEndings[] = {
    {"S", "", kNoun | kVerb},
    {"SES", "S", kNoun},
    {"XES", "X", kNoun | kVerb},
    {"ZES", "Z", kNoun | kVerb},
    {"CHES", "CH", kNoun | kVerb},
    {"SHES", "SH", kNoun | kVerb},
    {"IES", "Y", kNoun | kVerb},
    {"ES", "E", kVerb},
    {"ES", "", kVerb},
    {"ED", "E", kVerb},
    {"ED", "", kVerb},
    {"IED", "Y", kVerb},
    {"ING", "E", kVerb},
    {"ING", "", kVerb},
    {"ER", "", kAdjective | kAdverb},
    {"ER", "E", kAdjective},
    {"IER", "Y", kAdjective},
    {"EST", "", kAdjective | kAdverb},
    {"EST", "E", kAdjective},
    {"IEST", "Y", kAdjective},
};

bool IsComparison(const Ending& ending) {
  return (ending.parts & (kNoun | kVerb)) == 0;
}

// The bases that WordNet knows of which `word` is a regular inflection.
std::vector<std::pair<Base, bool>> KnownBases(const std::string& word, const WordNetFacts& facts) {
  std::vector<std::pair<Base, bool>> bases;
  for (const Ending& ending : kEndings) {
    const std::string_view suffix = ending.suffix;
    if (!word.ends_with(suffix) || word.size() < suffix.size() + 2) continue;
    const std::string stem = word.substr(0, word.size() - suffix.size());
    std::vector<std::string> candidates = {stem + ending.replacement};
    // A doubled last consonant: SQUATTEST, CHOPPED.
    if (*ending.replacement == '\0' && stem.size() >= 3 && stem.back() == stem[stem.size() - 2]) {
      candidates.push_back(stem.substr(0, stem.size() - 1));
    }
    for (const std::string& candidate : candidates) {
      if (facts.forms.count(candidate) != 0) {
        bases.push_back({{candidate, ending.parts}, IsComparison(ending)});
      }
    }
  }
  return bases;
}

std::optional<int> LevelOf(const std::string& word, const WordRules& rules) {
  const auto found = rules.levels.find(word);
  return found == rules.levels.end() ? std::nullopt : std::optional<int>(found->second);
}

bool AtLevel(std::optional<int> level, int most) {
  return level && *level <= most;
}

// Whether a known base takes the inflection; `inUse` also asks that a
// comparison be in real use: used in WordNet's glosses, or of a common
// adjective.
bool Licensed(const std::string& word, const WordRules& rules, bool inUse) {
  const WordNetFacts& facts = rules.wordnet;
  for (const auto& [base, comparison] : KnownBases(word, facts)) {
    if (!Holds(facts.forms, base.word, base.parts)) continue;
    if (!comparison || !inUse) return true;
    if (CountOf(facts.glossUses, word) > 0 || AtLevel(LevelOf(base.word, rules), kComparedLevel)) {
      return true;
    }
  }
  return false;
}

bool Offensive(const std::string& word, const WordRules& rules) {
  const auto listed = [&](size_t cut) {
    return word.size() > cut && rules.offensive.count(word.substr(0, word.size() - cut)) != 0;
  };
  // Plurals: +S, and +ES after S, X, Z, CH or SH (ASSES, not SPIC+ES).
  const std::string_view stem = std::string_view(word).substr(0, word.size() - 2);
  const bool sibilant = stem.ends_with('S') || stem.ends_with('X') || stem.ends_with('Z') ||
                        stem.ends_with("CH") || stem.ends_with("SH");
  if (listed(0) || (word.ends_with('S') && listed(1)) ||
      (word.ends_with("ES") && sibilant && listed(2))) {
    return true;
  }
  const int senses = CountOf(rules.wordnet.senses, word);
  return senses > 0 && 2 * CountOf(rules.wordnet.offensiveSenses, word) > senses;
}

// A word of two letters WordNet heads a synset with, holds as a word of its
// own beside others, lists as an irregular form, or uses as a word throughout
// its glosses.
bool TwoLettersInUse(const std::string& word, const WordNetFacts& facts) {
  return facts.heads.count(word) != 0 || facts.ownTwoLetters.count(word) != 0 ||
         facts.exceptions.count(word) != 0 || CountOf(facts.glossUses, word) >= kTwoLetterGlossUses;
}

bool InUse(const std::string& word, std::optional<int> level, const WordRules& rules) {
  const WordNetFacts& facts = rules.wordnet;
  // WordNet lists symbols beside the words they stand for: LM beside LUMEN.
  if (word.size() == 2) {
    return TwoLettersInUse(word, facts) || AtLevel(level, kAbbreviationLevel);
  }
  return facts.forms.count(word) != 0 || facts.exceptions.count(word) != 0 ||
         Licensed(word, rules, false) || CountOf(facts.glossUses, word) >= kGlossUses ||
         AtLevel(level, kAbbreviationLevel);
}

bool RareInflection(const std::string& word, std::optional<int> level, const WordRules& rules) {
  const WordNetFacts& facts = rules.wordnet;
  if (facts.forms.count(word) != 0 || Holds(facts.exceptions, word, kNoun | kVerb) ||
      AtLevel(level, kInflectionLevel)) {
    return false;
  }
  return !KnownBases(word, facts).empty() && !Licensed(word, rules, true);
}

constexpr const char* kFaultTexts[kWordFaultCount] = {
    "",
    "offensive (--keep-offensive keeps them)",
    "letters' plurals",
    "two letters that are no word in use",
    "abbreviations or symbols",
    "inflections not in use",
};

// Whether `member` (as WordNet writes it: small letters, _ for a blank) is the
// longer form that a two-letter `word` shortens: it starts with the word's
// first letter and holds its second after it (LUMEN for LM, KILOBIT for KB,
// MANUSCRIPT for MS).
bool Shortens(const std::string& word, std::string_view member) {
  if (member.size() <= 2 || member[0] != word[0] + ('a' - 'A')) return false;
  return member.find(static_cast<char>(word[1] + ('a' - 'A')), 1) != std::string_view::npos;
}

// A two-letter member of a synset that is a word of its own there (AI beside
// THREE-TOED_SLOTH): not a numeral (the synset writes the number in digits,
// as 2 beside II), not the shortening of a longer member (LM beside LUMEN),
// and not a second spelling of another member of two letters (TE and SI
// beside TI, KI beside QI).
bool OwnTwoLetterWord(const std::string& word, size_t at,
                      const std::vector<std::string_view>& members) {
  for (size_t i = 0; i < members.size(); ++i) {
    if (i == at) continue;
    const std::string_view member = members[i];
    if (member.size() == 2 || Shortens(word, member) ||
        member.find_first_of("0123456789") != std::string_view::npos) {
      return false;
    }
  }
  return true;
}

}  // namespace

void ReadWordNetData(std::string_view bytes, uint8_t part, WordNetFacts& facts) {
  for (std::string_view line : LinesOf(bytes)) {
    if (line.starts_with("  ")) continue;  // the licence at the top
    const size_t bar = line.find("| ");
    const std::string_view gloss = bar == std::string_view::npos ? "" : line.substr(bar + 2);
    const std::vector<std::string_view> fields = FieldsOf(line.substr(0, bar));
    if (fields.size() < 4) continue;
    const unsigned long members = std::strtoul(std::string(fields[3]).c_str(), nullptr, 16);
    const bool marked = Marked(gloss);
    std::vector<std::string_view> synset;
    for (size_t i = 0; i < members && 4 + 2 * i < fields.size(); ++i) {
      const std::string_view member = fields[4 + 2 * i];
      synset.push_back(member.substr(0, member.find('(')));  // galore(ip)
    }
    for (size_t i = 0; i < synset.size(); ++i) {
      const std::string word = SmallWord(synset[i]);
      if (word.empty()) continue;
      facts.forms[word] |= part;
      if (i == 0) facts.heads.insert(word);
      if (word.size() == 2 && OwnTwoLetterWord(word, i, synset)) facts.ownTwoLetters.insert(word);
      ++facts.senses[word];
      if (marked) ++facts.offensiveSenses[word];
    }
    CountGlossUses(gloss, facts);
  }
}

void ReadWordNetExceptions(std::string_view bytes, uint8_t part, WordNetFacts& facts) {
  for (std::string_view line : LinesOf(bytes)) {
    const std::vector<std::string_view> fields = FieldsOf(line);
    if (fields.empty()) continue;
    const std::string word = SmallWord(fields[0]);
    if (!word.empty()) facts.exceptions[word] |= part;
  }
}

std::unordered_set<std::string> ParseOffensiveList(std::string_view bytes) {
  std::vector<std::string> entries;
  const size_t first = bytes.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && bytes[first] == '[') {
    // The strings of a JSON array; an escaped character stands for itself.
    for (size_t i = first; i < bytes.size(); ++i) {
      if (bytes[i] != '"') continue;
      std::string entry;
      for (++i; i < bytes.size() && bytes[i] != '"'; ++i) {
        if (bytes[i] == '\\' && i + 1 < bytes.size()) ++i;
        entry += bytes[i];
      }
      entries.push_back(entry);
    }
  } else {
    for (std::string_view line : LinesOf(bytes)) entries.emplace_back(line);
  }
  BuildOptions options;
  options.join = true;
  options.keepCapitalised = true;
  std::unordered_set<std::string> words;
  for (const std::string& entry : entries) {
    Entry parsed = ParseListLine(entry, options);
    if (parsed.verdict == Verdict::kKept) words.insert(std::move(parsed.word));
  }
  return words;
}

void AddAnyForms(std::string_view bytes, std::unordered_set<std::string>& words) {
  BuildOptions options;
  options.join = true;
  options.keepCapitalised = true;
  for (std::string_view line : LinesOf(bytes)) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A possessive (CIA's), but a letter's plural (C's) is kept whole.
    if (line.ends_with("'s") && line.size() > 3) line.remove_suffix(2);
    std::string text;
    for (char c : line) {
      if (c != '.') text += c;
    }
    Entry entry = ParseListLine(text, options);
    if (entry.verdict == Verdict::kKept) words.insert(std::move(entry.word));
  }
}

WordFault JudgeWord(const std::string& word, const WordRules& rules) {
  const WordNetFacts& facts = rules.wordnet;
  const std::optional<int> level = LevelOf(word, rules);
  if (rules.dropOffensive && Offensive(word, rules)) return WordFault::kOffensive;
  const bool elsewhere = rules.elsewhere.count(word) != 0;
  if (rules.realTwoLetters && word.size() == 2) {
    const bool inUse = TwoLettersInUse(word, facts);
    if (word[1] == 'S' && elsewhere && !inUse) return WordFault::kLetterPlural;
    if (!inUse && !AtLevel(level, kTwoLetterLevel)) return WordFault::kNotRealTwoLetter;
    return WordFault::kNone;
  }
  if (rules.dropAbbreviations && elsewhere && !InUse(word, level, rules)) {
    return WordFault::kAbbreviation;
  }
  if (rules.realInflections && RareInflection(word, level, rules)) {
    return WordFault::kRareInflection;
  }
  return WordFault::kNone;
}

ListWords WordNetTwoLetterNames(const WordRules& rules) {
  const WordNetFacts& facts = rules.wordnet;
  std::vector<std::string> names;
  for (const std::string& word : facts.heads) {
    if (word.size() != 2 || rules.levels.count(word) != 0 || word[1] == 'S') continue;
    names.push_back(word);
  }
  std::sort(names.begin(), names.end());
  ListWords list;
  for (const std::string& word : names) list.offers.push_back({word, 0});
  return list;
}

void AddScowlLevels(const ListWords& scowl, WordRules& rules) {
  // A level's score is 100 - the level, so the level is 100 - the score.
  for (const Offer& offer : scowl.offers) {
    rules.levels[offer.word.Text()] = ScoreOfLevel(static_cast<int>(offer.score));
  }
}

void DropFaultyWords(ListWords& list, const WordRules& rules, FaultCounts& counts) {
  std::erase_if(list.offers, [&](const Offer& offer) {
    const WordFault fault = JudgeWord(offer.word.Text(), rules);
    if (fault == WordFault::kNone) return false;
    ++counts[static_cast<size_t>(fault)][offer.word.size()];
    return true;
  });
}

std::string FaultReport(const FaultCounts& counts) {
  std::string report;
  for (size_t fault = 1; fault < kWordFaultCount; ++fault) {
    int total = 0;
    std::string lengths;
    for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
      const int count = counts[fault][length];
      total += count;
      if (count > 0) lengths += " " + std::to_string(length) + ":" + std::to_string(count);
    }
    if (total == 0) continue;
    char line[160];
    std::snprintf(line, sizeof line, "left out: %d %s %s (by length%s)\n", total,
                  total == 1 ? "word" : "words", kFaultTexts[fault], lengths.c_str());
    report += line;
  }
  return report;
}

}  // namespace tav
