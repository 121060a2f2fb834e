#include "content/fleet/FleetContent.h"

namespace content {

void FleetContent::RegisterResources() {}
void FleetContent::Build(engine::Scene&) {}

}  // namespace content
