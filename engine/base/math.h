/*
 * Provides the scalar helpers and the vector, quaternion and colour values that the engine
 * computes with. The types are plain values: operators return new results, and the compound
 * assignments are written in terms of the binary ones. Mathf comes first because the interpolating
 * methods below clamp their parameter with Clamp01, so blends stay between their two ends. Lengths
 * too small to divide by give a zero vector instead of infinities, and callers can test for that.
 * Angles enter and leave in degrees and are converted to radians just around the trigonometric
 * calls.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

/// Small value types and helpers in the engine's conventions: y is up in 3D scenes, angles in
/// degrees at the API, rotations as unit quaternions.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;

    // Not-a-number passes through, since both comparisons with it are false. If lo exceeds hi, the
    // result is hi.
    static float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
    static int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends would divide by zero, so they read as 0. The ends may also fall: a = 10, b = 0, v
    // = 4 gives -6 / -10 = 0.6.
    static float InverseLerp(float a, float b, float v) {
        return a == b ? 0.0f : Clamp01((v - a) / (b - a));
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself prevents overshoot and lands on it exactly: 9 towards 10 by
        // 3 gives 10, not 12.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    /// Hermite interpolation between `from` and `to` (3t^2 - 2t^3 on a clamped t).
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The weight has zero slope at both ends, so motion eases in and out. t = 0.25 gives
        // -0.03125 + 0.1875 = 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // The tolerance grows with the larger magnitude, about 0.001 at 1000. Below roughly 1 the
    // fixed floor of about 9.5e-7 takes over, so values near zero can still match.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) <
               std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1920929e-7f * 8.0f);
    }
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The value must fit an int.
    static int RoundToInt(float v) { return static_cast<int>(std::lround(v)); }
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
    // Floor rather than truncation makes negative input wrap upwards: -30 over 360 is -30 + 360 =
    // 330. The clamp catches rounding just outside the range. `length` must be positive.
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // The shortest signed turn, with a half turn reported as +180. From 350 to 10, -340 repeats to
    // 20; from 10 to 350, 340 becomes -20.
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        return d > 180.0f ? d - 360.0f : d;
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
};

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }

    float magnitude() const { return std::sqrt(x * x + y * y); }
    float sqrMagnitude() const { return x * x + y * y; }
    // Vectors of length 1e-5 or less become zero, which avoids dividing by a vanishing length.
    Vector2 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        t = Mathf::Clamp01(t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
        Vector2 d = target - current;
        float m = d.magnitude();
        // The zero test matters when maxDelta is negative: the first test then fails even at the
        // target, and d / m would divide by zero.
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Exact comparison without tolerance; computed positions may differ in the last bits.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit on purpose of use: a Vector2 can be passed where a Vector3 is expected, with z = 0.
    // The way back drops z and must be spelled out.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    explicit operator Vector2() const { return {x, y}; }

    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Order matters, as swapping the operands flips the sign. Cross(up, forward) is right: (1 * 1
    // - 0, 0, 0).
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        t = Mathf::Clamp01(t);
        return a + (b - a) * t;
    }
    static Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float m = d.magnitude();
        if (m <= maxDelta || m == 0.0f) return target;
        return current + d / m * maxDelta;
    }
    /// Angle in degrees between two directions.
    static float Angle(const Vector3& a, const Vector3& b) {
        float denom = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
        // A direction without length has no angle; 0 is returned instead of dividing by zero.
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1, where acos would give
        // not-a-number.
        return std::acos(Mathf::Clamp(Dot(a, b) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float s) {
        return {a.x * s, a.y * s, a.z * s};
    }
    friend constexpr Vector3 operator*(float s, const Vector3& a) { return a * s; }
    friend constexpr Vector3 operator/(const Vector3& a, float s) {
        return {a.x / s, a.y / s, a.z / s};
    }
    Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
};

// A rotation with the vector part in x, y, z and the scalar part in w, starting as the identity.
// inverse() and the rotation of vectors assume unit length, and nothing here renormalises long
// chains of products.
struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }

    /// Rotation by Euler angles in degrees, applied z, then x, then y (the engine's convention).
    static Quaternion Euler(float ex, float ey, float ez) {
        // A quaternion stores half of its angle: 90 degrees about x gives x = w = 0.7071.
        float cx = std::cos(ex * Mathf::Deg2Rad * 0.5f), sx = std::sin(ex * Mathf::Deg2Rad * 0.5f);
        float cy = std::cos(ey * Mathf::Deg2Rad * 0.5f), sy = std::sin(ey * Mathf::Deg2Rad * 0.5f);
        float cz = std::cos(ez * Mathf::Deg2Rad * 0.5f), sz = std::sin(ez * Mathf::Deg2Rad * 0.5f);
        Quaternion qx{sx, 0, 0, cx}, qy{0, sy, 0, cy}, qz{0, 0, sz, cz};
        return qy * qx * qz;
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    // The axis may have any usable length, since it is normalised first; otherwise its length
    // would scale the rotation part.
    static Quaternion AngleAxis(float degrees, const Vector3& axis) {
        Vector3 a = axis.normalized();
        float h = degrees * Mathf::Deg2Rad * 0.5f, s = std::sin(h);
        return {a.x * s, a.y * s, a.z * s, std::cos(h)};
    }
    /// A rotation whose forward (+z) looks along `forward`, keeping `up` as close as it can.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());

    // Negating the vector part inverts only a unit quaternion; the squared length is not divided
    // out.
    Quaternion inverse() const { return {-x, -y, -z, w}; }
    /// Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;

    // The product applies b first, then a, so the operands cannot be swapped.
    friend Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vector3 operator*(const Quaternion& q, const Vector3& v) {
        Vector3 u{q.x, q.y, q.z};
        // Two cross products replace the full q * v * inverse(q). For 90 degrees about y and v =
        // (0, 0, 1), t = (1.4142, 0, 0); v + t * w = (1, 0, 1), and the last term (0, 0, -1)
        // leaves (1, 0, 0).
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    // Compares components, so q and -q are unequal although they describe the same rotation.
    friend bool operator==(const Quaternion& a, const Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

// Channels are floats with 1 as full intensity, and a default colour is opaque white. The
// arithmetic does not clamp channels.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
    // Maps 0..255 onto 0..1, so 51 becomes 0.2; values outside that range are not clamped.
    static constexpr Color FromRGB(int r8, int g8, int b8, int a8 = 255) {
        return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
    }
    // Alpha is blended like the other channels, without premultiplying.
    static Color Lerp(const Color& a, const Color& b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                a.a + (b.a - a.a) * t};
    }
    // Tints channel by channel, alpha included; white leaves the other colour unchanged.
    friend Color operator*(const Color& a, const Color& b) {
        return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    }
    friend constexpr bool operator==(const Color& a, const Color& b) {
        return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
    }
};

}  // namespace engine
