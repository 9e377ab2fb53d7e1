#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_events.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "games/box_sort/screens/gui_manager.h"
#include "games/box_sort/template/singleton_mono_dont_destroy.h"

namespace Minigames::Skarnvale::Scripts {

/// The puzzle's reduced screen controller: a menu opened by its button, the sound and vibration
/// switches, replay, the free extra box and home. It stands on the full controller's base
/// (`SingletonMonoDontDestroy<box_sort::GUIManager>`) without being one, so it never becomes
/// `GUIManager::Instance()`, and beside a live `GUIManager` it is refused as a second copy (its
/// object destroyed, "Two singletons at a time!"). The rules reach a `GUIManager` made on first
/// use, whose empty references they skip.
///
/// Its switches start true and are never loaded from the store; pressing one writes the store
/// (committed by the store's next save). With sound off every sound it plays is silent.
class UIManager : public game_template::SingletonMonoDontDestroy<box_sort::GUIManager> {
public:
    engine::Ref<engine::GameObject> menuPanel;
    engine::Ref<engine::AudioSource> sound;
    engine::Ref<engine::Button> MenuButton;
    std::vector<engine::Ref<engine::AudioSource>> allSound;
    engine::Ref<engine::Image> soundImg;
    std::array<std::string, 2> soundImgSprite;
    engine::Ref<engine::Image> vibrateImg;
    std::array<std::string, 2> vibrateImgSprite;
    bool isSoundTurnOn = true;
    bool canVibrate = true;
    engine::EventReference _click;
    const engine::EventReference& click() const { return _click; }

    /// The switch pictures and the sources' volumes only.
    void SetDefaultGUI();
    void ActivatingMenu();
    void HideMenu();
    void Replay();
    void AddOneBox();
    void TurnOnOffSound();
    void TurnOnOffVibrate();
    void Vibrating();
    void PlayClickBoxSound();
    /// As the full controller's home: the loader first (none: a log line, nothing destroyed),
    /// then the ad manager's object, when there is one, and the change to "Menu2".
    void OnHomeButtonClicked();

protected:
    void Start() override;
};

/// A component with nothing to do.
class TestCube : public engine::Component {
protected:
    void Start() override {}
    void Update() override {}

private:
    [[maybe_unused]] std::vector<engine::Ref<engine::GameObject>> CrewmateList;
    [[maybe_unused]] engine::Ref<engine::GameObject> TopCrewmate;
};

}  // namespace Minigames::Skarnvale::Scripts
