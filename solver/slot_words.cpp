#include "solver/slot_words.h"

namespace tav {

void SlotWords::Update(const LengthIndex& index, const LetterMask* masks) {
  bool fresh = index_ != &index || generation_ != index.generation || length_ != index.length;
  for (int k = 0; k < index.length && !fresh; ++k) fresh = (masks[k] & ~mask_[k]) != 0;
  if (index_ != &index || generation_ != index.generation) {
    // Each letter's first word is as good a start as any.
    for (int k = 0; k < index.length; ++k) {
      for (int letter = 0; letter < kLetterCount; ++letter) {
        witness_[k][letter] = index.ChunkCount(k, letter) > 0 ? index.ChunksWith(k, letter)[0] : 0;
      }
    }
  }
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
  for (int j = 0; j < index.chunks; ++j) {
    fitting_[j] = index.valid[j];
    if (fitting_[j] != 0) live_[liveCount_++] = static_cast<uint8_t>(j);
  }
  bool narrowed = false;
  for (int k = 0; k < length_; ++k) {
    mask_[k] = masks[k] & kAllLetters;
    narrowed |= Restrict(k, mask_[k], kAllLetters);
  }
  for (int k = 0; k < length_; ++k) {
    // With every valid word still fitting, the supports are the letters present.
    if (!narrowed) {
      support_[k] = index.present[k];
      continue;
    }
    LetterMask support = 0;
    ForEachLetter(mask_[k] & index.present[k], [&](int letter) {
      if (Supported(k, letter)) support |= LetterMask{1} << letter;
    });
    support_[k] = support;
  }
}

void SlotWords::Narrow(const LetterMask* masks) {
  bool narrowed = false;
  for (int k = 0; k < length_; ++k) {
    const LetterMask mask = masks[k] & kAllLetters;
    if (mask == mask_[k]) continue;
    narrowed |= Restrict(k, mask, mask_[k]);
    mask_[k] = mask;
  }
  if (!narrowed) return;
  for (int k = 0; k < length_; ++k) {
    LetterMask support = support_[k];
    ForEachLetter(support, [&](int letter) {
      if (!Supported(k, letter)) support &= ~(LetterMask{1} << letter);
    });
    support_[k] = support;
  }
}

bool SlotWords::Restrict(int k, LetterMask keep, LetterMask before) {
  const LetterMask removed = before & ~keep;
  if (removed == 0 || liveCount_ == 0) return false;
  // Every fitting word has one letter of `before` at k: OR the smaller side.
  const bool byRemoved = LetterCount(removed) <= LetterCount(keep);
  std::array<const WordChunk*, kLetterCount> rows;
  int rowCount = 0;
  ForEachLetter(byRemoved ? removed : keep,
                [&](int letter) { rows[rowCount++] = index_->Words(k, letter); });
  bool dropped = false;
  for (int at = liveCount_ - 1; at >= 0; --at) {
    const int j = live_[at];
    WordChunk either = 0;
    for (int r = 0; r < rowCount; ++r) either |= rows[r][j];
    const WordChunk kept = byRemoved ? fitting_[j] & ~either : fitting_[j] & either;
    if (kept == fitting_[j]) continue;
    dropped = true;
    fitting_[j] = kept;
    if (kept == 0) DropEmptyChunk(at);
  }
  return dropped;
}

void SlotWords::DropEmptyChunk(int at) {
  live_[at] = live_[--liveCount_];
}

bool SlotWords::Supported(int k, int letter) {
  const WordChunk* words = index_->Words(k, letter);
  const int remembered = witness_[k][letter];
  if (remembered < index_->chunks && (fitting_[remembered] & words[remembered]) != 0) return true;
  // Look through the shorter of the two lists of chunks that may hold one.
  const int listed = index_->ChunkCount(k, letter);
  const uint8_t* chunks = listed <= liveCount_ ? index_->ChunksWith(k, letter) : live_.data();
  const int count = listed <= liveCount_ ? listed : liveCount_;
  for (int at = 0; at < count; ++at) {
    const int j = chunks[at];
    if ((fitting_[j] & words[j]) != 0) {
      witness_[k][letter] = static_cast<uint8_t>(j);
      return true;
    }
  }
  return false;
}

}  // namespace tav
