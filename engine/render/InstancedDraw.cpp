/*
 * Lists each object in RenderList<InstancedDraw> from its construction to its destruction.
 */
#include "engine/render/InstancedDraw.h"

#include "engine/render/RenderList.h"

namespace engine {

InstancedDraw::InstancedDraw() { RenderList<InstancedDraw>::Add(this); }
InstancedDraw::~InstancedDraw() { RenderList<InstancedDraw>::Remove(this); }

}  // namespace engine
