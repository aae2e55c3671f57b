#pragma once
// A pseudo-terminal for the terminal console: the console works on its slave
// side; the test types on the master side and collects what the console sent.
#include <termios.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace tav::test {

class PtyTerminal {
 public:
  PtyTerminal(int columns, int rows);
  ~PtyTerminal();
  PtyTerminal(const PtyTerminal&) = delete;
  PtyTerminal& operator=(const PtyTerminal&) = delete;

  FILE* In() const { return in_; }
  FILE* Out() const { return out_; }
  // Bytes as the keyboard sends them.
  void Type(std::string_view bytes);
  // Everything the console has sent so far.
  std::string Output();
  // Waits until the output holds `text`.
  bool WaitForOutput(std::string_view text, std::chrono::milliseconds timeout);
  // The terminal takes a new size and tells the program (SIGWINCH).
  void Resize(int columns, int rows);
  // The terminal goes away.
  void HangUp();
  termios Modes() const;

 private:
  void Drain();

  int master_ = -1;
  int slave_ = -1;
  FILE* in_ = nullptr;
  FILE* out_ = nullptr;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::string output_;
  std::thread drain_;
};

}  // namespace tav::test
