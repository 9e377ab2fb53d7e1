#pragma once

#include <stdexcept>
#include <string>

namespace game_template {

/// The one error the table readers raise; its message says what was wrong and quotes the text.
class CsvError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// `text` cut to a length a message can carry, with control bytes shown as "?".
std::string QuoteForError(const std::string& text);

}  // namespace game_template
