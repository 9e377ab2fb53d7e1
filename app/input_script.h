#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/input/input.h"

namespace app {

/// One line of an input file: at `time` seconds of real (unscaled) time, do `kind`.
struct InputCommand {
    enum Kind { TapName, TapAt, Press, Drag, Release, Key, Back, Away, Type, Quit } kind = Quit;
    int line = 0;
    double time = 0;
    std::string name;
    /// Screen pixels of a tap, press or drag; a release's is where the pointer was last.
    engine::Vector2 position;
    engine::KeyCode key = engine::KeyCode::None;
    bool down = false;
    /// Seconds the phone is put away (`away`).
    double seconds = 0;
    /// What `type` types (the rest of its line).
    std::string text;
};

/// Time-stamped input replayed into the game without a window. The file format:
///
///     # a comment; blank lines are skipped
///     4.5  tap PlayButton      tap the object named PlayButton: a UI control at its centre, or
///                              else a world object at its collider's screen point
///     6    tapat 960 540       tap at screen pixels, origin at the bottom-left
///     7    press 100 200       the pointer down at screen pixels
///     7.1  drag 300 200        the held pointer moved to screen pixels
///     7.2  release             the pointer up where it was last
///     8    key Left down       a key held down (Left, Right, Up, Down, W, A, S, D, Escape, ...)
///     9    key Left up         and let go
///     9.5  back                the back key (Escape) pressed and let go
///     9.8  away 60             the phone put away for 60 s of wall clock (pause, resume)
///     9.9  type CodeInput AB C focus the input field named CodeInput and type "AB C" into it
///     10   quit                quit normally (quit hooks run)
///
/// Times are seconds of real time (a game that holds its time still does not hold the replay)
/// and must not decrease. Lines that cannot follow each other (a drag or release with the pointer
/// up, a press or tap with it down, a key let go that is not held or held twice) are refused when
/// the file is read. A leading UTF-8 byte-order mark is skipped. Messages name the line and echo
/// what it says with control characters escaped, cut to 200 characters.
class InputScript {
public:
    /// Binds the script to the game: how to tap a named object (false and a reason when it
    /// cannot), how to tap, press, move and release the pointer at a screen point, and keys.
    struct Actions {
        std::function<bool(const std::string& name, std::string& why)> tapName;
        std::function<void(engine::Vector2)> tapAt;
        std::function<void(engine::Vector2)> press;
        std::function<void(engine::Vector2)> drag;
        std::function<void(engine::Vector2)> release;
        std::function<void(engine::KeyCode, bool down)> key;
        std::function<void()> back;
        /// Pauses the application, moves the wall clock on `seconds`, resumes.
        std::function<void(double seconds)> away;
        /// Focuses the input field of the object `name` and types `text` as the keyboard would;
        /// false and a reason when there is no such field.
        std::function<bool(const std::string& name, const std::string& text, std::string& why)>
            type;
        std::function<void()> quit;
    };

    static std::optional<InputScript> Parse(std::string_view text, std::string& error);
    /// Reads and parses a file; a missing, unreadable or directory path is an error.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    /// Runs every command due by `time` (seconds of unscaled time). False, with `error` naming
    /// the line, when a command cannot be carried out.
    bool RunDue(double time, const Actions& actions, std::string& error);
    bool finished() const { return next_ >= commands_.size(); }
    const std::vector<InputCommand>& commands() const { return commands_; }

    /// `text` as an input message shows it: control characters escaped (`\n`, `\x01`, ...),
    /// at most 200 characters, then "..." when there was more.
    static std::string Echo(std::string_view text);

private:
    std::vector<InputCommand> commands_;
    std::size_t next_ = 0;
};

}  // namespace app
