#include "solver/fill_search.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>
#include <random>

namespace tav {

namespace {

constexpr int kSquares = (kBoardSize + 1) * (kBoardSize + 1);
// Below this many fitting words a slot is worked word by word, above it 64
// words at a time.
constexpr int kFewWords = 48;
// Restarts follow the Luby sequence in units of this many failures.
constexpr uint64_t kRestartUnit = 128;

struct Slot {
  int length = 0;
  std::array<int, kMaxWordLength> square{};  // SquareAt numbers, in order
  const LengthIndex* index = nullptr;
  size_t offset = 0;  // of its fitting words in the search's word bits
  int chunks = 0;
};

// A letter-square run of two or more squares, all fixed: a word kept by key 5.
struct FixedRun {
  int length = 0;
  std::array<int, kMaxWordLength> square{};
};

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 ...: term i (from 1).
uint64_t Luby(uint64_t i) {
  for (;;) {
    uint64_t k = 1;
    while ((uint64_t{1} << k) - 1 < i) ++k;
    if ((uint64_t{1} << k) - 1 == i) return uint64_t{1} << (k - 1);
    i -= (uint64_t{1} << (k - 1)) - 1;
  }
}

enum class Dive { Fail, Found, Stop, Restart };

class Search {
 public:
  Search(const BoardValue& board, const WordsByLength& words, const FillOptions& options);
  FillResult Run();
  bool Narrow(BoardMasks& sets);

 private:
  void FindSlots(const BoardValue& board, const WordsByLength& words);
  void AddRun(const BoardValue& board, const WordsByLength& words, int x, int y, bool down,
              int length);
  bool TakeFixedWords();
  int FindWord(const LengthIndex& index, const char* letters) const;

  // Changes that the trail undoes.
  void SetValue(uint32_t& at, uint32_t value) {
    if (at == value) return;
    valueTrail_.push_back({&at, at});
    at = value;
  }
  void SetChunk(size_t at, WordChunk value) {
    chunkTrail_.push_back({static_cast<uint32_t>(at), words_[at]});
    words_[at] = value;
  }
  struct Mark {
    size_t values;
    size_t chunks;
  };
  Mark Here() const { return {valueTrail_.size(), chunkTrail_.size()}; }
  void Undo(const Mark& mark);

  WordChunk* Fitting(int s) { return words_.data() + slots_[s].offset; }
  bool Has(int s, int w) { return (Fitting(s)[w / kChunkBits] >> (w % kChunkBits)) & 1; }
  void DropWord(int s, int w);
  int OnlyWord(int s);

  void Enqueue(int s, bool force);
  bool Propagate();
  bool Revise(int s);
  void Restrict(int s, int k, LetterMask before, LetterMask keep);
  void Supports(int s, std::array<LetterMask, kMaxWordLength>& support);
  bool TakeOnlyWord(int s);

  int ChooseSlot() const;
  int FirstWord(int s);
  void Assign(int s, int w);
  Dive Explore();
  void NoteFailure();
  bool Excluded() const;
  FillLetters Letters() const;
  void ShuffleOrders();

  const FillOptions& options_;
  std::vector<Slot> slots_;
  std::vector<FixedRun> fixedRuns_;
  std::array<std::vector<int>, kMaxWordLength + 1> slotsOfLength_;
  // For each square, the slot across and down through it (-1 none) and the
  // square's place in it.
  std::array<std::array<int, 2>, kSquares> slotAt_{};
  std::array<std::array<int, 2>, kSquares> placeAt_{};
  BoardArray<bool> black_{};

  BoardMasks mask_{};
  std::vector<WordChunk> words_;
  std::vector<uint32_t> seen_;     // [s * 9 + k]: the set that slot s's words fit at k
  std::vector<uint32_t> count_;    // fitting words of each slot
  std::vector<uint32_t> decided_;  // 1 when a slot's one word is taken from the others

  struct ValueEntry {
    uint32_t* at;
    uint32_t old;
  };
  struct ChunkEntry {
    uint32_t at;
    WordChunk old;
  };
  std::vector<ValueEntry> valueTrail_;
  std::vector<ChunkEntry> chunkTrail_;

  std::vector<int> queue_;
  std::vector<char> queued_;
  std::vector<char> force_;
  std::vector<double> weight_;

  std::mt19937_64 random_;
  std::array<std::vector<uint32_t>, kMaxWordLength + 1> order_;  // word numbers, tried first first
  FillProgress progress_;
  uint64_t failuresLeft_ = 0;
  FillLetters found_{};
};

Search::Search(const BoardValue& board, const WordsByLength& words, const FillOptions& options)
    : options_(options), random_(options.seed) {
  black_ = board.black;
  mask_ = board.letters;
  for (auto& at : slotAt_) at = {-1, -1};
  FindSlots(board, words);
  const size_t slotCount = slots_.size();
  seen_.assign(slotCount * kMaxWordLength, kAllLetters);
  count_.assign(slotCount, 0);
  decided_.assign(slotCount, 0);
  queued_.assign(slotCount, 0);
  force_.assign(slotCount, 0);
  weight_.assign(slotCount, 1.0);
  for (size_t s = 0; s < slotCount; ++s) {
    const Slot& slot = slots_[s];
    std::copy_n(slot.index->valid, slot.chunks, words_.begin() + static_cast<long>(slot.offset));
    count_[s] = static_cast<uint32_t>(slot.index->validCount);
  }
}

void Search::AddRun(const BoardValue& board, const WordsByLength& words, int x, int y, bool down,
                    int length) {
  std::array<int, kMaxWordLength> squares{};
  for (int k = 0; k < length; ++k) squares[k] = down ? SquareAt(x, y + k) : SquareAt(x + k, y);
  const int recorded = down ? board.downLength[x][y] : board.acrossLength[x][y];
  if (recorded == 0) {
    fixedRuns_.push_back({length, squares});
    return;
  }
  static const LengthIndex kNoWords{};
  Slot slot;
  slot.length = length;
  slot.square = squares;
  slot.index = words[length] != nullptr ? words[length] : &kNoWords;
  slot.chunks = slot.index->chunks;
  slot.offset = words_.size();
  words_.resize(words_.size() + static_cast<size_t>(slot.chunks));
  const int s = static_cast<int>(slots_.size());
  for (int k = 0; k < length; ++k) {
    slotAt_[squares[k]][down ? 1 : 0] = s;
    placeAt_[squares[k]][down ? 1 : 0] = k;
  }
  slotsOfLength_[length].push_back(s);
  slots_.push_back(slot);
}

void Search::FindSlots(const BoardValue& board, const WordsByLength& words) {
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
          if (down) {
            AddRun(board, words, line, p, true, length);
          } else {
            AddRun(board, words, p, line, false, length);
          }
        }
        p = last + 1;
      }
    }
  }
}

int Search::FindWord(const LengthIndex& index, const char* letters) const {
  for (int w = 0; w < index.count; ++w) {
    if (std::memcmp(index.letters + static_cast<size_t>(w) * index.length, letters,
                    static_cast<size_t>(index.length)) == 0) {
      return w;
    }
  }
  return -1;
}

// The words kept by key 5 stand in no other slot; the same kept word twice
// leaves no fill.
bool Search::TakeFixedWords() {
  std::vector<std::string> taken;
  for (const FixedRun& run : fixedRuns_) {
    std::string word;
    for (int k = 0; k < run.length; ++k) {
      const LetterMask m = mask_[run.square[k]];
      if (LetterCount(m) != 1) return true;  // not a word: nothing to keep out
      word += static_cast<char>('A' + std::countr_zero(m));
    }
    if (std::find(taken.begin(), taken.end(), word) != taken.end()) return false;
    taken.push_back(word);
    for (const int s : slotsOfLength_[run.length]) {
      const int w = FindWord(*slots_[s].index, word.data());
      if (w >= 0 && Has(s, w)) DropWord(s, w);
    }
  }
  return true;
}

void Search::Undo(const Mark& mark) {
  while (valueTrail_.size() > mark.values) {
    *valueTrail_.back().at = valueTrail_.back().old;
    valueTrail_.pop_back();
  }
  while (chunkTrail_.size() > mark.chunks) {
    words_[chunkTrail_.back().at] = chunkTrail_.back().old;
    chunkTrail_.pop_back();
  }
}

void Search::DropWord(int s, int w) {
  const size_t at = slots_[s].offset + static_cast<size_t>(w / kChunkBits);
  SetChunk(at, words_[at] & ~(WordChunk{1} << (w % kChunkBits)));
  SetValue(count_[s], count_[s] - 1);
}

int Search::OnlyWord(int s) {
  const WordChunk* fitting = Fitting(s);
  for (int j = 0; j < slots_[s].chunks; ++j) {
    if (fitting[j] != 0) return j * kChunkBits + std::countr_zero(fitting[j]);
  }
  return -1;
}

void Search::Enqueue(int s, bool force) {
  if (force) force_[s] = 1;
  if (queued_[s]) return;
  queued_[s] = 1;
  queue_.push_back(s);
}

bool Search::Propagate() {
  while (!queue_.empty()) {
    const int s = queue_.back();
    queue_.pop_back();
    queued_[s] = 0;
    if (!Revise(s)) {
      weight_[s] += 1;
      for (const int t : queue_) queued_[t] = force_[t] = 0;
      force_[s] = 0;
      queue_.clear();
      return false;
    }
  }
  return true;
}

// Keeps the fitting words of slot s whose letter k lies in `keep`, given
// that it lies in `before` for all of them.
void Search::Restrict(int s, int k, LetterMask before, LetterMask keep) {
  const Slot& slot = slots_[s];
  const LengthIndex& index = *slot.index;
  WordChunk* fitting = Fitting(s);
  uint32_t count = count_[s];
  if (count <= kFewWords) {
    for (int j = 0; j < slot.chunks; ++j) {
      WordChunk bits = fitting[j];
      WordChunk kept = bits;
      while (bits != 0) {
        const int w = j * kChunkBits + std::countr_zero(bits);
        bits &= bits - 1;
        const int letter = index.letters[static_cast<size_t>(w) * slot.length + k] - 'A';
        if ((keep & (LetterMask{1} << letter)) == 0) {
          kept &= ~(WordChunk{1} << (w % kChunkBits));
          --count;
        }
      }
      if (kept != fitting[j]) SetChunk(slot.offset + static_cast<size_t>(j), kept);
    }
  } else {
    const LetterMask removed = before & ~keep;
    const bool byRemoved = LetterCount(removed) <= LetterCount(keep);
    std::array<const WordChunk*, kLetterCount> rows;
    int rowCount = 0;
    ForEachLetter(byRemoved ? removed : keep,
                  [&](int letter) { rows[rowCount++] = index.Words(k, letter); });
    for (int j = 0; j < slot.chunks; ++j) {
      const WordChunk bits = fitting[j];
      if (bits == 0) continue;
      WordChunk either = 0;
      for (int r = 0; r < rowCount; ++r) either |= rows[r][j];
      const WordChunk kept = byRemoved ? bits & ~either : bits & either;
      if (kept == bits) continue;
      count -= static_cast<uint32_t>(std::popcount(bits & ~kept));
      SetChunk(slot.offset + static_cast<size_t>(j), kept);
    }
  }
  SetValue(count_[s], count);
}

void Search::Supports(int s, std::array<LetterMask, kMaxWordLength>& support) {
  const Slot& slot = slots_[s];
  const LengthIndex& index = *slot.index;
  const WordChunk* fitting = Fitting(s);
  support.fill(0);
  if (count_[s] <= kFewWords) {
    for (int j = 0; j < slot.chunks; ++j) {
      WordChunk bits = fitting[j];
      while (bits != 0) {
        const int w = j * kChunkBits + std::countr_zero(bits);
        bits &= bits - 1;
        const char* word = index.letters + static_cast<size_t>(w) * slot.length;
        for (int k = 0; k < slot.length; ++k) support[k] |= LetterMask{1} << (word[k] - 'A');
      }
    }
    return;
  }
  std::array<uint16_t, kMaxChunks * 4> live;
  std::vector<uint16_t> manyLive;
  uint16_t* liveAt = live.data();
  if (slot.chunks > static_cast<int>(live.size())) {
    manyLive.resize(static_cast<size_t>(slot.chunks));
    liveAt = manyLive.data();
  }
  int liveCount = 0;
  for (int j = 0; j < slot.chunks; ++j) {
    if (fitting[j] != 0) liveAt[liveCount++] = static_cast<uint16_t>(j);
  }
  for (int k = 0; k < slot.length; ++k) {
    ForEachLetter(seen_[static_cast<size_t>(s) * kMaxWordLength + k], [&](int letter) {
      const WordChunk* row = index.Words(k, letter);
      for (int i = 0; i < liveCount; ++i) {
        if ((fitting[liveAt[i]] & row[liveAt[i]]) != 0) {
          support[k] |= LetterMask{1} << letter;
          return;
        }
      }
    });
  }
}

// Without repeats, the one word left to a slot leaves every other slot.
bool Search::TakeOnlyWord(int s) {
  SetValue(decided_[s], 1);
  const int w = OnlyWord(s);
  for (const int t : slotsOfLength_[slots_[s].length]) {
    if (t == s || slots_[t].index != slots_[s].index || !Has(t, w)) continue;
    if (count_[t] == 1) return false;
    DropWord(t, w);
    Enqueue(t, true);
  }
  return true;
}

bool Search::Revise(int s) {
  const Slot& slot = slots_[s];
  const uint32_t before = count_[s];
  uint32_t* seen = seen_.data() + static_cast<size_t>(s) * kMaxWordLength;
  for (int k = 0; k < slot.length && count_[s] > 0; ++k) {
    const LetterMask m = mask_[slot.square[k]];
    if (m == seen[k]) continue;
    Restrict(s, k, seen[k], m & seen[k]);
    SetValue(seen[k], m & seen[k]);
  }
  if (count_[s] == 0) return false;
  if (count_[s] == before && !force_[s]) return true;
  force_[s] = 0;
  if (!options_.allowRepeats && count_[s] == 1 && decided_[s] == 0 && !TakeOnlyWord(s)) {
    return false;
  }
  std::array<LetterMask, kMaxWordLength> support;
  Supports(s, support);
  for (int k = 0; k < slot.length; ++k) {
    const int at = slot.square[k];
    if (support[k] == mask_[at]) continue;
    if (support[k] == 0) return false;
    SetValue(mask_[at], support[k]);
    SetValue(seen[k], support[k]);
    const bool down = slotAt_[at][1] == s;
    const int cross = slotAt_[at][down ? 0 : 1];
    if (cross >= 0) Enqueue(cross, false);
  }
  return true;
}

// The slot with the fewest words for the failures seen in it.
int Search::ChooseSlot() const {
  int best = -1;
  double bestScore = 0;
  for (size_t s = 0; s < slots_.size(); ++s) {
    if (count_[s] <= 1) continue;
    const double score = static_cast<double>(count_[s]) / weight_[s];
    if (best < 0 || score < bestScore) {
      best = static_cast<int>(s);
      bestScore = score;
    }
  }
  return best;
}

int Search::FirstWord(int s) {
  for (const uint32_t w : order_[slots_[s].length]) {
    if (static_cast<int>(w) < slots_[s].index->count && Has(s, static_cast<int>(w))) {
      return static_cast<int>(w);
    }
  }
  return -1;
}

void Search::Assign(int s, int w) {
  WordChunk* fitting = Fitting(s);
  for (int j = 0; j < slots_[s].chunks; ++j) {
    const WordChunk keep = j == w / kChunkBits ? WordChunk{1} << (w % kChunkBits) : 0;
    if (fitting[j] != keep) SetChunk(slots_[s].offset + static_cast<size_t>(j), keep);
  }
  SetValue(count_[s], 1);
  Enqueue(s, true);
}

FillLetters Search::Letters() const {
  FillLetters letters{};
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      const LetterMask m = mask_[SquareAt(x, y)];
      letters[x][y] = black_[x][y] ? '#' : static_cast<char>('A' + std::countr_zero(m));
    }
  }
  return letters;
}

bool Search::Excluded() const {
  const FillLetters letters = Letters();
  return std::find(options_.exclude.begin(), options_.exclude.end(), letters) !=
         options_.exclude.end();
}

void Search::NoteFailure() {
  ++progress_.failures;
  if (failuresLeft_ > 0) --failuresLeft_;
}

Dive Search::Explore() {
  for (;;) {
    ++progress_.nodes;
    if (options_.stop && options_.stop(progress_)) return Dive::Stop;
    const int s = ChooseSlot();
    if (s < 0) {
      if (!Excluded()) return Dive::Found;
      NoteFailure();
      return Dive::Fail;
    }
    const int w = FirstWord(s);
    const Mark mark = Here();
    Assign(s, w);
    if (Propagate()) {
      const Dive below = Explore();
      if (below != Dive::Fail) return below;
    } else {
      NoteFailure();
    }
    Undo(mark);
    if (failuresLeft_ == 0) return Dive::Restart;
    DropWord(s, w);
    Enqueue(s, true);
    if (!Propagate()) {
      NoteFailure();
      return Dive::Fail;
    }
  }
}

void Search::ShuffleOrders() {
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    if (slotsOfLength_[length].empty()) continue;
    std::vector<uint32_t>& order = order_[length];
    const int count = slots_[slotsOfLength_[length][0]].index->count;
    order.resize(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random_);
  }
}

bool Search::Narrow(BoardMasks& sets) {
  for (size_t s = 0; s < slots_.size(); ++s) Enqueue(static_cast<int>(s), true);
  const bool alive = TakeFixedWords() && Propagate();
  sets = mask_;
  return alive;
}

FillResult Search::Run() {
  FillResult result;
  BoardMasks root;
  if (!Narrow(root)) {
    result.outcome = FillOutcome::Impossible;
    return result;
  }
  // A white square in no slot of two or more keeps its own set.
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (!black_[x][y] && mask_[SquareAt(x, y)] == 0) {
        result.outcome = FillOutcome::Impossible;
        return result;
      }
    }
  }
  const Mark rootMark = Here();
  for (uint64_t run = 1;; ++run) {
    ShuffleOrders();
    failuresLeft_ = Luby(run) * kRestartUnit;
    const Dive outcome = Explore();
    if (outcome == Dive::Found) {
      result.outcome = FillOutcome::Filled;
      result.letters = Letters();
      break;
    }
    if (outcome == Dive::Stop) {
      result.outcome = FillOutcome::Stopped;
      break;
    }
    if (outcome == Dive::Fail) {
      result.outcome = FillOutcome::Impossible;
      break;
    }
    Undo(rootMark);
    ++progress_.restarts;
  }
  result.progress = progress_;
  return result;
}

}  // namespace

FillResult FindFill(const BoardValue& board, const WordsByLength& words,
                    const FillOptions& options) {
  Search search(board, words, options);
  return search.Run();
}

bool NarrowToFixedPoint(const BoardValue& board, const WordsByLength& words, BoardMasks& sets) {
  FillOptions options;
  options.allowRepeats = true;
  Search search(board, words, options);
  return search.Narrow(sets);
}

}  // namespace tav
