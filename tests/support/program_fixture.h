#pragma once
// A fresh program for each test: its own empty folder as the current
// directory, every global record reset, and the in-memory console in use,
// its waits for a key taking the steps of the test's key script.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "console/keys.h"
#include "console/memory_console.h"
#include "support/key_script.h"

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

  // Replaces the console (for a different start attribute, say); the key
  // script goes on with the new one.
  void UseNewConsole(Attr start);
  // Puts `replacement` (a console of another kind) in use the same way.
  void UseNewConsole(std::unique_ptr<MemoryConsole> replacement);

  // The next wait for a key that finds none queued runs `step`, which looks
  // at the screen and queues the keys that go on (see KeyScript).
  void Then(std::function<void()> step) { script_.Then(std::move(step)); }
  // The next wait for a key finds these keys.
  void ThenType(std::string keys) { script_.ThenType(std::move(keys)); }
  bool AllStepsTaken() const { return script_.AllStepsTaken(); }

  std::unique_ptr<MemoryConsole> console;
  std::filesystem::path folder;

 private:
  std::filesystem::path previous_;
  // Declared after the console, so that it lets go of it first.
  KeyScript script_;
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
