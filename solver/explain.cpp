#include "solver/explain.h"

#include <algorithm>
#include <map>

#include "solver/fill_search.h"
#include "solver/slot_layout.h"

namespace tav {

namespace {

LetterMask SetAt(const FillBoard& board, Square s) {
  return board.letters[board.shape.Index(s)];
}

// The word that the single letters of the slot's squares spell, or "" when
// some square has more than one letter.
std::string GivenWord(const FillBoard& board, const Slot& slot) {
  return SpeltWord(slot.length, [&](int k) { return SetAt(board, slot.At(k)); });
}

bool IsListWord(const WordsByLength& words, const std::string& word) {
  const LengthIndex* index = words[word.size()];
  return index != nullptr && FindWord(*index, word.data()) >= 0;
}

// A run searched whatever the set: the given letters spell a word of the list.
bool StandsAlways(const FillBoard& board, const Slot& slot, const WordsByLength& words) {
  const std::string word = GivenWord(board, slot);
  return !word.empty() && IsListWord(words, word);
}

bool Contains(const std::vector<Slot>& slots, const Slot& slot) {
  return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

// The letters that the words of the slot fitting `sets` put in each of its
// squares, in slot order.
std::vector<LetterMask> SlotSupports(const FillBoard& board, const Slot& slot,
                                     const WordsByLength& words,
                                     const std::vector<LetterMask>& sets) {
  std::vector<LetterMask> support(static_cast<size_t>(slot.length), 0);
  const LengthIndex* index = words[static_cast<size_t>(slot.length)];
  if (index == nullptr || index->count == 0) return support;
  std::vector<WordChunk> fitting(index->valid, index->valid + index->chunks);
  for (int k = 0; k < slot.length; ++k) {
    const LetterMask set = sets[board.shape.Index(slot.At(k))];
    std::vector<WordChunk> any(fitting.size(), 0);
    for (int letter = 0; letter < kLetterCount; ++letter) {
      if ((set >> letter & 1) == 0) continue;
      const WordChunk* row = index->Words(k, letter);
      for (size_t j = 0; j < any.size(); ++j) any[j] |= row[j];
    }
    for (size_t j = 0; j < fitting.size(); ++j) fitting[j] &= any[j];
  }
  for (int k = 0; k < slot.length; ++k) {
    for (int letter = 0; letter < kLetterCount; ++letter) {
      const WordChunk* row = index->Words(k, letter);
      for (size_t j = 0; j < fitting.size(); ++j) {
        if ((fitting[j] & row[j]) != 0) {
          support[static_cast<size_t>(k)] |= LetterMask{1} << letter;
          break;
        }
      }
    }
  }
  return support;
}

// The creation test's narrowing on a board of any size: in each pass every
// searched slot is matched against the sets the pass started with, then each
// white square that is not fixed keeps the letters supported across and down
// (all of them a way it has no slot). Passes stop when one changes nothing or
// empties a square; `sets` are those the last pass left. Returns whether some
// square was emptied.
bool NarrowedToEmpty(const FillBoard& board, const std::vector<Slot>& slots,
                     const WordsByLength& words, std::vector<LetterMask>& sets) {
  sets = board.letters;
  const size_t squares = sets.size();
  for (;;) {
    std::vector<LetterMask> across(squares, kAllLetters);
    std::vector<LetterMask> down(squares, kAllLetters);
    for (const Slot& slot : slots) {
      std::vector<LetterMask>& way = slot.direction == Direction::Down ? down : across;
      for (int k = 0; k < slot.length; ++k) way[board.shape.Index(slot.At(k))] = 0;
    }
    for (const Slot& slot : slots) {
      std::vector<LetterMask>& way = slot.direction == Direction::Down ? down : across;
      const std::vector<LetterMask> support = SlotSupports(board, slot, words, sets);
      for (int k = 0; k < slot.length; ++k) {
        way[board.shape.Index(slot.At(k))] |= support[static_cast<size_t>(k)];
      }
    }
    bool dead = false;
    bool changed = false;
    for (size_t at = 0; at < squares; ++at) {
      if (board.shape.black[at]) continue;
      if (!board.fixed[at]) {
        const LetterMask kept = across[at] & down[at];
        changed = changed || kept != sets[at];
        sets[at] = kept;
      }
      if (sets[at] == 0) dead = true;
    }
    if (dead) return true;
    if (!changed) return false;
  }
}

class Explainer {
 public:
  Explainer(const FillBoard& board, const WordsByLength& words, const ExplainOptions& options)
      : board_(board), words_(words), options_(options) {
    for (size_t at = 0; at < board_.letters.size(); ++at) {
      if (!board_.shape.black[at] && board_.letters[at] == 0) board_.letters[at] = kAllLetters;
    }
    for (const Slot& slot : BoardSlots(board_)) {
      if (Searches(board_, slot)) {
        searched_.push_back(slot);
        if (!StandsAlways(board_, slot, words_)) candidates_.push_back(slot);
      }
    }
  }
  Explanation Run();

 private:
  FillResult Test(const std::vector<Slot>& slots, bool allowRepeats);
  bool Stopped() const { return options_.stop && options_.stop(); }
  std::vector<Slot> Seed() const;
  std::vector<Slot> Grown(const std::vector<Slot>& set) const;
  std::vector<Slot> InBoardOrder(const std::vector<Slot>& set) const;
  std::string RepeatedWord(const std::vector<Slot>& set, const FillLetters& fill) const;
  std::vector<Slot> HoldersOf(const std::string& word) const;
  bool FillsWithOneRepeat(const std::string& word);

  FillBoard board_;
  const WordsByLength& words_;
  const ExplainOptions& options_;
  std::vector<Slot> searched_;    // the slots the board's own search takes
  std::vector<Slot> candidates_;  // those of them not spelt out with a word of the list
  int tests_ = 0;
};

FillResult Explainer::Test(const std::vector<Slot>& slots, bool allowRepeats) {
  ++tests_;
  FillOptions fill;
  fill.allowRepeats = allowRepeats;
  fill.stop = [this](const FillProgress&) { return Stopped(); };
  return FindFill(BoardOfSlots(board_, slots, words_), words_, fill);
}

// The slots through the squares that the creation test's narrowing empties;
// without such squares, the slots that hold given letters; else none.
std::vector<Slot> Explainer::Seed() const {
  std::vector<LetterMask> sets;
  const bool dead = NarrowedToEmpty(board_, searched_, words_, sets);
  std::vector<Slot> seed;
  for (const Slot& slot : candidates_) {
    for (int k = 0; k < slot.length; ++k) {
      const LetterMask m = dead ? sets[board_.shape.Index(slot.At(k))] : SetAt(board_, slot.At(k));
      if (dead ? m == 0 : LetterCount(m) == 1) {
        seed.push_back(slot);
        break;
      }
    }
  }
  return seed;
}

// The set with every candidate slot that crosses one of its slots.
std::vector<Slot> Explainer::Grown(const std::vector<Slot>& set) const {
  std::vector<Slot> grown = set;
  for (const Slot& slot : candidates_) {
    if (Contains(set, slot)) continue;
    if (std::any_of(set.begin(), set.end(), [&](const Slot& s) { return Crosses(s, slot); })) {
      grown.push_back(slot);
    }
  }
  if (grown.size() == set.size()) grown = candidates_;  // nothing crosses: take them all
  return grown;
}

std::vector<Slot> Explainer::InBoardOrder(const std::vector<Slot>& set) const {
  std::vector<Slot> ordered;
  for (const Slot& slot : candidates_) {
    if (Contains(set, slot)) ordered.push_back(slot);
  }
  return ordered;
}

std::string Explainer::RepeatedWord(const std::vector<Slot>& set, const FillLetters& fill) const {
  std::map<std::string, int> seen;
  for (const Slot& slot : BoardSlots(board_)) {
    if (!Contains(set, slot) && !StandsAlways(board_, slot, words_)) continue;
    std::string word;
    for (const Square s : slot.Squares()) word += fill[s.x][s.y];
    if (++seen[word] == 2) return word;
  }
  return "";
}

// The runs whose given letters spell `word`: where two words given on the
// board are the same, they are the conflict.
std::vector<Slot> Explainer::HoldersOf(const std::string& word) const {
  std::vector<Slot> holders;
  for (const Slot& slot : BoardSlots(board_)) {
    if (!word.empty() && GivenWord(board_, slot) == word) holders.push_back(slot);
  }
  return holders;
}

// Whether the whole board has a fill once `word`, and no other, may stand
// in two slots: only then is the repeat the reason.
bool Explainer::FillsWithOneRepeat(const std::string& word) {
  ++tests_;
  const std::vector<Slot> runs = BoardSlots(board_);
  FillOptions fill;
  fill.allowRepeats = true;
  fill.stop = [this](const FillProgress&) { return Stopped(); };
  // The words of the runs already spelt: `word` at most twice, any other once.
  // The search hands the sets row by row.
  const BoardShape& shape = board_.shape;
  fill.viable = [&](const std::vector<LetterMask>& sets) {
    std::map<std::string, int> seen;
    for (const Slot& run : runs) {
      const std::string spelt =
          SpeltWord(run.length, [&](int k) { return sets[shape.Index(run.At(k))]; });
      if (spelt.empty()) continue;
      if (++seen[spelt] > (spelt == word ? 2 : 1)) return false;
    }
    return true;
  };
  return FindFill(board_, words_, fill).outcome == FillOutcome::Filled;
}

Explanation Explainer::Run() {
  Explanation result;
  // Grow from the seed, a ring of crossing slots at a time, until a set
  // cannot be filled.
  std::vector<Slot> set = Seed();
  for (;;) {
    const FillResult tried = Test(set, options_.allowRepeats);
    if (tried.outcome == FillOutcome::Impossible) break;
    if (tried.outcome == FillOutcome::Stopped) {
      // Nothing smaller proved: the whole board, which has no fill.
      result.outcome = ExplainOutcome::Conflict;
      result.slots = candidates_;
      result.tests = tests_;
      return result;
    }
    if (set.size() == candidates_.size()) {
      result.outcome = ExplainOutcome::Fillable;
      result.tests = tests_;
      return result;
    }
    set = Grown(set);
  }
  result.outcome = ExplainOutcome::Conflict;
  // Drop one slot at a time, the last added first, keeping each drop that
  // leaves a set still unfillable.
  result.minimal = true;
  for (size_t i = set.size(); i-- > 0;) {
    std::vector<Slot> fewer = set;
    fewer.erase(fewer.begin() + static_cast<long>(i));
    const FillResult tried = Test(fewer, options_.allowRepeats);
    if (tried.outcome == FillOutcome::Impossible) {
      set = fewer;
    } else if (tried.outcome == FillOutcome::Stopped) {
      result.minimal = false;
      break;
    }
  }
  result.slots = InBoardOrder(set);
  if (!options_.allowRepeats && !Stopped()) {
    const FillResult repeated = Test(set, true);
    const std::string word =
        repeated.outcome == FillOutcome::Filled ? RepeatedWord(set, repeated.letters) : "";
    if (result.slots.empty()) result.slots = HoldersOf(word);
    if (!word.empty() && FillsWithOneRepeat(word)) result.repeatedWord = word;
  }
  result.tests = tests_;
  return result;
}

}  // namespace

std::vector<Slot> BoardSlots(const BoardValue& board) {
  return FindSlots(ShapeOf(board));
}

std::vector<Slot> BoardSlots(const FillBoard& board) {
  return FindSlots(board.shape);
}

FillBoard BoardOfSlots(const FillBoard& board, const std::vector<Slot>& slots,
                       const WordsByLength& words) {
  FillBoard reduced = board;
  reduced.searched.emplace();
  for (const Slot& slot : BoardSlots(board)) {
    // A word kept by key 5 is searched too: its one word is then taken from
    // the other slots as the search takes a slot's last word.
    if ((Searches(board, slot) && Contains(slots, slot)) || StandsAlways(board, slot, words)) {
      reduced.searched->push_back(slot);
    }
  }
  return reduced;
}

Explanation ExplainNoFill(const FillBoard& board, const WordsByLength& words,
                          const ExplainOptions& options) {
  Explainer explainer(board, words, options);
  return explainer.Run();
}

// The slots the board value records with a length are those searched.
Explanation ExplainNoFill(const BoardValue& board, const WordsByLength& words,
                          const ExplainOptions& options) {
  FillBoard fill = FillBoardOf(board);
  fill.searched.emplace();
  for (const Slot& slot : BoardSlots(board)) {
    const auto& lengths = slot.direction == Direction::Down ? board.downLength : board.acrossLength;
    if (lengths[slot.first.x][slot.first.y] != 0) fill.searched->push_back(slot);
  }
  return ExplainNoFill(fill, words, options);
}

}  // namespace tav
