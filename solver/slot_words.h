#pragma once
// The words still fitting one slot, kept from sweep to sweep. A word fits
// when each of its letters is a candidate of its square; the letters that the
// fitting words put in each square are the slot's supports there.
//
// Between sweeps the candidate sets of a slot's squares normally only lose
// letters, so the fitting words are narrowed by the letters removed rather
// than found again; a set that has gained a letter (an edit between two
// tests) starts the slot afresh. For each square and letter the slot counts
// the fitting words that put the letter there: a word that stops fitting
// takes its letters off the counts, and a letter is supported while its
// count is not zero.
#include <array>
#include <cstdint>

#include "solver/letter_mask.h"
#include "solver/word_index.h"

namespace tav {

static_assert(kMaxChunks <= 256, "chunk numbers are kept in bytes");

class SlotWords {
 public:
  // Brings the fitting words and the supports up to date with the candidate
  // sets `masks[0..index.length - 1]` of the slot's squares, in slot order.
  void Update(const LengthIndex& index, const LetterMask* masks);
  // The letters that fitting words put in square k (0-based).
  LetterMask Support(int k) const { return support_[k]; }

 private:
  void Rebuild(const LetterMask* masks);
  void Narrow(const LetterMask* masks);
  // Keeps only the fitting words whose letter k lies in `keep`, given that
  // it lies in `before` for all of them; notes the words dropped.
  void Restrict(int k, LetterMask keep, LetterMask before);
  bool DropByRowChunks(int k, LetterMask removed);
  // Takes the words `lost` out of chunk j of the fitting words and notes them.
  void Drop(int j, WordChunk lost) {
    if (dropped_[j] == 0) touched_[touchedCount_++] = static_cast<uint8_t>(j);
    dropped_[j] |= lost;
    fitting_[j] &= ~lost;
  }
  // The counts of the words left, from the dropped ones when they are fewer.
  void CountAfterDrops();
  void CountFitting();

  const LengthIndex* index_ = nullptr;
  uint64_t generation_ = 0;  // of the index the words were found in
  int length_ = 0;
  int fittingCount_ = 0;
  std::array<LetterMask, kMaxWordLength> mask_{};  // the sets the words fit
  std::array<LetterMask, kMaxWordLength> support_{};
  std::array<uint32_t, kMaxWordLength * kLetterCount> letterCount_{};  // [k * 26 + letter]
  std::array<WordChunk, kMaxChunks> fitting_{};
  // The words dropped during one update, in the chunks touched_[0..touchedCount_);
  // all zero between updates.
  std::array<WordChunk, kMaxChunks> dropped_{};
  std::array<uint8_t, kMaxChunks> touched_{};
  int touchedCount_ = 0;
  // The chunks of fitting_ that may be non-zero, in any order: live_[0..liveCount_).
  std::array<uint8_t, kMaxChunks> live_{};
  int liveCount_ = 0;
};

}  // namespace tav
