/*
 * Runs one fighter, human or bot, from setup to death. FixedUpdate counts the timers down, ends
 * expired bonuses, steers the player and carries out dashes; Update only watches for the player's
 * release or lets a bot think, and both ask for a dash through stopMove. Collisions lead to
 * CollisionDo, which pushes or kills, and triggers lead to Pickup, which arms the fighter or
 * grants a bonus. The tag carries the state between fighters: "Player" can be hit, "Enemy" is
 * armed, "Untagged" is dead. Start must come first, and it leaves the component disabled.
 */
#include "games/bot_arena/fighter/controll.h"

#include <cmath>
#include <limits>

#include "core/profile/player_skin.h"
#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/object/layer_mask.h"
#include "engine/object/world.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/store/player_prefs.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "games/bot_arena/drops/on_other_weapon.h"
#include "games/bot_arena/effects/scale_z_from_zero_ui.h"
#include "games/bot_arena/effects/text_info.h"
#include "games/bot_arena/round/game_manager.h"
#include "games/bot_arena/view/camera_movement.h"
#include "games/bot_arena/view/mini_map.h"

namespace Minigames::Skarnvale::Scripts {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Random;
using engine::Vector3;

namespace {

constexpr engine::Color kArmedRing{1, 0, 0, 1};

void Show(const engine::Ref<GameObject>& object, bool shown) {
    if (GameObject* go = object.get()) go->SetActive(shown);
}

// Gives null when there is no current world, no object of that name or no audio source on it, so
// playing or stopping a missing sound is a silent no-op.
engine::AudioSource* Source(std::string_view name) {
    engine::World* world = engine::World::CurrentOrNull();
    if (!world) return nullptr;
    GameObject* go = world->Find(name);
    return go ? go->GetComponent<engine::AudioSource>() : nullptr;
}

Other::CameraMovement* FollowCamera(engine::World& world) {
    return world.FindObjectOfType<Other::CameraMovement>();
}

float Distance(const Vector3& a, const Vector3& b) {
    return (a - b).magnitude();
}

}  // namespace

void PlaySound(std::string_view name) {
    if (engine::AudioSource* s = Source(name)) s->Play();
}

void StopSound(std::string_view name) {
    if (engine::AudioSource* s = Source(name)) s->Stop();
}

// Looked up by name at each call rather than cached; the result can be null, and callers have to
// test it.
GameManager* Controll::Manager() const {
    GameObject* holder = world().Find("GameManager");
    return holder ? holder->GetComponent<GameManager>() : nullptr;
}

void Controll::Start() {
    engine::World& w = world();
    GameManager* manager = Manager();
    if (manager) {
        tutorial = manager->tutorial;
        weaponSkins = manager->WeaponSkins;
        speed = manager->playerSpeed;
    }
    rb = GetComponent<engine::Rigidbody>();
    if (IsPlayer()) {
        // The boost is used up as it is read, so it covers one start. It has to follow the
        // manager's speed above, which would overwrite it: 10 becomes 14.
        if (PlayerPrefs::GetInt("SpeedStart") == 1) {
            PlayerPrefs::SetInt("SpeedStart", 0);
            speed *= 1.4f;
        }
        if (engine::Rigidbody* body = rb.get()) body->mass = 2;
    }
    // Random first values spread the bots' wall checks and dashes over different frames.
    timerRaycast = Random::Range(0.0f, 0.49f);
    slashTimer = Random::Range(0.5f, 13.0f);
    slashBonus = speedBonus = 1;
    pivots.clear();
    for (GameObject* pivot : w.FindGameObjectsWithTag("Pivot")) pivots.emplace_back(pivot);
    pivotCount = static_cast<std::int32_t>(pivots.size());
    Show(weapon, false);
    // A negative am_temp means no dash is running, and the large ad_temp lets the first dash pass
    // the attackDelay test without waiting.
    am_temp = -1;
    ad_temp = 999;

    // Searches direct children only. A missing part gives an empty reference, which Show and the
    // other users of these fields skip.
    auto child = [&](const char* name) -> engine::Ref<GameObject> {
        for (engine::Transform* c : transform().children())
            if (c->gameObject().name() == name) return &c->gameObject();
        return {};
    };
    skin = child("skin");
    deadAnim = child("deadAnim");
    texture = child("texture");
    downCircle = child("downCircle");
    effect_speed = child("effect_speed");
    effect_slash = child("effect_slash");
    wayCircle = child("wayCircle");
    playerName = child("playerName");
    refreshSlash = child("RefreshSlash");
    refreshKiller = child("RefreshKiller");
    shieldEffect = child("shieldEffect");
    if (GameObject* s = skin.get()) animator = s->GetComponent<engine::Animator>();
    Show(shieldEffect, false);

    if (Bot) {
        if (GameObject* map = w.Find("map"))
            if (auto* mini = map->GetComponent<Other::miniMap>()) mini->CreateOnMap(&gameObject());
        if (GameObject* way = wayCircle.get()) w.Destroy(way);
        if (GameObject* bar = refreshSlash.get()) w.Destroy(bar);
        // Cleared because the bar is on its way out; otherwise the loop below would still detach
        // it.
        refreshSlash.Reset();
        RingColor({1, 1, 1, 0});
    } else {
        RingColor({1, 1, 1, 1});
    }
    // Outside the menu these parts leave the fighter's hierarchy, so they no longer move or turn
    // with it.
    if (manager && !manager->inMenu)
        for (const auto* part : {&playerName, &refreshSlash, &refreshKiller})
            if (GameObject* go = part->get()) go->transform().SetParent(nullptr, true);

    if (GameObject* trail = effect_slash.get())
        if (auto* t = trail->GetComponent<engine::TrailRenderer>()) t->emitting = false;
    Show(deadAnim, false);
    Show(effect_speed, false);
    SetEnabled(false);

    // A bot's hat: mostly the first (a negative draw counts as 0). A stored hat out of range
    // shows none.
    const int hats = static_cast<int>(_hats.SubObjects.size());
    // With 5 hats a bot draws from -10 to 4, so 11 of the 15 values end at hat 0.
    _hats._subObjectIndex =
        Bot ? std::max(0, Random::Range(-10, hats)) : PlayerPrefs::GetInt("CurrentHat");
    _hats.UpdateSubObjects();
    if (IsPlayer()) {
        _skins._materialIndex = core::PlayerSkin::Shared().CurrentMaterial;
        _skins.UpdateRenderers();
    }
    transform().SetPosition(transform().position() + Vector3{0, 0.5f, 0});
    RandomSkin();

    if (IsPlayer()) joystick_ = w.FindObjectOfType<engine::Joystick>();
}

void Controll::RandomSkin() {
    if (!Bot || _skins.Materials.empty()) return;
    _skins._materialIndex = Random::Range(0, static_cast<int>(_skins.Materials.size()));
    _skins.UpdateRenderers();
}

void Controll::StopAnimator() {
    if (engine::Animator* a = animator.get()) a->SetEnabled(false);
}

void Controll::RingColor(engine::Color color) {
    if (GameObject* ring = downCircle.get())
        if (auto* shape = ring->GetComponent<engine::ShapeRenderer>()) shape->color = color;
}

void Controll::SetAnimatorBool(const char* name, bool value) {
    // "Run" is mirrored in run_ so that it stays correct when there is no animator or the animator
    // lacks the parameter. FixedUpdate relies on it to start the step sound once per run.
    if (std::string_view(name) == "Run") run_ = value;
    if (engine::Animator* a = animator.get(); a && a->HasParameter(name)) a->SetBool(name, value);
}

bool Controll::AnimatorBool(const char* name) {
    if (std::string_view(name) == "Run") return run_;
    // Flags other than "Run" live in the animator alone and read as false without it.
    engine::Animator* a = animator.get();
    return a && a->HasParameter(name) && a->GetBool(name);
}

bool Controll::PointerHeld() const {
    if (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0) return true;
    const engine::Joystick* stick = joystick_.get();
    return stick && stick->isHeld();
}

void Controll::FixedUpdate() {
    if (dead_) return;
    const float dt = world().time().fixedDeltaTime;
    // ad_temp counts up from the last dash; the other timers count down, and below zero means
    // expired.
    ad_temp += dt;
    am_temp -= dt;
    iAttack -= dt;
    iSpeed -= dt;
    iShield -= dt;
    iJetpack -= dt;
    stunTimer -= dt;
    slashTimer -= dt;
    timerRaycast -= dt;
    // -9999 parks the camera timer: the countdown leaves it alone, and the zoom back below runs
    // once per expiry instead of on every step.
    if (iCamera != -9999) iCamera -= dt;

    if (stunTimer < 0 && AnimatorBool("Stun")) SetAnimatorBool("Stun", false);
    if (iShield < 0 && Shield) {
        Shield = false;
        Show(shieldEffect, false);
    }
    // The worn pack itself marks the bonus as active, so dropping the reference keeps this from
    // running again.
    if (iJetpack < 0 && jetpackDressed) {
        world().Destroy(jetpackDressed.get());
        jetpackDressed.Reset();
        slashBonus = 1;
    }
    if (iCamera < 0 && iCamera != -9999) {
        if (IsPlayer())
            if (Other::CameraMovement* camera = FollowCamera(world())) camera->ZoomTo(-1, 10);
        iCamera = -9999;
    }
    // The reset works in a window of 1.5 s after expiry. The first step in it hides the effect
    // while speedBonus is still above 1; later ones only write 1 again.
    if (iSpeed > -1.5f && iSpeed < 0) {
        if (speedBonus > 1) Show(effect_speed, false);
        speedBonus = 1;
    }
    // impostor latches the armed state, so the knife is shown once on arming and the disarming
    // branch runs once when the weapon time is over. A fighter that arms while stunned waits here
    // until the stun ends.
    if (iAttack > 0 && stunTimer < 0) {
        if (!impostor) {
            if (attackType == 0) Show(weapon, true);
            impostor = true;
        }
    } else if (impostor) {
        if (GameObject* model = weaponSkin.get()) world().Destroy(model);
        weaponSkin.Reset();
        // The streak belongs to one weapon and ends with it. Going back to the "Player" tag makes
        // the fighter a possible victim again, and the manager is asked for a new item.
        killCountRowCur = 0;
        RingColor({1, 1, 1, Bot ? 0.0f : 1.0f});
        gameObject().SetTag("Player");
        if (GameManager* manager = Manager()) manager->NewItem(Random::Range(0, 4));
        Show(weapon, false);
        impostor = false;
    }

    // Steering is ignored during a dash or a stun, so neither can be cancelled with the stick.
    if (IsPlayer() && PointerHeld() && am_temp < 0 && stunTimer < 0) {
        const engine::Joystick* stick = joystick_.get();
        const float h = stick ? stick->Horizontal() : 0;
        const float v = stick ? stick->Vertical() : 0;
        if (h != 0 || v != 0) {
            if (!AnimatorBool("Run")) PlaySound("s_steps");
            // The factor 100 lifts small deflections above 1, which MovePlayer then scales back:
            // (0.3, 0.1) becomes (30, 10) and then (1, 0.33). A light push on the stick thus gives
            // full speed.
            MovePlayer({h * 100, v * 100});
            SetAnimatorBool("Run", true);
        }
    }

    // A dash request stays pending through a stun. Once taken it is spent, even if a running dash
    // or the attackDelay since the last one turns it down.
    if (stopMove && stunTimer <= 0) {
        stopMove = false;
        SetAnimatorBool("Run", false);
        if (am_temp < 0 && ad_temp > attackDelay) {
            if (IsPlayer()) PlaySound("s_slide");
            SetAnimatorBool("Attack", true);
            // The delay counts from the start of the dash, not its end; am_temp holds the dash
            // time still to run.
            ad_temp = 0;
            am_temp = attackMove;
            // The extra mass makes the dashing body harder to knock aside; it goes back to 1 for a
            // bot or 2 for the player when the dash ends.
            if (engine::Rigidbody* body = rb.get()) body->mass = 10;
            if (GameObject* trail = effect_slash.get())
                if (auto* t = trail->GetComponent<engine::TrailRenderer>()) t->emitting = true;
        }
    }
    if (am_temp > 0 && stunTimer <= 0) {
        // The dash moves the position directly, along the current heading. With speed 10, a 0.02 s
        // step and slashBonus 1 that is 0.08 units per step, or 0.16 with the jetpack.
        transform().SetPosition(transform().position() +
                                transform().forward() * (slashBonus * dt * speed * 0.4f));
    } else {
        // "Attack" is still set on the first step after a dash, so mass and trail are restored
        // then and not on every idle step.
        if (AnimatorBool("Attack")) {
            attackMove = attackMoveMax;
            if (engine::Rigidbody* body = rb.get()) body->mass = Bot ? 1.0f : 2.0f;
            if (GameObject* trail = effect_slash.get())
                if (auto* t = trail->GetComponent<engine::TrailRenderer>()) t->emitting = false;
        }
        SetAnimatorBool("Attack", false);
        attackMove = attackMoveMax;
    }
}

void Controll::Update() {
    if (dead_) return;
    if (IsPlayer()) {
        const bool held = PointerHeld();
        // Only the change from held to released counts: the player runs while holding and dashes
        // on letting go.
        if (wasHeld_ && !held) {
            stopMove = true;
            StopSound("s_steps");
        }
        wasHeld_ = held;
        return;
    }
    BotThink(world().time().deltaTime);
}

// Can return null, both for an empty list and for a pivot that no longer exists.
GameObject* Controll::RandomPivot() {
    if (pivots.empty()) return nullptr;
    return pivots[static_cast<std::size_t>(Random::Range(0, static_cast<int>(pivots.size())))]
        .get();
}

void Controll::BotThink(float dt) {
    engine::World& w = world();
    timerHoldTarget -= dt;
    const Vector3 here = transform().position();
    // Targets are chosen only between dashes. The steps below build on each other: first the hold
    // time is adjusted, then an item may become the target, then an expired hold picks a new one,
    // and last the way is checked for walls.
    if (am_temp < 0) {
        bool skipSearch = false;
        GameObject* target = botTarget.get();
        if (target && Distance(target->transform().position(), here) < 1) {
            // Arrival ends the hold, so a new target is picked further down in this same call.
            timerHoldTarget = -1;
        } else if (timerHoldTarget > 1.5f) {
            // While any object is tagged "Player", a long hold is cut to between 0.5 and 1.2 s,
            // the last draw counting, and items are ignored for this frame. A hold drawn as 6 s is
            // therefore shortened on the next frame that gets here.
            const std::vector<GameObject*> fighters = w.FindGameObjectsWithTag("Player");
            for (std::size_t i = 0; i < fighters.size(); ++i)
                timerHoldTarget = Random::Range(0.5f, 1.2f);
            skipSearch = !fighters.empty();
        }
        // Looks for items at the pace of the wall check. If several lie within 5.5 units, the last
        // one in the list wins, not the nearest.
        if (!skipSearch && timerRaycast < 0)
            for (GameObject* item : w.FindGameObjectsWithTag("Item"))
                if (Distance(item->transform().position(), here) < 5.5f) botTarget = item;
        if (timerHoldTarget < 0) {
            botTarget = RandomPivot();
            timerHoldTarget = iAttack > 0 ? Random::Range(0.5f, 2.0f) : Random::Range(0.7f, 8.0f);
            // Draws -1, 0 or 1, so an armed bot has one chance in three of heading for the nearest
            // other fighter tagged "Enemy". If there is none, the random pivot stays.
            attackRandom = Random::Range(-1, 2);
            if (attackRandom == 1 && iAttack > 0) {
                GameObject* nearest = nullptr;
                float best = std::numeric_limits<float>::infinity();
                for (GameObject* armed : w.FindGameObjectsWithTag("Enemy")) {
                    if (armed == &gameObject()) continue;
                    const float d = Distance(armed->transform().position(), here);
                    if (d < best) {
                        best = d;
                        nearest = armed;
                    }
                }
                if (nearest) botTarget = nearest;
            }
        }
        if (timerRaycast < 0) {
            timerRaycast = 0.3f;
            if (!botTarget) {
                // Without a target the hold expires at once, and the next frame draws a pivot.
                timerHoldTarget = -1;
            } else {
                const int walls = engine::LayerMask::GetMask("Wall");
                // Casts a level ray half a unit above the position, 2 units long however far the
                // target is. A target at practically the same spot gives no direction to normalize
                // and counts as free.
                auto blocked = [&](GameObject& to) {
                    Vector3 d = to.transform().position() - here;
                    d.y = 0;
                    if (d.sqrMagnitude() < 1e-8f) return false;
                    return engine::Physics::Raycast(here + Vector3{0, 0.5f, 0}, d.normalized(), 2,
                                                    walls)
                        .has_value();
                };
                if (blocked(*botTarget.get())) {
                    // Tries up to 15 random pivots and keeps the first with a free way. If all are
                    // blocked the last one stays, and the short hold below soon brings another
                    // choice.
                    for (int pick = 0; pick < 15; ++pick) {
                        GameObject* pivot = RandomPivot();
                        if (!pivot) break;
                        botTarget = pivot;
                        if (!blocked(*pivot)) break;
                    }
                    timerHoldTarget = Random::Range(0.8f, 2.0f);
                }
            }
        }
    }
    // Read again because the steps above may have replaced the target.
    GameObject* target = botTarget.get();
    if (am_temp < 0 && target && stunTimer < 0) {
        if (slashTimer < 0) {
            // The bot only raises the request, and FixedUpdate performs the dash. The next one
            // comes after at most 10 s unarmed or 5 s armed.
            stopMove = true;
            if (iAttack < 0) slashTimer = Random::Range(0.5f, 10.0f);
            if (iAttack > 0) slashTimer = Random::Range(0.5f, 5.0f);
        }
        const Vector3 to = target->transform().position();
        MovePlayer({to.x - here.x, to.z - here.z});
        SetAnimatorBool("Run", true);
    }
}

void Controll::MovePlayer(engine::Vector2 move) {
    float x = move.x;
    float y = move.y;
    // Scales the larger component down to 1 and keeps the direction: (50, -100) becomes (1, -2)
    // and then (0.5, -1). A full diagonal ends at (1, 1) and is faster than a straight run, while
    // inputs within 1 are left as they are.
    if (x > 1 || x < -1) {
        const float k = std::fabs(1 / x);
        x *= k;
        y *= k;
    }
    if (y > 1 || y < -1) {
        const float k = std::fabs(1 / y);
        x *= k;
        y *= k;
    }
    const float dt = world().time().fixedDeltaTime;
    if (engine::Rigidbody* body = rb ? rb.get() : GetComponent<engine::Rigidbody>()) {
        // The fixed step serves as a constant factor, so bots calling from Update get the same
        // speed as the player. At speed 10 and a 0.02 s step k is 2, or 3 with the speed bonus;
        // the vertical velocity is kept so that falling goes on.
        const float k = speed * dt * 10 * speedBonus;
        body->velocity = {x * k, body->velocity.y, y * k};
    }
    // No input stops the body but keeps its heading, since a zero vector has no angle.
    if (x == 0 && y == 0) return;
    const float target = std::atan2(x, y) * engine::Mathf::Rad2Deg;
    const float current = transform().eulerAngles().y;
    // Takes the shorter way round: from 350 to 10 degrees the difference wraps to 20, not -340.
    // With a 0.02 s step a fifth of it is turned per call, here 4 degrees to 354.
    float diff = engine::Mathf::Repeat(target - current, 360);
    if (diff > 180) diff -= 360;
    const float t = engine::Mathf::Clamp01(10 * dt);
    transform().SetEulerAngles({0, current + diff * t, 0});
}

void Controll::OnCollisionEnter(const engine::Collision& collision) {
    if (attackType == 0) Contact(collision.gameObject());
}

void Controll::OnCollisionStay(const engine::Collision& collision) {
    // Fighters already touching when a dash starts or a knife is taken are hit too, since the
    // check repeats for as long as they touch.
    if (attackType == 0) Contact(collision.gameObject());
}

void Controll::Contact(GameObject& other) {
    if (!dead_ && &other != &gameObject()) CollisionDo(other);
}

void Controll::OnTriggerEnter(engine::Collider& other) {
    // Entering and staying share one path, so an item the fighter already stands in is still taken
    // once startPlay becomes true.
    OnTriggerStay(other);
}

void Controll::OnTriggerStay(engine::Collider& other) {
    GameObject& item = other.gameObject();
    if (dead_ || !startPlay || !item.CompareTag("Item")) return;
    Pickup(item);
}

// Arms the fighter for 8 s plus bonusKillerTime and keeps the full length in iAttackMax. The
// "Enemy" tag protects it from CollisionDo, and the expired hold makes a bot choose a new target.
void Controll::Arm() {
    iAttack = bonusKillerTime + 8;
    RingColor(kArmedRing);
    timerHoldTarget = -1;
    gameObject().SetTag("Enemy");
    iAttackMax = iAttack;
}

void Controll::WeaponModel(float scale) {
    GameObject* knife = weapon.get();
    const std::size_t kind = static_cast<std::size_t>(attackType);
    // attackType indexes the skins directly. Without a knife or a matching skin no model appears,
    // but Pickup still arms the fighter.
    if (!knife || kind >= weaponSkins.size()) return;
    // The model hangs beside the knife rather than under it, so it stays visible while the knife
    // is hidden.
    engine::Transform* mount = knife->transform().parent();
    GameObject* model = world().Instantiate(weaponSkins[kind], knife->transform().position(),
                                            knife->transform().rotation(), mount);
    model->transform().localScale = {scale, scale, scale};
    if (!model->GetComponent<Other::OnOtherWeapon>()) model->AddComponent<Other::OnOtherWeapon>();
    weaponSkin = model;
}

void Controll::Message(const std::string& text) {
    if (Bot) return;
    GameObject* label = world().Find("t_itemUp");
    if (!label) return;
    if (auto* t = label->GetComponent<engine::Text>()) t->text = text;
    engine::Transform* banner = label->transform().parent();
    if (!banner) return;
    GameObject& holder = banner->gameObject();
    auto* running = holder.GetComponent<Other::textInfo>();
    // An ended banner effect stays attached until the frame is over and can't be restarted, so a
    // new one is added in that case.
    if (running && !running->ended())
        running->Restart();
    else
        holder.AddComponent<Other::textInfo>();
}

void Controll::Pickup(GameObject& item) {
    engine::World& w = world();
    // The object's name decides what the item does; an item with another name is left lying there.
    const std::string name = item.name();
    // Taken by this fighter only: the pickup stops being one before it goes.
    auto take = [&] {
        item.SetTag("Untagged");
        w.Destroy(&item);
    };
    // Removes the model of the previous weapon before the next one is made, so that they don't
    // pile up on the hand.
    auto changeWeapon = [&](int type) {
        attackType = type;
        if (GameObject* model = weaponSkin.get()) w.Destroy(model);
        weaponSkin.Reset();
    };
    if (name == "Knife") {
        if (tutorial)
            if (GameManager* manager = Manager()) manager->tutorStage = 2;
        changeWeapon(0);
        Show(weapon, true);
        take();
        Arm();
        if (IsPlayer()) PlaySound("s_getSword");
        Message("NOW YOU IMPOSTOR");
    } else if (name == "Shotgun" || name == "Flamegun" || name == "Sawchain") {
        const int type = name == "Shotgun" ? 1 : name == "Flamegun" ? 2 : 3;
        // Must come before WeaponModel, which picks the skin by attackType.
        changeWeapon(type);
        WeaponModel(type == 2 ? 0.005f : 0.008f);
        take();
        Arm();
        PlaySound(type == 1 ? "s_gunreload" : type == 2 ? "s_flame" : "s_chainsaw");
        Message("NOW YOU IMPOSTOR");
    } else if (name == "Speed") {
        take();
        // A second pickup restarts the 8 s but does not raise the bonus further.
        speedBonus = 1.5f;
        iSpeed = 8;
        Show(effect_speed, true);
        if (IsPlayer()) PlaySound("s_speedUp");
        Message("SPEED UP");
    } else if (name == "Cam") {
        take();
        iCamera = 8;
        if (IsPlayer())
            if (Other::CameraMovement* camera = FollowCamera(w)) camera->ZoomTo(1, 18);
        if (IsPlayer()) PlaySound("s_iOther");
        Message("INCREASED OVERVIEW");
    } else if (name == "Shield") {
        take();
        Shield = true;
        iShield = 8;
        Show(shieldEffect, true);
        if (IsPlayer()) PlaySound("s_iShield");
        Message("INVULNERABILITY");
    } else if (name == "Jetpack") {
        take();
        iJetpack = 8;
        if (GameObject* knife = weapon.get(); knife && knife->transform().parent()) {
            // A new pack replaces the one being worn, so there is one model and the time starts
            // again.
            if (GameObject* old = jetpackDressed.get()) w.Destroy(old);
            GameObject* pack = w.Instantiate(jetpackPlayer, knife->transform().parent());
            pack->transform().localPosition = {};
            pack->transform().localRotation = {};
            pack->transform().localScale = {0.02f, 0.02f, 0.02f};
            jetpackDressed = pack;
        }
        slashBonus = 2;
        if (IsPlayer()) PlaySound("s_iOther");
        Message("DASH INCREASED");
    }
}

void Controll::CollisionDo(GameObject& collision) {
    // The tag is the rule for who can be hit: armed fighters ("Enemy") and dead ones ("Untagged")
    // drop out here.
    if (dead_ || &collision == &gameObject() || !collision.CompareTag("Player")) return;
    Controll* other = collision.GetComponent<Controll>();
    if (!other || other->dead_) return;
    // An unarmed dash only pushes, and a shield does not stop that; it stops the kill below.
    if (am_temp > 0 && iAttack < 0) other->TakePush(gameObject());
    if (iAttack > 0 && !other->Shield) {
        killCount += 1;
        killCountRowCur += 1;
        killCountRowMax = std::max(killCountRowMax, killCountRowCur);
        PlaySound("s_kill");
        if (IsPlayer())
            if (GameObject* label = world().Find("t_doubleKill")) {
                if (auto* t = label->GetComponent<engine::Text>())
                    t->text = "x" + std::to_string(killCountRowCur) + " KILLS";
                // The text changes at each kill, but a running animation is neither doubled nor
                // restarted.
                if (!label->GetComponent<Other::ScaleZfromZeroUI>())
                    label->AddComponent<Other::ScaleZfromZeroUI>();
            }
        const Vector3 at = collision.transform().position();
        other->YouGotKilled();
        timerHoldTarget = -1;
        GameManager* manager = Manager();
        // An effect is skipped when there is no manager or its list is too short; the kill itself
        // stands.
        auto effect = [&](std::size_t index) {
            if (manager && index < manager->Effects.size())
                world().Instantiate(manager->Effects[index], at, transform().rotation());
        };
        switch (attackType) {
            case 0:
                if (GameObject* knife = weapon.get())
                    if (auto* swing = knife->GetComponent<engine::Animation>()) swing->Play();
                break;
            case 1:
                PlaySound("s_shotgun");
                effect(2);
                break;
            case 2:
                PlaySound("s_flame");
                effect(1);
                break;
            case 3:
                PlaySound("s_chainsaw");
                break;
            default:
                break;
        }
    }
}

void Controll::TakePush(GameObject& fromPlayer) {
    // A stun lasts 1.5 s and another 0.5 s must pass before the next push counts. Without this, a
    // lasting contact would renew the stun on every physics step.
    if (dead_ || stunTimer >= -0.5f) return;
    const Controll* pusher = fromPlayer.GetComponent<Controll>();
    if (IsPlayer()) PlaySound("s_kickHit");
    if (pusher && !pusher->Bot) PlaySound("s_kickHit");
    if (engine::Animator* a = animator.get()) a->speed = 1;
    // The victim is first turned to face the pusher, so the backward impulse below drives it away
    // from the pusher. If both stand on the same spot it keeps its heading.
    Vector3 to = fromPlayer.transform().position() - transform().position();
    to.y = 0;
    if (to.sqrMagnitude() > 1e-8f)
        transform().SetEulerAngles({0, std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg, 0});
    if (engine::Rigidbody* body = rb.get())
        body->AddForce(transform().forward() * -5.0f, engine::ForceMode::Impulse);
    stunTimer = 1.5f;
    SetAnimatorBool("Stun", true);
}

void Controll::YouGotKilled() {
    if (dead_) return;
    // Set first, because the component lives on until the end of the frame and further contacts in
    // it must not count a second kill.
    dead_ = true;
    engine::World& w = world();
    GameManager* manager = Manager();
    if (manager) manager->SetPlayerPlace(gameObject(), Bot);
    // Searches for "Player" or "Enemy" no longer find the body, so bots stop counting or chasing
    // it.
    gameObject().SetTag("Untagged");
    Show(deadAnim, true);
    Show(texture, false);
    Show(skin, false);
    Show(downCircle, false);
    Show(effect_speed, false);
    Show(playerName, false);
    if (IsPlayer()) {
        Show(wayCircle, false);
        Show(refreshSlash, false);
        Show(refreshKiller, false);
        StopSound("s_steps");
        PlaySound("s_death");
    }
    // Without a capsule the body no longer blocks the others. The object itself stays, so deadAnim
    // can go on showing.
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) w.Destroy(capsule);
    if (manager) {
        manager->GetKill();
        if (!manager->Effects.empty())
            w.Instantiate(manager->Effects[0], transform().position(), transform().rotation());
    }
    if (engine::Rigidbody* body = rb.get()) w.Destroy(body);
    w.Destroy(this);
}

}  // namespace Minigames::Skarnvale::Scripts
