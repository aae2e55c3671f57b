#pragma once
// The slot domains of the fill search: for each slot, the words still
// fitting it (bits over the list of its length), the list of its chunks that
// may hold some of them, and the letters each square may still take; with
// the one trail that undoes every change to them on backtrack. Revision
// brings a slot's words in line with its squares' sets, then its squares'
// sets in line with its words; it works over the slot's live chunks only.
#include <cstdint>
#include <vector>

#include "solver/slot_layout.h"
#include "solver/word_index.h"

namespace tav {

class SlotDomains {
 public:
  // `letters`: the set of each square, numbered as the layout numbers them.
  SlotDomains(const SlotLayout& layout, const WordsByLength& words,
              const std::vector<LetterMask>& letters);

  const SlotLayout& Layout() const { return layout_; }
  const LengthIndex& Index(int s) const { return *index_[Slot(s)]; }
  uint32_t Count(int s) const { return values_[CountAt(s)]; }
  bool Has(int s, int w) const {
    return (FittingOf(s)[static_cast<unsigned>(w) / kChunkBits] >>
            (static_cast<unsigned>(w) % kChunkBits)) &
           1U;
  }
  // The one fitting word of a slot down to one, the first one otherwise; -1 none.
  int FirstFitting(int s) const;
  LetterMask Letters(int square) const { return values_[SquareValueAt(square)]; }
  // Whether the search has acted on slot s being down to one word.
  bool Decided(int s) const { return values_[DecidedAt(s)] != 0; }
  void MarkDecided(int s) { SetValue(DecidedAt(s), 1); }

  // Calls visit(w) for every word w fitting slot s, lowest first within a chunk.
  template <typename Visit>
  void ForEachFitting(int s, Visit&& visit) const {
    const WordChunk* fitting = FittingOf(s);
    const uint32_t* live = LiveOf(s);
    for (uint32_t i = 0, n = values_[LiveCountAt(s)]; i < n; ++i) {
      const uint32_t j = live[i];
      for (WordChunk bits = fitting[j]; bits != 0; bits &= bits - 1) {
        visit(static_cast<int>(j * kChunkBits + static_cast<uint32_t>(std::countr_zero(bits))));
      }
    }
  }
  // For each letter of `letters`, how many fitting words of slot s have it at k.
  void CountLetters(int s, int k, LetterMask letters, uint32_t* counts) const;

  // Slot s loses word w, which fits it.
  void DropWord(int s, int w);
  // Slot s keeps only word w, which fits it.
  void Assign(int s, int w);
  // A square keeps only `letter` (0 for 'A'), or loses it; it has the letter.
  // The slots through it are then revised.
  void KeepLetter(int square, int letter) {
    SetValue(SquareValueAt(square), LetterMask{1} << letter);
  }
  void DropLetter(int square, int letter) {
    SetValue(SquareValueAt(square), Letters(square) & ~(LetterMask{1} << letter));
  }

  struct Revision {
    bool emptied = false;   // no word or some square without a letter: a dead end
    uint32_t narrowed = 0;  // bit k: square k of the slot lost letters
  };
  // Keeps the words of slot s that fit its squares' sets; then each square
  // keeps the letters those words put there. With `force`, the squares are
  // brought in line even when no word was lost here (after DropWord or Assign).
  Revision Revise(int s, bool force);

  // A point of the trail to come back to.
  struct Mark {
    size_t chunks = 0;
    size_t values = 0;
    uint64_t epoch = 0;  // the segment of the trail that was being written
  };
  Mark Here();
  void Undo(const Mark& mark);

  // For tests: whether every non-empty chunk of slot s is in its live list.
  bool LiveListCoversFitting(int s) const;

 private:
  // The values of one slot, in values_ from SlotBase(s).
  static constexpr int kCountValue = 0;      // its fitting words
  static constexpr int kLiveCountValue = 1;  // the length of its live list
  static constexpr int kDecidedValue = 2;    // 1 once the search acted on its one word
  static constexpr int kSeenValue = 3;       // then one per square: the sets its words fit
  static constexpr int kValuesPerSlot = kSeenValue + kLongestFillWord;  // room for the longest slot
  // Up to this many words, a slot's supports are read from the words.
  static constexpr uint32_t kFewWords = 48;

  static size_t Slot(int s) { return static_cast<size_t>(s); }
  static size_t SlotBase(int s) { return Slot(s) * kValuesPerSlot; }
  static size_t CountAt(int s) { return SlotBase(s) + kCountValue; }
  static size_t LiveCountAt(int s) { return SlotBase(s) + kLiveCountValue; }
  static size_t DecidedAt(int s) { return SlotBase(s) + kDecidedValue; }
  static size_t SeenAt(int s, int k) { return SlotBase(s) + kSeenValue + static_cast<size_t>(k); }
  size_t SquareValueAt(int square) const { return squareBase_ + static_cast<size_t>(square); }

  const WordChunk* FittingOf(int s) const { return fitting_.data() + offset_[Slot(s)]; }
  const uint32_t* LiveOf(int s) const { return liveChunks_.data() + offset_[Slot(s)]; }
  uint32_t* LiveOf(int s) { return liveChunks_.data() + offset_[Slot(s)]; }

  // The two ways state changes: each saves the old value once per segment.
  void SetValue(size_t at, uint32_t value) {
    if (values_[at] == value) return;
    if (valueSavedIn_[at] != epoch_) {
      valueTrail_.push_back({at, values_[at]});
      valueSavedIn_[at] = epoch_;
    }
    values_[at] = value;
  }
  void SetChunk(size_t at, WordChunk value) {
    if (chunkSavedIn_[at] != epoch_) {
      chunkTrail_.push_back({at, fitting_[at]});
      chunkSavedIn_[at] = epoch_;
    }
    fitting_[at] = value;
  }

  // The letters that slot s's fitting words put on each of its squares.
  void Supports(int s, LetterMask* support);
  bool Supported(int s, int k, int letter);

  // Fixed when built.
  const SlotLayout& layout_;
  std::vector<const LengthIndex*> index_;  // per slot
  std::vector<size_t> offset_;             // per slot: its first chunk in fitting_ and liveChunks_
  size_t squareBase_ = 0;                  // the square sets' place in values_

  // Undone on backtrack.
  std::vector<WordChunk> fitting_;  // the words fitting each slot, chunk by chunk
  std::vector<uint32_t> values_;    // each slot's values, then each square's set

  // Kept across backtracking.
  // Each slot's chunks, those that may be non-empty first (as many as its
  // live count): a chunk leaves by swapping with the last live one, so that
  // restoring the count on backtrack brings back exactly the chunks it had.
  std::vector<uint32_t> liveChunks_;
  // [s * kRowsPerSlot + k * 26 + letter]: the chunk where a fitting word of
  // slot s with that letter at k was last seen; looked at first.
  static constexpr size_t kRowsPerSlot = kLongestFillWord * kLetterCount;
  std::vector<uint32_t> supportHint_;
  // The trail: old values, with the segment each was saved in, so that a
  // value changed many times between two marks is saved once.
  struct ChunkEntry {
    size_t at;
    WordChunk old;
  };
  struct ValueEntry {
    size_t at;
    uint32_t old;
  };
  std::vector<ChunkEntry> chunkTrail_;
  std::vector<ValueEntry> valueTrail_;
  std::vector<uint64_t> chunkSavedIn_;  // per chunk: the segment it was last saved in
  std::vector<uint64_t> valueSavedIn_;  // per value
  // The segment being written: 0 at the root, whose changes are never undone.
  uint64_t epoch_ = 0;
  uint64_t epochsGiven_ = 0;
};

}  // namespace tav
