#pragma once
// How a PC text attribute shows on a terminal: the terminal's colour numbers,
// and bold where a terminal of 8 colours has no bright text colours.
#include <map>
#include <utility>

#include "console/attr.h"

namespace tav {

// What the terminal offers.
struct TerminalColours {
  int count = 0;            // colours it has: 0 (none), 8, 16, 256...
  bool hasDefault = false;  // it can show its own default colours (-1)
};

struct TerminalStyle {
  short fg = -1;  // terminal colour number, -1 the terminal's default
  short bg = -1;
  bool bold = false;
  bool reverse = false;
  friend bool operator==(const TerminalStyle&, const TerminalStyle&) = default;
};

TerminalStyle MapColours(Attr attr, TerminalColours terminal);

// Colour pairs handed out on demand, so that a terminal with as few as 64
// pairs shows every combination a screen uses at one time.
class ColourPairs {
 public:
  // Pairs 1 to available - 1 can be handed out; pair 0 is the default pair.
  explicit ColourPairs(int available) : limit_(available - 1) {}
  struct Pair {
    int number = 0;      // 0: the default colours, or none was left
    bool isNew = false;  // must be defined on the terminal before use
    bool full = false;   // none was left for these colours
  };
  Pair Find(short fg, short bg);
  // Every pair free again; the screen must then be drawn anew.
  void Forget() { pairs_.clear(); }

 private:
  int limit_;
  std::map<std::pair<short, short>, int> pairs_;
};

}  // namespace tav
