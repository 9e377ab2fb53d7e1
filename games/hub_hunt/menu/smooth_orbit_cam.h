#pragma once

#include "engine/base/math.h"
#include "engine/object/component.h"
#include "engine/object/game_object.h"

namespace hub {

/// A camera that orbits a target at `distance` and follows it smoothly. Each `LateUpdate` it
/// turns by a one-finger drag when `allowOrbit` is set, keeps `distance` between `distanceMin`
/// and `distanceMax` (easing it back toward `preferredDistance` once a block is lifted), and
/// places itself: yaw `x` and pitch `y` (degrees) around the followed point, at a distance that
/// eases toward `distance` and never exceeds `distanceMax`. An orthographic `Camera` on the same
/// object shows `sizePerDistance` x that distance as half its height, so the distance is the zoom.
///
/// The hub blocks the zoom while its character is at the store (`BlockZoom`) and lifts it for
/// the walk back (`UnBlockZoom`).
class SmoothOrbitCam : public engine::Component {
public:
    engine::Ref<engine::GameObject> target;
    /// Where the camera looks, relative to the target.
    engine::Vector3 targetOffset;

    float distance = 10;
    float distanceMin = 2;
    float distanceMax = 15;
    float distanceMaxWhenBlock = 5;
    float NormaldistanceMax = 15;
    /// The distance the camera returns to while nothing holds it closer; 0: none.
    float preferredDistance = 0;
    /// Units per second of that return.
    float zoomRecoverySpeed = 4;

    /// Yaw and pitch in degrees (a pitch of 90 looks straight down).
    float x = 0;
    float y = 90;
    float yMinLimit = 20;
    float yMaxLimit = 90;
    bool allowOrbit = false;
    /// Degrees per pixel of drag.
    float xSpeed = 0.25f;
    float ySpeed = 0.25f;

    /// How fast the camera catches up with its target and its distance (per second).
    float followSharpness = 6;
    float zoomSharpness = 5;
    float sizePerDistance = 0.5f;

    /// Limits the distance to `distanceMaxWhenBlock`, keeping the normal limit aside.
    void BlockZoom();
    /// Restores the normal limit; the distance stays where it is.
    void UnBlockZoom();

    /// The distance the camera stands at now (eased toward `distance`).
    float shownDistance() const { return shownDistance_; }
    /// Jumps to the target and distance without easing.
    void Snap();

protected:
    void Start() override { Snap(); }
    void LateUpdate() override;

private:
    engine::Vector3 TargetPoint() const;
    void Place();

    engine::Vector3 focus_;
    float shownDistance_ = 10;
};

}  // namespace hub
