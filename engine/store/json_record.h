#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/masked_int.h"
#include "engine/time/date_time.h"

// Records to and from JSON, with or without type tags.
//
// A record is a default-constructible struct that names its type tag and lists its fields, one
// line each, in the order they are written:
//
//     struct Item {
//         Mood Mood = Mood::calm;
//         float Fill = 0;
//         static constexpr const char* JsonType = "Item";
//         static void Fields(engine::json::Fields<Item>& f) {
//             f("Mood", &Item::Mood);
//             f("Fill", &Item::Fill);
//         }
//     };
//
// Member types: bool, integers, float, double, std::string, enums (as integers), DateTime (ISO
// 8601 text), masked 32- and 64-bit integers (as plain numbers, see masked_int.h), std::vector of
// any of these, nested records and std::shared_ptr to a record (an empty pointer is written as
// null).
//
// Hooks: a record may declare `void OnBeforeWrite()`, run on a copy of the record just before
// that copy's fields are written (so it can fill the lists it writes from what it keeps
// otherwise; the caller's record is left as it was), and `void OnAfterRead()`, run on the record
// once its fields are read (also when some of them kept their defaults), nested records before
// the record that holds them. They run inside the codec call, on its thread; they must not throw.
//
// Tagged form: every record object begins with "$type" (its JsonType), then its fields; every list
// is {"$type": "List<...>", "$values": [...]}. Plain form: no tags, lists as arrays. A float is
// written in the shortest text that reads back to the same float.
//
// Reading builds the type the caller asks for; a "$type" in the text is accepted and never changes
// what is built. Both forms are read. Members the record does not declare are skipped silently.
// A member of the wrong kind (a string for an integer, a fraction for an integer, a number out of
// range) keeps the value the record's default construction gives it, and an error is collected;
// a list element of the wrong kind is left out of the list. A null member keeps its default too,
// except a shared pointer, which becomes empty. Nothing here logs: errors come back as messages.
//
// Every function is pure and may run on any thread; a record type's field list is built once, on
// first use.

namespace engine::json {

/// The document type; objects keep their members in insertion order.
using Value = nlohmann::ordered_json;

template <class T>
class Fields;

/// A type the codec can write and read as a JSON object.
template <class T>
concept Record = std::default_initializable<T> && requires(Fields<T>& fields) {
    { T::JsonType } -> std::convertible_to<std::string_view>;
    T::Fields(fields);
};

/// Deeper nesting of records and lists is refused, so hostile text cannot exhaust the stack.
inline constexpr int MaxDepth = 200;

struct WriteOptions {
    /// "$type" on every record and "$type"/"$values" on every list; false writes plain JSON.
    bool tagged = true;
    /// Line breaks and two-space indentation; false writes one line without spaces.
    bool indented = false;
    /// A shared record met again inside itself is left out; true does so without an error.
    bool ignoreLoops = false;
};

struct WriteResult {
    std::string text;
    /// One message per member or value that was left out.
    std::vector<std::string> errors;
};

template <class T>
struct ReadResult {
    /// Empty when the text is not JSON or its top level is not an object.
    std::optional<T> value;
    /// One message per member or element that kept its default, or the reason `value` is empty.
    std::vector<std::string> errors;
};

namespace detail {

struct WriteContext {
    WriteOptions options;
    std::vector<std::string>* errors;
    std::string path;
    int depth = 0;
    /// Shared records being written, outermost first, to find loops.
    std::vector<const void*> open;

    void Error(std::string_view problem);
};

struct ReadContext {
    std::vector<std::string>* errors;
    std::string path;
    int depth = 0;

    void Error(std::string_view problem);
    /// Reports a value of the wrong kind; always returns false.
    bool WrongKind(const Value& found, std::string_view expected);
    bool OutOfRange(const Value& found, std::string_view expected);
};

/// Appends ".name" (or "name" at the top) to the path for the guard's lifetime.
class MemberPath {
public:
    MemberPath(std::string& path, std::string_view name);
    MemberPath(std::string& path, std::size_t index);
    ~MemberPath() { path_.resize(length_); }
    MemberPath(const MemberPath&) = delete;
    MemberPath& operator=(const MemberPath&) = delete;

private:
    std::string& path_;
    std::size_t length_;
};

/// Counts one level of nesting for its lifetime; `Exceeded` once past MaxDepth.
class Depth {
public:
    explicit Depth(int& depth) : depth_(depth) { ++depth_; }
    ~Depth() { --depth_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;
    bool Exceeded() const { return depth_ > MaxDepth; }

private:
    int& depth_;
};

std::optional<Value> EncodeFloat(float value, WriteContext& ctx);
std::optional<Value> EncodeDouble(double value, WriteContext& ctx);
bool DecodeFloat(const Value& json, float& out, ReadContext& ctx);
bool DecodeDouble(const Value& json, double& out, ReadContext& ctx);
bool DecodeDateTime(const Value& json, DateTime& out, ReadContext& ctx);
/// The array of a list in either form, or nullptr.
const Value* ListValues(const Value& json);
std::string IntegerTag(bool isSigned, std::size_t bytes);
std::string Dump(const Value& value, const WriteOptions& options, std::vector<std::string>& errors);
/// Parses a document that should hold a record; nullopt (with an error) when it cannot.
std::optional<Value> ParseRecordText(std::string_view text, std::vector<std::string>& errors);

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsMasked : std::false_type {};
template <class I>
struct IsMasked<Masked<I>> : std::true_type {};

template <class R>
concept HasBeforeWrite = requires(R& record) {
    record.OnBeforeWrite();
};
template <class R>
concept HasAfterRead = requires(R& record) {
    record.OnAfterRead();
};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class R>
struct IsSharedPtr<std::shared_ptr<R>> : std::true_type {};

template <class T>
inline constexpr bool kUnsupported = false;

template <class M>
std::string TypeTag();
template <class M>
std::optional<Value> Encode(const M& value, WriteContext& ctx);
template <class M>
bool Decode(const Value& json, M& out, ReadContext& ctx);

}  // namespace detail

/// Collects a record's field descriptors; the record's static `Fields` receives one and calls it
/// once per field. Built once per record type, on first use.
template <class T>
class Fields {
public:
    template <class M>
    void operator()(std::string_view name, M T::*member) {
        entries_.push_back(Entry{std::string(name),
                                 [member](const T& record, detail::WriteContext& ctx) {
                                     return detail::Encode(record.*member, ctx);
                                 },
                                 [member](const Value& json, T& record, detail::ReadContext& ctx) {
                                     detail::Decode(json, record.*member, ctx);
                                 }});
    }

    struct Entry {
        std::string name;
        std::function<std::optional<Value>(const T&, detail::WriteContext&)> write;
        std::function<void(const Value&, T&, detail::ReadContext&)> read;
    };
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

/// The field list of `T`, in declaration order.
template <Record T>
const Fields<T>& FieldsOf() {
    static const Fields<T> fields = [] {
        Fields<T> f;
        T::Fields(f);
        return f;
    }();
    return fields;
}

namespace detail {

template <class M>
std::string TypeTag() {
    if constexpr (std::is_same_v<M, bool>)
        return "Boolean";
    else if constexpr (std::is_enum_v<M>)
        return TypeTag<std::underlying_type_t<M>>();
    else if constexpr (std::is_integral_v<M>)
        return IntegerTag(std::is_signed_v<M>, sizeof(M));
    else if constexpr (std::is_same_v<M, float>)
        return "Single";
    else if constexpr (std::is_same_v<M, double>)
        return "Double";
    else if constexpr (std::is_same_v<M, std::string>)
        return "String";
    else if constexpr (std::is_same_v<M, DateTime>)
        return "DateTime";
    else if constexpr (IsMasked<M>::value)
        return TypeTag<typename M::value_type>();
    else if constexpr (IsVector<M>::value)
        return "List<" + TypeTag<typename M::value_type>() + ">";
    else if constexpr (IsSharedPtr<M>::value)
        return TypeTag<typename M::element_type>();
    else if constexpr (Record<M>)
        return std::string(std::string_view(M::JsonType));
    else
        static_assert(kUnsupported<M>, "no JSON form for this member type");
}

template <class R>
std::optional<Value> EncodeRecord(const R& record, WriteContext& ctx);

template <class R>
std::optional<Value> EncodeFields(const R& record, WriteContext& ctx) {
    Value object = Value::object();
    if (ctx.options.tagged) object["$type"] = std::string_view(R::JsonType);
    for (const auto& entry : FieldsOf<R>().Entries()) {
        MemberPath path(ctx.path, entry.name);
        if (auto value = entry.write(record, ctx)) object[entry.name] = std::move(*value);
    }
    return object;
}

template <class R>
std::optional<Value> EncodeRecord(const R& record, WriteContext& ctx) {
    Depth depth(ctx.depth);
    if (depth.Exceeded()) {
        ctx.Error("nested deeper than the writer allows");
        return std::nullopt;
    }
    if constexpr (HasBeforeWrite<R>) {
        R copy = record;
        copy.OnBeforeWrite();
        return EncodeFields(copy, ctx);
    } else {
        return EncodeFields(record, ctx);
    }
}

template <class V>
std::optional<Value> EncodeList(const V& list, WriteContext& ctx) {
    using E = typename V::value_type;
    Depth depth(ctx.depth);
    if (depth.Exceeded()) {
        ctx.Error("nested deeper than the writer allows");
        return std::nullopt;
    }
    Value values = Value::array();
    std::size_t index = 0;
    for (const E& element : list) {
        MemberPath path(ctx.path, index++);
        if (auto value = Encode(element, ctx)) values.push_back(std::move(*value));
    }
    if (!ctx.options.tagged) return values;
    Value object = Value::object();
    object["$type"] = TypeTag<V>();
    object["$values"] = std::move(values);
    return object;
}

template <class R>
std::optional<Value> EncodeShared(const std::shared_ptr<R>& pointer, WriteContext& ctx) {
    if (!pointer) return Value(nullptr);
    const void* address = pointer.get();
    for (const void* open : ctx.open) {
        if (open != address) continue;
        if (!ctx.options.ignoreLoops)
            ctx.Error("self-referencing loop of a " + TypeTag<R>() + " left out");
        return std::nullopt;
    }
    ctx.open.push_back(address);
    auto value = Encode(*pointer, ctx);
    ctx.open.pop_back();
    return value;
}

template <class M>
std::optional<Value> Encode(const M& value, WriteContext& ctx) {
    if constexpr (std::is_same_v<M, bool>)
        return Value(value);
    else if constexpr (std::is_enum_v<M>)
        return Encode(static_cast<std::underlying_type_t<M>>(value), ctx);
    else if constexpr (std::is_integral_v<M> && std::is_signed_v<M>)
        return Value(static_cast<std::int64_t>(value));
    else if constexpr (std::is_integral_v<M>)
        return Value(static_cast<std::uint64_t>(value));
    else if constexpr (std::is_same_v<M, float>)
        return EncodeFloat(value, ctx);
    else if constexpr (std::is_same_v<M, double>)
        return EncodeDouble(value, ctx);
    else if constexpr (std::is_same_v<M, std::string>)
        return Value(value);
    else if constexpr (std::is_same_v<M, DateTime>)
        return Value(value.ToIso8601());
    else if constexpr (IsMasked<M>::value)
        return Encode(value.value(), ctx);
    else if constexpr (IsVector<M>::value)
        return EncodeList(value, ctx);
    else if constexpr (IsSharedPtr<M>::value)
        return EncodeShared(value, ctx);
    else if constexpr (Record<M>)
        return EncodeRecord(value, ctx);
    else
        static_assert(kUnsupported<M>, "no JSON form for this member type");
}

template <class I>
bool DecodeInteger(const Value& json, I& out, ReadContext& ctx) {
    if (json.is_number_unsigned()) {
        auto value = json.get<std::uint64_t>();
        if (!std::in_range<I>(value)) return ctx.OutOfRange(json, TypeTag<I>());
        out = static_cast<I>(value);
        return true;
    }
    if (json.is_number_integer()) {
        auto value = json.get<std::int64_t>();
        if (!std::in_range<I>(value)) return ctx.OutOfRange(json, TypeTag<I>());
        out = static_cast<I>(value);
        return true;
    }
    if (json.is_number_float()) {
        // A whole number written with a fraction part ("3.0") is still an integer.
        double value = json.get<double>();
        if (value != std::trunc(value)) return ctx.WrongKind(json, TypeTag<I>());
        if (value >= 0 && value < 0x1p64) {
            auto whole = static_cast<std::uint64_t>(value);
            if (!std::in_range<I>(whole)) return ctx.OutOfRange(json, TypeTag<I>());
            out = static_cast<I>(whole);
            return true;
        }
        if (value < 0 && value >= -0x1p63) {
            auto whole = static_cast<std::int64_t>(value);
            if (!std::in_range<I>(whole)) return ctx.OutOfRange(json, TypeTag<I>());
            out = static_cast<I>(whole);
            return true;
        }
        return ctx.OutOfRange(json, TypeTag<I>());
    }
    return ctx.WrongKind(json, TypeTag<I>());
}

template <class R>
bool DecodeRecord(const Value& json, R& out, ReadContext& ctx) {
    if (!json.is_object()) return ctx.WrongKind(json, TypeTag<R>());
    Depth depth(ctx.depth);
    if (depth.Exceeded()) {
        ctx.Error("nested deeper than the reader allows");
        return false;
    }
    const auto& entries = FieldsOf<R>().Entries();
    for (const auto& [name, value] : json.items()) {
        for (const auto& entry : entries) {
            if (entry.name != name) continue;
            MemberPath path(ctx.path, entry.name);
            entry.read(value, out, ctx);
            break;
        }
    }
    if constexpr (HasAfterRead<R>) out.OnAfterRead();
    return true;
}

template <class V>
bool DecodeList(const Value& json, V& out, ReadContext& ctx) {
    using E = typename V::value_type;
    const Value* values = ListValues(json);
    if (!values) return ctx.WrongKind(json, TypeTag<V>());
    Depth depth(ctx.depth);
    if (depth.Exceeded()) {
        ctx.Error("nested deeper than the reader allows");
        return false;
    }
    V list;
    list.reserve(values->size());
    std::size_t index = 0;
    for (const auto& item : *values) {
        MemberPath path(ctx.path, index++);
        E element{};
        if (Decode(item, element, ctx)) list.push_back(std::move(element));
    }
    out = std::move(list);
    return true;
}

template <class M>
bool Decode(const Value& json, M& out, ReadContext& ctx) {
    if (json.is_null()) {
        if constexpr (IsSharedPtr<M>::value) out.reset();
        return true;
    }
    if constexpr (std::is_same_v<M, bool>) {
        if (!json.is_boolean()) return ctx.WrongKind(json, TypeTag<M>());
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<M>) {
        std::underlying_type_t<M> raw{};
        if (!DecodeInteger(json, raw, ctx)) return false;
        out = static_cast<M>(raw);
        return true;
    } else if constexpr (std::is_integral_v<M>) {
        return DecodeInteger(json, out, ctx);
    } else if constexpr (std::is_same_v<M, float>) {
        return DecodeFloat(json, out, ctx);
    } else if constexpr (std::is_same_v<M, double>) {
        return DecodeDouble(json, out, ctx);
    } else if constexpr (std::is_same_v<M, std::string>) {
        if (!json.is_string()) return ctx.WrongKind(json, TypeTag<M>());
        out = json.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<M, DateTime>) {
        return DecodeDateTime(json, out, ctx);
    } else if constexpr (IsMasked<M>::value) {
        typename M::value_type plain{};
        if (!DecodeInteger(json, plain, ctx)) return false;
        out = plain;
        return true;
    } else if constexpr (IsVector<M>::value) {
        return DecodeList(json, out, ctx);
    } else if constexpr (IsSharedPtr<M>::value) {
        using R = typename M::element_type;
        if (!json.is_object()) return ctx.WrongKind(json, TypeTag<R>());
        auto record = std::make_shared<R>();
        if (!DecodeRecord(json, *record, ctx)) return false;
        out = std::move(record);
        return true;
    } else if constexpr (Record<M>) {
        return DecodeRecord(json, out, ctx);
    } else {
        static_assert(kUnsupported<M>, "no JSON form for this member type");
    }
}

}  // namespace detail

/// The document of `record`. Members that cannot be written are left out, with a message in
/// `errors`.
template <Record T>
Value ToValue(const T& record, const WriteOptions& options, std::vector<std::string>& errors) {
    // The top record counts as open, so a shared pointer back to it is a loop as well.
    detail::WriteContext ctx{options, &errors, {}, 0, {&record}};
    auto value = detail::EncodeRecord(record, ctx);
    return value ? std::move(*value) : Value::object();
}

/// `record` as JSON text.
template <Record T>
WriteResult Write(const T& record, const WriteOptions& options = {}) {
    WriteResult result;
    Value value = ToValue(record, options, result.errors);
    result.text = detail::Dump(value, options, result.errors);
    return result;
}

/// Reads the members of `json` into `record`, which keeps what the text does not set. False, with
/// a message, when `json` is not an object.
template <Record T>
bool FromValue(const Value& json, T& record, std::vector<std::string>& errors) {
    detail::ReadContext ctx{&errors, {}, 0};
    return detail::DecodeRecord(json, record, ctx);
}

/// A `T` read from JSON text in the tagged or the plain form.
template <Record T>
ReadResult<T> Read(std::string_view text) {
    ReadResult<T> result;
    auto document = detail::ParseRecordText(text, result.errors);
    if (!document) return result;
    T record{};
    FromValue(*document, record, result.errors);
    result.value = std::move(record);
    return result;
}

}  // namespace engine::json
