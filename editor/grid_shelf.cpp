/*
 * Lists the grid files of a folder and lets the user pick one by key. RunGridShelf keeps one Shelf
 * for the visit: each pass of its loop draws the list, reads a key, then returns or changes the
 * choice, the page and the report for the next draw. Each file is read once to describe it and the
 * chosen one again when it is taken, since the list may be out of date by then. Taking a grid goes
 * through TakeKeptGrid, which replaces the editor's grid and sets the fields of gridDocument.
 */
#include "editor/grid_shelf.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <ctime>
#include <string_view>

#include "editor/editor_panels.h"
#include "editor/grid_document.h"
#include "editor/kept_grid.h"
#include "files/files.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "grid/grid_ipuz.h"
#include "kit/kit.h"
#include "kit/signals.h"

namespace tav {

namespace {

// The panel under the title band, and its columns: name, state, title, time.
constexpr int kHeadingRow = 6;
constexpr int kColumnsRow = 8;
constexpr int kFirstListRow = 9;
// Rows 9 to 21, which ends just above the report row.
constexpr int kListRows = 13;
constexpr int kReportRow = 22;
constexpr int kKeysRow = 23;
constexpr int kLineColumn = 4;
constexpr size_t kLineWidth = 75;  // to column 78
// A line is a leading blank and four fields with a blank between them: 1 + 15 + 1 + 30 + 1 + 10 +
// 1 + 16 = 75, the whole of kLineWidth. If one field grows, another must shrink, or ShelfLine cuts
// the time off.
constexpr size_t kNameWidth = 15;
constexpr size_t kStateWidth = 30;
constexpr size_t kTitleWidth = 10;
constexpr size_t kKeptWidth = 16;

// `capitals` must be given in upper case, as only the name is converted. A name that is nothing
// but the ending, such as ".GRD", does not match.
bool EndsIn(std::string_view name, std::string_view capitals) {
  if (name.size() <= capitals.size()) return false;
  std::string ending(name.substr(name.size() - capitals.size()));
  for (char& c : ending) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return ending == capitals;
}

bool EndsInGrd(std::string_view name) {
  return EndsIn(name, ".GRD");
}

// lstat does not follow links, so a link to no file counts as existing.
bool Exists(const std::string& fileName) {
  struct stat st {};
  return ::lstat(fileName.c_str(), &st) == 0;
}

// An ipuz crossword made elsewhere, which no grid file keeps yet: one beside
// its grid file is that grid's own copy, listed as the grid file.
bool IsCrosswordToTakeIn(const std::string& folder, std::string_view name) {
  return EndsIn(name, ".IPUZ") && !Exists(GridFileNameOfIpuz(folder + std::string(name)));
}

std::string KeptTime(const struct stat& st) {
  std::tm local{};
  const time_t seconds = st.st_mtim.tv_sec;
  if (localtime_r(&seconds, &local) == nullptr) return "";
  char text[32];
  if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return "";
  return text;
}

// The reader's "NAME:LINE: what" (or "NAME: what") without its name.
std::string WhatIsWrong(const std::string& error, const std::string& fileName) {
  // With the file name A.GRD, "A.GRD:12: bad" becomes "12: bad" and "A.GRD: bad" becomes "bad"; an
  // error without that prefix stays whole.
  std::string what =
      error.rfind(fileName + ":", 0) == 0 ? error.substr(fileName.size() + 1) : error;
  while (!what.empty() && what.front() == ' ') what.erase(0, 1);
  return what;
}

std::string GridState(const Grid& g) {
  if (GridComplete(g)) return "complete";
  int white = 0;
  int lettered = 0;
  for (int x = 1; x <= kBoardSize; ++x) {
    for (int y = 1; y <= kBoardSize; ++y) {
      if (g.blackSquare[x][y]) continue;
      ++white;
      if (g.squareValue[x][y] >= 'A' && g.squareValue[x][y] <= 'Z') ++lettered;
    }
  }
  return std::to_string(lettered) + " of " + std::to_string(white) + " squares with a letter";
}

ShelfEntry EntryOf(const std::string& folder, const std::string& name) {
  ShelfEntry entry;
  entry.name = name;
  entry.fileName = folder + name;
  struct stat st {};
  // When stat fails, as on a link to no file, modified stays 0 and the entry sorts below files
  // with a later time.
  if (::stat(entry.fileName.c_str(), &st) == 0) {
    // Nanoseconds tell apart files written within the same second.
    entry.modified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    entry.kept = KeptTime(st);
  }
  const GridFileReading file = ReadGridFile(entry.fileName);
  switch (file.state) {
    case GridFileState::Read:
      entry.isGrid = true;
      entry.state = GridState(file.reading.grid);
      entry.title = file.reading.grid.text.title;
      break;
    case GridFileState::Refused:
      entry.state = "not a grid: " + WhatIsWrong(file.reading.error, entry.fileName);
      break;
    case GridFileState::Missing:
      entry.state = "not a grid: a link to no file";
      break;
  }
  return entry;
}

bool Newer(const ShelfEntry& a, const ShelfEntry& b) {
  if (a.modified != b.modified) return a.modified > b.modified;
  // Equal times fall back on the name, so the order does not depend on how the folder is read.
  return a.name < b.name;
}

// A field of the line: the text made fit and padded to its width.
std::string Field(std::string_view text, size_t width) {
  std::string shown = FittedText(text, width);
  shown.resize(width, ' ');
  return shown;
}

std::string ShelfLine(const ShelfEntry& entry) {
  std::string line = " " + Field(entry.name, kNameWidth) + " ";
  // The reason takes the place of the state, title and time fields, which gives it 75 - 17 = 58
  // columns.
  if (!entry.isGrid) {
    line += entry.state;
  } else {
    line += Field(entry.state, kStateWidth) + " " + Field(entry.title, kTitleWidth) + " " +
            Field(entry.kept, kKeptWidth);
  }
  line.resize(kLineWidth, ' ');
  return line;
}

// Move keeps `chosen` inside the list, or 0 when it is empty, and keeps it on the page: top <=
// chosen < top + kListRows.
struct Shelf {
  std::vector<ShelfEntry> entries;
  int chosen = 0;
  int top = 0;  // the first entry shown
  std::string report;
};

std::vector<ShelfEntry> ListFolderShelf() {
  // Uses newGridName and not fileName, which changes with each grid taken or kept, so the shelf
  // stays with the folder named at start.
  return ListShelf(FolderOf(gridDocument.newGridName), gridDocument.newGridName);
}

void DrawFrame() {
  FillBox(3, 5, 78, 24, secondColour, false);
  WriteAt(5, kHeadingRow, "Grids kept on disk, the newest first");
  std::string columns = " " + Field("File", kNameWidth) + " " + Field("State", kStateWidth) + " " +
                        Field("Title", kTitleWidth) + " " + Field("Kept", kKeptWidth);
  WriteAt(kLineColumn, kColumnsRow, columns);
  KeyLabelAt(5, kKeysRow, " Return ");
  SetPair(secondColour);
  WriteAt(14, kKeysRow, "Continue");
  KeyLabelAt(24, kKeysRow, " N ");
  SetPair(secondColour);
  WriteAt(28, kKeysRow, "New grid");
  KeyLabelAt(38, kKeysRow, " Esc ");
  SetPair(secondColour);
  WriteAt(44, kKeysRow, "Main menu");
  RestoreStartAttr();
}

void DrawList(const Shelf& shelf) {
  const int count = static_cast<int>(shelf.entries.size());
  for (int row = 0; row < kListRows; ++row) {
    const int k = shelf.top + row;
    SetPair(k == shelf.chosen ? keyColour : secondColour);
    // Rows past the end are written as blanks, which wipes the lines of a longer list drawn
    // before.
    const std::string line =
        k < count ? ShelfLine(shelf.entries[static_cast<size_t>(k)]) : std::string(kLineWidth, ' ');
    WriteAt(kLineColumn, kFirstListRow + row, line);
  }
  SetPair(secondColour);
  WriteAt(kLineColumn + 1, kReportRow, Field(shelf.report, kLineWidth - 1));
  RestoreStartAttr();
}

// Moves the choice by `step` entries, within the list, and the page with it.
void Move(Shelf& shelf, int step) {
  const int last = static_cast<int>(shelf.entries.size()) - 1;
  // An empty list makes `last` -1; the max keeps the upper bound of clamp from falling below the
  // lower one, which clamp does not allow.
  shelf.chosen = std::clamp(shelf.chosen + step, 0, std::max(last, 0));
  if (shelf.chosen < shelf.top) shelf.top = shelf.chosen;
  // With 30 entries, top 0 and chosen 12, a page down gives chosen 25 and top 25 - 13 + 1 = 13, so
  // the choice lands on the last row.
  if (shelf.chosen >= shelf.top + kListRows) shelf.top = shelf.chosen - kListRows + 1;
}

bool MoveByScan(Shelf& shelf, uint8_t scan) {
  const int all = static_cast<int>(shelf.entries.size());
  switch (scan) {
    case kScanUp:
      Move(shelf, -1);
      return true;
    case kScanDown:
      Move(shelf, 1);
      return true;
    case kScanPageUp:
      Move(shelf, -kListRows);
      return true;
    case kScanPageDown:
      Move(shelf, kListRows);
      return true;
    case kScanHome:
      // A step as long as the list reaches its end from anywhere, as Move clamps it.
      Move(shelf, -all);
      return true;
    case kScanEnd:
      Move(shelf, all);
      return true;
    default:
      return false;
  }
}

// The chosen file read again: another program may have changed or removed
// it since it was listed. True when its grid is taken.
bool TakeChosen(Shelf& shelf) {
  const ShelfEntry& entry = shelf.entries[static_cast<size_t>(shelf.chosen)];
  const GridFileReading file = ReadGridFile(entry.fileName);
  // The content decides, not the ending. The empty text passed on makes GridNeedsKeeping true
  // without an edit, so leaving the editor writes the new grid file.
  if (file.state == GridFileState::Read && LooksLikeIpuz(file.text)) {
    // Kept from now on in a grid file of its own beside it, never in the ipuz.
    TakeKeptGrid(file.reading.grid, GridFileNameOfIpuz(entry.fileName), "");
    return true;
  }
  if (file.state == GridFileState::Read) {
    // The text just read becomes keptText, so later changes are measured against it.
    TakeKeptGrid(file.reading.grid, entry.fileName, file.text);
    return true;
  }
  WarningSignal();
  const std::string name = FittedText(entry.name, kNameWidth);
  shelf.report =
      file.state == GridFileState::Missing
          ? name + " is gone"
          : name + " is no grid any more: " + WhatIsWrong(file.reading.error, entry.fileName);
  // This assignment invalidates `entry`, a reference into the old list, so the report has to be
  // built before it.
  shelf.entries = ListFolderShelf();
  // A step of 0 only brings the choice and the page back within the new list, which may be
  // shorter.
  Move(shelf, 0);
  return false;
}

}  // namespace

// `folder` is joined to the names as it stands, so it must be empty or end in its separator. A
// folder that cannot be opened adds no entries, and `alsoFile` is still tried.
std::vector<ShelfEntry> ListShelf(const std::string& folder, const std::string& alsoFile) {
  std::vector<ShelfEntry> entries;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (dir != nullptr) {
    while (const dirent* item = ::readdir(dir)) {
      if (EndsInGrd(item->d_name) || IsCrosswordToTakeIn(folder, item->d_name)) {
        entries.push_back(EntryOf(folder, item->d_name));
      }
    }
    ::closedir(dir);
  }
  const std::string alsoName = alsoFile.substr(FolderOf(alsoFile).size());
  struct stat st {};
  // lstat lets a link to no file through, so it is listed with its reason and not left out.
  if (!EndsInGrd(alsoName) && ::lstat(alsoFile.c_str(), &st) == 0) {
    entries.push_back(EntryOf(FolderOf(alsoFile), alsoName));
  }
  std::sort(entries.begin(), entries.end(), Newer);
  return entries;
}

ShelfChoice RunGridShelf() {
  Shelf shelf;
  shelf.entries = ListFolderShelf();
  if (shelf.entries.empty()) return ShelfChoice::Empty;
  DrawFrame();
  for (;;) {
    DrawList(shelf);
    GetKey();
    const uint8_t key = UpperCase(kit.lastKey);
    if (key == kEscape) return ShelfChoice::Back;
    if (key == 'N') return ShelfChoice::NewGrid;
    // Cleared only after a key is read, so a report from TakeChosen stays on the screen until the
    // next key.
    shelf.report.clear();
    if (key == kReturn || key == 'Y') {
      // The list can have become empty during the visit, when TakeChosen lists the folder again;
      // that test comes first so the index is not used on it.
      if (shelf.entries.empty() || !shelf.entries[static_cast<size_t>(shelf.chosen)].isGrid) {
        WarningSignal();
      } else if (TakeChosen(shelf)) {
        return ShelfChoice::Continued;
      }
    } else if (key == 0) {
      MoveByScan(shelf, kit.lastScan);
    }
  }
}

}  // namespace tav
