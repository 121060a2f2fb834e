/*
 * Expires old points before recording, so a zero style time still sheds them while adding none.
 */
#include "engine/render/TrailPath.h"

namespace engine {

void TrailPath::Sample(const glm::vec3& here, float now, const TrailStyle& style) {
  _ring.Expire(now, style.time);
  if (style.time <= 0.f) return;
  _ring.Add(here, now, style.minVertexDistance);
}

}  // namespace engine
