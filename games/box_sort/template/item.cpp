/*
 * Turns a colon-separated text into an `Item`. `Parts` cuts the text into views, `ReadEnum`
 * matches a piece against a table of names and numbers, and the text constructor takes type, id
 * and value in that order, throwing at the first type or id that fails. So "Resources:Gold:100"
 * becomes type `Resources`, id 0 and value 100.
 */
#include "games/box_sort/template/item.h"

#include <string>
#include <vector>

#include "engine/base/text_number.h"
#include "games/box_sort/template/csv_error.h"

namespace game_template {

namespace {

std::vector<std::string_view> Parts(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(':', start);
        // Empty pieces are kept and at least one is added, so even an empty text yields a
        // `parts[0]`. The views point into `text`, which must outlive them.
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

/// An enumeration value by its name or its number, when the number is one of its values.
template <class E>
bool ReadEnum(std::string_view text, std::initializer_list<std::pair<const char*, E>> values,
              E& out) {
    for (const auto& [name, value] : values) {
        // Names match exactly, case included, and `out` stays untouched when nothing matches.
        if (text == name) {
            out = value;
            return true;
        }
    }
    if (auto number = engine::ParseInteger<int>(text)) {
        for (const auto& [name, value] : values) {
            if (static_cast<int>(value) == *number) {
                out = value;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

Item::Item(TypeResources type, std::int32_t id, std::int32_t value) : value(value) {
    this->type = type;
    this->id = id;
}

Item::Item(std::string_view itemData) {
    auto parts = Parts(itemData);
    auto quoted = [&] { return QuoteForError(std::string(itemData)); };
    if (!ReadEnum(parts[0],
                  {{"None", TypeResources::None}, {"Resources", TypeResources::Resources}}, type))
        throw CsvError("Item type is not valid: " + quoted());
    if (parts.size() < 2) throw CsvError("Item has no id: " + quoted());
    // A number is taken as it is, without a check against `TypeResourcesValue`: "Resources:7:5"
    // gives id 7.
    if (auto number = engine::ParseInteger<std::int32_t>(parts[1])) {
        id = *number;
    } else {
        TypeResourcesValue named{};
        if (type != TypeResources::Resources ||
            !ReadEnum(parts[1],
                      {{"None", TypeResourcesValue::None}, {"Gold", TypeResourcesValue::Gold}},
                      named))
            throw CsvError("Item id is not valid: " + quoted());
        id = static_cast<std::int32_t>(named);
    }
    // Pieces after the third are ignored.
    if (parts.size() > 2) value = engine::ParseInteger<std::int32_t>(parts[2]).value_or(0);
}

}  // namespace game_template
