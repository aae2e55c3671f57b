#pragma once
// Reading a tmux pane as captured (TmuxSession::Screen): rows from 1, cells
// from column 1, each UTF-8 character one cell.
#include <chrono>
#include <string>
#include <string_view>

#include "support/tmux_session.h"

namespace tav::test {

// The characters of UTF-8 `bytes`, one a cell.
std::u32string DecodeUtf8(std::string_view bytes);
// Row `row` of a captured pane, as its bytes (trailing blanks removed).
std::string_view PaneRow(std::string_view screen, int row);
// `length` cells from (column, row), blanks past the end of the line; a
// character outside ASCII reads as '\x01', which matches no expected text.
std::string PaneTextAt(std::string_view screen, int column, int row, size_t length);
// The pane shows `text` from (column, row).
bool PaneShowsAt(std::string_view screen, int column, int row, std::string_view text);
// Waits until the pane shows `text` from (column, row).
bool WaitForTextAt(TmuxSession& session, int column, int row, std::string_view text,
                   std::chrono::milliseconds timeout = TmuxSession::kTimeout);

}  // namespace tav::test
