/*
 * Converts between directions, quaternions and Euler angles. LookRotation builds three
 * perpendicular axes and reads a quaternion off their matrix; eulerAngles undoes the y * x * z
 * product of Euler.
 */
#include "engine/base/math.h"

namespace engine {

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    // normalized() gives exactly zero for very short input, so this catches a missing direction.
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // With `up` parallel to the view direction the cross product vanishes, so world forward stands
    // in for it.
    if (r.sqrMagnitude() == 0.0f) r = Vector3::Cross(Vector3::forward(), f).normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f, turned into a quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by four times the component it takes from the diagonal. Picking a large
    // one keeps s at about 2 or more, away from zero. The identity has trace 3, so s = 4 and w =
    // 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    // Near the poles (beyond about 89.2 degrees) y and z turn about the same axis, so z is set to
    // 0 and y takes the whole turn. This also keeps asin within its domain.
    if (std::fabs(sinX) >= 0.9999f) {
        ex = std::copysign(Mathf::PI / 2.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    // Negative angles wrap upwards: -90 becomes 270.
    auto wrap = [](float rad) { return Mathf::Repeat(rad * Mathf::Rad2Deg, 360.0f); };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

}  // namespace engine
