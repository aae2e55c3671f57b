#include "solver/word_suggestions.h"

namespace tav {

// Placeholder until the word suggestions land.
void ShowWordSuggestions() {}

}  // namespace tav
