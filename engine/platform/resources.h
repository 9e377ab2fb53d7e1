#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A text shipped with the application, as a reader receives it.
struct TextAsset {
    /// The path it was loaded by ("box_sort/spawn_enemy.csv").
    std::string name;
    std::string text;
};

/// The application's built-in resources: the folder "resources" beside the executable, or, when
/// there is none (a build tree), the source folder's "resources".
///
/// Paths are relative and "/"-separated. An empty path, an absolute one, one holding a ".." part,
/// a backslash or a NUL, or one that names no regular file gives nothing and one error line in the
/// log, so no text can reach outside the folder. Main thread (it logs).
class Resources {
public:
    /// The folder that paths are read from.
    static std::filesystem::path Root();

    /// The whole text of the file at `path`, or nothing (see above).
    static std::optional<std::string> LoadText(std::string_view path);

    /// The same as an asset named by its path.
    static std::optional<TextAsset> LoadTextAsset(std::string_view path);
};

}  // namespace engine
