#pragma once
// Scripted keys for a run on the in-memory console, the one key driver of
// the tests (each program fixture holds one: ProgramTest::Then). Keys typed
// before the run are read first; then each time the program waits for a key
// and none is queued, the next step runs: a step looks at the screen and
// queues the keys that go on. When no step is left the wait ends the run
// (the console throws ScriptEnded).
#include <deque>
#include <functional>
#include <string>

#include "console/memory_console.h"

namespace tav::test {

class KeyScript {
 public:
  KeyScript() = default;
  // Detaches: the console attached last must still be there.
  ~KeyScript() { Detach(); }
  // The console's idle callback points at the script: it stays in place.
  KeyScript(const KeyScript&) = delete;
  KeyScript& operator=(const KeyScript&) = delete;

  // The waits of `console` take the steps from now on.
  void AttachTo(MemoryConsole& console);
  // The console no longer takes steps.
  void Detach();

  // The next wait for a key runs `step`.
  void Then(std::function<void()> step);
  // The next wait for a key finds these keys.
  void ThenType(std::string keys);
  bool AllStepsTaken() const { return steps_.empty(); }

 private:
  void TakeNextStep();

  MemoryConsole* console_ = nullptr;
  std::deque<std::function<void()>> steps_;
};

// Runs `run`: true when it returned by itself, false when it was still
// waiting for a key at the end of the script.
bool RunsToEnd(const std::function<void()>& run);

}  // namespace tav::test
