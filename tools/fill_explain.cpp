/*
 * Turns a board without a fill into lines that name the conflicting slots. WhyNoFillLines runs
 * ExplainNoFill under a stop test that joins the caller's own stop with a time limit, then adds a
 * SlotLine for each slot found and one LastLine. An outcome other than a conflict gives an empty
 * string, so the caller can tell from that alone that there is nothing to show.
 */
#include "tools/fill_explain.h"

#include <bit>
#include <chrono>
#include <string>

#include "solver/explain.h"

namespace tav {

namespace {

using Clock = std::chrono::steady_clock;

// "row 3, columns 1-9: 9 letters, pattern S......."
std::string SlotLine(const FillBoard& board, const Slot& slot) {
  const Square first = slot.first;
  const bool down = slot.direction == Direction::Down;
  // The end is inclusive: 5 letters from column 3 end at 3 + 5 - 1 = 7.
  const int last = (down ? first.y : first.x) + slot.length - 1;
  std::string line = down ? "column " + std::to_string(first.x) + ", rows " +
                                std::to_string(first.y) + "-" + std::to_string(last)
                          : "row " + std::to_string(first.y) + ", columns " +
                                std::to_string(first.x) + "-" + std::to_string(last);
  line += ": " + std::to_string(slot.length) + " letters, pattern ";
  for (const Square s : slot.Squares()) {
    const LetterMask m = board.letters[board.shape.Index(s)];
    // A single bit left is a settled letter, its bit number counted from 'A': bit 18 gives 'S'.
    // Several candidates, or none, show as '.'.
    line += LetterCount(m) == 1 ? static_cast<char>('A' + std::countr_zero(m)) : '.';
  }
  return line;
}

std::string LastLine(const Explanation& found) {
  std::string line;
  if (!found.repeatedWord.empty()) line = "needs the word " + found.repeatedWord + " twice; ";
  line += found.minimal
              ? "the set is minimal: without any one of these slots the rest can be filled"
              : "the set may not be minimal: the explanation was stopped before every slot "
                "was tried";
  return line;
}

}  // namespace

std::string WhyNoFillLines(const FillBoard& board, const WordsByLength& words, bool allowRepeats,
                           double seconds, const std::function<bool()>& stop) {
  const Clock::time_point start = Clock::now();
  ExplainOptions options;
  options.allowRepeats = allowRepeats;
  // Holds references to this call's locals, so it must not be kept after the return. An empty
  // `stop` is tested first because calling an empty std::function throws.
  options.stop = [&] {
    if (stop && stop()) return true;
    return seconds > 0 && std::chrono::duration<double>(Clock::now() - start).count() >= seconds;
  };
  const Explanation found = ExplainNoFill(board, words, options);
  if (found.outcome != ExplainOutcome::Conflict) return "";
  std::string lines;
  for (const Slot& slot : found.slots) lines += SlotLine(board, slot) + "\n";
  return lines + LastLine(found) + "\n";
}

}  // namespace tav
