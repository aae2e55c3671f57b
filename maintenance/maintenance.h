#pragma once
// The pieces of the maintenance screen, shared between its files. All of
// them work on the `maintenance` record and the word store.
#include "maintenance/maintenance_state.h"

namespace tav {

// Keys (maintenance_keys.cpp).
void BuildKeyMap();
// Whether the key just read (kit.lastKey, kit.lastScan) means something in the current mode.
bool AcceptMaintenanceKey();
// GetKey until AcceptMaintenanceKey accepts the key.
void GetMaintenanceKey();
bool PagingKey();  // Down or PageDown was read

// The three right-hand areas and the refusal panel (maintenance_panels.cpp).
void MaintenanceMenuPanel(int mode);
void MaintenanceHelpPanel(int mode);
void WordInputBox();
// Shows the three message lines with typedWord, waits for Return and redraws the mode.
void MessagePanel();

// The typing loop of modes 1 to 3 (enter_words.cpp).
void EnterWords();

// Changes to the store (record_word.cpp, remove_word.cpp).
void RecordWord();
void RemoveWord();

// The page of words (word_browser.cpp).
void ShowWordPage();
void PageOn();
void RefreshPage();

}  // namespace tav
