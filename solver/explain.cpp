#include "solver/explain.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <memory>

#include "solver/fill_search.h"
#include "solver/slot_sweep.h"

namespace tav {

namespace {

int SquareOf(const SlotPlace& slot, int k) {
  return slot.down ? SquareAt(slot.x, slot.y + k) : SquareAt(slot.x + k, slot.y);
}

uint8_t& RecordedLength(BoardValue& board, const SlotPlace& slot) {
  return slot.down ? board.downLength[slot.x][slot.y] : board.acrossLength[slot.x][slot.y];
}

uint8_t RecordedLength(const BoardValue& board, const SlotPlace& slot) {
  return slot.down ? board.downLength[slot.x][slot.y] : board.acrossLength[slot.x][slot.y];
}

// The word that the single letters of the slot's squares spell, or "" when
// some square has more than one letter.
std::string GivenWord(const BoardValue& board, const SlotPlace& slot) {
  std::string word;
  for (int k = 0; k < slot.length; ++k) {
    const LetterMask m = board.letters[SquareOf(slot, k)];
    if (LetterCount(m) != 1) return "";
    word += static_cast<char>('A' + std::countr_zero(m));
  }
  return word;
}

bool IsListWord(const WordsByLength& words, const std::string& word) {
  const LengthIndex* index = words[word.size()];
  if (index == nullptr) return false;
  for (int w = 0; w < index->count; ++w) {
    if (std::memcmp(index->letters + static_cast<size_t>(w) * index->length, word.data(),
                    word.size()) == 0) {
      return true;
    }
  }
  return false;
}

// A run searched whatever the set: the given letters spell a word of the list.
bool StandsAlways(const BoardValue& board, const SlotPlace& slot, const WordsByLength& words) {
  const std::string word = GivenWord(board, slot);
  return !word.empty() && IsListWord(words, word);
}

bool Contains(const std::vector<SlotPlace>& slots, const SlotPlace& slot) {
  return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

bool Cross(const SlotPlace& a, const SlotPlace& b) {
  if (a.down == b.down) return false;
  const SlotPlace& across = a.down ? b : a;
  const SlotPlace& down = a.down ? a : b;
  return down.x >= across.x && down.x < across.x + across.length && across.y >= down.y &&
         across.y < down.y + down.length;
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
    for (const SlotPlace& slot : BoardSlots(board_)) {
      if (RecordedLength(board_, slot) != 0 && !StandsAlways(board_, slot, words_)) {
        candidates_.push_back(slot);
      }
    }
  }
  Explanation Run();

 private:
  FillResult Test(const std::vector<SlotPlace>& slots, bool allowRepeats);
  bool Stopped() const { return options_.stop && options_.stop(); }
  std::vector<SlotPlace> Seed() const;
  std::vector<SlotPlace> Grown(const std::vector<SlotPlace>& set) const;
  std::vector<SlotPlace> InBoardOrder(const std::vector<SlotPlace>& set) const;
  std::string RepeatedWord(const std::vector<SlotPlace>& set, const FillLetters& fill) const;
  std::vector<SlotPlace> HoldersOf(const std::string& word) const;
  bool FillsWithOneRepeat(const std::string& word);

  BoardValue board_;
  const WordsByLength& words_;
  const ExplainOptions& options_;
  std::vector<SlotPlace> candidates_;
  int tests_ = 0;
};

FillResult Explainer::Test(const std::vector<SlotPlace>& slots, bool allowRepeats) {
  ++tests_;
  FillOptions fill;
  fill.allowRepeats = allowRepeats;
  fill.stop = [this](const FillProgress&) { return Stopped(); };
  return FindFill(BoardOfSlots(board_, slots, words_), words_, fill);
}

// The slots through the squares that the creation test's narrowing empties;
// without such squares, the slots that hold given letters; else none.
std::vector<SlotPlace> Explainer::Seed() const {
  auto cache = std::make_unique<SlotCache>();
  NarrowingState state;
  state.candidate = board_.letters;
  bool dead = false;
  do {
    dead = NarrowingPass(board_, words_, *cache, state);
  } while (!dead && !WhiteSetsUnchanged(board_, state));
  std::vector<SlotPlace> seed;
  for (const SlotPlace& slot : candidates_) {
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
std::vector<SlotPlace> Explainer::Grown(const std::vector<SlotPlace>& set) const {
  std::vector<SlotPlace> grown = set;
  for (const SlotPlace& slot : candidates_) {
    if (Contains(set, slot)) continue;
    if (std::any_of(set.begin(), set.end(), [&](const SlotPlace& s) { return Cross(s, slot); })) {
      grown.push_back(slot);
    }
  }
  if (grown.size() == set.size()) grown = candidates_;  // nothing crosses: take them all
  return grown;
}

std::vector<SlotPlace> Explainer::InBoardOrder(const std::vector<SlotPlace>& set) const {
  std::vector<SlotPlace> ordered;
  for (const SlotPlace& slot : candidates_) {
    if (Contains(set, slot)) ordered.push_back(slot);
  }
  return ordered;
}

std::string Explainer::RepeatedWord(const std::vector<SlotPlace>& set,
                                    const FillLetters& fill) const {
  std::map<std::string, int> seen;
  for (const SlotPlace& slot : BoardSlots(board_)) {
    if (!Contains(set, slot) && !StandsAlways(board_, slot, words_)) continue;
    std::string word;
    for (int k = 0; k < slot.length; ++k) {
      word += slot.down ? fill[slot.x][slot.y + k] : fill[slot.x + k][slot.y];
    }
    if (++seen[word] == 2) return word;
  }
  return "";
}

// The runs whose given letters spell `word`: where two words given on the
// board are the same, they are the conflict.
std::vector<SlotPlace> Explainer::HoldersOf(const std::string& word) const {
  std::vector<SlotPlace> holders;
  for (const SlotPlace& slot : BoardSlots(board_)) {
    if (!word.empty() && GivenWord(board_, slot) == word) holders.push_back(slot);
  }
  return holders;
}

// Whether the whole board has a fill once `word`, and no other, may stand
// in two slots: only then is the repeat the reason.
bool Explainer::FillsWithOneRepeat(const std::string& word) {
  ++tests_;
  const std::vector<SlotPlace> runs = BoardSlots(board_);
  FillOptions fill;
  fill.allowRepeats = true;
  fill.stop = [this](const FillProgress&) { return Stopped(); };
  // The words of the runs already spelt: `word` at most twice, any other once.
  // The search hands the sets row by row.
  const BoardShape shape(kBoardSize, kBoardSize);
  const auto setAt = [&](const std::vector<LetterMask>& sets, const SlotPlace& run, int k) {
    const Square s = run.down ? Square{run.x, run.y + k} : Square{run.x + k, run.y};
    return sets[shape.Index(s)];
  };
  fill.viable = [&](const std::vector<LetterMask>& sets) {
    std::map<std::string, int> seen;
    for (const SlotPlace& run : runs) {
      std::string spelt;
      for (int k = 0; k < run.length && spelt.size() == static_cast<size_t>(k); ++k) {
        const LetterMask m = setAt(sets, run, k);
        if (LetterCount(m) == 1) spelt += static_cast<char>('A' + std::countr_zero(m));
      }
      if (spelt.size() != static_cast<size_t>(run.length)) continue;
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
  std::vector<SlotPlace> set = Seed();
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
    std::vector<SlotPlace> fewer = set;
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

std::vector<SlotPlace> BoardSlots(const BoardValue& board) {
  std::vector<SlotPlace> slots;
  for (const bool down : {false, true}) {
    for (int line = 1; line <= kBoardSize; ++line) {
      int p = 1;
      while (p <= kBoardSize) {
        auto white = [&](int q) { return !(down ? board.black[line][q] : board.black[q][line]); };
        if (!white(p)) {
          ++p;
          continue;
        }
        int last = p;
        while (last < kBoardSize && white(last + 1)) ++last;
        const int length = last - p + 1;
        if (length >= kMinWordLength) {
          slots.push_back(down ? SlotPlace{line, p, true, length}
                               : SlotPlace{p, line, false, length});
        }
        p = last + 1;
      }
    }
  }
  return slots;
}

BoardValue BoardOfSlots(const BoardValue& board, const std::vector<SlotPlace>& slots,
                        const WordsByLength& words) {
  BoardValue reduced = board;
  for (const SlotPlace& slot : BoardSlots(board)) {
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
