#pragma once
// ipuz documents read back by an independent parser, @xwordly/xword-parser
// (installed by scripts/need-ipuz-parser in build-ipuz/), run with node.
#include <string>

namespace tav::test {

bool IpuzParserInstalled();
// Per document of the file (documents separated by a blank line): nine
// lines of the solution, '#' for a block; the numbers of the numbered
// squares in reading order, on one line; then "WIDTHxHEIGHT". Or what the
// parser said when it failed.
std::string ReadIpuzBack(const std::string& file);
// Per document of the file, one line of JSON: what the parser read of the
// crossword's text, {"title", "author", "copyright", "notes", "across",
// "down"}, each clue as [number, text]. Or what the parser said when it
// failed.
std::string ReadIpuzTextsBack(const std::string& file);
// A .puz file as the same parser reads it: the title and author lines, the
// solution's rows ('#' a block), then "A N CLUE" per across clue and
// "D N CLUE" per down clue in the parser's order. Or what the parser said.
std::string ReadPuzBack(const std::string& file);
// The numbers a grid of nine rows of nine ('#' a block, each row ending in
// a line end) gives its squares that start a word of two or more.
std::string IpuzNumbers(const std::string& rows);

}  // namespace tav::test
