#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/sound_events.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "games/box_sort/template/singleton_mono_dont_destroy.h"

namespace box_sort {

/// The puzzle's screen controller: the level label and rewind count, the menu, the winning
/// canvas, the rewarded-video offers, the sound and vibration switches, the five sound events and
/// the home button. Every scene reference may be empty (a controller made on first use has
/// none): an empty panel counts as hidden, the rest is skipped.
///
/// Every sound event plays through `PlayEvent`, so the sound switch silences them as it mutes
/// the scene's sources. The reward callbacks find the scene's controllers when the reward comes
/// and do nothing when those are gone.
class GUIManager : public game_template::SingletonMonoDontDestroy<GUIManager> {
public:
    engine::Ref<engine::GameObject> gamePlayPanel;
    engine::Ref<engine::GameObject> menuPanel;
    engine::Ref<engine::GameObject> winningCanvasPanel;
    engine::Ref<engine::GameObject> videoGO;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> rewindText;
    engine::Ref<engine::AudioSource> sound;
    std::vector<engine::Ref<engine::AudioSource>> allSound;
    engine::Ref<engine::Image> soundImg;
    /// Entry 0: off, entry 1: on (sprite names).
    std::array<std::string, 2> soundImgSprite;
    engine::Ref<engine::Image> vibrateImg;
    std::array<std::string, 2> vibrateImgSprite;
    bool isSoundTurnOn = true;
    bool canVibrate = true;

    engine::EventReference _click;
    engine::EventReference _resolve;
    engine::EventReference _falling;
    engine::EventReference _wrong;
    engine::EventReference _win;
    const engine::EventReference& click() const { return _click; }
    const engine::EventReference& resolve() const { return _resolve; }
    const engine::EventReference& falling() const { return _falling; }
    const engine::EventReference& wrong() const { return _wrong; }
    const engine::EventReference& win() const { return _win; }

    /// The instance when there is one, without making one.
    static GUIManager* Existing() { return _instance.get(); }
    /// Shown: the object exists and is active (an empty panel counts as hidden).
    static bool IsShown(const engine::Ref<engine::GameObject>& panel);

    void SetDefaultGUI();
    void ActivatingMenu();
    void HideMenu();
    void EnableWatchingVideo();
    /// A rewarded video that refills the rewinds to 5.
    void WatchVideo2();
    /// A rewarded video that gives the extra box; refused (only `click`) on the tutorial level
    /// and once the box was taken.
    void WatchVideo3();
    void Replay();
    void Rewind();
    void AddOneBox();
    void TurnOnOffSound();
    void TurnOnOffVibrate();
    /// When vibration is on, one vibration 0.5 s of game time later.
    void Vibrating();
    void GivenGift() {}
    void PlayClickBoxSound() { PlayEvent(click()); }
    void PlayFallingSound() { PlayEvent(falling()); }
    void PlaySolveSound() { PlayEvent(resolve()); }
    void PlayWinningSound() { PlayEvent(win()); }
    void PlayWrongPick() { PlayEvent(wrong()); }
    void ActivatingWinningCanvas();
    void EndWinningCanvas();
    void NextLevel();
    /// Leaves for "Menu2" through the scene loader; without a loader only a log line, and the ad
    /// manager is left alone.
    void OnHomeButtonClicked();

    /// Plays `event` once at the world origin while sound is on.
    void PlayEvent(const engine::EventReference& event) const;

    static constexpr const char* kMenuScene = "Menu2";

private:
    bool isEnbleToRewind() const;
    void ShowSoundState(bool on);
    void ShowVibrateState(bool on);
};

}  // namespace box_sort
