#include "engine/physics/rigidbody.h"

#include "engine/object/transform.h"

namespace engine {

void Rigidbody::MovePosition(const Vector3& position) {
    transform().SetPosition(position);
}
void Rigidbody::MoveRotation(const Quaternion& rotation) {
    transform().SetRotation(rotation);
}

}  // namespace engine
