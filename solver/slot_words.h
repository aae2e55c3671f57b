#pragma once
// The words still fitting one slot, kept from sweep to sweep. A word fits
// when each of its letters is a candidate of its square; the letters that the
// fitting words put in each square are the slot's supports there.
//
// Between sweeps the candidate sets of a slot's squares normally only lose
// letters, so the fitting words are narrowed by the letters removed rather
// than found again; a set that has gained a letter (an edit between two
// tests) starts the slot afresh. A support letter is confirmed by one fitting
// word remembered per square and letter, and searched for only when that
// word has gone.
#include <array>
#include <cstdint>

#include "solver/letter_mask.h"
#include "solver/word_index.h"

namespace tav {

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
  // it lies in `before` for all of them. True when a word was dropped.
  bool Restrict(int k, LetterMask keep, LetterMask before);
  bool Supported(int k, int letter);
  void DropEmptyChunk(int at);

  const LengthIndex* index_ = nullptr;
  uint64_t generation_ = 0;  // of the index the words were found in
  int length_ = 0;
  std::array<LetterMask, kMaxWordLength> mask_{};  // the sets the words fit
  std::array<LetterMask, kMaxWordLength> support_{};
  // A chunk of the fitting words that held a witness for [k][letter].
  std::array<std::array<uint8_t, kLetterCount>, kMaxWordLength> witness_{};
  std::array<WordChunk, kMaxChunks> fitting_{};
  // The chunks of fitting_ that may be non-zero, in any order: live_[0..liveCount_).
  std::array<uint8_t, kMaxChunks> live_{};
  int liveCount_ = 0;
};

}  // namespace tav
