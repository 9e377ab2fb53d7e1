/*
 * Builds a temporary file name that carries the process id, and deletes leftovers named that way.
 * The sweep matches names in the target's directory by prefix, reads the id behind it and asks the
 * system whether that process exists. Both functions rely on the same name format, so change them
 * together.
 */
#include "engine/store/temporary_file.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include <fmt/format.h>

#include "engine/base/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSuffix = ".tmp";

bool IsRunning(long pid) {
    if (pid == ::getpid()) return false;
    // Signal 0 delivers nothing and just tests for the process; EPERM means it exists under
    // another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

fs::path TemporaryFileFor(const fs::path& file) {
    fs::path temp = file;
    temp += fmt::format("{}-{}", kSuffix, ::getpid());
    return temp;
}

void RemoveStaleTemporaryFiles(const fs::path& file) {
    const std::string stem = file.filename().string() + std::string(kSuffix);
    // A bare file name has an empty parent path, which cannot be listed.
    fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.compare(0, stem.size(), stem) != 0) continue;
        std::string_view rest = std::string_view(name).substr(stem.size());
        if (!rest.empty()) {
            if (rest[0] != '-') continue;
            rest.remove_prefix(1);
            long pid = 0;
            auto parsed = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
            // The whole remainder must be a positive number, so ".tmp-12x" is kept. To kill, zero
            // and negative ids mean process groups.
            if (parsed.ec != std::errc() || parsed.ptr != rest.data() + rest.size() || pid <= 0)
                continue;
            if (IsRunning(pid)) continue;
        }
        if (::unlink(it->path().c_str()) != 0 && errno != ENOENT)
            Log::Warning(fmt::format("Could not remove the leftover file {}: {}",
                                     it->path().string(),
                                     std::error_code(errno, std::generic_category()).message()));
    }
}

}  // namespace engine
