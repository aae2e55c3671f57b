#pragma once
// How the warning signal and the call signal are given.

namespace tav {

void SignalScreen();

}  // namespace tav
