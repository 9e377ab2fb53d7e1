#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/analytics/analytics.h"

namespace engine::analytics {

/// Appends each event as one JSON line to `analytics.jsonl` in a data directory:
/// {"time":"<UTC ISO 8601>","name":"...","parameters":{"name":value,...}}. Each line is written
/// and flushed before `Record` returns, so a killed process loses no event but the one being
/// written. Text that is not UTF-8 is written with U+FFFD in place of the bad bytes. A file that
/// cannot be opened or written is reported at error level once and the events are dropped.
class LocalAnalyticsClient final : public AnalyticsClient {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    /// An empty `directory` writes nothing (the process-wide default until the application
    /// installs a client over its data directory).
    explicit LocalAnalyticsClient(std::filesystem::path directory = {});
    ~LocalAnalyticsClient() override;

    void Record(const AnalyticsEvent& event) override;

    /// "" when nothing is written.
    const std::filesystem::path& filePath() const { return file_; }
    /// Lines written by this client.
    int writtenCount() const { return written_; }

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };

    std::filesystem::path file_;
    std::unique_ptr<std::FILE, FileCloser> out_;
    bool failed_ = false;
    int written_ = 0;
};

}  // namespace engine::analytics
