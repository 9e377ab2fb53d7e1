#pragma once

#include "engine/engine.h"
#include "games/pet/sound/sound_mix.h"

namespace pet::Managers {

/// The pet game's sound board. Each operation plays (or stops) one mix of the scene.
///
/// When created it becomes `Instance` (the newest wins; an older one stays alive) and its object
/// survives scene changes, while its mixes stay in the scene that made them: once that scene is
/// gone the handles read empty and every operation does nothing. `Instance` is a handle too, so
/// a call through it after the board is destroyed does nothing (`Call`).
class SoundController : public engine::Component {
public:
    static inline engine::Ref<SoundController> Instance;

    engine::Ref<SoundMix> _animation_eat;
    engine::Ref<SoundMix> _animation_game;
    engine::Ref<SoundMix> _animation_toilet;
    engine::Ref<SoundMix> _animation_sleep;
    engine::Ref<SoundMix> _get_item;
    engine::Ref<SoundMix> _use_item;
    engine::Ref<SoundMix> _remove_item;
    engine::Ref<SoundMix> _get_money;
    engine::Ref<SoundMix> _error_code;
    engine::Ref<SoundMix> _click;
    engine::Ref<SoundMix> _background;
    engine::Ref<SoundMix> cat_sound;

    /// Runs `op` on the live `Instance`; nothing when there is none.
    static void Call(void (SoundController::*op)());

    void Eat() { Play(_animation_eat); }
    void Game() { Play(_animation_game); }
    void Toilet() { Play(_animation_toilet); }
    void Sleep() { Play(_animation_sleep); }
    void Happy() { Play(cat_sound); }
    void StopHappy();
    void GetItem() { Play(_get_item); }
    void UseItem() { Play(_use_item); }
    void Click() { Play(_click); }
    void RemoveItem() { Play(_remove_item); }
    void GetMoney() { Play(_get_money); }
    void ErrorCode() { Play(_error_code); }
    /// The music's mix (empty once its scene is gone).
    SoundMix* CatBackground() const { return _background.get(); }

protected:
    void Awake() override;

private:
    static void Play(const engine::Ref<SoundMix>& mix);
};

}  // namespace pet::Managers
