// What the terminal receives while the reading screen shows a full word file
// being read: the measure of how well the output is coalesced.
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "bench/bench.h"
#include "console/terminal_console.h"
#include "files/files.h"
#include "kit/kit.h"
#include "settings/settings.h"
#include "shell/program_state.h"
#include "word_screens/word_file_screens.h"
#include "words/word_file.h"
#include "words/word_store.h"

namespace tav::bench {

namespace {

using namespace std::chrono_literals;

// Every list filled to its capacity with distinct words in order, spread
// over the alphabet.
std::string FullWordFile() {
  WordStore full;
  for (int length = kMinWordLength; length <= kMaxWordLength; ++length) {
    unsigned long long span = 1;
    for (int i = 0; i < length; ++i) span *= 26;
    const unsigned long long step = span / static_cast<unsigned long long>(kCapacity[length]);
    std::string word(static_cast<size_t>(length), 'A');
    for (int i = 1; i <= kCapacity[length]; ++i) {
      unsigned long long n = static_cast<unsigned long long>(i - 1) * step;
      for (int pos = length - 1; pos >= 0; --pos, n /= 26) {
        word[static_cast<size_t>(pos)] = static_cast<char>('A' + n % 26);
      }
      full.lists[length].Set(i, word);
    }
    full.wordCount[length] = static_cast<int16_t>(kCapacity[length]);
  }
  return WrittenForm(full);
}

// Counts what arrives on the terminal's side until told to stop; closes the
// terminal if the screen has not ended in time, so that a wait cannot hang.
class TerminalSide {
 public:
  explicit TerminalSide(int master) : master_(master), thread_([this] { Count(); }) {}
  ~TerminalSide() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  long long Bytes() const { return bytes_; }
  bool TimedOut() const { return timedOut_; }

 private:
  void Count() {
    const auto end = std::chrono::steady_clock::now() + 60s;
    char buffer[65536];
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      const int ready = ::poll(&p, 1, 50);
      if (ready == 0 && stop_) return;
      if (ready > 0) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) return;
        bytes_ += n;
      }
      if (!stop_ && std::chrono::steady_clock::now() > end) {
        timedOut_ = true;
        ::close(master_);
        return;
      }
    }
  }

  int master_;
  std::atomic<bool> stop_{false};
  std::atomic<long long> bytes_{0};
  std::atomic<bool> timedOut_{false};
  std::thread thread_;
};

void MeasureReadingScreen() {
  std::ofstream(kWordFileName, std::ios::binary) << FullWordFile();
  const std::string previousLocale = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "C.UTF-8");

  int master = -1;
  int slave = -1;
  winsize size{kScreenRows, kScreenColumns, 0, 0};
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) return;
  FILE* in = fdopen(dup(slave), "r");
  FILE* out = fdopen(dup(slave), "w");
  TerminalSide terminal(master);
  {
    TerminalConsole console(in, out, "xterm-256color");
    UseConsole(console);
    ResetProgramState();
    kit.startAttr = console.StartAttr();
    // The Return that ends the screen, typed before it is asked for.
    if (::write(master, "\r", 1) != 1) return;
    ByteReader file;
    if (file.Open(kWordFileName) == 0) {
      try {
        ReadWordFile(file);
      } catch (const HangUp&) {
        std::fprintf(stderr, "the reading screen did not end\n");
      }
    }
    console.Restore();
  }
  terminal.Stop();
  if (!terminal.TimedOut()) ::close(master);
  std::fclose(in);
  std::fclose(out);
  ::close(slave);
  std::setlocale(LC_ALL, previousLocale.c_str());
  std::remove(kWordFileName);
  Figure("reading screen, bytes sent to the terminal", static_cast<double>(terminal.Bytes()),
         "bytes");
}

const BenchRegistrar registrar("terminal", MeasureReadingScreen);

}  // namespace

}  // namespace tav::bench
