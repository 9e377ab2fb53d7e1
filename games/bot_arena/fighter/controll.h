#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/math.h"
#include "engine/base/object.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"
#include "engine/object/scene.h"
#include "engine/physics/contact_listener.h"
#include "games/hub_hunt/customization/customization.h"

namespace engine {
class Animator;
class Joystick;
class Rigidbody;
}  // namespace engine

namespace Minigames::Skarnvale::Scripts {

class GameManager;

/// One fighter of the arena, the player's or a bot (`Bot`). Unarmed fighters are tagged
/// "Player", armed ones "Enemy", dead ones "Untagged". An armed fighter kills an unarmed,
/// unshielded one it touches (the knife by body contact, the other weapons through their model's
/// trigger); an unarmed fighter dashing into another unarmed one pushes it away and stuns it.
///
/// When it starts it copies the round's values (the round manager is the object named
/// "GameManager"), finds its children by name, detaches its name label and bars (outside the menu
/// scene), puts on its hat and colour, rises 0.5 and disables itself: the round enables it at the
/// start. Each fixed step it counts down its timers and ends bonuses, steers by the player's
/// stick (the player) and dashes; bots choose targets each frame. A fighter that dies loses its
/// capsule, its body and this component (at the end of the frame). Main thread only; the
/// contact callbacks may kill or push any fighter.
class Controll : public engine::Component, public engine::IContactListener {
public:
    bool Bot = false;
    hub::Customization _skins;
    hub::Customization _hats;
    /// The fighter's colour in the menu's skin grid.
    engine::Color Icon = engine::Color::white();

    float speed = 0;
    float speedBonus = 1;
    float slashBonus = 1;
    float attackDelay = 0;
    float attackMoveMax = 0;
    float attackMove = 0;
    float ad_temp = 999;
    float am_temp = -1;
    bool stopMove = false;
    float stunTimer = 0;
    float iAttack = 0;
    float iAttackMax = 0;
    float bonusKillerTime = 0;
    std::int32_t attackType = 0;
    bool impostor = false;
    engine::Ref<engine::GameObject> weapon;
    engine::Ref<engine::GameObject> weaponSkin;
    std::vector<engine::Prefab> weaponSkins;
    float iSpeed = 0;
    float iCamera = 0;
    float iShield = 0;
    float iJetpack = 0;
    bool Shield = false;
    engine::Prefab jetpackPlayer;
    engine::Ref<engine::GameObject> jetpackDressed;
    std::int32_t killCount = 0;
    std::int32_t killCountRowCur = 0;
    std::int32_t killCountRowMax = 0;
    bool startPlay = false;
    bool tutorial = false;
    engine::Ref<engine::GameObject> botTarget;
    float timerHoldTarget = 0;
    std::vector<engine::Ref<engine::GameObject>> pivots;
    std::int32_t pivotCount = 0;
    std::int32_t attackRandom = 0;
    float slashTimer = 0;
    float timerRaycast = 0;
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Animator> animator;

    /// Children found by name when the fighter starts.
    engine::Ref<engine::GameObject> skin, deadAnim, texture, downCircle, effect_speed, effect_slash,
        wayCircle, playerName, refreshSlash, refreshKiller, shieldEffect;

    /// Sets the velocity from (x, z) = `move`, cut so neither part exceeds 1 in size with the
    /// direction kept, and turns toward it by 10 x the fixed step's share of the way.
    void MovePlayer(engine::Vector2 move);
    /// The push and kill rules against `collision`, another fighter (or anything: the rules
    /// check). A "Player"-tagged object without a fighter is neither pushed nor killed.
    void CollisionDo(engine::GameObject& collision);
    /// Pushed away from `fromPlayer` and stunned for 1.5 s, unless stunned within the last 0.5 s.
    void TakePush(engine::GameObject& fromPlayer);
    /// Death: placed and counted by the round, then this component, the capsule and the body go.
    void YouGotKilled();
    /// A bot's random colour.
    void RandomSkin();
    /// Stops the skin's animator (an animation hook; nothing calls it).
    void StopAnimator();

    /// The armed state applied by a weapon pickup (also for tests and the weapon boost).
    void Arm();
    /// The fighter has died (its end has begun; it takes part in nothing more).
    bool dead() const { return dead_; }

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

protected:
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    GameManager* Manager() const;
    void Pickup(engine::GameObject& item);
    void Message(const std::string& text);
    void WeaponModel(float scale);
    void RingColor(engine::Color color);
    void SetAnimatorBool(const char* name, bool value);
    bool AnimatorBool(const char* name);
    bool PointerHeld() const;
    void BotThink(float dt);
    engine::GameObject* RandomPivot();
    void Contact(engine::GameObject& other);
    bool IsPlayer() const { return !Bot; }

    bool dead_ = false;
    bool wasHeld_ = false;
    bool run_ = false;
    engine::Ref<engine::Joystick> joystick_;
};

/// Plays (or stops) the audio source of the object named `name`; nothing when there is none.
void PlaySound(std::string_view name);
void StopSound(std::string_view name);

}  // namespace Minigames::Skarnvale::Scripts
