#pragma once
// A judge of fills for the bench: the words of a fill that a setter would
// send back, each with its reason. Its rules stand on the installed sources
// (SCOWL's lists, WordNet, the offensive-word list of
// scripts/need-offensive-list) and are written apart from the rules that
// make the word file, so that it can catch what those let through:
//
//   offensive        on the offensive list (or its plural), or glossed by
//                    WordNet as a slur in more than half of its senses
//   letter plural    two letters, a letter and S, that SCOWL's upper-case
//                    lists hold as the letter's plural (C's), and that
//                    WordNet's glosses do not use as a word (AS, IS, US)
//   abbreviation     SCOWL's abbreviation or Roman-numeral lists hold it
//                    written in capitals or with full stops, and WordNet
//                    neither names a synset with it in small letters nor
//                    uses it in its glosses
//   foreign fragment two letters that name no WordNet synset in small
//                    letters, are rare in its glosses, and are rarer than
//                    SCOWL's level 50 (NE, SI, DE)
//   rare inflection  -ED or -ING of a word WordNet knows but not as a verb,
//                    or -ER or -EST of an adjective rarer than SCOWL's
//                    level 20, the form itself unknown to WordNet
//
// A word names a synset when it is the synset's first member, or, for two
// letters, a member of a noun synset whose other members all have more
// letters and none its first letter (AI beside THREE-TOED_SLOTH; not LM
// beside LUMEN, nor SI beside TI).
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace tav::bench {

class FillJudge {
 public:
  // Reads the installed sources; `missing` gets a line for each one that is
  // not installed (its rule then rejects nothing).
  explicit FillJudge(std::string& missing);

  // The name of the first rule that rejects `word` (capitals), or nullptr.
  const char* Rejects(const std::string& word) const;

  bool Offensive(const std::string& word) const;
  bool LetterPlural(const std::string& word) const;
  bool Abbreviation(const std::string& word) const;
  bool ForeignFragment(const std::string& word) const;
  bool RareInflection(const std::string& word) const;

 private:
  int GlossUses(const std::string& word) const;
  int Level(const std::string& word) const;
  bool VerbBase(const std::string& word) const;

  std::unordered_set<std::string> offensive_;
  std::unordered_set<std::string> letterPlurals_;    // from "C's" of the upper-case lists
  std::unordered_set<std::string> capitalForms_;     // abbreviations in capitals or with stops
  std::unordered_map<std::string, int> levels_;      // SCOWL words lists
  std::unordered_map<std::string, unsigned> parts_;  // WordNet, small letters: n 1 v 2 a 4 r 8
  std::unordered_set<std::string> names_;  // WordNet, small letters: a synset's first member,
                                           // or two letters naming a noun alone
  std::unordered_map<std::string, int> glossUses_;
  std::unordered_map<std::string, int> senses_;
  std::unordered_map<std::string, int> slurs_;
};

}  // namespace tav::bench
