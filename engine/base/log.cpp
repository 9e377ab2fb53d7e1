/*
 * Delivers log entries to a process-wide list of sinks. The level helpers all go through Write,
 * which builds one entry and hands it to the sinks in turn. Console printing and LogCapture are
 * themselves sinks, kept by the id that AddSink returned and taken out again by it. The list has
 * no lock of its own.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>

#include "engine/base/object.h"

namespace engine {
namespace {

struct SinkSlot {
    int id;
    Log::Sink sink;
};

struct LogState {
    std::vector<SinkSlot> sinks;
    int nextId = 1;
    // 0 means no console sink; ids start at 1, so it never matches a real one.
    int consoleId = 0;
};

// Built on first use, so logging also works while other statics are still being initialised.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// The entry owns copies of the text. Sinks added or removed during the walk change the list only
// from the next Write on.
void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogEntry entry{level, std::string(message), context ? context->ObjectName() : std::string()};
    // Copy so a sink that removes itself (a capture going out of scope) cannot break the walk.
    auto sinks = State().sinks;
    for (auto& slot : sinks) slot.sink(entry);
}

void Log::Info(std::string_view message, const Object* context) {
    Write(LogLevel::Info, message, context);
}
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) {
    Write(LogLevel::Error, message, context);
}

int Log::AddSink(Sink sink) {
    auto& s = State();
    int id = s.nextId++;
    s.sinks.push_back({id, std::move(sink)});
    return id;
}

// An unknown id removes nothing.
void Log::RemoveSink(int id) {
    auto& sinks = State().sinks;
    std::erase_if(sinks, [id](const SinkSlot& slot) { return slot.id == id; });
}

void Log::EnableConsole(bool everything) {
    // Removing the earlier console sink first keeps a second call from printing each entry twice.
    DisableConsole();
    State().consoleId = AddSink([everything](const LogEntry& e) {
        if (!everything && e.level == LogLevel::Info) return;
        if (e.context.empty())
            std::fprintf(stderr, "[%s] %s\n", LevelName(e.level), e.message.c_str());
        else
            std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(e.level), e.message.c_str(),
                         e.context.c_str());
    });
}

void Log::DisableConsole() {
    auto& s = State();
    if (s.consoleId != 0) RemoveSink(s.consoleId);
    s.consoleId = 0;
}

LogCapture::LogCapture() {
    // The sink holds `this`, so the capture must stay at one address and unregister before its
    // entries go.
    sink_ = Log::AddSink([this](const LogEntry& e) { entries.push_back(e); });
}

LogCapture::~LogCapture() {
    Log::RemoveSink(sink_);
}

// Counts entries, not occurrences; an empty text matches every entry.
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    for (auto& e : entries)
        if (e.message.find(text) != std::string::npos) ++n;
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
    int n = 0;
    for (auto& e : entries)
        if (e.level == level && e.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
