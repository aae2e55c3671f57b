#include "solver/slot_words.h"

#include <algorithm>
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
  fittingCount_ = index.validCount;
  std::copy_n(index.valid, index.chunks, fitting_.begin());
  if (index.validCount == index.count) {
    // Every word valid: every chunk holds some.
    static constexpr std::array<uint8_t, kMaxChunks> kEveryChunk = [] {
      std::array<uint8_t, kMaxChunks> chunks{};
      for (int j = 0; j < kMaxChunks; ++j) chunks[j] = static_cast<uint8_t>(j);
      return chunks;
    }();
    std::copy_n(kEveryChunk.begin(), index.chunks, live_.begin());
    liveCount_ = index.chunks;
  } else {
    liveCount_ = 0;
    for (int j = 0; j < index.chunks; ++j) {
      if (fitting_[j] != 0) live_[liveCount_++] = static_cast<uint8_t>(j);
    }
  }
  std::copy_n(index.letterCount.begin(), static_cast<size_t>(length_) * kLetterCount,
              letterCount_.begin());
  std::copy_n(index.present.begin(), kMaxWordLength, support_.begin());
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

TAV_HARDWARE_BIT_COUNT void SlotWords::Restrict(int k, LetterMask keep, LetterMask before) {
  // No fitting word has a letter outside the supports (up to date at the end
  // of each update, so a superset of them while words are dropped).
  before &= support_[k];
  keep &= before;
  const LetterMask removed = before & ~keep;
  if (removed == 0 || liveCount_ == 0) return;
  if (DropByRowChunks(k, removed)) return;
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
    if (kept != fitting_[j]) Drop(j, fitting_[j] & ~kept);
    if (kept == 0) live_[at] = live_[--liveCount_];
  }
}

// The removed letters' rows through their non-empty chunks only, when they
// have fewer of those than the slot has live chunks. A chunk emptied here
// stays in the live list until a scan of it.
bool SlotWords::DropByRowChunks(int k, LetterMask removed) {
  if (index_->rowChunks == nullptr) return false;
  const uint32_t* start = index_->rowStart + k * kLetterCount;
  uint32_t listed = 0;
  ForEachLetter(removed, [&](int letter) { listed += start[letter + 1] - start[letter]; });
  if (listed >= static_cast<uint32_t>(liveCount_)) return false;
  ForEachLetter(removed, [&](int letter) {
    const WordChunk* row = index_->Words(k, letter);
    for (uint32_t i = start[letter]; i < start[letter + 1]; ++i) {
      const int j = index_->rowChunks[i];
      const WordChunk lost = fitting_[j] & row[j];
      if (lost != 0) Drop(j, lost);
    }
  });
  return true;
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
