#pragma once
// Making a word file from word lists: folding entries to capitals, parsing
// the lines of a list, choosing the words each length keeps, and the store
// and report that come of it. Pure functions; the command line is in
// words_command.h.
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "words/word_store.h"

namespace tav {

// Which words stay when one list has more words of a length than there is room for.
enum class CutRule {
  kEven,  // spread evenly over the list (alphabetical lists)
  kHead,  // the first ones (lists sorted by frequency)
};

// How the letters of a language are folded: German writes ä, ö, ü as AE,
// OE, UE in crosswords; every other language drops the two dots.
enum class Language {
  kAny,
  kGerman,
};

struct BuildOptions {
  CutRule cut = CutRule::kEven;
  Language language = Language::kAny;
  std::optional<int64_t> minScore;   // drop scored entries below this
  bool join = false;                 // join phrases into one word instead of dropping them
  bool keepCapitalised = false;      // keep words such as "Paris"
  bool dropCapitals = false;         // drop words written all in capitals ("NASA", "ATM")
  std::optional<int64_t> unscored;   // the score of an entry without one, when it has one
  bool percentScores = false;        // a score outside 0-100 is bad
  int longestWord = kMaxWordLength;  // the letters a kept word has at most
};

// What became of one line of a list.
enum class Verdict {
  kKept,
  kBlank,           // an empty line
  kOtherCharacter,  // a digit, a symbol or a letter that does not fold to A-Z
  kPhrase,          // blanks, apostrophes or hyphens inside, without --join
  kCapitalised,     // mixes capitals and small letters
  kAllCapitals,     // written all in capitals, with --drop-capitals
  kLowScore,        // scored below --min-score
  kWrongLength,     // fewer than 2 or more than the longest (9) letters once folded
  kBadScore,        // text after ';' that is not an integer
};
inline constexpr size_t kVerdictCount = static_cast<size_t>(Verdict::kBadScore) + 1;

// A word folded to the 26 capitals, with what its own letters were.
struct FoldedLetters {
  std::string capitals;
  bool hasCapital = false;  // some letter was a capital
  bool hasSmall = false;    // some letter was a small one (ß and ẞ count as neither)
};

// The letters of a word (valid UTF-8) folded to A-Z: normalised to NFC,
// accents and other marks stripped by canonical decomposition, and the
// letters that do not decompose spelled out (ß SS, æ AE, œ OE, ø O, ł L,
// đ D, þ TH, ı I, ...). Nothing when some character is not a Latin letter.
std::optional<FoldedLetters> FoldLetters(std::string_view text, Language language);

struct Entry {
  Verdict verdict = Verdict::kBlank;
  std::string word;  // the folded capitals when kept
  std::optional<int64_t> score;
  bool overLongest = false;  // of the wrong length for having too many letters
};

// An integer with an optional sign, blanks around it allowed.
std::optional<int64_t> ParseScore(std::string_view text);

// One line of a list (valid UTF-8, without its line break): `word` or
// `word;score`. The word's letters are folded to capitals by FoldLetters;
// any character that is not a Latin letter drops it.
Entry ParseListLine(std::string_view line, const BuildOptions& options);

// A word of up to 26 capitals in sixteen bytes: thirteen letters to each
// half, each half a number in base 27 from the first letter (1 for A to 26
// for Z, 0 for none), so that the lists of millions of words a user may give
// take little more memory than their text. Compared as numbers, words keep
// the word order (a proper prefix first).
class PackedWord {
 public:
  static constexpr int kMostLetters = 26;
  PackedWord() = default;
  // Its capitals A-Z; any other character, or one past the 26th, is dropped.
  PackedWord(std::string_view capitals);  // NOLINT(google-explicit-constructor)
  PackedWord(const std::string& capitals) : PackedWord(std::string_view(capitals)) {}  // NOLINT
  PackedWord(const char* capitals) : PackedWord(std::string_view(capitals)) {}         // NOLINT
  std::string Text() const;
  size_t size() const;
  bool operator==(const PackedWord&) const = default;
  bool operator<(const PackedWord& other) const {
    return halves_[0] != other.halves_[0] ? halves_[0] < other.halves_[0]
                                          : halves_[1] < other.halves_[1];
  }

 private:
  // The letter in place `at` (0 the first): 1 for A to 26 for Z, 0 for none.
  int LetterAt(int at) const;
  std::array<uint64_t, 2> halves_{};
};

// A word a list offers; the list's words are kept in the list's order.
struct Offer {
  PackedWord word;
  int64_t score = 0;  // ranks the words of a list at a capacity; 0 when unscored
};

struct ListWords {
  // Every kept word once, at its first line. In blocks, not one array: a
  // list of millions of words never needs room for a copy of them all.
  std::deque<Offer> offers;
  bool eachWordOnce = false;                  // known to hold no word twice
  std::array<int, kVerdictCount> verdicts{};  // lines per verdict
  int overLongest = 0;                        // lines of a word with too many letters
  std::string error;                          // "NAME:LINE: what is wrong", or empty
};

// Every line of one list. Stops at the first invalid UTF-8 or bad score.
ListWords ParseWordList(std::string_view bytes, std::string_view name, const BuildOptions& options);

// The same, a run of whole lines at a time, so that a list need not be held
// whole: Feed each run (every line but the last ends with its line break),
// then Finish once.
class ListParser {
 public:
  ListParser(std::string_view name, const BuildOptions& options);
  void Feed(std::string_view lines);
  ListWords Finish();

 private:
  void TakeLine(std::string_view line);
  std::string name_;
  BuildOptions options_;
  ListWords list_;
  int number_ = 0;
};

// SCOWL ranks its words by levels of commonness (10 the commonest, 95 the
// rarest); a word of level L scores 100 - L.
int ScoreOfLevel(int level);

// A SCOWL level file's words, each scored by the level.
ListWords ScoredByLevel(ListWords words, int level);

// Several lists as one: every word once, with its best score, the words in
// word order, so that the words of one score are cut as one alphabetical list.
ListWords MergeRanked(const std::vector<ListWords>& parts);

struct Selection {
  std::array<std::vector<std::string>, kMaxWordLength + 1> kept;  // per length, in word order
  std::array<int, kMaxWordLength + 1> offered{};  // different words offered per length
  std::array<int, kMaxWordLength + 1> limit{};    // the most words a length may keep
  std::array<int, kVerdictCount> verdicts{};      // lines per verdict, over all lists
};

// The most words of each length a file may hold when it fills `percent` of
// each capacity, rounded down.
std::array<int, kMaxWordLength + 1> RoomLimits(int percent);

// Fills each length up to `roomPercent` of its capacity, list by list in the
// order given: a word already taken from an earlier list is not offered
// again, and the list that overflows a length is cut by score, then by `cut`.
Selection SelectWords(const std::vector<ListWords>& lists, CutRule cut, int roomPercent = 100);

// Which `keep` of `count` positions (0-based, ascending) a cut keeps.
std::vector<size_t> CutPositions(size_t count, size_t keep, CutRule cut);

// The word store holding a selection.
WordStore BuildStore(const Selection& selection);

// Per length: kept, offered, the limit, the capacity and the room still free
// for recording; then the entries dropped, by reason, and a warning for each
// length below the minimum that a grid needs.
std::string SelectionReport(const Selection& selection);

}  // namespace tav
