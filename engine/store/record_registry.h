#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/text_number.h"

// Records read from text by their field lists, in the manner of the JSON codec's (json_record.h):
//
//     struct Bonus {
//         int typeId = 0;
//         std::vector<int> zones;
//         static constexpr const char* FullName = "Game.Bonus";
//         static void Fields(engine::records::Fields<Bonus>& f) {
//             f("typeId", &Bonus::typeId);
//             f("zones", &Bonus::zones);
//         }
//     };
//     engine::records::Register<Bonus>();
//
// Member kinds: text (std::string), enumerations (registered with `RegisterEnum`, names and
// numbers), primitives (bool, char, integers of every width, float, double), std::vector of any of
// these (a simple array), std::vector of a record (an array of records) and a nested record.
// Registering a record registers the records it holds; a record that holds itself, directly or
// through others, is refused with std::logic_error. Registration happens on the main thread
// before readers run; lookups are then read-only and may run on any thread.

namespace engine::records {

/// A cell that does not convert to its field's type; the message names the type and the text.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class FieldKind { Text, Enumeration, Primitive, SimpleArray, RecordArray, Record };

struct RecordType;

/// One field: its name, its kind, and how to set it. The setters take the record as `void*`, of
/// the type the field belongs to.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Primitive;
    /// For a nested record and an array of records: the full name of the record type.
    std::string recordName;
    /// A whole-number field (or array element) of 16 bits or more, for the rounding of "2.5".
    bool wholeNumber = false;
    /// Text, enumeration, primitive: converts `text` and stores it. Simple array: each part.
    std::function<void(void* record, std::string_view text)> setText;
    std::function<void(void* record, const std::vector<std::string>& parts)> setParts;
    /// Array of records: the elements, each made by the element type's factory.
    std::function<void(void* record, std::vector<std::shared_ptr<void>>& elements)> setRecords;
    /// Nested record: a made record of the field's type, copied in.
    std::function<void(void* record, const void* value)> setRecord;
};

/// A registered record type.
struct RecordType {
    std::string fullName;
    std::function<std::shared_ptr<void>()> make;
    std::vector<FieldInfo> fields;
};

/// The registered record types by full name; nullptr when none.
const RecordType* Find(std::string_view fullName);
void Add(RecordType type);
bool IsRegistered(std::string_view fullName);

/// Names and numbers of an enumeration type, both ways.
template <class E>
struct EnumTable {
    static inline std::vector<std::pair<std::string, std::int64_t>> values;
    static inline std::string fullName;
};

template <class E>
void RegisterEnum(std::string fullName, std::vector<std::pair<std::string, E>> values) {
    EnumTable<E>::fullName = std::move(fullName);
    EnumTable<E>::values.clear();
    for (auto& [name, value] : values)
        EnumTable<E>::values.emplace_back(std::move(name), static_cast<std::int64_t>(value));
}

/// The value named `text` (case-sensitive) or numbered so; the number must be one of its values.
template <class E>
std::optional<E> EnumFromText(std::string_view text) {
    for (const auto& [name, number] : EnumTable<E>::values)
        if (name == text) return static_cast<E>(number);
    if (auto number = ParseInteger<std::int64_t>(text))
        for (const auto& [name, value] : EnumTable<E>::values)
            if (value == *number) return static_cast<E>(value);
    return std::nullopt;
}

template <class E>
std::string EnumName(E value) {
    for (const auto& [name, number] : EnumTable<E>::values)
        if (number == static_cast<std::int64_t>(value)) return name;
    return std::to_string(static_cast<std::int64_t>(value));
}

template <class T>
class Fields;

/// A type readable by field list.
template <class T>
concept Record = std::default_initializable<T> && std::copy_constructible<T> &&
    requires(Fields<T>& fields) {
    { T::FullName } -> std::convertible_to<std::string_view>;
    T::Fields(fields);
};

template <class T>
inline constexpr bool IsPrimitive =
    std::is_arithmetic_v<T> || std::is_same_v<T, bool> || std::is_same_v<T, char>;

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
inline constexpr bool IsSimple =
    std::is_same_v<T, std::string> || std::is_enum_v<T> || IsPrimitive<T>;

template <class T>
struct IsSimpleVector : std::false_type {};
template <class E, class A>
struct IsSimpleVector<std::vector<E, A>> : std::bool_constant<IsSimple<E>> {};

/// `text` as a `T`, by the invariant conversion; whole-number types read a text with "." as a
/// number rounded half to even. Raises ConversionError.
template <class T>
T Convert(std::string_view text) {
    auto fail = [&](const char* type) -> ConversionError {
        std::string shown(text.substr(0, 80));
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20) c = '?';
        return ConversionError(std::string("\"") + shown + (text.size() > 80 ? "...\"" : "\"") +
                               " is not " + type);
    };
    if constexpr (std::is_same_v<T, std::string>) {
        return std::string(text);
    } else if constexpr (std::is_enum_v<T>) {
        if (auto value = EnumFromText<T>(text)) return *value;
        throw fail(("a value of " + EnumTable<T>::fullName).c_str());
    } else if constexpr (std::is_same_v<T, bool>) {
        if (auto value = ParseBool(text)) return *value;
        throw fail("true or false");
    } else if constexpr (std::is_same_v<T, char>) {
        if (text.size() == 1) return text[0];
        throw fail("one character");
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (sizeof(T) >= 2) {
            if (text.find('.') != std::string_view::npos) {
                if (auto real = ParseFloat(text))
                    if (auto whole = RoundHalfEven<T>(*real)) return *whole;
                throw fail("a whole number in range");
            }
        }
        if (auto value = ParseInteger<T>(text)) return *value;
        throw fail("a whole number in range");
    } else if constexpr (std::is_same_v<T, float>) {
        if (auto value = ParseFloat(text)) return *value;
        throw fail("a number");
    } else {
        static_assert(std::is_same_v<T, double>);
        if (auto value = ParseDouble(text)) return *value;
        throw fail("a number");
    }
}

template <Record T>
void Register();

/// Collects a record's field descriptors, as the JSON codec's field lists do.
template <class T>
class Fields {
public:
    template <class M>
    void operator()(std::string_view name, M T::*member) {
        FieldInfo info;
        info.name = std::string(name);
        if constexpr (IsSimple<M>) {
            info.kind = std::is_same_v<M, std::string> ? FieldKind::Text
                        : std::is_enum_v<M>            ? FieldKind::Enumeration
                                                       : FieldKind::Primitive;
            info.wholeNumber = std::is_integral_v<M> && !std::is_same_v<M, bool> && sizeof(M) >= 2;
            info.setText = [member](void* record, std::string_view text) {
                static_cast<T*>(record)->*member = Convert<M>(text);
            };
        } else if constexpr (IsSimpleVector<M>::value) {
            using E = typename M::value_type;
            info.kind = FieldKind::SimpleArray;
            info.setParts = [member](void* record, const std::vector<std::string>& parts) {
                M values;
                values.reserve(parts.size());
                for (const auto& part : parts) values.push_back(Convert<E>(part));
                static_cast<T*>(record)->*member = std::move(values);
            };
        } else if constexpr (IsVector<M>::value) {
            using E = typename M::value_type;
            static_assert(Record<E>, "an array field holds simple values or records");
            info.kind = FieldKind::RecordArray;
            info.recordName = std::string(std::string_view(E::FullName));
            nested_.push_back([] { Register<E>(); });
            info.setRecords = [member](void* record, std::vector<std::shared_ptr<void>>& elements) {
                M values;
                values.reserve(elements.size());
                for (auto& element : elements) values.push_back(*static_cast<E*>(element.get()));
                static_cast<T*>(record)->*member = std::move(values);
            };
        } else {
            static_assert(Record<M>, "no text form for this member type");
            info.kind = FieldKind::Record;
            info.recordName = std::string(std::string_view(M::FullName));
            nested_.push_back([] { Register<M>(); });
            info.setRecord = [member](void* record, const void* value) {
                static_cast<T*>(record)->*member = *static_cast<const M*>(value);
            };
        }
        entries_.push_back(std::move(info));
    }

    std::vector<FieldInfo>& Entries() { return entries_; }
    const std::vector<std::function<void()>>& Nested() const { return nested_; }

private:
    std::vector<FieldInfo> entries_;
    std::vector<std::function<void()>> nested_;
};

namespace detail {
/// The records being registered, outermost first, to find one that holds itself.
std::vector<std::string>& Open();
}  // namespace detail

/// Registers `T` and the records it holds; again is a no-op. std::logic_error for a record that
/// holds itself.
template <Record T>
void Register() {
    const std::string name(std::string_view(T::FullName));
    auto& open = detail::Open();
    for (const auto& outer : open)
        if (outer == name) {
            open.clear();
            throw std::logic_error("record " + name + " holds itself");
        }
    if (IsRegistered(name)) return;
    Fields<T> fields;
    T::Fields(fields);
    open.push_back(name);
    for (const auto& nested : fields.Nested()) nested();
    open.pop_back();
    RecordType type;
    type.fullName = name;
    type.make = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
    type.fields = std::move(fields.Entries());
    Add(std::move(type));
}

}  // namespace engine::records
