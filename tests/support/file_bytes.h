#pragma once
// Whole files and command output as the tests read them back, and the files
// of the source tree they start from.
#include <filesystem>
#include <string>

namespace tav::test {

// The whole file, or "" when it cannot be opened.
std::string FileBytes(const std::filesystem::path& path);
// The whole file, or "<missing>" when it cannot be opened.
std::string FileBytesOrMissing(const std::filesystem::path& path);

// A file of the source tree, named from its root.
std::filesystem::path SourcePath(const std::string& name);
// The bytes of the bundled word file, data/english/TAVORINE.DIC.
std::string BundledWordFile();

// What a shell command prints on standard output.
std::string CommandOutput(const std::string& command);

}  // namespace tav::test
