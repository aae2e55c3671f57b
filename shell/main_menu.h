#pragma once
// The main menu: it hands control to the personalisation menu, the word-file
// maintenance screen and the grid editor, and leads to the shutdown.

namespace tav {

// Draws the menu on a cleared screen.
void MainMenuScreen();
// Runs the menu until the shutdown lets the program end.
void RunMainMenu();

}  // namespace tav
