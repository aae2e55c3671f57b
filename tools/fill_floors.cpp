/*
 * Works out the score floors a search steps down through and supplies the words at each.
 * ScoreFloors makes the descending list, DistinctFloors thins it by FloorWords' counts, and
 * FloorWords::At builds an index once per floor and keeps it. FloorWords only refers to the scored
 * list, which must outlive it.
 */
#include "tools/fill_floors.h"

#include <algorithm>

namespace tav {

std::vector<int> ScoreFloors(std::optional<int> hardFloor) {
  const int lowest = hardFloor.value_or(0);
  std::vector<int> floors;
  for (int floor = kFirstScoreFloor; floor > lowest; floor -= kScoreFloorStep) {
    floors.push_back(floor);
  }
  // The hard floor may fall between steps: 25 gives 50, 40, 30 from the loop and then 25.
  if (floors.empty() || floors.back() != lowest) floors.push_back(std::max(lowest, 0));
  if (lowest >= kFirstScoreFloor) floors = {lowest};
  return floors;
}

size_t FloorWords::CountAt(int floor) const {
  size_t count = 0;
  for (const std::vector<uint8_t>& scores : list_.scores) {
    count += static_cast<size_t>(
        std::count_if(scores.begin(), scores.end(), [&](uint8_t s) { return s >= floor; }));
  }
  return count;
}

WordsByLength FloorWords::At(int floor) {
  for (const Floor& built : built_) {
    if (built.floor == floor) return built.words;
  }
  // Growing `built_` moves only the owning pointers; the indexes stay put on the heap, so words
  // handed out earlier remain valid.
  Floor& built = built_.emplace_back();
  built.floor = floor;
  built.index = std::make_unique<OwnedWordIndex>(list_.words, list_.scores, floor);
  for (int length = kMinWordLength; length <= kLongestFillWord; ++length) {
    built.words[length] = &built.index->Words(length);
  }
  return built.words;
}

std::vector<int> DistinctFloors(const std::vector<int>& floors, const FloorWords& words) {
  std::vector<int> distinct;
  for (const int floor : floors) {
    // Lowering a floor can only add words, so equal counts mean equal sets. Counts of 12, 12 and
    // 20 at 50, 40 and 30 keep 50 and 30.
    if (!distinct.empty() && words.CountAt(distinct.back()) == words.CountAt(floor)) continue;
    distinct.push_back(floor);
  }
  return distinct;
}

}  // namespace tav
