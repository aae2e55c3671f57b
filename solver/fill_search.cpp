#include "solver/fill_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <random>

namespace tav {

namespace {

// The bit of word w in its chunk (w is a word's index, never negative).
WordChunk BitOf(int w) {
  return WordChunk{1} << (static_cast<unsigned>(w) % kChunkBits);
}

constexpr int kSquares = (kBoardSize + 1) * (kBoardSize + 1);
// Restarts follow the Luby sequence in units of this many failures.
constexpr uint64_t kRestartUnit = 64;
// How far the random jitter may move a word's score (a sum of logarithms of
// the words left to its crossing slots).
constexpr float kJitter = 8.0F;

struct Slot {
  int length = 0;
  std::array<int, kMaxWordLength> square{};  // SquareAt numbers, in order
  const LengthIndex* index = nullptr;
  size_t offset = 0;  // of its fitting words in the search's word bits
  int chunks = 0;
};

// A run of two or more squares, all fixed: a word kept by key 5.
struct FixedRun {
  int length = 0;
  std::array<int, kMaxWordLength> square{};
};

// The bits set in a chunk, inline: without a popcnt instruction in the
// target, std::popcount is a library call.
inline int BitCount(WordChunk x) {
  x = x - ((x >> 1) & 0x5555555555555555ULL);
  x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
  return static_cast<int>((x * 0x0101010101010101ULL) >> 56);
}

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
  // Slot s's chunk j becomes `value`.
  void SetChunk(int s, int j, WordChunk value) {
    const size_t at = slots_[s].offset + static_cast<size_t>(j);
    chunkTrail_.push_back({static_cast<uint32_t>(at), static_cast<uint16_t>(s), words_[at]});
    words_[at] = value;
  }
  // Keeps slot s's letter counts whole for the undo, once between two marks.
  void SaveCounts(int s);
  struct Mark {
    size_t values;
    size_t chunks;
    size_t counts;
  };
  Mark Here() {
    ++epoch_;
    return {valueTrail_.size(), chunkTrail_.size(), countTrail_.size()};
  }
  void Undo(const Mark& mark);
  uint32_t* Counts(int s) { return letterCount_.data() + static_cast<size_t>(s) * kCountsPerSlot; }
  // Adds `sign` to the counts for every word of chunk j's bits `words`.
  void CountWords(int s, int j, WordChunk words, int sign, LetterMask* emptied);
  void Recount(int s);

  WordChunk* Fitting(int s) { return words_.data() + slots_[s].offset; }
  bool Has(int s, int w) { return (Fitting(s)[w / kChunkBits] >> (w % kChunkBits)) & 1; }
  void DropWord(int s, int w);
  int OnlyWord(int s);

  void Enqueue(int s, bool force);
  bool Propagate();
  bool Revise(int s);
  // Slot s loses the words whose chunks go from words_ to `kept`.
  void Remove(int s, const WordChunk* kept, int removedCount);
  bool TakeOnlyWord(int s);

  int ChooseSlot() const;
  int FirstWord(int s);
  void Assign(int s, int w);
  Dive Explore();
  void NoteFailure();
  bool Excluded() const;
  FillLetters Letters() const;
  void NewJitter();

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
    uint32_t at;  // kSavedCounts: the slot's counts were saved whole
    uint16_t slot;
    WordChunk old;
  };
  // The mark each slot's counts were last saved after; a new mark or an
  // undo starts a new period.
  std::vector<uint64_t> savedAt_;
  uint64_t epoch_ = 1;
  static constexpr uint32_t kSavedCounts = UINT32_MAX;
  static constexpr size_t kCountsPerSlot = kMaxWordLength * kLetterCount;
  // [s * kCountsPerSlot + k * 26 + letter]: slot s's fitting words with that letter at k.
  std::vector<uint32_t> letterCount_;
  std::vector<uint32_t> countTrail_;
  std::vector<WordChunk> kept_;  // scratch for one slot's chunks
  std::vector<ValueEntry> valueTrail_;
  std::vector<ChunkEntry> chunkTrail_;

  std::vector<int> queue_;
  std::vector<char> queued_;
  std::vector<char> force_;
  std::vector<float> logOf_;  // log(1 + n)
  uint64_t salt_ = 0;         // of the jitter, new at each restart
  std::vector<double> weight_;

  std::mt19937_64 random_;
  FillProgress progress_;
  uint64_t failuresLeft_ = 0;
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
  letterCount_.assign(slotCount * kCountsPerSlot, 0);
  savedAt_.assign(slotCount, 0);
  int most = 0;
  for (size_t s = 0; s < slotCount; ++s) {
    Recount(static_cast<int>(s));
    most = std::max(most, slots_[s].chunks);
  }
  kept_.resize(static_cast<size_t>(most));
  int mostWords = 0;
  for (const LengthIndex* index : words) {
    if (index != nullptr) mostWords = std::max(mostWords, index->count);
  }
  logOf_.resize(static_cast<size_t>(mostWords) + 2);
  for (size_t n = 0; n < logOf_.size(); ++n) logOf_[n] = std::log1p(static_cast<float>(n));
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
    const ChunkEntry entry = chunkTrail_.back();
    chunkTrail_.pop_back();
    if (entry.at == kSavedCounts) {
      uint32_t* counts = Counts(entry.slot);
      const size_t from = countTrail_.size() - kCountsPerSlot;
      std::copy_n(countTrail_.begin() + static_cast<long>(from), kCountsPerSlot, counts);
      countTrail_.resize(from);
      continue;
    }
    words_[entry.at] = entry.old;
  }
  ++epoch_;
}

void Search::SaveCounts(int s) {
  if (savedAt_[s] == epoch_) return;
  savedAt_[s] = epoch_;
  const uint32_t* counts = Counts(s);
  countTrail_.insert(countTrail_.end(), counts, counts + kCountsPerSlot);
  chunkTrail_.push_back({kSavedCounts, static_cast<uint16_t>(s), 0});
}

void Search::CountWords(int s, int j, WordChunk words, int sign, LetterMask* emptied) {
  const Slot& slot = slots_[s];
  const char* letters = slot.index->letters;
  uint32_t* counts = Counts(s);
  while (words != 0) {
    const int w = j * kChunkBits + std::countr_zero(words);
    words &= words - 1;
    const char* word = letters + static_cast<size_t>(w) * slot.length;
    for (int k = 0; k < slot.length; ++k) {
      const int letter = word[k] - 'A';
      uint32_t& count = counts[k * kLetterCount + letter];
      count += static_cast<uint32_t>(sign);
      if (count == 0 && emptied != nullptr) emptied[k] |= LetterMask{1} << letter;
    }
  }
}

void Search::Recount(int s) {
  std::fill_n(Counts(s), kCountsPerSlot, 0);
  const WordChunk* fitting = Fitting(s);
  for (int j = 0; j < slots_[s].chunks; ++j) CountWords(s, j, fitting[j], +1, nullptr);
}

void Search::Remove(int s, const WordChunk* kept, int removedCount) {
  const int left = static_cast<int>(count_[s]) - removedCount;
  const WordChunk* fitting = Fitting(s);
  const bool recount = removedCount > left;
  SaveCounts(s);
  for (int j = 0; j < slots_[s].chunks; ++j) {
    if (kept[j] == fitting[j]) continue;
    if (!recount) CountWords(s, j, fitting[j] & ~kept[j], -1, nullptr);
    SetChunk(s, j, kept[j]);
  }
  if (recount) Recount(s);
  SetValue(count_[s], static_cast<uint32_t>(left));
}

void Search::DropWord(int s, int w) {
  const int j = w / kChunkBits;
  const WordChunk bit = BitOf(w);
  SaveCounts(s);
  CountWords(s, j, bit, -1, nullptr);
  SetChunk(s, j, Fitting(s)[j] & ~bit);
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

// Slot s keeps the words that fit its squares' sets; each square then keeps
// the letters those words put there.
bool Search::Revise(int s) {
  const Slot& slot = slots_[s];
  const LengthIndex& index = *slot.index;
  uint32_t* seen = seen_.data() + static_cast<size_t>(s) * kMaxWordLength;
  // The rows of words to keep or to drop, for each square whose set changed.
  std::array<std::array<const WordChunk*, kLetterCount>, kMaxWordLength> rows;
  std::array<int, kMaxWordLength> rowCount{};
  std::array<bool, kMaxWordLength> byRemoved{};
  std::array<int, kMaxWordLength> changed{};
  int changedCount = 0;
  for (int k = 0; k < slot.length; ++k) {
    const LetterMask keep = mask_[slot.square[k]] & seen[k];
    if (keep == seen[k]) continue;
    const LetterMask removed = seen[k] & ~keep;
    byRemoved[k] = LetterCount(removed) <= LetterCount(keep);
    ForEachLetter(byRemoved[k] ? removed : keep,
                  [&](int letter) { rows[k][rowCount[k]++] = index.Words(k, letter); });
    changed[changedCount++] = k;
    SetValue(seen[k], keep);
  }
  if (changedCount > 0) {
    const WordChunk* fitting = Fitting(s);
    int removedCount = 0;
    for (int j = 0; j < slot.chunks; ++j) {
      WordChunk kept = fitting[j];
      for (int c = 0; c < changedCount && kept != 0; ++c) {
        const int k = changed[c];
        WordChunk either = 0;
        for (int r = 0; r < rowCount[k]; ++r) either |= rows[k][r][j];
        kept = byRemoved[k] ? kept & ~either : kept & either;
      }
      kept_[j] = kept;
      const WordChunk gone = fitting[j] & ~kept;
      if (gone != 0) removedCount += BitCount(gone);
    }
    if (removedCount == static_cast<int>(count_[s])) return false;
    if (removedCount > 0) Remove(s, kept_.data(), removedCount);
    if (removedCount == 0 && !force_[s]) return true;
  } else if (!force_[s]) {
    return true;
  }
  // The supports follow from the letter counts; a square that loses letters
  // sends its crossing slot to be revised.
  force_[s] = 0;
  if (!options_.allowRepeats && count_[s] == 1 && decided_[s] == 0 && !TakeOnlyWord(s)) {
    return false;
  }
  const uint32_t* counts = Counts(s);
  for (int k = 0; k < slot.length; ++k) {
    const int at = slot.square[k];
    LetterMask support = 0;
    ForEachLetter(mask_[at], [&](int letter) {
      if (counts[k * kLetterCount + letter] != 0) support |= LetterMask{1} << letter;
    });
    if (support == mask_[at]) continue;
    if (support == 0) return false;
    SetValue(mask_[at], support);
    SetValue(seen[k], support);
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

// The word that leaves the crossing slots the most words, by the letter
// counts of their squares, with a jitter of the run's own so that restarts
// try other words.
int Search::FirstWord(int s) {
  const Slot& slot = slots_[s];
  std::array<const uint32_t*, kMaxWordLength> crossCounts{};
  for (int k = 0; k < slot.length; ++k) {
    const int at = slot.square[k];
    const bool down = slotAt_[at][1] == s;
    const int cross = slotAt_[at][down ? 0 : 1];
    if (cross < 0 || LetterCount(mask_[at]) == 1) continue;
    crossCounts[k] = Counts(cross) + placeAt_[at][down ? 0 : 1] * kLetterCount;
  }
  const WordChunk* fitting = Fitting(s);
  const char* letters = slot.index->letters;
  int best = -1;
  float bestScore = 0;
  for (int j = 0; j < slot.chunks; ++j) {
    WordChunk bits = fitting[j];
    while (bits != 0) {
      const int w = j * kChunkBits + std::countr_zero(bits);
      bits &= bits - 1;
      const char* word = letters + static_cast<size_t>(w) * slot.length;
      uint64_t mixed = (static_cast<uint64_t>(w) + 1) * 0x9E3779B97F4A7C15ULL ^ salt_;
      mixed ^= mixed >> 29;
      mixed *= 0xBF58476D1CE4E5B9ULL;
      mixed ^= mixed >> 32;
      float score = static_cast<float>(mixed & 0xFFFF) * (kJitter / 65536.0F);
      for (int k = 0; k < slot.length; ++k) {
        if (crossCounts[k] != nullptr) score += logOf_[crossCounts[k][word[k] - 'A']];
      }
      if (best < 0 || score > bestScore) {
        best = w;
        bestScore = score;
      }
    }
  }
  return best;
}

void Search::Assign(int s, int w) {
  for (int j = 0; j < slots_[s].chunks; ++j) {
    kept_[j] = j == w / kChunkBits ? BitOf(w) : 0;
  }
  Remove(s, kept_.data(), static_cast<int>(count_[s]) - 1);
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

void Search::NewJitter() {
  salt_ = random_();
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
    NewJitter();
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
