/*
 * Judges words by lookup in tables that the constructor builds once from the installed word lists
 * and dictionary files. Each table is keyed by the word in capitals without stops or apostrophes,
 * so callers must pass words in that form. After construction nothing changes: the rules combine
 * membership in the tables with two measures of how common a word is, its list level and its count
 * in the dictionary's definitions. Rejects asks the rules in a fixed order and returns the reason
 * of the first that matches.
 */
#include "bench/fill_judge.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "bench/fill_boards.h"
#include "tools/tool_files.h"
#include "tools/word_rules.h"

namespace tav::bench {

namespace {

constexpr const char* kScowl = "/usr/share/dict/scowl";
constexpr const char* kWordNet = "/usr/share/wordnet";
constexpr const char* kOffensiveList =
    TAVORINE_SOURCE_DIR "/build-words/node_modules/naughty-words/en.json";

// Searched for in glosses already turned to small letters, so a mark with a capital in it would
// never match.
constexpr const char* kSlurMarks[] = {"ethnic slur", "offensive term", "offensive name",
                                      "(offensive",  "obscene term",   "vulgar term"};

// Parts of speech are single bits joined with OR: a word that is both noun and verb holds 1 + 2 =
// 3. Testing with & asks "also an adjective", comparing for equality asks "nothing but an
// adjective".
constexpr unsigned kVerbPart = 2;
constexpr unsigned kAdjectivePart = 4;

// The letters a-z and A-Z of `text` in capitals; empty when it has any other
// character but a full stop or an apostrophe.
std::string Capitals(std::string_view text) {
  std::string word;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') {
      word += static_cast<char>(c - 32);
    } else if (c >= 'A' && c <= 'Z') {
      word += c;
    } else if (c != '.' && c != '\'') {
      // One other character discards the whole text: "e-mail" gives an empty string, not EMAIL.
      return {};
    }
  }
  return word;
}

// Also false for names with a capital and for members of several words, which WordNet joins with
// underscores.
bool AllSmall(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Whether a two-letter member of a noun synset names its thing alone (AI
// beside THREE-TOED_SLOTH), and not as a symbol beside the word it is taken
// from (LM beside LUMEN) or as another spelling of a word of two letters
// (SI beside TI).
bool NamesAlone(std::string_view word, const std::vector<std::string_view>& synset) {
  // The word itself passes the test, so a synset holding nothing else counts as naming its thing
  // alone.
  return std::all_of(synset.begin(), synset.end(), [&](std::string_view member) {
    return member == word || (member.size() > 2 && member[0] != word[0]);
  });
}

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  return lower;
}

// The name of a SCOWL list without its level ("english-upper").
std::string KindOf(const std::string& name) {
  return name.substr(0, name.rfind('.'));
}

}  // namespace

FillJudge::FillJudge(std::string& missing) {
  if (std::filesystem::is_regular_file(kOffensiveList)) {
    offensive_ = ParseOffensiveList(ReadBytes(kOffensiveList));
  } else {
    missing += "no offensive-word list (scripts/need-offensive-list installs it)\n";
  }
  if (std::filesystem::is_directory(kScowl)) {
    for (const auto& entry : std::filesystem::directory_iterator(kScowl)) {
      const std::string name = entry.path().filename().string();
      const std::string kind = KindOf(name);
      const int level = std::atoi(name.substr(name.rfind('.') + 1).c_str());
      const std::string bytes = ReadBytes(entry.path().string());
      for (std::string_view line : LinesOf(bytes)) {
        if (kind == "english-words" || kind == "american-words") {
          const std::string word = Capitals(line);
          // Capitals would turn "dog's" into DOGS and give the plural the level of the possessive,
          // so such lines are skipped.
          if (word.empty() || line.find_first_of(".'") != std::string_view::npos) continue;
          const auto [at, added] = levels_.try_emplace(word, level);
          // A word may stand in several lists, and a folder is read in no set order. Keeping the
          // lowest level, the most common, makes the result independent of that order: 50 and then
          // 10 gives 10.
          if (!added) at->second = std::min(at->second, level);
        } else if (kind == "english-upper" || kind == "american-upper") {
          // "C's" is stored as CS, the form in which a fill would hold it.
          if (line.size() == 3 && line.substr(1) == "'s") letterPlurals_.insert(Capitals(line));
        } else if (kind == "english-abbreviations" || kind == "american-abbreviations" ||
                   kind == "special-roman-numerals") {
          // A numeral counts however it is written; an abbreviation needs a full stop ("etc.") or
          // capitals throughout. One in plain small letters is passed over, since it may be an
          // ordinary word.
          const bool written = kind == "special-roman-numerals" ||
                               line.find('.') != std::string_view::npos ||
                               Capitals(line) == std::string(line);
          if (written && !Capitals(line).empty()) capitalForms_.insert(Capitals(line));
        }
      }
    }
  } else {
    missing += "no SCOWL lists in /usr/share/dict/scowl\n";
  }
  const std::pair<const char*, unsigned> parts[] = {
      {"noun", 1}, {"verb", kVerbPart}, {"adj", kAdjectivePart}, {"adv", 8}};
  for (const auto& [name, part] : parts) {
    const std::string bytes = ReadBytes(std::string(kWordNet) + "/data." + name);
    if (bytes.empty()) {
      missing += std::string("no WordNet data.") + name + " in " + kWordNet + "\n";
      continue;
    }
    for (std::string_view line : LinesOf(bytes)) {
      // The licence text at the head of WordNet's data files is indented by two spaces; synset
      // lines start with their offset.
      if (line.starts_with("  ")) continue;
      const size_t bar = line.find("| ");
      const std::string gloss = Lower(bar == std::string_view::npos ? "" : line.substr(bar + 2));
      // offset, file, type, member count (hex), then member and lexical id
      const std::vector<std::string_view> fields = FieldsOf(line.substr(0, bar));
      if (fields.size() < 4) continue;
      const bool slur =
          std::any_of(std::begin(kSlurMarks), std::end(kSlurMarks),
                      [&](const char* mark) { return gloss.find(mark) != gloss.npos; });
      // The count is hexadecimal: "0a" means ten members.
      const unsigned long members = std::strtoul(std::string(fields[3]).c_str(), nullptr, 16);
      std::vector<std::string_view> synset;
      for (size_t i = 0; i < members && 4 + 2 * i < fields.size(); ++i) {
        // Members stand at fields 4, 6, 8 and so on, with their lexical ids between them. The cut
        // at the bracket removes the marker that adjectives may carry, as in "galore(ip)".
        synset.push_back(fields[4 + 2 * i].substr(0, fields[4 + 2 * i].find('(')));
      }
      for (size_t i = 0; i < synset.size(); ++i) {
        const std::string_view member = synset[i];
        if (!AllSmall(member)) continue;
        const std::string word = Capitals(member);
        parts_[word] |= part;
        if (i == 0 || (part == 1 && member.size() == 2 && NamesAlone(member, synset))) {
          names_.insert(word);
        }
        // A symbol beside the unit it stands for: LM beside LUMEN.
        if (i > 0 && word.size() <= 3 && gloss.starts_with("a unit of")) {
          capitalForms_.insert(word);
        }
        // Counted over all four files, one for each synset the word is in; Offensive weighs the
        // slurs against this total.
        ++senses_[word];
        if (slur) ++slurs_[word];
      }
      // The text starts at the bar itself, in the gloss's own case, so that capitalised words can
      // be told apart below.
      std::string_view text = line.substr(bar == std::string_view::npos ? line.size() : bar);
      for (size_t at = 0; at < text.size();) {
        size_t end = at;
        while (end < text.size() && text[end] >= 'a' && text[end] <= 'z') ++end;
        // Only a run of small letters with no letter on either side is a use. In "Greek" the scan
        // steps over the G, then finds "reek" preceded by a letter and does not count it.
        const bool word =
            end > at && (at == 0 || !std::isalpha(static_cast<unsigned char>(text[at - 1]))) &&
            (end == text.size() || !std::isalpha(static_cast<unsigned char>(text[end])));
        if (word) ++glossUses_[Capitals(text.substr(at, end - at))];
        // Steps at least one character where no run was found, or the loop would not end.
        at = end > at ? end : at + 1;
      }
    }
  }
}

int FillJudge::GlossUses(const std::string& word) const {
  const auto found = glossUses_.find(word);
  return found == glossUses_.end() ? 0 : found->second;
}

int FillJudge::Level(const std::string& word) const {
  const auto found = levels_.find(word);
  // A word in no list gets 100, above the limits of 20 and 50 used by the rules, so it counts as
  // rare.
  return found == levels_.end() ? 100 : found->second;
}

bool FillJudge::Offensive(const std::string& word) const {
  // Looks up the word without its last `cut` letters; the size test keeps at least one letter.
  const auto listed = [&](size_t cut) {
    return word.size() > cut && offensive_.count(word.substr(0, word.size() - cut)) != 0;
  };
  // For a single letter the count wraps round and the view takes the whole word, which does no
  // harm: the -ES test below fails for it.
  const std::string_view stem = std::string_view(word).substr(0, word.size() - 2);
  // -ES is cut only where English adds it after a hissing sound: BOXES is looked up as BOX, while
  // a word such as TABLES is tried only without its S.
  const bool sibilant =
      stem.ends_with('S') || stem.ends_with('X') || stem.ends_with("CH") || stem.ends_with("SH");
  if (listed(0) || (word.ends_with('S') && listed(1)) ||
      (word.ends_with("ES") && sibilant && listed(2))) {
    return true;
  }
  const auto senses = senses_.find(word);
  const auto slurs = slurs_.find(word);
  // A strict majority: one slur in two senses gives 2 > 2 and passes, two in three gives 4 > 3 and
  // is rejected.
  return senses != senses_.end() && slurs != slurs_.end() && 2 * slurs->second > senses->second;
}

bool FillJudge::LetterPlural(const std::string& word) const {
  return word.size() == 2 && letterPlurals_.count(word) != 0 && GlossUses(word) < 50;
}

// All four conditions must hold, so a listed abbreviation is let off by naming a synset, by ten
// uses in glosses, or by a level of 50 or lower.
bool FillJudge::Abbreviation(const std::string& word) const {
  return capitalForms_.count(word) != 0 && names_.count(word) == 0 && GlossUses(word) < 10 &&
         Level(word) > 50;
}

bool FillJudge::ForeignFragment(const std::string& word) const {
  // No list of foreign words is consulted: a two-letter word is rejected for lack of evidence that
  // it is in English use.
  return word.size() == 2 && names_.count(word) == 0 && GlossUses(word) < 100 && Level(word) > 50;
}

bool FillJudge::VerbBase(const std::string& word) const {
  const auto found = parts_.find(word);
  return found != parts_.end() && (found->second & kVerbPart) != 0;
}

bool FillJudge::RareInflection(const std::string& word) const {
  // A form with an entry of its own is a word in its own right, whatever its ending.
  if (parts_.count(word) != 0) return false;
  std::vector<std::string> verbStems;
  std::vector<std::string> adjectiveStems;
  const auto stems = [&](const std::string& suffix, std::vector<std::string>& into) {
    // At least two letters must remain, so BED is not taken for an -ED form of B.
    if (!word.ends_with(suffix) || word.size() < suffix.size() + 2) return;
    const std::string stem = word.substr(0, word.size() - suffix.size());
    into.push_back(stem);
    into.push_back(stem + "E");
    // Undoes a doubled consonant: BIGGEST gives BIGG, BIGGE and BIG. The line after it undoes Y to
    // I: HAPPIEST also gives HAPPY. Wrong guesses cost nothing, as stems unknown to WordNet are
    // ignored.
    if (stem.size() >= 3 && stem.back() == stem[stem.size() - 2]) {
      into.push_back(stem.substr(0, stem.size() - 1));
    }
    if (stem.ends_with('I')) into.push_back(stem.substr(0, stem.size() - 1) + "Y");
  };
  stems("ED", verbStems);
  stems("ING", verbStems);
  std::vector<std::string> comparedStems;
  stems("EST", adjectiveStems);
  stems("ER", comparedStems);
  const auto known = [&](const std::string& stem) { return parts_.count(stem) != 0; };
  // Some stem must be known and none may be a verb. HOPING yields HOP and HOPE, and a single verb
  // among them is enough to clear it; with no known stem this test does not reject.
  if (std::any_of(verbStems.begin(), verbStems.end(), known) &&
      std::none_of(verbStems.begin(), verbStems.end(),
                   [&](const std::string& stem) { return VerbBase(stem); })) {
    return true;
  }
  // -EST is always a comparison; -ER only of a word that is nothing else.
  const auto rareAdjective = [&](const std::string& stem, bool only) {
    const auto found = parts_.find(stem);
    return found != parts_.end() && (found->second & kAdjectivePart) != 0 &&
           (!only || found->second == kAdjectivePart) && Level(stem) > 20;
  };
  // A single use in any gloss clears a comparison, however rare its adjective.
  return GlossUses(word) == 0 &&
         (std::any_of(adjectiveStems.begin(), adjectiveStems.end(),
                      [&](const std::string& stem) { return rareAdjective(stem, false); }) ||
          std::any_of(comparedStems.begin(), comparedStems.end(),
                      [&](const std::string& stem) { return rareAdjective(stem, true); }));
}

const char* FillJudge::Rejects(const std::string& word) const {
  // A word may break several rules, but gets one reason, so the order decides under which one the
  // bench counts it.
  if (Offensive(word)) return "offensive";
  if (LetterPlural(word)) return "letter plural";
  if (Abbreviation(word)) return "abbreviation";
  if (ForeignFragment(word)) return "foreign fragment";
  if (RareInflection(word)) return "rare inflection";
  return nullptr;
}

}  // namespace tav::bench
