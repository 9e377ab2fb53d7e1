#pragma once

#include <string>

#include "engine/object/component.h"

namespace Minigames::Skarnvale::Scripts::Other {

/// Puts a label into the device's language when it is created. The system language picks a
/// text: Arabic `Oman`, French `France`, Portuguese `Brazil`, Russian `rus`, Vietnamese
/// `Vietnam`; any other language none. A picked text that is not empty replaces the text of the
/// object's interface label (`canvass`) or world text (otherwise), with each "\" "n" pair and
/// each "*" in it turned into a line break. Otherwise the scene's text stays as it is.
class translateLanguages : public engine::Component {
public:
    std::string rus;
    std::string Oman;
    std::string France;
    std::string Vietnam;
    std::string Brazil;
    /// The target is an interface text label rather than a world text.
    bool canvass = false;

    /// `text` with each "\" "n" pair and each "*" made a line break.
    static std::string WithLineBreaks(const std::string& text);

protected:
    void Awake() override;
};

}  // namespace Minigames::Skarnvale::Scripts::Other
