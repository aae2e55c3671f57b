#include "solver/slot_words.h"

#include <bit>

namespace tav {

namespace {

// Calls visit(w) for every word w (0-based) of a chunk's set bits.
template <typename Visit>
inline void ForEachWord(int chunk, WordChunk words, Visit&& visit) {
  while (words != 0) {
    visit(chunk * kChunkBits + std::countr_zero(words));
    words &= words - 1;
  }
}

}  // namespace

void SlotWords::Update(const LengthIndex& index, const LetterMask* masks) {
  bool fresh = index_ != &index || generation_ != index.generation || length_ != index.length;
  for (int k = 0; k < index.length && !fresh; ++k) fresh = (masks[k] & ~mask_[k]) != 0;
  index_ = &index;
  generation_ = index.generation;
  length_ = index.length;
  if (fresh) {
    Rebuild(masks);
  } else {
    Narrow(masks);
  }
}

void SlotWords::Rebuild(const LetterMask* masks) {
  const LengthIndex& index = *index_;
  liveCount_ = 0;
  fittingCount_ = index.validCount;
  for (int j = 0; j < index.chunks; ++j) {
    fitting_[j] = index.valid[j];
    if (fitting_[j] != 0) live_[liveCount_++] = static_cast<uint8_t>(j);
  }
  letterCount_ = index.letterCount;
  support_ = index.present;
  for (int k = 0; k < length_; ++k) {
    mask_[k] = masks[k] & kAllLetters;
    Restrict(k, mask_[k], kAllLetters);
  }
  CountAfterDrops();
}

void SlotWords::Narrow(const LetterMask* masks) {
  for (int k = 0; k < length_; ++k) {
    const LetterMask mask = masks[k] & kAllLetters;
    if (mask == mask_[k]) continue;
    Restrict(k, mask, mask_[k]);
    mask_[k] = mask;
  }
  if (touchedCount_ > 0) CountAfterDrops();
}

void SlotWords::Restrict(int k, LetterMask keep, LetterMask before) {
  const LetterMask removed = before & ~keep;
  if (removed == 0 || liveCount_ == 0) return;
  // Every fitting word has one letter of `before` at k: OR the smaller side.
  const bool byRemoved = LetterCount(removed) <= LetterCount(keep);
  std::array<const WordChunk*, kLetterCount> rows;
  int rowCount = 0;
  ForEachLetter(byRemoved ? removed : keep,
                [&](int letter) { rows[rowCount++] = index_->Words(k, letter); });
  for (int at = liveCount_ - 1; at >= 0; --at) {
    const int j = live_[at];
    WordChunk either = 0;
    for (int r = 0; r < rowCount; ++r) either |= rows[r][j];
    const WordChunk kept = byRemoved ? fitting_[j] & ~either : fitting_[j] & either;
    if (kept == fitting_[j]) continue;
    if (dropped_[j] == 0) touched_[touchedCount_++] = static_cast<uint8_t>(j);
    dropped_[j] |= fitting_[j] & ~kept;
    fitting_[j] = kept;
    if (kept == 0) live_[at] = live_[--liveCount_];
  }
}

TAV_HARDWARE_BIT_COUNT void SlotWords::CountAfterDrops() {
  int droppedCount = 0;
  for (int t = 0; t < touchedCount_; ++t) droppedCount += std::popcount(dropped_[touched_[t]]);
  fittingCount_ -= droppedCount;
  const bool recount = droppedCount > fittingCount_;
  if (recount) CountFitting();
  const char* letters = index_->letters;
  for (int t = 0; t < touchedCount_; ++t) {
    const int j = touched_[t];
    if (!recount) {
      ForEachWord(j, dropped_[j], [&](int w) {
        const char* word = letters + static_cast<size_t>(w) * length_;
        for (int k = 0; k < length_; ++k) {
          const int letter = word[k] - 'A';
          if (--letterCount_[k * kLetterCount + letter] == 0) {
            support_[k] &= ~(LetterMask{1} << letter);
          }
        }
      });
    }
    dropped_[j] = 0;
  }
  touchedCount_ = 0;
}

void SlotWords::CountFitting() {
  letterCount_.fill(0);
  support_.fill(0);
  const char* letters = index_->letters;
  for (int at = 0; at < liveCount_; ++at) {
    const int j = live_[at];
    ForEachWord(j, fitting_[j], [&](int w) {
      const char* word = letters + static_cast<size_t>(w) * length_;
      for (int k = 0; k < length_; ++k) {
        const int letter = word[k] - 'A';
        ++letterCount_[k * kLetterCount + letter];
        support_[k] |= LetterMask{1} << letter;
      }
    });
  }
}

}  // namespace tav
