#include "app/input_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

namespace app {
namespace {

bool Number(const std::string& text, double& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string& error) {
    InputScript script;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    double last = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty()) continue;
        auto fail = [&](const std::string& why) {
            error = fmt::format("input line {}: {}", lineNo, why);
            return std::nullopt;
        };
        InputCommand cmd;
        cmd.line = lineNo;
        if (!Number(w[0], cmd.time) || cmd.time < 0)
            return fail("'" + w[0] + "' is not a time in seconds");
        if (cmd.time < last) return fail("times must not decrease");
        last = cmd.time;
        if (w.size() < 2) return fail("an action is missing after the time");
        const std::string& action = w[1];
        if (action == "tap") {
            if (w.size() != 3) return fail("tap takes one object name");
            cmd.kind = InputCommand::TapName;
            cmd.name = w[2];
        } else if (action == "tapat") {
            double x = 0, y = 0;
            if (w.size() != 4 || !Number(w[2], x) || !Number(w[3], y))
                return fail("tapat takes two numbers: x and y in pixels");
            cmd.kind = InputCommand::TapAt;
            cmd.position = {static_cast<float>(x), static_cast<float>(y)};
        } else if (action == "back" && w.size() == 2) {
            cmd.kind = InputCommand::Back;
        } else if (action == "away") {
            if (w.size() != 3 || !Number(w[2], cmd.seconds) || cmd.seconds < 0)
                return fail("away takes the seconds the phone is put away");
            cmd.kind = InputCommand::Away;
        } else if (action == "quit" && w.size() == 2) {
            cmd.kind = InputCommand::Quit;
        } else {
            return fail("unknown action '" + action + "' (tap, tapat, back, away or quit)");
        }
        script.commands_.push_back(std::move(cmd));
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the input file " + path;
        return std::nullopt;
    }
    std::stringstream all;
    all << file.rdbuf();
    return Parse(all.str(), error);
}

bool InputScript::RunDue(double gameTime, const Actions& actions, std::string& error) {
    while (next_ < commands_.size() && commands_[next_].time <= gameTime + 1e-6) {
        const InputCommand& cmd = commands_[next_++];
        switch (cmd.kind) {
            case InputCommand::TapName: {
                std::string why;
                if (!actions.tapName || !actions.tapName(cmd.name, why)) {
                    error = fmt::format("input line {}: cannot tap '{}': {}", cmd.line, cmd.name,
                                        why.empty() ? "no such object" : why);
                    return false;
                }
                break;
            }
            case InputCommand::TapAt:
                if (actions.tapAt) actions.tapAt(cmd.position);
                break;
            case InputCommand::Back:
                if (actions.back) actions.back();
                break;
            case InputCommand::Away:
                if (actions.away) actions.away(cmd.seconds);
                break;
            case InputCommand::Quit:
                if (actions.quit) actions.quit();
                return true;
        }
    }
    return true;
}

}  // namespace app
