/*
 * Turns a relative resource path into the file's contents. The path is first checked as plain
 * text, then joined to the root folder and read whole in binary, so line endings stay as stored.
 * The asset form goes through the text form and shares its checks and log lines. Nothing is
 * cached: each load works out the root and reads the file again.
 */
#include "engine/platform/resources.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/base/log.h"

#ifndef CREW_RESOURCE_DIR
#define CREW_RESOURCE_DIR "resources"
#endif

namespace engine {

namespace {

// Follows the Linux link to the running program. When the link cannot be read the result is an
// empty path, which the caller has to test for.
std::filesystem::path ExecutableDir() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return exe.parent_path();
}

/// Why `path` may not be read, or empty when it may.
std::string_view Refusal(std::string_view path) {
    if (path.empty()) return "the path is empty";
    if (path.front() == '/') return "the path is absolute";
    if (path.find('\\') != std::string_view::npos) return "the path holds a backslash";
    if (path.find('\0') != std::string_view::npos) return "the path holds a NUL";
    std::size_t start = 0;
    // Compares whole parts between slashes: "a/../b" is refused at its second part, while "a..b/c"
    // passes.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return "the path leaves the resources";
        start = end + 1;
    }
    return {};
}

std::string Shown(std::string_view path) {
    // Cut and made printable, so a hostile path cannot fill or garble the log.
    std::string shown;
    for (char c : path.substr(0, 200))
        shown += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    if (path.size() > 200) shown += "...";
    return shown;
}

}  // namespace

std::filesystem::path Resources::Root() {
    std::error_code error;
    auto beside = ExecutableDir() / "resources";
    // With an empty folder, `beside` would be just "resources", taken from the working directory,
    // so that case is ruled out first.
    if (!ExecutableDir().empty() && std::filesystem::is_directory(beside, error)) return beside;
    return std::filesystem::path(CREW_RESOURCE_DIR);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (auto refusal = Refusal(path); !refusal.empty()) {
        Log::Error("Resource \"" + Shown(path) + "\" refused: " + std::string(refusal));
        return std::nullopt;
    }
    auto file = Root() / std::filesystem::path(std::string(path));
    // With an error code, a failed lookup counts as not found instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) {
        Log::Error("Resource \"" + Shown(path) + "\" not found");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        Log::Error("Resource \"" + Shown(path) + "\" could not be read");
        return std::nullopt;
    }
    return text;
}

std::optional<TextAsset> Resources::LoadTextAsset(std::string_view path) {
    auto text = LoadText(path);
    if (!text) return std::nullopt;
    return TextAsset{std::string(path), std::move(*text)};
}

}  // namespace engine
