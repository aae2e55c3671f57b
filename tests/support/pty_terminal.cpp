/*
 * Opens a pseudo-terminal pair and keeps emptying its master side on a background thread, so that
 * a console writing to the slave does not block on a full buffer. The collected output is shared
 * with the test under a mutex. Hanging up ends the thread first and closes the master after it.
 */
#include "support/pty_terminal.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace tav::test {

PtyTerminal::PtyTerminal(int columns, int rows) {
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // Each stream owns a duplicate, so closing it leaves slave_ open for reading the modes.
  in_ = fdopen(dup(slave_), "r");
  out_ = fdopen(dup(slave_), "w");
  drain_ = std::thread([this] { Drain(); });
}

PtyTerminal::~PtyTerminal() {
  HangUp();
  std::fclose(in_);
  std::fclose(out_);
  ::close(slave_);
}

void PtyTerminal::Drain() {
  char buffer[4096];
  while (!stop_) {
    // The 10 ms limit lets the loop notice stop_ while the console is silent.
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, 10) <= 0) continue;
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return;
    const std::lock_guard lock(mutex_);
    output_.append(buffer, static_cast<size_t>(n));
  }
}

void PtyTerminal::Type(std::string_view bytes) {
  if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    throw std::runtime_error("cannot type on the pseudo-terminal");
  }
}

std::string PtyTerminal::Output() {
  const std::lock_guard lock(mutex_);
  return output_;
}

bool PtyTerminal::WaitForOutput(std::string_view text, std::chrono::milliseconds timeout) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  // The whole output since the start is searched, so text that came before the call, or in two
  // reads, is found too.
  while (Output().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

void PtyTerminal::Resize(int columns, int rows) {
  winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0, 0};
  ioctl(master_, TIOCSWINSZ, &size);
  // The signal is raised by hand because this terminal need not be the controlling one of the test
  // process.
  std::raise(SIGWINCH);
}

void PtyTerminal::HangUp() {
  // A second call ends here, so the destructor can follow an explicit hang-up.
  if (master_ < 0) return;
  stop_ = true;
  drain_.join();
  ::close(master_);
  master_ = -1;
}

termios PtyTerminal::Modes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

}  // namespace tav::test
