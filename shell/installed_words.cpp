/*
 * Finds a word file installed with the program and builds the hint that offers to copy it. The
 * hint is built only when the current folder has no such name; it then takes the running program's
 * path, and a file under that path's prefix wins over the one at the build-time location.
 */
#include "shell/installed_words.h"

#include <filesystem>
#include <system_error>

#include "words/word_store.h"

namespace tav {

namespace {

namespace fs = std::filesystem;

// The error_code overload makes a failed lookup count as false instead of throwing.
bool IsRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

fs::path UnderData(const fs::path& dataFolder) {
  return dataFolder / "tavorine" / kWordFileName;
}

// A name the shell takes as it is, quoted when it holds anything else.
std::string ForTheShell(const std::string& path) {
  const bool plain = path.find_first_not_of(
                         "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-+") ==
                     std::string::npos;
  if (plain) return path;
  std::string quoted = "'";
  // A single quote cannot stand inside single quotes, so each one closes the quoting, adds an
  // escaped quote and reopens it.
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

std::optional<std::string> InstalledWordFile(const std::string& executable) {
  // PREFIX/bin/tavorine: the prefix is the folder above the program's.
  const fs::path prefix = fs::path(executable).parent_path().parent_path();
  const fs::path beside = UnderData(prefix / TAVORINE_INSTALL_DATADIR);
  // A bare "tavorine" or "bin/tavorine" leaves an empty prefix, which would make the path relative
  // to the current folder.
  if (!prefix.empty() && IsRegularFile(beside)) return beside.string();
  const fs::path built = UnderData(TAVORINE_INSTALL_FULL_DATADIR);
  if (IsRegularFile(built)) return built.string();
  return std::nullopt;
}

std::string InstalledWordFileHint() {
  std::error_code error;
  // symlink_status does not follow links, so even a dangling link counts as present.
  if (fs::exists(fs::symlink_status(kWordFileName, error))) return {};
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const std::optional<std::string> installed = InstalledWordFile(executable.string());
  if (!installed) return {};
  return std::string("tavorine: the word file installed with tavorine is ") + *installed +
         "; to start with it here: cp " + ForTheShell(*installed) + " .";
}

}  // namespace tav
