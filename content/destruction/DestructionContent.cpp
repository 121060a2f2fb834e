#include "content/destruction/DestructionContent.h"

namespace content {

void DestructionContent::Build(engine::Scene&, engine::GameObject&, engine::GameObject&) {}

}  // namespace content
