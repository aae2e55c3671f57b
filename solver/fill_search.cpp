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
// Up to this many words, a slot's supports are read from the words.
constexpr uint32_t kFewWords = 48;
// The nogoods' choices kept at most (12 bytes each, with 8 bytes and two
// watches per nogood of two or more): under 1 MiB in all, reserved once.
constexpr size_t kMostNogoodChoices = size_t{1} << 15;
// What a failure adds to its slot's weight.
constexpr double kWeightStep = 1;
// How far the random jitter may move a word's score (a sum of logarithms of
// the words left to its crossing slots).
constexpr float kJitter = 12.0F;
// What one point of a word's score (0-100) adds to its value, when the list
// has scores: higher-scoring words are tried first.
constexpr float kScoreWeight = 1.0F;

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

// The processor's own bit count where it has one, chosen when the program
// loads; the inline count elsewhere.
#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__)
#define TAV_BIT_COUNT_CLONES __attribute__((target_clones("popcnt", "default")))
#else
#define TAV_BIT_COUNT_CLONES
#endif

// For each letter of `letters`, the words of `fitting` (chunks chunks) that
// have it, by the index rows at one position.
TAV_BIT_COUNT_CLONES void CountLetters(const WordChunk* fitting, const LengthIndex& index, int k,
                                       int chunks, LetterMask letters, uint32_t* counts) {
  ForEachLetter(letters, [&](int letter) {
    const WordChunk* row = index.Words(k, letter);
    uint32_t n = 0;
    for (int j = 0; j < chunks; ++j)
      n += static_cast<uint32_t>(__builtin_popcountll(fitting[j] & row[j]));
    counts[letter] = n;
  });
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
    chunkTrail_.push_back({static_cast<uint32_t>(at), words_[at]});
    words_[at] = value;
  }
  struct Mark {
    size_t values;
    size_t chunks;
  };
  Mark Here() { return {valueTrail_.size(), chunkTrail_.size()}; }
  void Undo(const Mark& mark);
  // Whether some fitting word of slot s has `letter` at k, looking in the
  // chunks listed in live_.
  bool Supported(int s, int k, int letter);
  // The letters that slot s's fitting words put on each of its squares.
  void Supports(int s, std::array<LetterMask, kMaxWordLength>& support);

  WordChunk* Fitting(int s) { return words_.data() + slots_[s].offset; }
  bool Has(int s, int w) {
    return (Fitting(s)[w / kChunkBits] >> (static_cast<unsigned>(w) % kChunkBits)) & 1;
  }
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
    uint32_t at;
    WordChunk old;
  };
  static constexpr size_t kRowsPerSlot = kMaxWordLength * kLetterCount;
  // [s * kRowsPerSlot + k * 26 + letter]: the chunk where a fitting word of
  // slot s with that letter at k was last seen; checked first, kept on undo.
  std::vector<uint16_t> residue_;
  std::vector<uint16_t> live_;  // scratch: the non-empty chunks of one slot
  int liveCount_ = 0;
  std::vector<WordChunk> kept_;  // scratch for one slot's chunks
  std::vector<ValueEntry> valueTrail_;
  std::vector<ChunkEntry> chunkTrail_;

  std::vector<int> queue_;
  std::vector<char> queued_;
  std::vector<char> force_;
  std::vector<float> logOf_;  // log(1 + n)
  uint64_t salt_ = 0;         // of the jitter, new at each restart
  std::vector<double> weight_;
  std::vector<double> share_;  // 1 / the words of the slot's length

  std::mt19937_64 random_;
  FillProgress progress_;
  uint64_t failuresLeft_ = 0;

  // Nogoods learnt at restarts: sets of slot = word choices that no fill
  // takes all together. Each watches two choices that do not hold yet.
  struct Choice {
    int slot;
    int word;
    bool taken;  // in the branch: slot = word, else slot != word
  };
  struct Nogood {
    uint32_t start;  // in nogoodChoices_
    uint32_t size;
  };
  std::vector<Choice> branch_;
  std::vector<Choice> nogoodChoices_;
  std::vector<Nogood> nogoods_;
  std::vector<std::vector<uint32_t>> watches_;  // per slot: nogoods watching one of its choices
  std::vector<Choice> rootDrops_;               // words no fill puts in their slots
  bool Holds(const Choice& c) { return count_[c.slot] == 1 && Has(c.slot, c.word); }
  void LearnFromBranch();
  void AddNogood(const std::vector<Choice>& choices);
  bool WakeNogoods(int s);
  bool DropAtRoot();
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
  watches_.resize(slotCount);
  nogoodChoices_.reserve(kMostNogoodChoices);
  nogoods_.reserve(kMostNogoodChoices / 2);
  share_.resize(slotCount);
  for (size_t s = 0; s < slotCount; ++s) {
    share_[s] = 1.0 / std::max(1, slots_[s].index->validCount);
  }
  for (size_t s = 0; s < slotCount; ++s) {
    const Slot& slot = slots_[s];
    std::copy_n(slot.index->valid, slot.chunks, words_.begin() + static_cast<long>(slot.offset));
    count_[s] = static_cast<uint32_t>(slot.index->validCount);
  }
  residue_.assign(slotCount * kRowsPerSlot, 0);
  int most = 0;
  for (size_t s = 0; s < slotCount; ++s) most = std::max(most, slots_[s].chunks);
  kept_.resize(static_cast<size_t>(most));
  live_.resize(static_cast<size_t>(most));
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
    words_[chunkTrail_.back().at] = chunkTrail_.back().old;
    chunkTrail_.pop_back();
  }
}

// Few words are read letter by letter; many through the index rows, each
// letter checked first in the chunk where it was last found.
void Search::Supports(int s, std::array<LetterMask, kMaxWordLength>& support) {
  const Slot& slot = slots_[s];
  const WordChunk* fitting = Fitting(s);
  liveCount_ = 0;
  for (int j = 0; j < slot.chunks; ++j) {
    if (fitting[j] != 0) live_[liveCount_++] = static_cast<uint16_t>(j);
  }
  if (count_[s] <= kFewWords) {
    support.fill(0);
    for (int i = 0; i < liveCount_; ++i) {
      const int j = live_[i];
      WordChunk bits = fitting[j];
      while (bits != 0) {
        const int w = j * kChunkBits + std::countr_zero(bits);
        bits &= bits - 1;
        const char* word = slot.index->letters + static_cast<size_t>(w) * slot.length;
        for (int k = 0; k < slot.length; ++k) support[k] |= LetterMask{1} << (word[k] - 'A');
      }
    }
    for (int k = 0; k < slot.length; ++k) support[k] &= mask_[slot.square[k]];
    return;
  }
  for (int k = 0; k < slot.length; ++k) {
    support[k] = 0;
    ForEachLetter(mask_[slot.square[k]], [&](int letter) {
      if (Supported(s, k, letter)) support[k] |= LetterMask{1} << letter;
    });
  }
}

bool Search::Supported(int s, int k, int letter) {
  const Slot& slot = slots_[s];
  const WordChunk* fitting = Fitting(s);
  const WordChunk* row = slot.index->Words(k, letter);
  uint16_t& residue = residue_[static_cast<size_t>(s) * kRowsPerSlot + k * kLetterCount + letter];
  if ((fitting[residue] & row[residue]) != 0) return true;
  for (int i = 0; i < liveCount_; ++i) {
    const int j = live_[i];
    if ((fitting[j] & row[j]) != 0) {
      residue = static_cast<uint16_t>(j);
      return true;
    }
  }
  return false;
}

void Search::Remove(int s, const WordChunk* kept, int removedCount) {
  const int left = static_cast<int>(count_[s]) - removedCount;
  const WordChunk* fitting = Fitting(s);
  for (int j = 0; j < slots_[s].chunks; ++j) {
    if (kept[j] != fitting[j]) SetChunk(s, j, kept[j]);
  }
  SetValue(count_[s], static_cast<uint32_t>(left));
}

void Search::DropWord(int s, int w) {
  const int j = w / kChunkBits;
  const WordChunk bit = BitOf(w);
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
      weight_[s] += kWeightStep;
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
  // A square keeps the letters that some fitting word puts there; one that
  // loses letters sends its crossing slot to be revised.
  force_[s] = 0;
  if (count_[s] == 1 && decided_[s] == 0) {
    SetValue(decided_[s], 1);
    if (!options_.allowRepeats && !TakeOnlyWord(s)) return false;
    if (!WakeNogoods(s)) return false;
  }
  std::array<LetterMask, kMaxWordLength> supports;
  Supports(s, supports);
  for (int k = 0; k < slot.length; ++k) {
    const int at = slot.square[k];
    const LetterMask support = supports[k];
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

// The slot with the smallest share left of the words of its length, for the
// failures seen in it: a long slot down to a few hundred words comes before
// a short one that has all its few words.
int Search::ChooseSlot() const {
  int best = -1;
  double bestScore = 0;
  for (size_t s = 0; s < slots_.size(); ++s) {
    if (count_[s] <= 1) continue;
    const double score = static_cast<double>(count_[s]) * share_[s] / weight_[s];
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
  // The words each letter of a square leaves its crossing slot.
  std::array<std::array<uint32_t, kLetterCount>, kMaxWordLength> crossWords;
  std::array<const uint32_t*, kMaxWordLength> crossCounts{};
  for (int k = 0; k < slot.length; ++k) {
    const int at = slot.square[k];
    const bool down = slotAt_[at][1] == s;
    const int cross = slotAt_[at][down ? 0 : 1];
    if (cross < 0 || LetterCount(mask_[at]) == 1) continue;
    CountLetters(Fitting(cross), *slots_[cross].index, placeAt_[at][down ? 0 : 1],
                 slots_[cross].chunks, mask_[at], crossWords[k].data());
    crossCounts[k] = crossWords[k].data();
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
      if (slot.index->score != nullptr) score += kScoreWeight * slot.index->score[w];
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
    const size_t before = branch_.size();
    branch_.push_back({s, w, true});
    Assign(s, w);
    if (Propagate()) {
      const Dive below = Explore();
      if (below != Dive::Fail) return below;
    } else {
      NoteFailure();
    }
    Undo(mark);
    branch_.resize(before);
    branch_.push_back({s, w, false});
    if (failuresLeft_ == 0) return Dive::Restart;
    DropWord(s, w);
    Enqueue(s, true);
    if (!Propagate()) {
      NoteFailure();
      return Dive::Fail;
    }
  }
}

// Each choice refused in the branch, with the choices taken before it:
// its refusal was proved below them, so they never hold together again.
void Search::LearnFromBranch() {
  std::vector<Choice> taken;
  for (const Choice& c : branch_) {
    if (c.taken) {
      taken.push_back(c);
      continue;
    }
    if (nogoodChoices_.size() + taken.size() + 1 > kMostNogoodChoices) return;
    taken.push_back({c.slot, c.word, true});
    AddNogood(taken);
    taken.pop_back();
  }
}

// At the root: a nogood with one choice not holding there drops that word for
// good; the others watch two such choices.
void Search::AddNogood(const std::vector<Choice>& choices) {
  std::vector<Choice> open;
  for (const Choice& c : choices) {
    if (!Holds(c)) open.push_back(c);
  }
  if (open.empty()) {
    rootDrops_.push_back(choices.back());  // holds at the root: DropAtRoot fails
    return;
  }
  if (open.size() == 1) {
    rootDrops_.push_back(open[0]);
    return;
  }
  const auto id = static_cast<uint32_t>(nogoods_.size());
  nogoods_.push_back(
      {static_cast<uint32_t>(nogoodChoices_.size()), static_cast<uint32_t>(open.size())});
  nogoodChoices_.insert(nogoodChoices_.end(), open.begin(), open.end());
  watches_[open[0].slot].push_back(id);
  watches_[open[1].slot].push_back(id);
}

bool Search::DropAtRoot() {
  for (const Choice& c : rootDrops_) {
    if (!Has(c.slot, c.word)) continue;
    if (count_[c.slot] == 1) return false;
    DropWord(c.slot, c.word);
    Enqueue(c.slot, true);
  }
  return Propagate();
}

// Slot s is down to one word: each nogood watching that choice watches
// another that does not hold, or drops the word of its last one.
bool Search::WakeNogoods(int s) {
  std::vector<uint32_t>& list = watches_[s];
  if (list.empty()) return true;
  const int v = OnlyWord(s);
  for (size_t i = 0; i < list.size();) {
    const uint32_t id = list[i];
    Choice* c = nogoodChoices_.data() + nogoods_[id].start;
    const uint32_t size = nogoods_[id].size;
    const int me = c[0].slot == s ? 0 : 1;
    if (c[me].word != v) {
      ++i;
      continue;
    }
    bool moved = false;
    for (uint32_t k = 2; k < size; ++k) {
      if (Holds(c[k])) continue;
      std::swap(c[me], c[k]);
      watches_[c[me].slot].push_back(id);
      list[i] = list.back();
      list.pop_back();
      moved = true;
      break;
    }
    if (moved) continue;
    ++i;
    const Choice other = c[1 - me];
    if (!Has(other.slot, other.word)) continue;
    if (count_[other.slot] == 1) return false;
    DropWord(other.slot, other.word);
    Enqueue(other.slot, true);
  }
  return true;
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
    failuresLeft_ = Luby(run) * options_.restartFailures;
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
    LearnFromBranch();
    branch_.clear();
    if (!DropAtRoot()) {
      result.outcome = FillOutcome::Impossible;
      break;
    }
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
