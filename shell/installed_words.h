#pragma once
// The word file installed with the program (PREFIX/share/tavorine/TAVORINE.DIC
// beside PREFIX/bin/tavorine), named to a user who started the program in a
// folder without one.
#include <optional>
#include <string>

namespace tav {

// The installed word file of the program at `executable`: PREFIX/share/
// tavorine/TAVORINE.DIC for PREFIX/bin/tavorine, when that is a regular file;
// otherwise the one under the prefix the program was built for, if any.
std::optional<std::string> InstalledWordFile(const std::string& executable);

// The line for standard error when the current folder has no TAVORINE.DIC at
// all and an installed one exists: its name and the command that copies it
// here. Empty otherwise. The running program is found through /proc/self/exe.
std::string InstalledWordFileHint();

}  // namespace tav
