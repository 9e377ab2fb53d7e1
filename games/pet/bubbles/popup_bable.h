#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "games/pet/bubbles/bable.h"

namespace pet {

class AvatarAnimation;
class ProgressBar;

/// The pet's nine fixed messages, shown by index in its bubble unless the avatar is busy with
/// an action. Index = a need kind's number for "that need is high", the number + 4 for "not
/// needed", 8 for the money message.
class PopupBable : public engine::Component {
public:
    engine::Ref<Bable> _bable;
    engine::Ref<AvatarAnimation> _avatarAnimation;
    std::vector<engine::Ref<ProgressBar>> _progressBars;
    std::string _messageEat = "I would like to play...";
    std::string _messageEnergy = "Low energy.";
    std::string _messageGas = "Almost out of fuel...";
    std::string _messageO2 = "I'm suffocating, I need oxygen.";
    std::string _messageNotEat = "Let's go.";
    std::string _messageNotEnergy = "Energy is full";
    std::string _messageNotGas = "Fuel tank is full .";
    std::string _messageNotO2 = "Full of Oxygen.";
    std::string _messageMoney = "We need some DIMONDS";
    std::vector<std::string> _messageList;

    static constexpr int MoneyMessage = 8;

    /// Nothing while the avatar's action flag is set; an index outside 0..8 is logged and shows
    /// nothing.
    void ShowBable(int index, float time);
    void OnHideBable();

protected:
    void Awake() override;
};

}  // namespace pet
