// The slot domains: the words fitting each slot, their live chunks and the
// squares' letter sets, with the trail that undoes them and the revision
// that narrows them.
#include "solver/slot_domains.h"

#include <algorithm>
#include <array>
#include <bit>

namespace tav {

// Each slot's chunks sit in one stretch of the shared arrays, from its offset. Everything is
// written directly rather than through SetValue and SetChunk, so the starting state leaves no
// trail. The layout and the word indexes are kept by reference or pointer and must outlive this
// object.
SlotDomains::SlotDomains(const SlotLayout& layout, const WordsByLength& words,
                         const std::vector<LetterMask>& letters)
    : layout_(layout) {
  // Static because index_ keeps its address after the constructor returns.
  static const LengthIndex kNoWords{};
  const size_t slotCount = layout.slots.size();
  index_.resize(slotCount);
  offset_.resize(slotCount);
  size_t chunks = 0;
  for (size_t s = 0; s < slotCount; ++s) {
    const int length = layout.slots[s].length;
    index_[s] = words[length] != nullptr ? words[length] : &kNoWords;
    offset_[s] = chunks;
    chunks += static_cast<size_t>(index_[s]->chunks);
  }
  fitting_.resize(chunks);
  liveChunks_.resize(chunks);
  // A stamp of 0 equals the root's epoch, so changes made before the first Here() are not saved.
  chunkSavedIn_.assign(chunks, 0);
  squareBase_ = slotCount * kValuesPerSlot;
  values_.assign(squareBase_ + letters.size(), 0);
  valueSavedIn_.assign(values_.size(), 0);
  std::copy(letters.begin(), letters.end(), values_.begin() + static_cast<long>(squareBase_));
  supportHint_.assign(slotCount * kRowsPerSlot, 0);
  for (size_t s = 0; s < slotCount; ++s) {
    const LengthIndex& index = *index_[s];
    const int slot = static_cast<int>(s);
    uint32_t live = 0;
    for (int j = 0; j < index.chunks; ++j) {
      fitting_[offset_[s] + static_cast<size_t>(j)] = index.valid[j];
      // The empty chunks follow the others, out of the live list.
      if (index.valid[j] != 0) live++;
    }
    uint32_t* list = LiveOf(slot);
    uint32_t first = 0;
    // Non-empty chunks fill the list from the front, empty ones from position `live`. With chunks
    // 1 and 2 non-empty out of three, the list is 1, 2, 0 and the live count 2.
    uint32_t after = live;
    for (int j = 0; j < index.chunks; ++j) {
      list[index.valid[j] != 0 ? first++ : after++] = static_cast<uint32_t>(j);
    }
    values_[CountAt(slot)] = static_cast<uint32_t>(index.validCount);
    values_[LiveCountAt(slot)] = live;
    // No word has been filtered yet, so the first Revise sees every letter missing from a square's
    // set as newly removed.
    for (int k = 0; k < kLongestFillWord; ++k) values_[SeenAt(slot, k)] = kAllLetters;
  }
}

int SlotDomains::FirstFitting(int s) const {
  const WordChunk* fitting = FittingOf(s);
  const uint32_t* live = LiveOf(s);
  for (uint32_t i = 0, n = values_[LiveCountAt(s)]; i < n; ++i) {
    // DropWord can leave an empty chunk in the live list, so it is skipped here. The list is
    // reordered as chunks leave, so the word found need not be the lowest-numbered one.
    if (fitting[live[i]] != 0) {
      return static_cast<int>(live[i] * kChunkBits +
                              static_cast<uint32_t>(std::countr_zero(fitting[live[i]])));
    }
  }
  return -1;
}

TAV_HARDWARE_BIT_COUNT void SlotDomains::CountLetters(int s, int k, LetterMask letters,
                                                      uint32_t* counts) const {
  const WordChunk* fitting = FittingOf(s);
  const uint32_t* live = LiveOf(s);
  const uint32_t n = values_[LiveCountAt(s)];
  const LengthIndex& index = Index(s);
  // Only the entries of `counts` for the letters asked are written; the others keep what they
  // held.
  ForEachLetter(letters, [&](int letter) {
    const WordChunk* row = index.Words(k, letter);
    uint32_t count = 0;
    for (uint32_t i = 0; i < n; ++i) {
      count += static_cast<uint32_t>(std::popcount(fitting[live[i]] & row[live[i]]));
    }
    counts[letter] = count;
  });
}

SlotDomains::Mark SlotDomains::Here() {
  const Mark mark{chunkTrail_.size(), valueTrail_.size(), epoch_};
  // Epoch numbers are never reused, even after Undo. If segment 1 is undone, the next is 2: giving
  // out 1 again would match stamps left behind, and SetValue would skip a save it needs.
  epoch_ = ++epochsGiven_;
  return mark;
}

// The entries after the mark belong to segments that end here; the changes
// that follow belong to the segment the mark was taken in, as if the undone
// ones had never been.
void SlotDomains::Undo(const Mark& mark) {
  // Newest entries go back first, so a chunk saved in two segments ends with its oldest value. The
  // order of the live lists is not restored, only their counts.
  while (chunkTrail_.size() > mark.chunks) {
    fitting_[chunkTrail_.back().at] = chunkTrail_.back().old;
    chunkTrail_.pop_back();
  }
  while (valueTrail_.size() > mark.values) {
    values_[valueTrail_.back().at] = valueTrail_.back().old;
    valueTrail_.pop_back();
  }
  epoch_ = mark.epoch;
}

void SlotDomains::DropWord(int s, int w) {
  const size_t at = offset_[Slot(s)] + static_cast<unsigned>(w) / kChunkBits;
  SetChunk(at, fitting_[at] & ~(WordChunk{1} << (static_cast<unsigned>(w) % kChunkBits)));
  // The count falls without a test of the bit, so dropping a word that is already gone would make
  // it wrong. The squares are untouched until a forced Revise.
  SetValue(CountAt(s), Count(s) - 1);
}

void SlotDomains::Assign(int s, int w) {
  const uint32_t mine = static_cast<unsigned>(w) / kChunkBits;
  const size_t base = offset_[Slot(s)];
  uint32_t* live = LiveOf(s);
  const uint32_t n = values_[LiveCountAt(s)];
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t j = live[i];
    if (j == mine) {
      // The word's chunk moves to the front so that a live count of 1 covers it. With live chunks
      // 4, 7, 2 and the word in 7, the list becomes 7, 4, 2. Swaps stay among the live entries, so
      // restoring the count restores the same set.
      std::swap(live[i], live[0]);
      SetChunk(base + j, WordChunk{1} << (static_cast<unsigned>(w) % kChunkBits));
    } else if (fitting_[base + j] != 0) {
      SetChunk(base + j, 0);
    }
  }
  SetValue(LiveCountAt(s), 1);
  SetValue(CountAt(s), 1);
}

// On a dead end it returns halfway, with the count not yet lowered and squares perhaps not
// narrowed, so the state is only fit for Undo.
TAV_HARDWARE_BIT_COUNT SlotDomains::Revision SlotDomains::Revise(int s, bool force) {
  Revision result;
  const SlotSquares& slot = layout_.slots[Slot(s)];
  const LengthIndex& index = Index(s);
  // For each square whose set lost letters since the words last fit it, the
  // index rows of the smaller side: the letters kept or those removed.
  std::array<std::array<const WordChunk*, kLetterCount>, kLongestFillWord> rows;
  std::array<int, kLongestFillWord> rowCount{};
  std::array<bool, kLongestFillWord> byRemoved{};
  std::array<int, kLongestFillWord> changed{};
  int changedCount = 0;
  for (int k = 0; k < slot.length; ++k) {
    const LetterMask seen = values_[SeenAt(s, k)];
    const LetterMask keep = Letters(slot.square[k]) & seen;
    if (keep == seen) continue;
    const LetterMask removed = seen & ~keep;
    // Every fitting word has a seen letter here, so clearing the words with removed letters equals
    // keeping those with kept letters. Going from 26 letters to 24 reads 2 rows instead of 24. A
    // set left empty gives no rows to keep by, which clears every chunk.
    byRemoved[k] = std::popcount(removed) <= std::popcount(keep);
    ForEachLetter(byRemoved[k] ? removed : keep,
                  [&](int letter) { rows[k][rowCount[k]++] = index.Words(k, letter); });
    changed[changedCount++] = k;
    SetValue(SeenAt(s, k), keep);
  }
  uint32_t removedCount = 0;
  if (changedCount > 0) {
    const size_t base = offset_[Slot(s)];
    uint32_t* live = LiveOf(s);
    uint32_t n = values_[LiveCountAt(s)];
    // Going backwards, the chunk swapped in from the end has already been filtered. With 3, 5, 8
    // live and 5 emptied, the list becomes 3, 8, 5 with two live.
    for (uint32_t i = n; i-- > 0;) {
      const uint32_t j = live[i];
      const WordChunk before = fitting_[base + j];
      WordChunk kept = before;
      for (int c = 0; c < changedCount && kept != 0; ++c) {
        const int k = changed[c];
        WordChunk either = 0;
        for (int r = 0; r < rowCount[k]; ++r) either |= rows[k][r][j];
        kept = byRemoved[k] ? kept & ~either : kept & either;
      }
      if (kept != before) {
        removedCount += static_cast<uint32_t>(std::popcount(before & ~kept));
        SetChunk(base + j, kept);
      }
      if (kept == 0) std::swap(live[i], live[--n]);
    }
    SetValue(LiveCountAt(s), n);
    if (removedCount >= Count(s)) {
      result.emptied = true;
      return result;
    }
    SetValue(CountAt(s), Count(s) - removedCount);
  }
  // With no word lost, the letters the words support are unchanged, unless DropWord or Assign
  // removed words beforehand, which `force` covers.
  if (removedCount == 0 && !force) return result;
  std::array<LetterMask, kLongestFillWord> support;
  Supports(s, support.data());
  for (int k = 0; k < slot.length; ++k) {
    const size_t at = SquareValueAt(slot.square[k]);
    if (support[k] == values_[at]) continue;
    if (support[k] == 0) {
      result.emptied = true;
      return result;
    }
    SetValue(at, support[k]);
    // The remaining words already fit the narrowed set, so recording it as seen spares this slot
    // filtering for its own change. The crossing slot's seen set still differs, and its next
    // Revise filters on it.
    SetValue(SeenAt(s, k), support[k]);
    result.narrowed |= 1U << k;
  }
  return result;
}

// Few words are read letter by letter; many through the index rows, each
// letter looked for first in the chunk where it was last found.
void SlotDomains::Supports(int s, LetterMask* support) {
  const SlotSquares& slot = layout_.slots[Slot(s)];
  if (Count(s) <= kFewWords) {
    const LengthIndex& index = Index(s);
    std::fill_n(support, slot.length, 0);
    ForEachFitting(s, [&](int w) {
      // Words lie end to end without separators: word 3 of length 5 starts at character 15.
      const char* word = index.letters + static_cast<size_t>(w) * static_cast<size_t>(slot.length);
      for (int k = 0; k < slot.length; ++k) support[k] |= LetterBit(word[k]);
    });
    for (int k = 0; k < slot.length; ++k) support[k] &= Letters(slot.square[k]);
    return;
  }
  for (int k = 0; k < slot.length; ++k) {
    support[k] = 0;
    ForEachLetter(Letters(slot.square[k]), [&](int letter) {
      if (Supported(s, k, letter)) support[k] |= LetterMask{1} << letter;
    });
  }
}

bool SlotDomains::Supported(int s, int k, int letter) {
  const WordChunk* fitting = FittingOf(s);
  const WordChunk* row = Index(s).Words(k, letter);
  uint32_t& hint = supportHint_[Slot(s) * kRowsPerSlot + static_cast<size_t>(k) * kLetterCount +
                                static_cast<size_t>(letter)];
  // The hint survives backtracking and may be stale, so it counts only if the chunk still holds
  // such a word now. A miss costs a scan of the live list, never a wrong answer.
  if ((fitting[hint] & row[hint]) != 0) return true;
  const uint32_t* live = LiveOf(s);
  for (uint32_t i = 0, n = values_[LiveCountAt(s)]; i < n; ++i) {
    const uint32_t j = live[i];
    if ((fitting[j] & row[j]) != 0) {
      hint = j;
      return true;
    }
  }
  return false;
}

bool SlotDomains::LiveListCoversFitting(int s) const {
  const WordChunk* fitting = FittingOf(s);
  const uint32_t* live = LiveOf(s);
  const uint32_t n = values_[LiveCountAt(s)];
  for (int j = 0; j < Index(s).chunks; ++j) {
    // Only non-empty chunks are checked; an empty chunk in the live list is allowed.
    if (fitting[j] != 0 && std::find(live, live + n, static_cast<uint32_t>(j)) == live + n) {
      return false;
    }
  }
  return true;
}

}  // namespace tav
