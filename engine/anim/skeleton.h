#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/anim/skeleton_data.h"

namespace engine {

class Object;

/// The skin a skinned figure wears, out of its `SkeletonData`. Main thread only.
class Skeleton {
public:
    Skeleton() = default;
    /// Wears `data`'s default skin (its first when it names none or an unknown one).
    explicit Skeleton(std::shared_ptr<const SkeletonData> data,
                      const Object* logContext = nullptr) {
        Reset(std::move(data), logContext);
    }
    /// Starts over with `data`, as the constructor does.
    void Reset(std::shared_ptr<const SkeletonData> data, const Object* logContext = nullptr);

    const SkeletonData* data() const { return data_.get(); }

    /// Wears the skin called `skinName` and returns true (wearing it already changes nothing). An
    /// unknown name, or a skeleton without data, logs a warning, keeps the skin and returns false.
    bool SetSkin(std::string_view skinName);
    /// Nullptr for a skeleton without data or skins.
    const SkeletonSkin* skin() const;
    /// Empty without a skin.
    std::string_view skinName() const;
    /// White without a skin.
    Color tint() const;

private:
    friend class SkeletonAnimation;

    std::shared_ptr<const SkeletonData> data_;
    const Object* logContext_ = nullptr;
    int skin_ = -1;
    /// Runs after every change of skin, before `SetSkin` returns.
    std::function<void()> changed_;
};

}  // namespace engine
