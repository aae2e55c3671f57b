/*
 * Has node run small scripts that parse a puzzle file with an independent parser and print what it
 * read, so that tests can compare plain text. Each reader passes its own script to RunScript,
 * which writes it, runs it and returns the output. IpuzNumbers needs no parser: it works out the
 * expected numbers from the rows alone.
 */
#include "support/ipuz_reader.h"

#include <filesystem>
#include <fstream>

#include "support/file_bytes.h"

namespace tav::test {

namespace {

std::filesystem::path ParserFolder() {
  return std::filesystem::path(TAVORINE_SOURCE_DIR) / "build-ipuz";
}

// The output of a script of node run on the file, with what it wrote to
// standard error.
std::string RunScript(const std::string& name, const std::string& body, const std::string& file) {
  // The script goes into the parser's folder because node looks for imported packages from the
  // place of the script.
  const std::filesystem::path script = ParserFolder() / name;
  // The stream is a temporary, closed at the end of this statement, so the script is complete
  // before node starts.
  std::ofstream(script) << body;
  return CommandOutput("node " + script.string() + " " + file + " 2>&1");
}

}  // namespace

bool IpuzParserInstalled() {
  return std::filesystem::exists(ParserFolder() / "node_modules/@xwordly/xword-parser");
}

std::string ReadPuzBack(const std::string& file) {
  return RunScript("read-puz-back.mjs", R"(import { parse } from "@xwordly/xword-parser";
import { readFileSync } from "fs";
const p = parse(readFileSync(process.argv[2]), { filename: "crossword.puz" });
console.log(p.title ?? "");
console.log(p.author ?? "");
for (const row of p.grid.cells) {
  console.log(row.map((c) => (c.isBlack ? "#" : c.solution)).join(""));
}
for (const c of p.clues.across) console.log("A " + c.number + " " + c.text);
for (const c of p.clues.down) console.log("D " + c.number + " " + c.text);
)",
                   file);
}

// Printing as JSON keeps each document on one line, since line breaks inside a clue or note are
// escaped.
std::string ReadIpuzTextsBack(const std::string& file) {
  return RunScript("read-texts-back.mjs", R"(import { parse } from "@xwordly/xword-parser";
import { readFileSync } from "fs";
for (const doc of readFileSync(process.argv[2], "utf8").split("\n\n")) {
  const p = parse(doc, { filename: "crossword.ipuz" });
  const clues = (list) => list.map((c) => [c.number, c.text]);
  console.log(JSON.stringify({ title: p.title ?? "", author: p.author ?? "",
    copyright: p.copyright ?? "", notes: p.notes ?? "",
    across: clues(p.clues.across), down: clues(p.clues.down) }));
})",
                   file);
}

std::string ReadIpuzBack(const std::string& file) {
  return RunScript("read-back.mjs", R"(import { parse } from "@xwordly/xword-parser";
import { readFileSync } from "fs";
for (const doc of readFileSync(process.argv[2], "utf8").split("\n\n")) {
  const p = parse(doc, { filename: "fill.ipuz" });
  const numbers = [];
  for (const row of p.grid.cells) {
    console.log(row.map((c) => (c.isBlack ? "#" : c.solution)).join(""));
    for (const c of row) if (c.number !== undefined) numbers.push(c.number);
  }
  console.log(numbers.join(" "));
  console.log(p.grid.width + "x" + p.grid.height);
})",
                   file);
}

// Each row takes ten characters with its line end, so square (2, 1) is at 12. Outside the grid
// counts as black, which lets words start at the edge. A square that starts both an across and a
// down word gets one number: an all-white grid has 1 to 9 along the top and 10 to 17 down the left
// side.
std::string IpuzNumbers(const std::string& rows) {
  auto white = [&](int x, int y) {
    return x >= 0 && x < 9 && y >= 0 && y < 9 &&
           rows[static_cast<size_t>(y) * 10 + static_cast<size_t>(x)] != '#';
  };
  std::string numbers;
  int next = 0;
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < 9; ++x) {
      if (!white(x, y)) continue;
      if ((!white(x - 1, y) && white(x + 1, y)) || (!white(x, y - 1) && white(x, y + 1))) {
        if (next > 0) numbers += " ";
        numbers += std::to_string(++next);
      }
    }
  }
  return numbers;
}

}  // namespace tav::test
