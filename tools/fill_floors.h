#pragma once
// Quality first with a scored list: fills are looked for among the words
// scoring at least a floor, from 50 (the middle of the 0 to 100 scale) down
// in steps of 10 to the list's hard floor (--min-score, else 0), each floor
// given up only when it has no fill or none came within its time.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "solver/board_value.h"
#include "tools/fill_scores.h"

namespace tav {

inline constexpr int kFirstScoreFloor = 50;
inline constexpr int kScoreFloorStep = 10;

// The floors to try, highest first: 50, 40, ... down to `hardFloor` (0 when
// none), or `hardFloor` alone when it is 50 or more.
std::vector<int> ScoreFloors(std::optional<int> hardFloor);

// The words of a scored list at each floor, indexed when first asked for.
class FloorWords {
 public:
  explicit FloorWords(const ScoredWords& list) : list_(list) {}
  // The words scoring at least `floor`, by length.
  WordsByLength At(int floor);
  // How many words score at least `floor`.
  size_t CountAt(int floor) const;

 private:
  struct Floor {
    int floor = 0;
    std::unique_ptr<OwnedWordIndex> index;
    WordsByLength words{};
  };
  const ScoredWords& list_;
  std::vector<Floor> built_;
};

// The floors of `floors` worth a search of their own: a floor with the same
// words as the one above it adds nothing and is left out.
std::vector<int> DistinctFloors(const std::vector<int>& floors, const FloorWords& words);

}  // namespace tav
