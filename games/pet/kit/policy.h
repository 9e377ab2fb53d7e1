#pragma once

namespace pet {

/// The stop test of a scale tween, given the new x scale and the target's.
class IPolicy {
public:
    virtual ~IPolicy() = default;
    virtual bool Check(float a, float b) const = 0;
};

/// Growing: done once past the target.
class MoreA final : public IPolicy {
public:
    bool Check(float a, float b) const override { return a > b; }
};

/// Shrinking: done once below the target.
class MoreB final : public IPolicy {
public:
    bool Check(float a, float b) const override { return a < b; }
};

}  // namespace pet
