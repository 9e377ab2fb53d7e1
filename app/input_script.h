#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace app {

/// One line of an input file: at `time` seconds of game time, do `kind`.
struct InputCommand {
    enum Kind { TapName, TapAt, Back, Quit, Away } kind = Quit;
    int line = 0;
    double time = 0;
    std::string name;
    engine::Vector2 position;
    double seconds = 0;  // away
};

/// Time-stamped input replayed into the game without a window. The file format:
///
///     # a comment; blank lines are skipped
///     4.5  tap PlayButton      tap the UI object named PlayButton (its centre)
///     6    tapat 960 540       tap at screen pixels, origin at the bottom-left
///     7.25 back                the back key (Escape)
///     8    away 60             the phone put away for 60 s of wall clock (pause, resume)
///     9    quit                quit normally (quit hooks run)
///
/// Times are seconds of game time and must not decrease.
class InputScript {
public:
    /// Binds the script to the game: how to tap a named object (false and a reason when it
    /// cannot) and how to tap a screen point.
    struct Actions {
        std::function<bool(const std::string& name, std::string& why)> tapName;
        std::function<void(engine::Vector2)> tapAt;
        std::function<void()> back;
        std::function<void()> quit;
        /// Pauses the application, moves the wall clock on `seconds`, resumes.
        std::function<void(double seconds)> away;
    };

    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    /// Runs every command due by `gameTime`. False, with `error` naming the line, when a command
    /// cannot be carried out.
    bool RunDue(double gameTime, const Actions& actions, std::string& error);
    bool finished() const { return next_ >= commands_.size(); }
    const std::vector<InputCommand>& commands() const { return commands_; }

private:
    std::vector<InputCommand> commands_;
    std::size_t next_ = 0;
};

}  // namespace app
