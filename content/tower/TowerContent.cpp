#include "content/tower/TowerContent.h"

namespace content {

void TowerContent::Build(engine::Scene&) {}

}  // namespace content
