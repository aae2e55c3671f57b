/*
 * Runs the program, or an interactive bash, in a tmux server of its own and drives it through tmux
 * commands. The constructors write a tmux configuration and a shell script into a control folder,
 * then start a detached session on that script. For the program, the script leaves its process id,
 * terminal modes, exit code and, if asked, its error output there as files, which the other
 * methods read back. Keys go in with send-keys, and the screen comes back with capture-pane.
 */
#include "support/tmux_session.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "support/file_bytes.h"

namespace tav::test {

namespace {

using namespace std::chrono_literals;

constexpr const char* kSession = "tavorine";

// Makes one word for the shell. A single quote cannot stand inside single quotes, so it closes
// them, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string Quote(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// Returns once the command has closed its output. The exit status is dropped, and a pipe that
// cannot be opened gives an empty string.
std::string Run(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer;
  for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
    output.append(buffer.data(), n);
  }
  ::pclose(pipe);
  return output;
}

bool Succeeds(const std::string& command) {
  return std::system(command.c_str()) == 0;
}

// The best terminal type this machine knows for a tmux pane.
std::string PaneTerminal() {
  for (const char* type : {"tmux-256color", "screen-256color"}) {
    if (Succeeds(std::string("infocmp ") + type + " >/dev/null 2>&1")) return type;
  }
  return "xterm";
}

// tmux, with a UTF-8 locale when the machine has one and outside any tmux.
std::string TmuxCommand(const std::string& socket) {
  std::string command = "env -u TMUX";
  // The locale is made just to learn whether the machine has it; the test's own locale stays as it
  // was.
  if (const locale_t utf8 = newlocale(LC_ALL_MASK, "C.UTF-8", nullptr)) {
    freelocale(utf8);
    command += " LC_ALL=C.UTF-8";
  }
  // The socket name gives the session its own server, so that kill-server does not reach the
  // user's tmux or another test's.
  return command + " tmux -u -L " + Quote(socket) + " ";
}

}  // namespace

int TmuxSession::PaneRows() {
  const char* rows = std::getenv("TAVORINE_TMUX_ROWS");
  // Any value but "24", or none at all, gives 25 rows.
  return rows != nullptr && std::string_view(rows) == "24" ? 24 : 25;
}

bool TmuxSession::Available() {
  return Succeeds("command -v tmux >/dev/null 2>&1");
}

TmuxSession::TmuxSession(const std::filesystem::path& folder, int columns, int rows,
                         bool captureErrors, const std::string& environment,
                         const std::string& redirection, const std::string& arguments) {
  // Must come first, since it sets the folder and the socket name that all the rest uses.
  MakeControlFolder();
  std::ofstream(control_ / "tmux.conf") << "set -g default-terminal " << PaneTerminal() << "\n"
                                        << "set -g status off\n"
                                        << "set -g remain-on-exit on\n";
  // The shell keeps the terminal after the program has ended, so that its
  // screen and modes can be looked at; it ignores the hang-up so that it
  // still records the exit code when the session is killed.
  std::ofstream(control_ / "run.sh")
      << "cd " << Quote(folder.string()) << " || exit 99\n"
      << "stty -g > " << Quote(ControlFile("modes-before")) << " 2>/dev/null\n"
      << "trap '' HUP\n"
      << "sh -c 'echo $$ > \"$1\"; shift; exec env " << environment << " \"$@\"' sh "
      << Quote(ControlFile("pid")) << " " << Quote(TAVORINE_BINARY) << " " << arguments
      << (captureErrors ? " 2> " + Quote(ControlFile("stderr")) : std::string()) << " "
      << redirection << "\n"
      << "code=$?\n"
      << "stty -g > " << Quote(ControlFile("modes-after")) << " 2>/dev/null\n"
      << "echo $code > " << Quote(ControlFile("exit.new")) << "\n"
      << "mv " << Quote(ControlFile("exit.new")) << " " << Quote(ControlFile("exit")) << "\n"
      << "trap - HUP\n"
      << "while read -r line; do :; done\n";
  // Quoted twice, because two shells read it: the one that runs tmux takes off the outer quotes,
  // and the one tmux starts in the pane takes off those around the path.
  Tmux("-f " + Quote(ControlFile("tmux.conf")) + " new-session -d -s " + kSession + " -x " +
       std::to_string(columns) + " -y " + std::to_string(rows) + " " +
       Quote("sh " + Quote(ControlFile("run.sh"))));
}

// This script writes no exit file, so `shell_` tells the destructor not to wait for one.
TmuxSession::TmuxSession(const std::filesystem::path& folder, InteractiveShell) : shell_(true) {
  MakeControlFolder();
  std::ofstream(control_ / "tmux.conf") << "set -g default-terminal " << PaneTerminal() << "\n"
                                        << "set -g status off\n";
  // No startup files, a fixed prompt and no history, so that the screen does not depend on the
  // user's own bash settings.
  std::ofstream(control_ / "run.sh")
      << "cd " << Quote(folder.string()) << " || exit 99\n"
      << "PS1='$ ' HISTFILE=/dev/null exec bash --norc --noprofile -i\n";
  Tmux("-f " + Quote(ControlFile("tmux.conf")) + " new-session -d -s " + kSession + " -x 80 -y " +
       std::to_string(PaneRows()) + " " + Quote("sh " + Quote(ControlFile("run.sh"))));
}

bool TmuxSession::ShellAvailable() {
  return Available() && Succeeds("command -v bash >/dev/null 2>&1");
}

void TmuxSession::MakeControlFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavorine-tmux-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  control_ = pattern;
  static std::atomic<int> sessions{0};
  // The process id keeps test processes apart, and the counter keeps apart the sessions within one
  // process.
  socket_ = "tavorine-test-" + std::to_string(::getpid()) + "-" + std::to_string(++sessions);
}

TmuxSession::~TmuxSession() {
  Tmux("kill-server");
  // A program that does not end on the hang-up is stopped for good.
  if (!shell_ && !WaitUntil([this] { return Exited(); }, 3s)) {
    const int pid = std::atoi(FileBytes(ControlFile("pid")).c_str());
    // atoi gives 0 for an empty text, and kill with 0 would hit the test's own process group.
    if (pid > 0) ::kill(pid, SIGKILL);
  }
  std::error_code ignored;
  // Comes last, as the wait above needs the exit and pid files.
  std::filesystem::remove_all(control_, ignored);
}

std::string TmuxSession::Tmux(const std::string& arguments) {
  return Run(TmuxCommand(socket_) + arguments + " 2>/dev/null");
}

std::string TmuxSession::ControlFile(const char* name) const {
  return (control_ / name).string();
}

void TmuxSession::Type(std::string_view text) {
  // With -l the text is typed as it stands, so "Enter" is five letters, and -- lets it begin with
  // a dash.
  Tmux(std::string("send-keys -t ") + kSession + " -l -- " + Quote(text));
}

void TmuxSession::Press(std::string_view key) {
  // Without -l tmux looks the word up as a key name, so "Enter" presses that key.
  Tmux(std::string("send-keys -t ") + kSession + " " + Quote(key));
}

std::string TmuxSession::Screen() {
  return Tmux(std::string("capture-pane -p -t ") + kSession);
}

std::string TmuxSession::ScreenWithColours() {
  return Tmux(std::string("capture-pane -p -e -t ") + kSession);
}

bool TmuxSession::WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Asked before the clock is looked at, so even a timeout of zero gives the condition one try.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
}

bool TmuxSession::WaitForText(std::string_view text, std::chrono::milliseconds timeout) {
  // Rows are separated by line breaks in the capture, so a text that wraps onto the next row is
  // not found.
  return WaitUntil([&] { return Screen().find(text) != std::string::npos; }, timeout);
}

bool TmuxSession::Exited() const {
  // The script writes the code to another name and then renames it, so this file holds the whole
  // code as soon as it exists.
  return std::filesystem::exists(control_ / "exit");
}

std::optional<int> TmuxSession::WaitForExit(std::chrono::milliseconds timeout) {
  if (!WaitUntil([this] { return Exited(); }, timeout)) return std::nullopt;
  // The code is the one the shell saw: a program ended by SIGKILL gives 128 + 9 = 137.
  return std::atoi(FileBytes(ControlFile("exit")).c_str());
}

std::string TmuxSession::ModesBefore() const {
  return FileBytes(ControlFile("modes-before"));
}
std::string TmuxSession::ModesAfter() const {
  // Written after the program has ended but before the exit file, so it is there once WaitForExit
  // has given a code.
  return FileBytes(ControlFile("modes-after"));
}

std::string TmuxSession::Errors() const {
  // The script sends errors to this file just when the session was made with `captureErrors`.
  return FileBytes(ControlFile("stderr"));
}

std::string TmuxSession::PaneFormat(std::string_view format) {
  std::string value = Tmux(std::string("display-message -p -t ") + kSession + " " + Quote(format));
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

void TmuxSession::Signal(int signal) {
  const auto pidFile = control_ / "pid";
  // The session starts detached, so the program may not be running yet when a test wants to signal
  // it.
  WaitUntil([&] { return std::filesystem::exists(pidFile); });
  // The inner sh writes its own process id and then turns into the program through exec, so the
  // signal reaches the program and not the script around it.
  const int pid = std::atoi(FileBytes(pidFile.string()).c_str());
  if (pid > 0) ::kill(pid, signal);
}

void TmuxSession::KillSession() {
  // The script ignores the hang-up this causes, so the exit code can still be recorded.
  Tmux(std::string("kill-session -t ") + kSession);
}

void TmuxSession::Resize(int columns, int rows) {
  Tmux(std::string("resize-window -t ") + kSession + " -x " + std::to_string(columns) + " -y " +
       std::to_string(rows));
}

}  // namespace tav::test
