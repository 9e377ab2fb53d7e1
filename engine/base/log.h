#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info, Warning, Error };

/// One entry of the engine log. `context` names the object the entry is about ("" for none).
struct LogEntry {
    LogLevel level;
    std::string message;
    std::string context;
};

/// The engine log. Entries go to every installed sink, in installation order, on the calling
/// thread; call it from the main thread (platform stand-ins post to the main-thread queue first).
/// Nothing is printed unless a sink prints (see `Log::EnableConsole`).
class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    /// Returns an id for `RemoveSink`.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    /// Prints entries to standard error (warnings and errors only unless `everything`).
    static void EnableConsole(bool everything);
    static void DisableConsole();

    static const char* LevelName(LogLevel level);
};

/// Records every entry written while it lives; tests read `entries` or search them.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogEntry> entries;

    /// Entries whose message contains `text` (at `level`, when given).
    int Count(std::string_view text) const;
    int Count(LogLevel level, std::string_view text) const;
    bool Has(std::string_view text) const { return Count(text) > 0; }
    bool Has(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    void Clear() { entries.clear(); }

private:
    int sink_;
};

}  // namespace engine
