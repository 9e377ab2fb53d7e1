/*
 * Gives a figure its colour and plays its motions between boxes. The colour id picks the skin and
 * is also what the drop rule compares. Motions are tween sequences that read toptarget, which must
 * hold the point above the figure's current box before a lift starts.
 */
#include "games/box_sort/board/imposter.h"

namespace box_sort {

engine::Color Imposter::SkinColor(int colourId) {
    // Listed in the same order as skinList, so a colour id picks the matching entry in both; a
    // change to one needs the same change to the other.
    static const std::array<engine::Color, 10> tints = {
        engine::Color::FromRGB(246, 214, 60),  engine::Color::FromRGB(40, 90, 230),
        engine::Color::FromRGB(40, 170, 70),   engine::Color::FromRGB(245, 130, 30),
        engine::Color::FromRGB(240, 120, 190), engine::Color::FromRGB(130, 60, 190),
        engine::Color::FromRGB(210, 40, 40),   engine::Color::FromRGB(235, 240, 245),
        engine::Color::FromRGB(50, 55, 65),    engine::Color::FromRGB(120, 75, 40),
    };
    return colourId >= 0 && colourId < 10 ? tints[static_cast<std::size_t>(colourId)]
                                          : engine::Color::white();
}

void Imposter::SetUp(int colourId, bool /*isStand*/) {
    // Stored even when no skin matches, so colour comparisons still use the id that was given.
    id = colourId;
    engine::SkeletonAnimation* figure = _animation.get();
    if (figure && colourId >= 0 && colourId < static_cast<int>(skinList.size()))
        figure->SetSkin(skinList[static_cast<std::size_t>(colourId)]);
}

void Imposter::PlayAnimation(const std::string& name) {
    if (engine::SkeletonAnimation* figure = _animation.get()) figure->SetAnimation(0, name, false);
}

std::string Imposter::skinName() const {
    const engine::SkeletonAnimation* figure = _animation.get();
    return figure ? std::string(figure->skeleton().skinName()) : std::string();
}

std::string Imposter::animationName() const {
    const engine::SkeletonAnimation* figure = _animation.get();
    // The entry is null while nothing is set on track 0, which yields an empty name.
    const engine::TrackEntry* entry = figure ? figure->animationState().GetCurrent(0) : nullptr;
    return entry ? entry->animationName() : std::string();
}

void Imposter::MoveToTop(float /*startTime*/, float fixTime) {
    _sequence = engine::Tween::NewSequence(gameObject());
    _sequence.AppendMove(toptarget, fixTime);
}

void Imposter::BackIntoPosition(float /*startTime*/, float fixTime) {
    engine::Transform* slot = transform().parent();
    // The slot is the figure's parent, so it must be parented to the right slot first; without a
    // parent it stays where it is.
    const engine::Vector3 home = slot ? slot->position() : transform().position();
    _sequence = engine::Tween::NewSequence(gameObject());
    _sequence.AppendMove(home, fixTime);
    PlayAnimation(kFall);
}

void Imposter::MoveToTarget(float startTime, const engine::Vector3& target1,
                            const engine::Vector3& target2, float fixTime) {
    _sequence = engine::Tween::NewSequence(gameObject());
    // The callbacks run later, when the figure may be gone, so they hold a Ref and test it instead
    // of using `this`.
    engine::Ref<Imposter> self = this;
    // Here startTime is the length of the rise, not a delay. With 0.2 and 0.3 the figure rises for
    // 0.2 s, jumps to target1, starts the fall animation and reaches target2 at 0.5 s.
    _sequence.AppendMove(toptarget, startTime)
        .AppendPosition(target1)
        .AppendCallback([self] {
            if (Imposter* i = self.get()) i->PlayAnimation(kFall);
        })
        .AppendMove(target2, fixTime)
        .AppendCallback([self] {
            if (Imposter* i = self.get()) i->PlayAnimation(kIdle);
        });
}

}  // namespace box_sort
