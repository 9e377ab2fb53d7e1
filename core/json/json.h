#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/store/json_record.h"

namespace core {

/// Records to JSON text and back, reporting errors to the log. Stateless; call it from the main
/// thread, as it logs. No error is raised to the caller: a member in error is left out (writing)
/// or keeps its default (reading), each error is reported, and the work goes on.
///
/// The tagged form (`To`, `From`) starts every record object with "$type" and writes every list as
/// {"$type", "$values"}; the plain form (`UTo`, `UFrom`, `To` with a callback) has no tags.
/// Readers accept both and build the type asked for, whatever "$type" says.
class JSON {
public:
    JSON() = delete;

    /// Compact tagged JSON. Each error is logged as "[JSON SERIALIZING ERROR]" + message.
    template <engine::json::Record T>
    static std::string To(const T& obj) {
        return Encode(obj, {.tagged = true, .indented = false});
    }

    /// Tagged JSON, indented with line breaks when `prettyPrint` and compact otherwise.
    template <engine::json::Record T>
    static std::string To(const T& obj, bool prettyPrint) {
        return Encode(obj, {.tagged = true, .indented = prettyPrint});
    }

    /// Compact plain JSON. Each error goes to `onErrorAction` (which must be callable), then to
    /// the log as above. Value records cannot contain themselves, so the rule of leaving out a
    /// record met again inside itself only arises through shared pointers; such a repeat is left
    /// out here without an error.
    template <engine::json::Record T, class OnError>
    requires std::invocable<OnError&, const std::string&>
    static std::string To(const T& obj, OnError&& onErrorAction) {
        auto text =
            engine::json::Write(obj, {.tagged = false, .indented = false, .ignoreLoops = true});
        for (const auto& message : text.errors) {
            onErrorAction(message);
            LogSerializing(message);
        }
        return std::move(text.text);
    }

    /// A `T` read from tagged or plain JSON. Each error is logged as
    /// "[JSON DESERIALIZING ERROR]" + message + "; JSON: " + `json`. Text that holds no record
    /// (empty, null, not JSON, not an object) gives a default-constructed `T`; use `TryFrom` to
    /// tell that apart.
    template <engine::json::Record T>
    static T From(std::string_view json) {
        auto record = TryFrom<T>(json);
        return record ? std::move(*record) : T{};
    }

    /// As above, but each error goes to `onErrorAction` (which must be callable) and is then
    /// logged as "[JSON DESERIALIZING ERROR]" + message, without the text.
    template <engine::json::Record T, class OnError>
    requires std::invocable<OnError&, const std::string&>
    static T From(std::string_view json, OnError&& onErrorAction) {
        auto record = TryFrom<T>(json, std::forward<OnError>(onErrorAction));
        return record ? std::move(*record) : T{};
    }

    /// As `From`, empty when the text holds no record.
    template <engine::json::Record T>
    static std::optional<T> TryFrom(std::string_view json) {
        auto result = engine::json::Read<T>(json);
        for (const auto& message : result.errors) LogDeserializing(message, json);
        return std::move(result.value);
    }

    template <engine::json::Record T, class OnError>
    requires std::invocable<OnError&, const std::string&>
    static std::optional<T> TryFrom(std::string_view json, OnError&& onErrorAction) {
        auto result = engine::json::Read<T>(json);
        for (const auto& message : result.errors) {
            onErrorAction(message);
            LogDeserializing(message);
        }
        return std::move(result.value);
    }

    /// The engine's own conversion: compact plain JSON. Errors are logged as they are.
    template <engine::json::Record T>
    static std::string UTo(const T& obj) {
        auto text = engine::json::Write(obj, {.tagged = false, .indented = false});
        LogPlain(text.errors);
        return std::move(text.text);
    }

    /// The engine's own conversion into a new `T` (a default one when the text holds no record).
    /// Errors are logged as they are.
    template <engine::json::Record T>
    static T UFrom(std::string_view json) {
        auto result = engine::json::Read<T>(json);
        LogPlain(result.errors);
        return result.value ? std::move(*result.value) : T{};
    }

    /// Every "$type" becomes "_type", then every "$values" becomes "_values", wherever they
    /// stand (inside longer names and string values too).
    static std::string ConvertToDataBase(std::string_view text);
    /// Every "_type" becomes "$type", then every "_values" becomes "$values", wherever they stand.
    static std::string DeconvertFromDataBase(std::string_view text);

private:
    template <engine::json::Record T>
    static std::string Encode(const T& obj, const engine::json::WriteOptions& options) {
        auto text = engine::json::Write(obj, options);
        for (const auto& message : text.errors) LogSerializing(message);
        return std::move(text.text);
    }

    static void LogSerializing(const std::string& message);
    static void LogDeserializing(const std::string& message);
    static void LogDeserializing(const std::string& message, std::string_view json);
    static void LogPlain(const std::vector<std::string>& messages);
};

}  // namespace core
