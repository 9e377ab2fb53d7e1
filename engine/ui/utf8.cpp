/*
 * Converts between UTF-8 bytes and UTF-32 code points, putting U+FFFD in place of what is not
 * valid text in either direction. The decoder checks a whole sequence before consuming it, so its
 * output holds no surrogate and nothing above 0x10FFFF; the encoder applies the same two tests to
 * its input. Length is measured by decoding, so it agrees with the decoder on malformed text as
 * well.
 */
#include "engine/ui/utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Length of the sequence, the payload bits of its lead byte and the least value it may
        // carry (anything smaller is an overlong form).
        int extra = 0;
        char32_t cp = 0, lowest = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
            lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
            lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
            lowest = 0x10000;
        }
        // A stray continuation byte (0x80 to 0xBF) or a lead from 0xF8 up matches no pattern
        // above, leaves `extra` at 0 and is refused here.
        bool ok = extra > 0;
        // Each continuation byte adds six bits: E2 82 AC starts at 2, becomes 0x82, then 0x20AC.
        for (int k = 1; ok && k <= extra; ++k) {
            std::size_t at = i + static_cast<std::size_t>(k);
            ok = at < text.size() && IsContinuation(static_cast<unsigned char>(text[at]));
            if (ok) cp = (cp << 6) | (static_cast<unsigned char>(text[at]) & 0x3F);
        }
        // Surrogates and values past the last plane are not text either.
        if (!ok || cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            // Skips the lead byte alone, so the bytes after it are tried again as leads: C3 41
            // gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) {
        if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

int Utf8Length(std::string_view text) {
    return static_cast<int>(DecodeUtf8(text).size());
}

}  // namespace engine
