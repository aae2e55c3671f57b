#pragma once
// Key 3 of the grid editor: the stored words that fit the slot at the cursor.

namespace tav {

// Returns with lastKey set to '3'.
void ShowWordSuggestions();

}  // namespace tav
