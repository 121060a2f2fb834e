#pragma once
// A sphere collider around a centre in the object's local space. Its radius is scaled by
// the largest axis of the Transform's lossy scale, so it stays a sphere.
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, const glm::vec3& center = glm::vec3(0.f))
      : _radius(radius), _center(center) {}

  float radius() const { return _radius; }
  void SetRadius(float radius);
  const glm::vec3& center() const { return _center; }
  void SetCenter(const glm::vec3& center);

 protected:
  WorldShape ComputeShape(const glm::vec3& position, const glm::quat& rotation,
                          const glm::vec3& scale) const override;

 private:
  float _radius;
  glm::vec3 _center;
};

}  // namespace engine
