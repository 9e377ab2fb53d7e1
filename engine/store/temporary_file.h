#pragma once

#include <filesystem>

namespace engine {

/// The temporary file a save of `file` writes before renaming it over `file`:
/// `<file>.tmp-<process id>`, so two processes saving the same file never write into one
/// temporary file.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& file);

/// Removes the temporary files of `file` that no running process is writing: `<file>.tmp` (the
/// name older builds used) and `<file>.tmp-<id>` of a process that has ended, or of this process
/// (a save of this process is never in flight while it loads). Call it before loading `file`.
/// Files that cannot be removed are logged as warnings.
void RemoveStaleTemporaryFiles(const std::filesystem::path& file);

}  // namespace engine
