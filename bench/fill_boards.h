#pragma once
// What the fill benches share: the bundled word file, the words of an index
// by length as the search takes them, and a proposed layout's open board.
#include <string>

#include "solver/board_value.h"

namespace tav::bench {

// The word file that comes with the program, in the source tree.
inline constexpr const char* kBundledWordFile = TAVORINE_SOURCE_DIR "/data/english/TAVORINE.DIC";

// How many of the proposed layouts the fill benches measure.
inline constexpr int kProposedLayouts = 20;

// The seconds a fill of one proposed layout may take: TAVORINE_BENCH_LIMIT,
// else 30.
double ProposedLayoutLimit();

// The bytes of a file, or none when it cannot be read.
std::string ReadBytes(const std::string& path);

// Each length's words of `index`, which must outlive the result.
WordsByLength WordsOf(const OwnedWordIndex& index);

// Every white square free to take any letter, the slot lengths set.
BoardValue EmptyBoard(const BoardArray<bool>& black);

}  // namespace tav::bench
