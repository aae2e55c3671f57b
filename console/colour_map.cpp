/*
 * Turns PC attributes into terminal styles and numbers the colour pairs that show them. MapColours
 * depends on its arguments alone, while ColourPairs remembers each number it gave until Forget.
 */
#include "console/colour_map.h"

namespace tav {

namespace {

// PC colour numbers run blue-green-cyan-red, ANSI ones red-green-yellow-blue.
constexpr short kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr short kAnsiWhite = 7;
constexpr short kAnsiBlack = 0;

}  // namespace

TerminalStyle MapColours(Attr attr, TerminalColours terminal) {
  TerminalStyle style;
  const bool bright = attr.fg >= 8;
  if (terminal.count < 8) {
    // No colours: bright text in bold, coloured boxes in reverse video.
    style.bold = bright;
    // Black (0) and the default (-1) both count as no box.
    style.reverse = attr.bg > 0;
    return style;
  }
  if (attr.fg != Attr::kDefault) {
    // Bright red 12 keeps its low three bits, 4, so base is 1: colour 9 on 16 colours, bold 1 on
    // 8.
    const short base = kAnsiOf[attr.fg & 7];
    if (bright && terminal.count >= 16) {
      style.fg = static_cast<short>(base + 8);
    } else {
      style.fg = base;
      style.bold = bright;
    }
  } else if (!terminal.hasDefault) {
    style.fg = kAnsiWhite;
  }
  if (attr.bg != Attr::kDefault) {
    style.bg = kAnsiOf[attr.bg & 7];
  } else if (!terminal.hasDefault) {
    style.bg = kAnsiBlack;
  }
  return style;
}

ColourPairs::Pair ColourPairs::Find(short fg, short bg) {
  if (fg == -1 && bg == -1) return {};
  const auto key = std::make_pair(fg, bg);
  if (const auto found = pairs_.find(key); found != pairs_.end()) return {found->second};
  // Nothing is stored when full, so pairs already numbered are still found.
  if (static_cast<int>(pairs_.size()) >= limit_) return {0, false, true};
  const int number = static_cast<int>(pairs_.size()) + 1;
  pairs_.emplace(key, number);
  return {number, true};
}

}  // namespace tav
