#pragma once
// The word store's words, indexed for the engine: the adapter between the
// program's word store and the word index, beside GridBoard (grid_board.h), which
// hands the engine the grid. It copies each list it indexes and rebuilds
// that length's index when the store no longer holds the same words; its
// storage is fixed, sized for the capacity of every length.
#include "solver/word_index.h"

namespace tav {

// Makes the next IndexedWords of each length compare its copy with the word
// store again; called once before a run of sweeps over an unchanged store.
void StartWordIndexCheck();
// The index of the words of `length` (2..9), rebuilt first when the store's
// list differs from the one indexed.
const LengthIndex& IndexedWords(int length);
// Forgets every index built, as at start: the next IndexedWords of each
// length builds afresh (with a generation never given before).
void ForgetWordIndex();

}  // namespace tav
