#pragma once
// The real program on a real terminal: TAVORINE_BINARY in a detached tmux
// session of its own (a private server), for the few things that only a
// terminal shows. Every wait polls the pane with a timeout; none sleeps a
// fixed time. Tests skip when tmux is not installed.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tav::test {

// Chooses the constructor that starts an interactive shell instead of the program.
struct InteractiveShell {};

class TmuxSession {
 public:
  static bool Available();
  // The rows of a pane unless a test asks for others: 25, or 24 when the
  // environment variable TAVORINE_TMUX_ROWS says so (ctest runs the
  // end-to-end tests a second time that way, as on an 80 x 24 terminal).
  static int PaneRows();

  // Starts the program in `folder` on a pane of `columns` x `rows`. With
  // `captureErrors`, what the program writes on stderr goes to a file of the
  // session (see Errors) instead of the pane. `environment` ("TERM=linux")
  // is set for the program alone; `redirection` (shell syntax, "> out") is
  // added to its command; `arguments` (shell syntax, quoted by the caller)
  // are the program's own.
  explicit TmuxSession(const std::filesystem::path& folder, int columns = 80, int rows = PaneRows(),
                       bool captureErrors = false, const std::string& environment = {},
                       const std::string& redirection = {}, const std::string& arguments = {});
  // An interactive bash with job control in `folder`, on an 80 x PaneRows() pane, its
  // prompt "$ ", the program not started: for Ctrl-Z and fg. Tests skip
  // unless ShellAvailable().
  TmuxSession(const std::filesystem::path& folder, InteractiveShell);
  static bool ShellAvailable();
  // Ends the session and everything still running in it.
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Literal text, as typed.
  void Type(std::string_view text);
  // One key by its tmux name: "Enter", "Escape", "BSpace", "Tab", "Up", "PageDown",
  // "F1" to "F12", "C-c"...
  void Press(std::string_view key);

  // The pane, one line per row, trailing blanks removed.
  std::string Screen();
  // The pane with the escape sequences of its colours and attributes
  // (capture-pane -e), one line per row.
  std::string ScreenWithColours();
  // Waits until `text` is on the pane.
  bool WaitForText(std::string_view text, std::chrono::milliseconds timeout = kTimeout);
  // Waits until `done` holds, looking every few milliseconds.
  static bool WaitUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds timeout = kTimeout);

  bool Exited() const;
  // The program's exit code once it has ended; nullopt if it has not within the timeout.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kTimeout);

  // The terminal modes (stty -g) before the program started and after it ended.
  std::string ModesBefore() const;
  std::string ModesAfter() const;
  // What the program wrote on stderr, when the session captures it.
  std::string Errors() const;
  // A tmux format of the pane, such as "#{alternate_on}" or "#{cursor_flag}".
  std::string PaneFormat(std::string_view format);

  // Sends a signal to the program.
  void Signal(int signal);
  // Closes the terminal under the program, as when its window is closed.
  void KillSession();
  void Resize(int columns, int rows);

  static constexpr std::chrono::milliseconds kTimeout{10000};

 private:
  std::string Tmux(const std::string& arguments);
  std::string ControlFile(const char* name) const;

  void MakeControlFolder();

  std::filesystem::path control_;  // the session's own files, outside the working folder
  std::string socket_;
  bool shell_ = false;  // the pane runs a shell, not the program
};

}  // namespace tav::test
