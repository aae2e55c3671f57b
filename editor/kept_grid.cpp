#include "editor/kept_grid.h"

#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/fatal.h"
#include "editor/board_display.h"
#include "editor/editor_panels.h"
#include "editor/grid_document.h"
#include "grid/grid.h"
#include "grid/grid_file.h"
#include "grid/grid_owner.h"
#include "grid/grid_puz.h"
#include "kit/kit.h"
#include "kit/signals.h"
#include "solver/slots.h"

namespace tav {

namespace {

// A message that names a file it did not write runs on into the legend
// panel, to the screen's last column.
constexpr size_t kWideWidth =
    static_cast<size_t>(kLegendPanel.right) - static_cast<size_t>(MessageColumn()) + 1;

struct KeptLines {
  std::vector<std::string> lines;
  bool wide = false;     // over both panels
  bool written = false;  // the grid is in its file
};

// "PREFIX NAME" in `width` characters, the name shortened.
std::string NamedLine(std::string_view prefix, const std::string& name,
                      size_t width = kMessageWidth) {
  return std::string(prefix) + FittedText(name, width - prefix.size());
}

// "WHAT (ACTION): REASON", cut at the panel's edge.
std::string FailureLine(std::string_view what, const FatalError& failure) {
  const std::string line = std::string(what) + " (" + failure.action + "): " + failure.Reason();
  return line.substr(0, kMessageWidth);
}

// The two lines of a grid that went to another file than its own.
KeptLines MovedLines(const GridKeeping& keeping) {
  constexpr std::string_view kChanged = " changed on disk since it was read: kept as it is;";
  return {{FittedText(keeping.leftAlone, kWideWidth - kChanged.size()) + std::string(kChanged),
           NamedLine("the grid goes to ", keeping.fileName, kWideWidth)},
          true,
          true};
}

// Writes the grid where it may go; the lines that tell the user what
// happened, when there is something to tell.
KeptLines WriteGridLines(const Grid& kept, bool sayKept) {
  try {
    const GridKeeping keeping = KeepGrid(kept);
    if (!keeping.leftAlone.empty()) return MovedLines(keeping);
    if (!sayKept) return {{}, false, true};
    return {{NamedLine("Grid kept in ", keeping.fileName)}, false, true};
  } catch (const FatalError& failure) {
    WarningSignal();
    return {{FailureLine("Not kept", failure)}};
  }
}

// "and in NAME.ipuz, NAME.puz", or with the name shortened when both do not
// fit: "and in ...END.ipuz, .puz".
std::string BesideLine(const std::string& ipuzName, const std::string& puzName) {
  constexpr std::string_view kPrefix = "and in ";
  const std::string both = ipuzName + ", " + puzName;
  if (kPrefix.size() + both.size() <= kMessageWidth) return std::string(kPrefix) + both;
  constexpr std::string_view kEndings = ".ipuz, .puz";
  const std::string stem = ipuzName.substr(0, ipuzName.size() - std::string_view(".ipuz").size());
  return std::string(kPrefix) + FittedText(stem, kMessageWidth - kPrefix.size() - kEndings.size()) +
         std::string(kEndings);
}

// What the program wrote beside the grid as its file held `keptText`: the
// ipuz and the .puz of that grid when it was complete, else nothing.
BesideDocuments BesideOfKeptText(const std::string& keptText, const std::string& fileName) {
  if (keptText.empty()) return {};
  const GridReading reading = ReadGridText(keptText, fileName);
  if (!reading.error.empty() || !GridComplete(reading.grid)) return {};
  return BesideDocumentsOf(reading.grid);
}

// One file beside the grid, written only when it is the program's own.
std::optional<std::string> WriteBesideFile(std::string_view what, const std::string& name,
                                           const std::string& bytes, const std::string& before) {
  if (!BesideFileIsOurs(name, WrittenBeside(name), before)) {
    WarningSignal();
    constexpr std::string_view kLeft = " not ours: kept";
    return FittedText(name, kMessageWidth - kLeft.size()) + std::string(kLeft);
  }
  try {
    KeepBesideDocument(name, bytes);
  } catch (const FatalError& failure) {
    WarningSignal();
    return FailureLine(what, failure);
  }
  return std::nullopt;
}

// The ipuz and the .puz of a complete grid, beside the grid's file; `before`
// what they held for the grid as its file held it before this keep.
std::string WriteBesideLine(const Grid& kept, const BesideDocuments& before) {
  const std::string ipuzName = IpuzFileName(gridDocument.fileName);
  const std::string puzName = PuzFileName(gridDocument.fileName);
  const BesideDocuments documents = BesideDocumentsOf(kept);
  const auto ipuzLine = WriteBesideFile("No ipuz", ipuzName, documents.ipuz, before.ipuz);
  const auto puzLine = WriteBesideFile("No puz", puzName, documents.puz, before.puz);
  if (ipuzLine) return *ipuzLine;
  if (puzLine) return *puzLine;
  return BesideLine(ipuzName, puzName);
}

void ShowKeptLines(const KeptLines& shown) {
  if (shown.wide) {
    OpenEditorPanels();
  } else {
    OpenMessagePanel();
  }
  for (size_t k = 0; k < shown.lines.size(); ++k) {
    WriteMessageLine(static_cast<int>(k) + 1, shown.lines[k]);
  }
  RestoreStartAttr();
}

void ClearKeptLines(const KeptLines& shown) {
  if (!shown.wide) {
    ClearMessagePanel();
    return;
  }
  ClearEditorPanels();
  DrawKeyLegend();
}

}  // namespace

void KeepGridOnDisk() {
  const Grid& kept = GridToKeep();
  const std::string formerName = gridDocument.fileName;
  const BesideDocuments before = BesideOfKeptText(gridDocument.keptText, formerName);
  KeptLines shown = WriteGridLines(kept, true);
  // A grid moved to a file of another name has no files beside it yet.
  const BesideDocuments beside = gridDocument.fileName == formerName ? before : BesideDocuments{};
  if (shown.written && GridComplete(kept)) shown.lines.push_back(WriteBesideLine(kept, beside));
  ShowKeptLines(shown);
  WaitUntilKeyWaiting();
  ClearKeptLines(shown);
}

bool KeepGridIfF2Taken() {
  if (kit.lastKey != 0 || kit.lastScan != kScanF2) return false;
  KeepGridOnDisk();
  return true;
}

void KeepGridOnLeaving() {
  if (!GridNeedsKeeping()) return;
  const KeptLines shown = WriteGridLines(GridToKeep(), false);
  if (shown.lines.empty()) return;
  ShowKeptLines(shown);
  GetKey();
  ClearKeptLines(shown);
}

void TakeKeptGrid(const Grid& kept, const std::string& fileName, const std::string& text) {
  grid = kept;
  grid.gridInProgress = true;
  ComputeSlotLengths();
  gridDocument.fileName = fileName;
  gridDocument.keptText = text;
  gridDocument.userSet = false;
}

}  // namespace tav
