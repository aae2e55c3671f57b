#pragma once
// A fresh program for each test: its own empty folder as the current
// directory, every global record reset, and the in-memory console in use.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "console/keys.h"
#include "console/memory_console.h"

namespace tav::test {

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes a file of the working folder.
  static void WriteFile(const std::string& name, const std::string& bytes);
  // The whole file, or "<missing>".
  static std::string ReadFile(const std::string& name);
  // Names of the files in the working folder, sorted.
  static std::string FolderListing();

  // Replaces the console (for a different start attribute, say).
  void UseNewConsole(Attr start);

  std::unique_ptr<MemoryConsole> console;
  std::filesystem::path folder;

 private:
  std::filesystem::path previous_;
};

// The last line of a report: the error, when there is one.
inline std::string LastLine(const std::string& report) {
  std::string text = report.ends_with('\n') ? report.substr(0, report.size() - 1) : report;
  const size_t start = text.rfind('\n');
  return start == std::string::npos ? text : text.substr(start + 1);
}

// Short names for the two keys the scripts press most.
inline constexpr uint8_t kEsc = kEscape;
inline constexpr uint8_t kEnter = kReturn;

}  // namespace tav::test
