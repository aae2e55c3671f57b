#include "console/colour_map.h"

#include <gtest/gtest.h>

namespace tav::test {
namespace {

constexpr TerminalColours kMany{256, true};
constexpr TerminalColours kSixteen{16, true};
constexpr TerminalColours kEight{8, true};
constexpr TerminalColours kEightNoDefault{8, false};
constexpr TerminalColours kNone{0, false};
constexpr int8_t D = Attr::kDefault;

struct ColourCase {
  Attr attr;
  TerminalColours terminal;
  TerminalStyle style;
};

TEST(ColourMapTest, PcColoursShowAsTheTerminalsOwn) {
  const ColourCase cases[] = {
      // The terminal's own colours stay its own.
      {Attr::Of(D, D), kMany, {-1, -1}},
      {Attr::Of(D, D), kEightNoDefault, {7, 0}},
      {Attr::Of(D, 1), kEight, {-1, 4}},
      {Attr::Of(14, D), kEightNoDefault, {3, 0, true}},
      // PC order to ANSI order: blue 1 -> 4, cyan 3 -> 6, red 4 -> 1, brown 6 -> 3.
      {Attr::Of(0, 7), kSixteen, {0, 7}},
      {Attr::Of(1, 3), kSixteen, {4, 6}},
      {Attr::Of(4, 6), kSixteen, {1, 3}},
      {Attr::Of(2, 5), kSixteen, {2, 5}},
      // Bright text: the bright colour where there is one, else bold.
      {Attr::Of(9, 0), kSixteen, {12, 0}},
      {Attr::Of(12, 4), kMany, {9, 1}},
      {Attr::Of(15, 1), kMany, {15, 4}},
      {Attr::Of(8, 0), kMany, {8, 0}},
      {Attr::Of(9, 0), kEight, {4, 0, true}},
      {Attr::Of(14, 6), kEight, {3, 3, true}},
      {Attr::Of(8, 7), kEight, {0, 7, true}},
      // No colours at all: bright text in bold, coloured boxes reversed.
      {Attr::Of(15, 1), kNone, {-1, -1, true, true}},
      {Attr::Of(7, 0), kNone, {-1, -1, false, false}},
      {Attr::Of(D, D), kNone, {-1, -1, false, false}},
  };
  for (const auto& c : cases) {
    const TerminalStyle style = MapColours(c.attr, c.terminal);
    EXPECT_EQ(style, c.style) << "fg " << int{c.attr.fg} << " bg " << int{c.attr.bg} << " on "
                              << c.terminal.count << " colours: got " << style.fg << "/" << style.bg
                              << (style.bold ? " bold" : "") << (style.reverse ? " reverse" : "");
  }
}

}  // namespace
}  // namespace tav::test
