/*
 * Holds the parts of the JSON record codec that do not depend on a record's type: error messages
 * with member paths, number and date conversion, and the steps from document to text and back. The
 * templates in the header call these while they walk a record. Failures are added to the caller's
 * error list, and the decoders then return false and leave their output untouched.
 */
#include "engine/store/json_record.h"

#include <charconv>
#include <cmath>

namespace engine::json::detail {
namespace {

// A double at or beyond this rounds to infinity as a float.
constexpr double kFloatOverflow = 0x1.ffffffp127;

// Names a value for an error message. Containers are named only by kind and strings are cut to 40
// bytes, which keeps messages short.
std::string Describe(const Value& value) {
    switch (value.type()) {
        case Value::value_t::null:
            return "null";
        case Value::value_t::boolean:
            return "boolean " + value.dump();
        case Value::value_t::object:
            return "an object";
        case Value::value_t::array:
            return "an array";
        case Value::value_t::string: {
            constexpr std::size_t kShown = 40;
            // The `replace` handler matters here: the default one throws on invalid UTF-8.
            auto text = value.dump(-1, ' ', false, Value::error_handler_t::replace);
            if (text.size() > kShown) text = text.substr(0, kShown) + "...";
            return "string " + text;
        }
        default:
            return "number " + value.dump();
    }
}

// With a path the message reads like `member 'Items[2].Fill': expected Single, found null`; at the
// top level only the problem is given.
void Add(std::vector<std::string>& errors, const std::string& path, std::string_view problem) {
    if (path.empty())
        errors.emplace_back(problem);
    else
        errors.push_back("member '" + path + "': " + std::string(problem));
}

}  // namespace

void WriteContext::Error(std::string_view problem) {
    Add(*errors, path, problem);
}

void ReadContext::Error(std::string_view problem) {
    Add(*errors, path, problem);
}

// Returning false lets a decoder report and fail in one statement.
bool ReadContext::WrongKind(const Value& found, std::string_view expected) {
    Error("expected " + std::string(expected) + ", found " + Describe(found));
    return false;
}

bool ReadContext::OutOfRange(const Value& found, std::string_view expected) {
    Error(Describe(found) + " is out of range for " + std::string(expected));
    return false;
}

// Remembers the old length, to which the destructor cuts the path back. `Items[2]` becomes
// `Items[2].Fill` and then `Items[2]` again, so guards on one path must end in reverse order.
MemberPath::MemberPath(std::string& path, std::string_view name)
    : path_(path), length_(path.size()) {
    if (!path_.empty()) path_ += '.';
    path_ += name;
}

MemberPath::MemberPath(std::string& path, std::size_t index) : path_(path), length_(path.size()) {
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
}

std::optional<Value> EncodeFloat(float value, WriteContext& ctx) {
    if (!std::isfinite(value)) {
        ctx.Error("a Single that is not finite has no JSON form");
        return std::nullopt;
    }
    // The float's own shortest text, so 0.6f is written 0.6 and not as the double it widens to.
    char buffer[32];
    // The shortest form of any float fits easily in 32 characters, so the result needs no check.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = 0;
    // Reading the text back as a double gives the one nearest 0.6, which prints as 0.6; a plain
    // cast of 0.6f would print as 0.6000000238418579.
    std::from_chars(buffer, written.ptr, widened);
    return Value(widened);
}

std::optional<Value> EncodeDouble(double value, WriteContext& ctx) {
    if (!std::isfinite(value)) {
        ctx.Error("a Double that is not finite has no JSON form");
        return std::nullopt;
    }
    return Value(value);
}

bool DecodeFloat(const Value& json, float& out, ReadContext& ctx) {
    if (!json.is_number()) return ctx.WrongKind(json, "Single");
    double value = json.get<double>();
    // Checked before the cast, so 3.5e38 is an error and not infinity. The bound itself is refused
    // because it would round up.
    if (std::fabs(value) >= kFloatOverflow) return ctx.OutOfRange(json, "Single");
    out = static_cast<float>(value);
    return true;
}

// Whole numbers are accepted too: 3 reads as 3.0.
bool DecodeDouble(const Value& json, double& out, ReadContext& ctx) {
    if (!json.is_number()) return ctx.WrongKind(json, "Double");
    out = json.get<double>();
    return true;
}

bool DecodeDateTime(const Value& json, DateTime& out, ReadContext& ctx) {
    if (!json.is_string()) return ctx.WrongKind(json, "DateTime");
    auto parsed = DateTime::ParseIso8601(json.get_ref<const std::string&>());
    if (!parsed) return ctx.WrongKind(json, "an ISO 8601 DateTime");
    out = *parsed;
    return true;
}

// Accepts a bare array or an object whose `$values` is an array; the `$type` beside it is not
// looked at. The result points into `json` and is valid only as long as that is.
const Value* ListValues(const Value& json) {
    if (json.is_array()) return &json;
    if (!json.is_object()) return nullptr;
    auto values = json.find("$values");
    if (values == json.end() || !values->is_array()) return nullptr;
    return &*values;
}

// Four signed bytes give `Int32`, eight unsigned ones `UInt64`.
std::string IntegerTag(bool isSigned, std::size_t bytes) {
    return (isSigned ? "Int" : "UInt") + std::to_string(bytes * 8);
}

std::string Dump(const Value& value, const WriteOptions& options,
                 std::vector<std::string>& errors) {
    int indent = options.indented ? 2 : -1;
    try {
        // The strict attempt comes first so that bad bytes are reported; the second pass then
        // still produces text.
        return value.dump(indent, ' ', false, Value::error_handler_t::strict);
    } catch (const Value::type_error& e) {
        errors.push_back(std::string("a string is not valid UTF-8; its bad bytes were replaced: ") +
                         e.what());
        return value.dump(indent, ' ', false, Value::error_handler_t::replace);
    }
}

std::optional<Value> ParseRecordText(std::string_view text, std::vector<std::string>& errors) {
    Value document;
    try {
        document = Value::parse(text);
    } catch (const Value::parse_error& e) {
        errors.push_back(std::string("the text is not JSON: ") + e.what());
        return std::nullopt;
    }
    // Valid JSON is not enough: `[1]` parses but is refused as an array.
    if (!document.is_object()) {
        errors.push_back("the text holds " + Describe(document) + ", not a record object");
        return std::nullopt;
    }
    return document;
}

}  // namespace engine::json::detail
