// The fill search proper: which slot to branch on and which word to try
// there first (or, once a proof is long, which square and letter), each
// choice carried to the fixed point of the narrowing, the words kept by key
// 5 and the rule against repeats, and the runs between restarts with what is
// learnt at each. The slots are laid out by
// slot_layout, their words and letters kept by slot_domains, the no-goods by
// nogood_store.
#include "solver/fill_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <random>
#include <string>
#include <utility>

#include "solver/nogood_store.h"
#include "solver/slot_domains.h"
#include "solver/slot_layout.h"

namespace tav {

namespace {

// What a failure adds to its slot's weight.
constexpr double kWeightStep = 1;
// How far the random jitter may move a word's value (a sum of logarithms of
// the words left to its crossing slots), so that restarts try other words.
constexpr float kJitter = 12.0F;
// What each point of a word's score (0 to 100) adds to its value: a score
// higher by half the scale outweighs the jitter, and a few crossing words.
constexpr float kScoreWeight = 0.25F;
// The word numbers are spread into the jitter by the splitmix64 mix: its
// increment (2^64 over the golden ratio) and its first multiplier.
constexpr uint64_t kJitterIncrement = 0x9E3779B97F4A7C15ULL;
constexpr uint64_t kJitterMultiplier = 0xBF58476D1CE4E5B9ULL;
// The jitter takes this many bits of the mix: fine enough to break ties.
constexpr int kJitterBits = 16;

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
  Search(const FillBoard& board, SlotLayout layout, const WordsByLength& words,
         const FillOptions& options);
  FillResult Run();
  // Narrows the board to its fixed point at the root; false when a slot or
  // a square is left empty. `sets`: per square, row by row.
  bool Narrow(std::vector<LetterMask>& sets);

 private:
  bool TakeFixedWords();
  std::string FixedWord(const SlotSquares& run) const;
  void KeepOutOfSlots(const std::string& word);

  void Schedule(int s, bool force);
  int TakeCheapestPending();
  bool Propagate();
  void ForgetPending();
  bool ReviseSlot(int s, bool force);
  bool TakeOnlyWord(int s, int w);

  int ChooseSlot() const;
  int FirstWord(int s);
  int ChooseSquare() const;
  int FirstLetter(int square);
  Choice ChooseNext();
  bool Take(const Choice& c);
  bool Refuse(const Choice& c);
  void ScheduleSquare(int square);
  void Dropped(const Choice& c);
  float Jitter(int w) const;
  Dive Explore();
  void NoteFailure();
  bool Excluded() const;
  bool Viable() const;
  FillLetters Letters() const;
  bool LearnAtRestart();

  const FillOptions& options_;
  const BoardShape shape_;
  const SlotLayout layout_;
  std::array<std::vector<int>, kLongestFillWord + 1> slotsOfLength_;
  std::vector<double> share_;  // 1 / the words of the slot's length
  std::vector<float> logOf_;   // log(1 + n)

  // Undone on backtrack (the domains' own trail; the branch by Explore).
  SlotDomains domains_;
  std::vector<Choice> branch_;  // the choices made from the root, in order
  std::vector<bool> refused_;   // per choice of branch_: refused rather than taken

  // Kept across backtracking.
  NogoodStore nogoods_;
  std::vector<double> weight_;  // per slot: 1 + the failures seen revising it
  std::mt19937_64 random_;
  uint64_t salt_ = 0;  // of the jitter, new at each restart
  FillProgress progress_;
  uint64_t failuresLeft_ = 0;  // before the next restart
  int letterRestarts_ = 0;     // 0: words only
  bool byLetters_ = false;     // branching on squares' letters rather than slots' words

  // Scratch of Propagate: the slots waiting to be revised, in no order.
  std::vector<int> pending_;
  std::vector<char> isPending_;
  std::vector<char> force_;  // per slot: revise its squares even if no word was lost
  // The squares come down to one letter whose no-goods are still to wake.
  std::vector<int> singleSquares_;
  // Scratch of Viable: the squares' sets handed to the rule.
  mutable std::vector<LetterMask> viableSets_;
};

Search::Search(const FillBoard& board, SlotLayout layout, const WordsByLength& words,
               const FillOptions& options)
    : options_(options),
      shape_(board.shape),
      layout_(std::move(layout)),
      domains_(layout_, words, board.letters),
      nogoods_(options.nogoodChoices > 0 ? options.nogoodChoices
                                         : NogoodStore::kDefaultMostChoices),
      random_(options.seed) {
  letterRestarts_ = options.letterRestarts == kLetterRestartsBySize ? LetterRestartsFor(shape_)
                                                                    : options.letterRestarts;
  const size_t slotCount = layout_.slots.size();
  share_.resize(slotCount);
  for (size_t s = 0; s < slotCount; ++s) {
    slotsOfLength_[layout_.slots[s].length].push_back(static_cast<int>(s));
    share_[s] = 1.0 / std::max(1, domains_.Index(static_cast<int>(s)).validCount);
  }
  weight_.assign(slotCount, 1.0);
  isPending_.assign(slotCount, 0);
  force_.assign(slotCount, 0);
  int mostWords = 0;
  for (const LengthIndex* index : words) {
    if (index != nullptr) mostWords = std::max(mostWords, index->count);
  }
  logOf_.resize(static_cast<size_t>(mostWords) + 2);
  for (size_t n = 0; n < logOf_.size(); ++n) logOf_[n] = std::log1p(static_cast<float>(n));
}

// The word a fixed run spells, or "" when some square of it still has
// several letters: then it is no word to keep out of the other slots.
std::string Search::FixedWord(const SlotSquares& run) const {
  return SpeltWord(run.length, [&](int k) { return domains_.Letters(run.square[k]); });
}

void Search::KeepOutOfSlots(const std::string& word) {
  const int length = static_cast<int>(word.size());
  for (const int s : slotsOfLength_[length]) {
    const int w = FindWord(domains_.Index(s), word.data());
    if (w < 0 || !domains_.Has(s, w)) continue;
    domains_.DropWord(s, w);
    Schedule(s, true);
  }
}

// Without repeats, the words kept by key 5 stand in no other slot, and the
// same kept word twice leaves no fill.
bool Search::TakeFixedWords() {
  std::vector<std::string> taken;
  for (const SlotSquares& run : layout_.fixedRuns) {
    const std::string word = FixedWord(run);
    if (word.empty()) continue;
    if (std::find(taken.begin(), taken.end(), word) != taken.end()) return false;
    taken.push_back(word);
    KeepOutOfSlots(word);
  }
  return true;
}

void Search::Schedule(int s, bool force) {
  if (force) force_[s] = 1;
  if (isPending_[s]) return;
  isPending_[s] = 1;
  pending_.push_back(s);
}

// The slot with the fewest words is revised first: it is the cheapest to
// revise and the likeliest to narrow its crossings, which then need fewer
// revisions of their own (half as many over the search as taking the last
// slot scheduled).
int Search::TakeCheapestPending() {
  size_t pick = pending_.size() - 1;
  for (size_t i = 0; i + 1 < pending_.size(); ++i) {
    if (domains_.Count(pending_[i]) < domains_.Count(pending_[pick])) pick = i;
  }
  std::swap(pending_[pick], pending_.back());
  const int s = pending_.back();
  pending_.pop_back();
  return s;
}

// At a dead end, nothing waiting is revised or woken.
void Search::ForgetPending() {
  for (const int t : pending_) isPending_[t] = force_[t] = 0;
  pending_.clear();
  singleSquares_.clear();
}

bool Search::Propagate() {
  while (!pending_.empty() || !singleSquares_.empty()) {
    if (!singleSquares_.empty()) {
      const int square = singleSquares_.back();
      singleSquares_.pop_back();
      const LetterMask letters = domains_.Letters(square);
      if (std::has_single_bit(letters) &&
          !nogoods_.Wake(domains_, {square, std::countr_zero(letters), true},
                         [&](const Choice& c) { Dropped(c); })) {
        ForgetPending();
        return false;
      }
      continue;
    }
    const int s = TakeCheapestPending();
    isPending_[s] = 0;
    const bool force = force_[s] != 0;
    force_[s] = 0;
    if (!ReviseSlot(s, force)) {
      weight_[s] += kWeightStep;
      ForgetPending();
      return false;
    }
  }
  return true;
}

// Revises slot s; a slot down to one word takes it from the others and
// wakes the no-goods watching it; a square that lost letters sends its
// crossing slot to be revised.
bool Search::ReviseSlot(int s, bool force) {
  const SlotDomains::Revision revision = domains_.Revise(s, force);
  if (revision.emptied) return false;
  if (domains_.Count(s) == 1 && !domains_.Decided(s)) {
    domains_.MarkDecided(s);
    const int w = domains_.FirstFitting(s);
    if (!options_.allowRepeats && !TakeOnlyWord(s, w)) return false;
    if (!nogoods_.Wake(domains_, {s, w}, [&](const Choice& c) { Dropped(c); })) return false;
  }
  const bool letterNogoods = nogoods_.HasLetterChoices();
  for (uint32_t narrowed = revision.narrowed; narrowed != 0; narrowed &= narrowed - 1) {
    const int k = std::countr_zero(narrowed);
    const int cross = layout_.Crossing(s, k);
    if (cross >= 0) Schedule(cross, false);
    const int square = layout_.slots[s].square[k];
    if (letterNogoods && std::has_single_bit(domains_.Letters(square))) {
      singleSquares_.push_back(square);
    }
  }
  return true;
}

// The slots through a square whose set changed from outside them.
void Search::ScheduleSquare(int square) {
  for (const int s : layout_.slotAt[static_cast<size_t>(square)]) {
    if (s >= 0) Schedule(s, false);
  }
}

// A no-good dropped a word or a letter: what it touched is revised.
void Search::Dropped(const Choice& c) {
  if (!c.letter) {
    Schedule(c.slot, true);
    return;
  }
  ScheduleSquare(c.slot);
  if (std::has_single_bit(domains_.Letters(c.slot))) singleSquares_.push_back(c.slot);
}

// Without repeats, the one word left to a slot leaves every other slot.
bool Search::TakeOnlyWord(int s, int w) {
  for (const int t : slotsOfLength_[layout_.slots[s].length]) {
    if (t == s || &domains_.Index(t) != &domains_.Index(s) || !domains_.Has(t, w)) continue;
    if (domains_.Count(t) == 1) return false;
    domains_.DropWord(t, w);
    Schedule(t, true);
  }
  return true;
}

// The slot with the smallest share left of the words of its length, for the
// failures seen in it: a long slot down to a few hundred words comes before
// a short one that has all its few words.
int Search::ChooseSlot() const {
  int best = -1;
  double bestScore = 0;
  for (size_t s = 0; s < layout_.slots.size(); ++s) {
    const uint32_t count = domains_.Count(static_cast<int>(s));
    if (count <= 1) continue;
    const double score = static_cast<double>(count) * share_[s] / weight_[s];
    if (best < 0 || score < bestScore) {
      best = static_cast<int>(s);
      bestScore = score;
    }
  }
  return best;
}

float Search::Jitter(int w) const {
  uint64_t mixed = (static_cast<uint64_t>(w) + 1) * kJitterIncrement ^ salt_;
  mixed ^= mixed >> 29;
  mixed *= kJitterMultiplier;
  mixed ^= mixed >> 32;
  constexpr uint64_t kJitterMask = (uint64_t{1} << kJitterBits) - 1;
  return static_cast<float>(mixed & kJitterMask) * (kJitter / static_cast<float>(kJitterMask + 1));
}

// The word that leaves the crossing slots the most words, by the letter
// counts of their squares, with the run's jitter and the word's score.
int Search::FirstWord(int s) {
  const SlotSquares& slot = layout_.slots[s];
  // The words each letter of a square leaves its crossing slot.
  std::array<std::array<uint32_t, kLetterCount>, kLongestFillWord> crossWords;
  std::array<const uint32_t*, kLongestFillWord> crossCounts{};
  for (int k = 0; k < slot.length; ++k) {
    const int cross = layout_.Crossing(s, k);
    const LetterMask letters = domains_.Letters(slot.square[k]);
    if (cross < 0 || std::popcount(letters) == 1) continue;
    domains_.CountLetters(cross, layout_.PlaceAcross(s, k), letters, crossWords[k].data());
    crossCounts[k] = crossWords[k].data();
  }
  const LengthIndex& index = domains_.Index(s);
  int best = -1;
  float bestValue = 0;
  domains_.ForEachFitting(s, [&](int w) {
    const char* word = index.letters + static_cast<size_t>(w) * static_cast<size_t>(slot.length);
    float value = Jitter(w);
    if (index.score != nullptr) value += kScoreWeight * static_cast<float>(index.score[w]);
    for (int k = 0; k < slot.length; ++k) {
      if (crossCounts[k] != nullptr) value += logOf_[crossCounts[k][word[k] - 'A']];
    }
    if (best < 0 || value > bestValue || (value == bestValue && w < best)) {
      best = w;
      bestValue = value;
    }
  });
  return best;
}

// The square with the fewest letters for the failures seen in its slots,
// among those with two or more; -1 when every square has one.
int Search::ChooseSquare() const {
  int best = -1;
  double bestScore = 0;
  for (size_t at = 0; at < layout_.slotAt.size(); ++at) {
    const int letters = LetterCount(domains_.Letters(static_cast<int>(at)));
    if (letters <= 1) continue;
    double weight = 0;
    for (const int s : layout_.slotAt[at]) {
      if (s >= 0) weight += weight_[static_cast<size_t>(s)];
    }
    // A square in no slot keeps its own set.
    if (weight == 0) continue;
    const double score = letters / weight;
    if (best < 0 || score < bestScore) {
      best = static_cast<int>(at);
      bestScore = score;
    }
  }
  return best;
}

// The letter that leaves the slots through the square the most words, with
// the run's jitter.
int Search::FirstLetter(int square) {
  const LetterMask letters = domains_.Letters(square);
  std::array<float, kLetterCount> value{};
  ForEachLetter(letters, [&](int letter) { value[letter] = Jitter(letter); });
  for (int down = 0; down < 2; ++down) {
    const int s = layout_.slotAt[static_cast<size_t>(square)][down];
    if (s < 0) continue;
    std::array<uint32_t, kLetterCount> words{};
    domains_.CountLetters(s, layout_.placeAt[static_cast<size_t>(square)][down], letters,
                          words.data());
    ForEachLetter(letters, [&](int letter) { value[letter] += logOf_[words[letter]]; });
  }
  int best = -1;
  ForEachLetter(letters, [&](int letter) {
    if (best < 0 || value[letter] > value[best]) best = letter;
  });
  return best;
}

// The next choice to branch on; a slot of -1 when the board is filled.
Choice Search::ChooseNext() {
  if (byLetters_) {
    const int square = ChooseSquare();
    if (square >= 0) return {square, FirstLetter(square), true};
  }
  const int s = ChooseSlot();
  return {s, s >= 0 ? FirstWord(s) : -1};
}

bool Search::Take(const Choice& c) {
  if (!c.letter) {
    domains_.Assign(c.slot, c.word);
    Schedule(c.slot, true);
    return Propagate();
  }
  domains_.KeepLetter(c.slot, c.word);
  ScheduleSquare(c.slot);
  if (nogoods_.HasLetterChoices()) singleSquares_.push_back(c.slot);
  return Propagate();
}

bool Search::Refuse(const Choice& c) {
  if (!c.letter) {
    domains_.DropWord(c.slot, c.word);
    Schedule(c.slot, true);
    return Propagate();
  }
  domains_.DropLetter(c.slot, c.word);
  Dropped(c);
  return Propagate();
}

FillLetters Search::Letters() const {
  FillLetters letters{};
  letters.width = shape_.width;
  letters.height = shape_.height;
  for (int x = 1; x <= shape_.width; ++x) {
    for (int y = 1; y <= shape_.height; ++y) {
      const LetterMask m = domains_.Letters(static_cast<int>(shape_.Index({x, y})));
      letters[x][y] = shape_.Black({x, y}) ? '#' : static_cast<char>('A' + std::countr_zero(m));
    }
  }
  return letters;
}

bool Search::Excluded() const {
  const FillLetters letters = Letters();
  return std::find(options_.exclude.begin(), options_.exclude.end(), letters) !=
         options_.exclude.end();
}

bool Search::Viable() const {
  if (!options_.viable) return true;
  std::vector<LetterMask>& sets = viableSets_;
  sets.resize(shape_.black.size());
  for (size_t at = 0; at < sets.size(); ++at) sets[at] = domains_.Letters(static_cast<int>(at));
  return options_.viable(sets);
}

void Search::NoteFailure() {
  ++progress_.failures;
  if (failuresLeft_ > 0) --failuresLeft_;
}

Dive Search::Explore() {
  for (;;) {
    ++progress_.nodes;
    if (options_.stop && options_.stop(progress_)) return Dive::Stop;
    if (!Viable()) {
      NoteFailure();
      return Dive::Fail;
    }
    const Choice choice = ChooseNext();
    if (choice.slot < 0) {
      if (!Excluded()) return Dive::Found;
      NoteFailure();
      return Dive::Fail;
    }
    const SlotDomains::Mark mark = domains_.Here();
    const size_t before = branch_.size();
    branch_.push_back(choice);
    refused_.push_back(false);
    if (Take(choice)) {
      const Dive below = Explore();
      if (below != Dive::Fail) return below;
    } else {
      NoteFailure();
    }
    domains_.Undo(mark);
    branch_.resize(before);
    refused_.resize(before);
    branch_.push_back(choice);
    refused_.push_back(true);
    if (failuresLeft_ == 0) return Dive::Restart;
    if (!Refuse(choice)) {
      NoteFailure();
      return Dive::Fail;
    }
  }
}

// At the root after a restart: the no-goods of the branch abandoned, then
// the root narrowed again with what they drop for good.
bool Search::LearnAtRestart() {
  nogoods_.LearnFromBranch(branch_, refused_, domains_);
  progress_.nogoodReductions = nogoods_.Reductions();
  branch_.clear();
  refused_.clear();
  return nogoods_.DropAtRoot(domains_, [&](const Choice& c) { Dropped(c); }) && Propagate();
}

bool Search::Narrow(std::vector<LetterMask>& sets) {
  for (size_t s = 0; s < layout_.slots.size(); ++s) Schedule(static_cast<int>(s), true);
  const bool alive = (options_.allowRepeats || TakeFixedWords()) && Propagate();
  sets.resize(shape_.black.size());
  for (size_t at = 0; at < sets.size(); ++at) sets[at] = domains_.Letters(static_cast<int>(at));
  return alive;
}

FillResult Search::Run() {
  FillResult result;
  std::vector<LetterMask> root;
  if (!Narrow(root)) {
    result.outcome = FillOutcome::Impossible;
    return result;
  }
  // A white square in no slot of two or more keeps its own set.
  for (size_t at = 0; at < root.size(); ++at) {
    if (!shape_.black[at] && root[at] == 0) {
      result.outcome = FillOutcome::Impossible;
      return result;
    }
  }
  for (uint64_t run = 1;; ++run) {
    // Taken after the root's own changes, which are never undone.
    const SlotDomains::Mark rootMark = domains_.Here();
    salt_ = random_();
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
    domains_.Undo(rootMark);
    ++progress_.restarts;
    byLetters_ = letterRestarts_ > 0 && progress_.restarts >= letterRestarts_;
    if (!LearnAtRestart()) {
      result.outcome = FillOutcome::Impossible;
      break;
    }
  }
  result.progress = progress_;
  return result;
}

}  // namespace

int LetterRestartsFor(const BoardShape& shape) {
  constexpr int kNineByNineSquares = 81;
  return shape.width * shape.height <= kNineByNineSquares ? 64 : 8;
}

FillResult FindFill(const BoardValue& board, const WordsByLength& words,
                    const FillOptions& options) {
  Search search(FillBoardOf(board), LayOutSlots(board), words, options);
  return search.Run();
}

FillResult FindFill(const FillBoard& board, const WordsByLength& words,
                    const FillOptions& options) {
  Search search(board, LayOutSlots(board), words, options);
  return search.Run();
}

bool NarrowToFixedPoint(const BoardValue& board, const WordsByLength& words, BoardMasks& sets) {
  FillOptions options;
  options.allowRepeats = true;
  Search search(FillBoardOf(board), LayOutSlots(board), words, options);
  std::vector<LetterMask> narrowed;
  const bool alive = search.Narrow(narrowed);
  const BoardShape shape(kBoardSize, kBoardSize);
  sets.fill(0);
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) sets[SquareAt(x, y)] = narrowed[shape.Index({x, y})];
  }
  return alive;
}

}  // namespace tav
