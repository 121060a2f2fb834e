#pragma once
// A box collider: an oriented box of the given size around a centre in the object's
// local space, scaled by the Transform's lossy scale.
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(const glm::vec3& size = glm::vec3(1.f), const glm::vec3& center = glm::vec3(0.f))
      : _size(size), _center(center) {}

  const glm::vec3& size() const { return _size; }
  void SetSize(const glm::vec3& size);
  const glm::vec3& center() const { return _center; }
  void SetCenter(const glm::vec3& center);

 protected:
  WorldShape ComputeShape(const glm::vec3& position, const glm::quat& rotation,
                          const glm::vec3& scale) const override;

 private:
  glm::vec3 _size;
  glm::vec3 _center;
};

}  // namespace engine
