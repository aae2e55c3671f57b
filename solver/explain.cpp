#include "solver/explain.h"

#include <algorithm>
#include <map>
#include <memory>

#include "solver/fill_search.h"
#include "solver/slot_layout.h"
#include "solver/slot_sweep.h"

namespace tav {

namespace {

int SquareOf(const Slot& slot, int k) {
  const Square s = slot.At(k);
  return SquareAt(s.x, s.y);
}

// The length the board records for the slot at its first square.
template <typename Board>
auto& RecordedLength(Board& board, const Slot& slot) {
  auto& lengths = slot.direction == Direction::Down ? board.downLength : board.acrossLength;
  return lengths[slot.first.x][slot.first.y];
}

// The word that the single letters of the slot's squares spell, or "" when
// some square has more than one letter.
std::string GivenWord(const BoardValue& board, const Slot& slot) {
  return SpeltWord(slot.length, [&](int k) { return board.letters[SquareOf(slot, k)]; });
}

bool IsListWord(const WordsByLength& words, const std::string& word) {
  const LengthIndex* index = words[word.size()];
  return index != nullptr && FindWord(*index, word.data()) >= 0;
}

// A run searched whatever the set: the given letters spell a word of the list.
bool StandsAlways(const BoardValue& board, const Slot& slot, const WordsByLength& words) {
  const std::string word = GivenWord(board, slot);
  return !word.empty() && IsListWord(words, word);
}

bool Contains(const std::vector<Slot>& slots, const Slot& slot) {
  return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

class Explainer {
 public:
  Explainer(const BoardValue& board, const WordsByLength& words, const ExplainOptions& options)
      : board_(board), words_(words), options_(options) {
    for (int x = 1; x <= kBoardSize; ++x) {
      for (int y = 1; y <= kBoardSize; ++y) {
        LetterMask& set = board_.letters[SquareAt(x, y)];
        if (!board_.black[x][y] && set == 0) set = kAllLetters;
      }
    }
    for (const Slot& slot : BoardSlots(board_)) {
      if (RecordedLength(board_, slot) != 0 && !StandsAlways(board_, slot, words_)) {
        candidates_.push_back(slot);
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

  BoardValue board_;
  const WordsByLength& words_;
  const ExplainOptions& options_;
  std::vector<Slot> candidates_;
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
  auto cache = std::make_unique<SlotCache>();
  NarrowingState state;
  state.candidate = board_.letters;
  bool dead = false;
  do {
    dead = NarrowingPass(board_, words_, *cache, state);
  } while (!dead && !WhiteSetsUnchanged(board_, state));
  std::vector<Slot> seed;
  for (const Slot& slot : candidates_) {
    for (int k = 0; k < slot.length; ++k) {
      const LetterMask m =
          dead ? state.candidate[SquareOf(slot, k)] : board_.letters[SquareOf(slot, k)];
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
  const BoardShape shape(kBoardSize, kBoardSize);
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

BoardValue BoardOfSlots(const BoardValue& board, const std::vector<Slot>& slots,
                        const WordsByLength& words) {
  BoardValue reduced = board;
  for (const Slot& slot : BoardSlots(board)) {
    // A word kept by key 5 is searched too: its one word is then taken from
    // the other slots as the search takes a slot's last word.
    const bool searched = (RecordedLength(board, slot) != 0 && Contains(slots, slot)) ||
                          StandsAlways(board, slot, words);
    RecordedLength(reduced, slot) = searched ? static_cast<uint8_t>(slot.length) : 0;
  }
  return reduced;
}

Explanation ExplainNoFill(const BoardValue& board, const WordsByLength& words,
                          const ExplainOptions& options) {
  Explainer explainer(board, words, options);
  return explainer.Run();
}

}  // namespace tav
