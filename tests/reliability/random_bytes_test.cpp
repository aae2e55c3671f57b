// Random bytes, as a terminal could send them, typed into the real program on
// a real pseudo-terminal: printable and control characters, known, unknown
// and cut-off escape sequences, bytes that are no UTF-8. The program must end
// only through its own ways out (9 on the main menu, the giving up of a grid),
// never as if the terminal had gone, and its files must read back whole after
// every end. When it ends it is started again until every string is typed.
// Each string is typed once the program waits for input, as a person types.
// Seeded; TAVORINE_RANDOM_BYTES (strings) and TAVORINE_RANDOM_SEED make the
// long run by hand.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "console/key_sequences.h"
#include "support/file_bytes.h"

namespace tav::test {
namespace {

using namespace std::chrono_literals;

constexpr int kEscDelayMs = 10;

long EnvNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr ? std::strtol(text, nullptr, 10) : fallback;
}

// Draws the byte strings.
class ByteDrawer {
 public:
  explicit ByteDrawer(unsigned seed) : random_(seed) {}

  std::string Next() {
    const int roll = Below(100);
    if (roll < 30) return std::string(1, static_cast<char>(' ' + Below(95)));
    if (roll < 40) return std::string(1, static_cast<char>(Below(32)));
    if (roll < 42) return "\x7f";
    if (roll < 62) return Known();
    if (roll < 72) return Unknown();
    if (roll < 80) {
      const std::string known = Known();
      return known.substr(0, 1 + Below(static_cast<int>(known.size())));  // cut off
    }
    if (roll < 90) {
      std::string bytes;
      for (int n = 1 + Below(3); n > 0; --n) bytes += static_cast<char>(0x80 + Below(128));
      return bytes;
    }
    static const char* const kCharacters[] = {"\xc3\xa9", "\xc3\xa6", "\xc3\x86", "\xe2\x82\xac"};
    return kCharacters[Below(4)];
  }
  bool PauseDue() { return Below(16) == 0; }

 private:
  int Below(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  std::string Known() {
    const auto& sequences = CommonKeySequences();
    return std::string(
        sequences[static_cast<size_t>(Below(static_cast<int>(sequences.size())))].bytes);
  }
  std::string Unknown() {
    switch (Below(4)) {
      case 0:
        return "\x1b" + std::string(1, static_cast<char>(' ' + Below(95)));  // an Alt chord
      case 1:
        return "\x1b[" + std::to_string(Below(100)) +
               (Below(2) ? ";" + std::to_string(Below(9)) : "") +
               static_cast<char>(0x40 + Below(63));
      case 2:
        return "\x1bO" + std::string(1, static_cast<char>(0x40 + Below(63)));
      default:
        return "\x1b\x1b";  // Esc twice at once
    }
  }
  std::mt19937 random_;
};

// The system calls that wait on descriptors (poll, ppoll) on this machine.
bool IsPoll(long number) {
#if defined(__x86_64__)
  return number == 7 || number == 271;
#elif defined(__aarch64__)
  return number == 73;
#else
  (void)number;
  return true;  // unknown here: no pacing
#endif
}

// One run of the program on a pseudo-terminal of its own.
class ProgramOnPty {
 public:
  explicit ProgramOnPty(const std::filesystem::path& folder) {
    winsize size{25, 80, 0, 0};
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      if (::chdir(folder.c_str()) != 0) ::_exit(98);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("ESCDELAY", std::to_string(kEscDelayMs).c_str(), 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::execl(TAVORINE_BINARY, TAVORINE_BINARY, static_cast<char*>(nullptr));
      ::_exit(99);
    }
  }
  ~ProgramOnPty() {
    if (pid_ > 0 && !status_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  bool Started() const { return pid_ > 0; }

  // Waits until the program has taken the terminal raw: bytes typed before
  // would reach the line discipline of a shell's terminal, where Ctrl-C and
  // Ctrl-Z are signals.
  bool WaitUntilRaw() {
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < end && !Ended()) {
      termios modes{};
      if (::tcgetattr(master_, &modes) == 0 && (modes.c_lflag & (ICANON | ISIG)) == 0) return true;
      Pause(2ms);
    }
    return false;
  }

  // Types `bytes`, reading what the program draws meanwhile; false once it
  // has ended.
  bool Type(std::string_view bytes) {
    while (!bytes.empty()) {
      if (Ended()) return false;
      pollfd p{master_, POLLIN | POLLOUT, 0};
      ::poll(&p, 1, 50);
      if (p.revents & POLLIN) Drain();
      if (p.revents & POLLOUT) {
        const ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n > 0) bytes.remove_prefix(static_cast<size_t>(n));
      }
      if (std::chrono::steady_clock::now() - lastProgress_ > 60s) {
        ADD_FAILURE() << "the program took no input for a minute";
        return false;
      }
    }
    lastProgress_ = std::chrono::steady_clock::now();
    return !Ended();
  }
  // Waits, reading what the program draws, until the program waits for the
  // terminal's input (a poll on one descriptor: its key wait with nothing
  // left to take), as a typist waits for a slow screen; gives up after
  // `timeout`, as the program may be working or in a screen that looks for
  // a key between delays.
  bool WaitUntilReading(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    const std::string path = "/proc/" + std::to_string(pid_) + "/syscall";
    while (std::chrono::steady_clock::now() < end && !Ended()) {
      std::ifstream in(path);
      long number = -1;
      std::string fds;
      std::string count;
      in >> number >> fds >> count;
      if (IsPoll(number) && count == "0x1") return true;
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 0) > 0) Drain();
      std::this_thread::sleep_for(100us);
    }
    return false;
  }

  // Lets the Esc delay pass, reading what the program draws.
  void Pause(std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end && !Ended()) {
      pollfd p{master_, POLLIN, 0};
      if (::poll(&p, 1, 5) > 0) Drain();
    }
  }
  bool Ended() {
    if (status_) return true;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
    return status_.has_value();
  }
  int Status() const { return *status_; }
  // The last of what the program drew, to be replayed on a terminal when a
  // run goes wrong.
  const std::string& Output() const { return output_; }

 private:
  void Drain() {
    char buffer[65536];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return;
    output_.append(buffer, static_cast<size_t>(n));
    if (output_.size() > kOutputKept) output_.erase(0, output_.size() - kOutputKept / 2);
  }

  pid_t pid_ = -1;
  int master_ = -1;
  std::optional<int> status_;
  static constexpr size_t kOutputKept = 1 << 20;
  std::string output_;
  std::chrono::steady_clock::time_point lastProgress_ = std::chrono::steady_clock::now();
};

// Words of 2 to 9 capital letters, each with its '*', in ascending order.
::testing::AssertionResult WordFileWhole(const std::string& bytes) {
  std::string previous;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t star = bytes.find('*', start);
    if (star == std::string::npos) return ::testing::AssertionFailure() << "no '*' at the end";
    const std::string word = bytes.substr(start, star - start);
    if (word.size() < 2 || word.size() > 9 ||
        !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) {
      return ::testing::AssertionFailure() << "bad word \"" << word << "\"";
    }
    if (!previous.empty() && !(previous < word)) {
      return ::testing::AssertionFailure() << "\"" << word << "\" after \"" << previous << "\"";
    }
    previous = word;
    start = star + 1;
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SettingsFileWhole(const std::string& bytes) {
  if (bytes.size() != 30) return ::testing::AssertionFailure() << bytes.size() << " bytes";
  for (const char c : bytes) {
    if (c < '0' || c > '0' + 15) return ::testing::AssertionFailure() << "byte " << int(c);
  }
  return ::testing::AssertionSuccess();
}

TEST(RandomBytesTest, TheProgramEndsOnlyByItsOwnWaysOutAndKeepsItsFilesWhole) {
  const long strings = EnvNumber("TAVORINE_RANDOM_BYTES", 1500);
  const auto seed = static_cast<unsigned>(EnvNumber("TAVORINE_RANDOM_SEED", 11));
  std::string pattern = (std::filesystem::temp_directory_path() / "tavorine-bytes-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  std::filesystem::copy_file(
      std::filesystem::path(TAVORINE_SOURCE_DIR) / "data/english/TAVORINE.DIC",
      folder / "TAVORINE.DIC");

  ByteDrawer drawer(seed);
  long typed = 0;
  long runs = 0;
  long pauses = 0;
  long bytesTyped = 0;
  const auto began = std::chrono::steady_clock::now();
  while (typed < strings && !::testing::Test::HasFailure()) {
    ProgramOnPty program(folder);
    ASSERT_TRUE(program.Started());
    ASSERT_TRUE(program.WaitUntilRaw()) << "run " << runs + 1;
    ++runs;
    while (typed < strings) {
      const std::string bytes = drawer.Next();
      bytesTyped += static_cast<long>(bytes.size());
      ++typed;
      // A little longer than the slowest screen's step (300 ms): type-ahead
      // stays short there.
      program.WaitUntilReading(350ms);
      if (!program.Type(bytes)) break;
      if (drawer.PauseDue()) {
        ++pauses;
        program.Pause(std::chrono::milliseconds(2 * kEscDelayMs));
      }
    }
    // The strings are all typed: the way out from wherever the program is.
    for (int round = 0; round < 400 && !program.Ended(); ++round) {
      for (const char* key : {"\x1b", "9", "y", "\r", "1", "2"}) {
        program.WaitUntilReading(350ms);
        program.Type(key);
        program.Pause(std::chrono::milliseconds(3 * kEscDelayMs));
      }
    }
    if (!program.Ended()) std::ofstream(folder / "drawn", std::ios::binary) << program.Output();
    ASSERT_TRUE(program.Ended()) << "the program could not be left; string " << typed
                                 << "; what it drew last is in " << folder / "drawn";
    const int status = program.Status();
    ASSERT_TRUE(WIFEXITED(status))
        << "killed by signal " << WTERMSIG(status) << "; string " << typed;
    ASSERT_EQ(WEXITSTATUS(status), 0) << "string " << typed << " of seed " << seed;
    EXPECT_TRUE(WordFileWhole(FileBytes(folder / "TAVORINE.DIC"))) << "string " << typed;
    EXPECT_TRUE(SettingsFileWhole(FileBytes(folder / "TAVORINE.YOU"))) << "string " << typed;
  }
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf("random bytes: seed %u, %ld strings (%ld bytes, %ld pauses), %ld runs, %.1f s\n",
              seed, typed, bytesTyped, pauses, runs, seconds);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace
}  // namespace tav::test
