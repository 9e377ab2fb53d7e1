/*
 * Turns a text of timed commands into a checked list and plays it back through callbacks. Load
 * reads the bytes of a file and hands them to Parse, which goes line by line while keeping a model
 * of the pointer and the held keys, so that impossible sequences are refused before anything runs.
 * RunDue then walks the list with a cursor that only moves forward, so a command is run at most
 * once. Failures come back as an empty or false result with a message in `error`, and text quoted
 * there from the input goes through Echo first.
 */
#include "app/input_script.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/ui/utf8.h"

namespace app {
namespace {

// Counts decoded characters before escaping, so the echoed string can be longer: 200 characters of
// value 1 come out as 800, four for each `\x01`.
constexpr std::size_t kEchoLimit = 200;

// The whole word has to be the number: "4.5s" stops at the s and fails. from_chars also reads
// "inf" and "nan", which the finite test refuses. `out` may have been written even when the result
// is false.
bool Number(std::string_view text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

// The newline is missing because Parse has already split on it; the carriage return is here so
// that lines ending in CR LF read the same as others.
bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into `line`, not copies. Parse relies on this to find where a word lies
// within its line.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && Space(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !Space(line[i])) ++i;
        // Blanks at the end of the line leave `start` equal to `i`, which must not add an empty
        // word.
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

struct KeyName {
    const char* name;
    engine::KeyCode key;
};

// Parse spells out the same names in its message for an unknown key, so the two lists change
// together.
constexpr std::array<KeyName, 17> kKeys{{
    {"Left", engine::KeyCode::LeftArrow},
    {"Right", engine::KeyCode::RightArrow},
    {"Up", engine::KeyCode::UpArrow},
    {"Down", engine::KeyCode::DownArrow},
    {"W", engine::KeyCode::W},
    {"A", engine::KeyCode::A},
    {"S", engine::KeyCode::S},
    {"D", engine::KeyCode::D},
    {"Escape", engine::KeyCode::Escape},
    {"Space", engine::KeyCode::Space},
    {"Return", engine::KeyCode::Return},
    {"Backspace", engine::KeyCode::Backspace},
    {"Tab", engine::KeyCode::Tab},
    {"E", engine::KeyCode::E},
    {"Q", engine::KeyCode::Q},
    {"F", engine::KeyCode::F},
    {"R", engine::KeyCode::R},
}};

// Folds ASCII letters only and ignores the locale: 'W' (87) becomes 'w' (119), and all other bytes
// must be equal.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

const KeyName* FindKey(std::string_view name) {
    for (const KeyName& k : kKeys)
        if (SameLetters(k.name, name)) return &k;
    return nullptr;
}

}  // namespace

std::string InputScript::Echo(std::string_view text) {
    // Each character takes at most four bytes, so this prefix holds one more than the limit
    // whenever the text is longer than the limit.
    std::u32string chars = engine::DecodeUtf8(text.substr(0, 4 * (kEchoLimit + 1)));
    // A character split by the byte limit of 804 never shows in valid UTF-8: at least 200 whole
    // ones come before it, so the cut drops it.
    bool cut = chars.size() > kEchoLimit;
    if (cut) chars.resize(kEchoLimit);
    std::string out;
    for (char32_t c : chars) {
        if (c == U'\n') {
            out += "\\n";
        } else if (c == U'\r') {
            out += "\\r";
        } else if (c == U'\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7F) {
            out += fmt::format("\\x{:02x}", static_cast<unsigned>(c));
        } else if (c >= 0x80 && c <= 0x9F) {
            out += fmt::format("\\u{:04x}", static_cast<unsigned>(c));
        } else {
            out += engine::EncodeUtf8(std::u32string_view(&c, 1));
        }
    }
    if (cut) out += "...";
    return out;
}

// On failure the commands read so far are dropped with the local script. Empty text, or text of
// comments alone, gives a script that is finished from the start.
std::optional<InputScript> InputScript::Parse(std::string_view text, std::string& error) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());
    InputScript script;
    int lineNo = 0;
    double last = 0;
    bool pointerDown = false;
    engine::Vector2 pointer;
    std::set<engine::KeyCode> held;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // A last line without a newline ends at the end of the text; `at` then becomes size + 1
        // and the loop stops.
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(at, end - at);
        at = end + 1;
        ++lineNo;
        // The cut is made before the words are split and applies anywhere in the line, so neither
        // a name nor typed text can contain a '#'.
        if (auto hash = raw.find('#'); hash != std::string_view::npos) raw = raw.substr(0, hash);
        std::vector<std::string_view> w = Words(raw);
        if (w.empty()) continue;
        // Returns nullopt so that a branch can write `return fail(...)`. The bool helpers below
        // ignore that value and return false, and their callers then return nullopt themselves.
        auto fail = [&](const std::string& why) {
            error = fmt::format("input line {}: {}", lineNo, why);
            return std::nullopt;
        };
        InputCommand cmd;
        cmd.line = lineNo;
        if (!Number(w[0], cmd.time) || cmd.time < 0)
            return fail(fmt::format("'{}' is not a time in seconds", Echo(w[0])));
        // Equal times are allowed and keep the order of the file. RunDue stops at the first
        // command that is not yet due, so it depends on this order.
        if (cmd.time < last) return fail("times must not decrease");
        last = cmd.time;
        if (w.size() < 2) return fail("an action is missing after the time");
        const std::string_view action = w[1];
        auto point = [&](const char* what) -> bool {
            double x = 0, y = 0;
            if (w.size() != 4 || !Number(w[2], x) || !Number(w[3], y)) {
                fail(fmt::format("{} takes two numbers: x and y in pixels", what));
                return false;
            }
            cmd.position = {static_cast<float>(x), static_cast<float>(y)};
            return true;
        };
        auto alone = [&](const char* what) -> bool {
            if (w.size() == 2) return true;
            fail(fmt::format("{} takes nothing after it, not '{}'", what, Echo(w[2])));
            return false;
        };
        auto pointerUp = [&](const char* what) -> bool {
            if (!pointerDown) return true;
            fail(fmt::format("{}: the pointer is held down (release it first)", what));
            return false;
        };
        if (action == "tap") {
            if (w.size() != 3) return fail("tap takes one object name");
            if (!pointerUp("tap")) return std::nullopt;
            cmd.kind = InputCommand::TapName;
            cmd.name = std::string(w[2]);
        } else if (action == "tapat") {
            // The numbers are checked before the pointer state, so a malformed line is reported as
            // such even while the pointer is down.
            if (!point("tapat") || !pointerUp("tapat")) return std::nullopt;
            cmd.kind = InputCommand::TapAt;
        } else if (action == "press") {
            if (!point("press") || !pointerUp("press")) return std::nullopt;
            cmd.kind = InputCommand::Press;
            pointerDown = true;
            pointer = cmd.position;
        } else if (action == "drag") {
            if (!point("drag")) return std::nullopt;
            if (!pointerDown) return fail("drag: the pointer is not down (press it first)");
            cmd.kind = InputCommand::Drag;
            pointer = cmd.position;
        } else if (action == "release") {
            if (!alone("release")) return std::nullopt;
            if (!pointerDown) return fail("release: the pointer is not down");
            cmd.kind = InputCommand::Release;
            // A release has no coordinates of its own: after `press 100 200` and `drag 300 200` it
            // gets (300, 200).
            cmd.position = pointer;
            pointerDown = false;
        } else if (action == "key") {
            if (w.size() != 4 || (w[3] != "down" && w[3] != "up"))
                return fail("key takes a key name and down or up (key Left down)");
            const KeyName* key = FindKey(w[2]);
            if (!key)
                return fail(fmt::format(
                    "key: unknown key '{}' (Left, Right, Up, Down, W, A, S, D, Escape, Space, "
                    "Return, Backspace, Tab, E, Q, F or R)",
                    Echo(w[2])));
            cmd.kind = InputCommand::Key;
            cmd.key = key->key;
            cmd.down = w[3] == "down";
            // Changing the set is itself the check: insert reports a key already in it, and erase
            // below returns 0 for one that is not. Testing `cmd.down` first keeps each line to one
            // of the two.
            if (cmd.down && !held.insert(key->key).second)
                return fail(fmt::format("key {} down: it is held down already", key->name));
            if (!cmd.down && held.erase(key->key) == 0)
                return fail(fmt::format("key {} up: it is not held down", key->name));
        } else if (action == "back") {
            if (!alone("back")) return std::nullopt;
            cmd.kind = InputCommand::Back;
        } else if (action == "away") {
            if (w.size() != 3 || !Number(w[2], cmd.seconds) || cmd.seconds < 0)
                return fail("away takes the seconds the phone is put away");
            cmd.kind = InputCommand::Away;
        } else if (action == "type") {
            // The typed text starts where the fourth word lies in `raw`: in "9.9 type CodeInput AB
            // C" that is offset 19, which leaves "AB C".
            if (w.size() < 4) return fail("type takes an input field's name and the text to type");
            cmd.kind = InputCommand::Type;
            cmd.name = std::string(w[2]);
            // The rest of the line as it stands, inner spaces kept.
            std::string_view rest = raw.substr(static_cast<std::size_t>(w[3].data() - raw.data()));
            // Blanks before a trailing comment, or the carriage return of a CR LF line, would
            // otherwise be typed too.
            while (!rest.empty() &&
                   (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r'))
                rest.remove_suffix(1);
            cmd.text = std::string(rest);
        } else if (action == "quit") {
            if (!alone("quit")) return std::nullopt;
            cmd.kind = InputCommand::Quit;
        } else {
            return fail(
                fmt::format("unknown action '{}' (tap, tapat, press, drag, release, key, back, "
                            "away, type, quit)",
                            Echo(action)));
        }
        script.commands_.push_back(std::move(cmd));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // Opening a directory as a stream can succeed on some systems and fail only on reading, so it
    // is caught by name first. The overload with `ec` does not throw.
    if (std::filesystem::is_directory(path, ec)) {
        error = fmt::format("the input file {} is a directory", Echo(path));
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = fmt::format("cannot read the input file {}", Echo(path));
        return std::nullopt;
    }
    std::stringstream all;
    // An empty file sets the fail bit of `all`, not of `file`, and so goes on to Parse as empty
    // text.
    all << file.rdbuf();
    if (file.bad()) {
        error = fmt::format("cannot read the input file {}", Echo(path));
        return std::nullopt;
    }
    return Parse(all.str(), error);
}

bool InputScript::RunDue(double time, const Actions& actions, std::string& error) {
    // The small tolerance lets a clock summed from frame times, such as 7.0999995, still run a
    // command stamped 7.1. With commands at 1, 1.5 and 3, a call with time 2 runs the first two.
    while (next_ < commands_.size() && commands_[next_].time <= time + 1e-6) {
        // The cursor moves on before the callback runs, so a command that fails is not tried again
        // by a later call.
        const InputCommand& cmd = commands_[next_++];
        switch (cmd.kind) {
            case InputCommand::TapName: {
                std::string why;
                // An unset tapName or type callback counts as a failure, because these two can
                // report one; the other actions are skipped silently when unset.
                if (!actions.tapName || !actions.tapName(cmd.name, why)) {
                    error = fmt::format("input line {}: cannot tap '{}': {}", cmd.line,
                                        Echo(cmd.name), why.empty() ? "no such object" : Echo(why));
                    return false;
                }
                break;
            }
            case InputCommand::TapAt:
                if (actions.tapAt) actions.tapAt(cmd.position);
                break;
            case InputCommand::Press:
                if (actions.press) actions.press(cmd.position);
                break;
            case InputCommand::Drag:
                if (actions.drag) actions.drag(cmd.position);
                break;
            case InputCommand::Release:
                if (actions.release) actions.release(cmd.position);
                break;
            case InputCommand::Key:
                if (actions.key) actions.key(cmd.key, cmd.down);
                break;
            case InputCommand::Back:
                if (actions.back) actions.back();
                break;
            case InputCommand::Away:
                if (actions.away) actions.away(cmd.seconds);
                break;
            case InputCommand::Type: {
                std::string why;
                if (!actions.type || !actions.type(cmd.name, cmd.text, why)) {
                    error = fmt::format("input line {}: cannot type into '{}': {}", cmd.line,
                                        Echo(cmd.name), why.empty() ? "no such field" : Echo(why));
                    return false;
                }
                break;
            }
            case InputCommand::Quit:
                if (actions.quit) actions.quit();
                // Leaves at once, so commands after a quit do not run in this call even when they
                // are due.
                return true;
        }
    }
    return true;
}

}  // namespace app
