#pragma once
// The board as a picture of nine rows, the one way the tests write a board
// down, whether it is laid on the grid (grid_pictures.h), read back from it
// or from the screen, or made a board value for the engine (board_values.h).
//   '#' a black square
//   '.' a free square: every letter possible, not fixed
//   'A'-'Z' a square holding that letter alone
//   'a'-'z' the same letter, fixed (part of a word kept by key 5)
//   '0' a square with no letter left
//   '?' anything else (only ever read back)
#include <array>
#include <string>

namespace tav::test {

// Nine rows of nine squares, row I first, one string a row.
using BoardPicture = std::array<std::string, 9>;

// Every square free, and every square black.
inline const BoardPicture kOpenBoard = {".........",  //
                                        ".........",  //
                                        ".........",  //
                                        ".........",  //
                                        ".........",  //
                                        ".........",  //
                                        ".........",  //
                                        ".........",  //
                                        "........."};
inline const BoardPicture kAllBlack = {"#########",  //
                                       "#########",  //
                                       "#########",  //
                                       "#########",  //
                                       "#########",  //
                                       "#########",  //
                                       "#########",  //
                                       "#########",  //
                                       "#########"};

// A ring of four three-letter slots round a black square in the top left
// corner, every other square black.
inline const BoardPicture kRing = {"...######",  //
                                   ".#.######",  //
                                   "...######",  //
                                   "#########",  //
                                   "#########",  //
                                   "#########",  //
                                   "#########",  //
                                   "#########",  //
                                   "#########"};

}  // namespace tav::test
