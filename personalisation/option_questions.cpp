/*
 * Asks a question with key labels, takes keys until one is accepted and writes the answer straight
 * into one byte of settings.paper or settings.ink.
 */
#include "personalisation/option_questions.h"

#include <cstdint>

#include "kit/kit.h"
#include "settings/settings.h"

namespace tav {

namespace {

void StoreOption(Side side, int pair, uint8_t value) {
  (side == Side::paper ? settings.paper : settings.ink)[pair] = value;
}

}  // namespace

void AskYesNo(int row, Side side, int pair) {
  WriteAt(48, row, "( y )es / ( n )o ");
  KeyLabelAt(49, row, " Y ");
  KeyLabelAt(59, row, " N ");
  StoreOption(side, pair, AnswerIsYes() ? 1 : 0);
}

void AskOneTwoThree(int row, Side side) {
  KeyLabelAt(16, row, " 1 ");
  KeyLabelAt(16, row + 2, " 2 ");
  KeyLabelAt(16, row + 4, " 3 ");
  // An extended key leaves lastKey at 0, below '1', so it is ignored too.
  do {
    GetKey();
  } while (kit.lastKey < '1' || kit.lastKey > '3');
  StoreOption(side, 14, static_cast<uint8_t>(kit.lastKey - '1'));
}

}  // namespace tav
