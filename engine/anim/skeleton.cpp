/*
 * Tracks the worn skin as an index into the shared data's skin list, with -1 for none. Reset
 * chooses the starting skin, SetSkin switches by exact name, and the getters go through skin(),
 * which checks the index before using it.
 */
#include "engine/anim/skeleton.h"

#include <fmt/format.h>

#include "engine/base/log.h"

namespace engine {

// Does not run changed_, so an owner that resets the skeleton has to redraw by itself.
void Skeleton::Reset(std::shared_ptr<const SkeletonData> data, const Object* logContext) {
    data_ = std::move(data);
    logContext_ = logContext;
    skin_ = -1;
    if (!data_ || data_->skins.empty()) return;
    skin_ = 0;
    for (std::size_t i = 0; i < data_->skins.size(); ++i)
        if (data_->skins[i].name == data_->defaultSkin) skin_ = static_cast<int>(i);
}

bool Skeleton::SetSkin(std::string_view skinName) {
    if (!data_) {
        Log::Warning(fmt::format("A skeleton without data has no skin '{}'", skinName),
                     logContext_);
        return false;
    }
    for (std::size_t i = 0; i < data_->skins.size(); ++i) {
        if (data_->skins[i].name != skinName) continue;
        if (skin_ == static_cast<int>(i)) return true;
        skin_ = static_cast<int>(i);
        // The index is updated first, so the callback already sees the new skin.
        if (changed_) changed_();
        return true;
    }
    Log::Warning(fmt::format("Skeleton {} has no skin '{}'", data_->name, skinName), logContext_);
    return false;
}

const SkeletonSkin* Skeleton::skin() const {
    if (!data_ || skin_ < 0 || static_cast<std::size_t>(skin_) >= data_->skins.size())
        return nullptr;
    return &data_->skins[skin_];
}

std::string_view Skeleton::skinName() const {
    const SkeletonSkin* s = skin();
    // The view points into the skeleton data and must not outlive it.
    return s ? std::string_view(s->name) : std::string_view();
}

Color Skeleton::tint() const {
    const SkeletonSkin* s = skin();
    return s ? s->tint : Color::white();
}

}  // namespace engine
