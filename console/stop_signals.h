#pragma once
// The signals that ask the program or a tool to end: a closed terminal
// (SIGHUP), a request from outside (SIGTERM) and the terminal's interrupt and
// quit keys. The program and the tools each catch these and no others.
#include <signal.h>

#include <array>

namespace tav {

inline constexpr std::array kStopSignals = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};

}  // namespace tav
