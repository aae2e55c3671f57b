/*
 * Gives a test a temporary folder as its current directory and a console that the program and the
 * key script share. SetUp enters the folder before it resets the program state and puts a console
 * in use; TearDown goes back to the previous directory before it removes the folder. The file
 * helpers take names relative to the current directory, so they work in that folder as long as the
 * test stays there.
 */
#include "support/program_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <utility>
#include <vector>

#include "files/files.h"
#include "grid/grid.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "shell/program_state.h"
#include "support/file_bytes.h"
#include "words/word_store.h"

namespace tav::test {

void ProgramTest::SetUp() {
  previous_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "tavorine-test-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  folder = pattern;
  std::filesystem::current_path(folder);
  ResetProgramState();
  UseNewConsole(Attr::Default());
}

void ProgramTest::UseNewConsole(Attr start) {
  UseNewConsole(std::make_unique<MemoryConsole>(start));
}

void ProgramTest::UseNewConsole(std::unique_ptr<MemoryConsole> replacement) {
  console = std::move(replacement);
  // The assignment above destroyed the old console, so the script and the program must both be
  // pointed at the new one.
  script_.AttachTo(*console);
  UseConsole(*console);
  kit.startAttr = console->StartAttr();
}

void ProgramTest::TearDown() {
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // A test may have taken rights from the folder, and without them its entries could not be
  // removed.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(folder, ignored);
}

void ProgramTest::WriteFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ProgramTest::ReadFile(const std::string& name) {
  return FileBytesOrMissing(name);
}

std::string ProgramTest::FolderListing() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.push_back(entry.path().filename().string());
  }
  // A directory iterator gives its entries in no set order.
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& n : names) out += n + " ";
  return out;
}

}  // namespace tav::test
