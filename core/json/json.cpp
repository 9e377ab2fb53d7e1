/*
 * Renames the tag keys of JSON text by plain substring replacement, and prefixes and logs the
 * messages that the header's templates hand over.
 */
#include "core/json/json.h"

#include "engine/base/log.h"

namespace core {
namespace {

// The search resumes after the inserted text, so a replacement is not scanned again. `from` must
// not be empty: an empty one matches at each position and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    std::size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

}  // namespace

std::string JSON::ConvertToDataBase(std::string_view text) {
    return ReplaceAll(ReplaceAll(std::string(text), "$type", "_type"), "$values", "_values");
}

// Not a strict inverse: a name that held "_type" before conversion, such as "my_type", comes back
// as "my$type".
std::string JSON::DeconvertFromDataBase(std::string_view text) {
    return ReplaceAll(ReplaceAll(std::string(text), "_type", "$type"), "_values", "$values");
}

void JSON::LogSerializing(const std::string& message) {
    engine::Log::Error("[JSON SERIALIZING ERROR]" + message);
}

void JSON::LogDeserializing(const std::string& message) {
    engine::Log::Error("[JSON DESERIALIZING ERROR]" + message);
}

void JSON::LogDeserializing(const std::string& message, std::string_view json) {
    std::string entry = "[JSON DESERIALIZING ERROR]" + message + "; JSON: ";
    entry += json;
    engine::Log::Error(entry);
}

void JSON::LogPlain(const std::vector<std::string>& messages) {
    for (const auto& message : messages) engine::Log::Error(message);
}

}  // namespace core
