/*
 * Keeps a label in the render list while enabled; destruction removes it as well.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/RenderList.h"

namespace engine {

void TextMesh::OnEnable() { RenderList<TextMesh>::Add(this); }
void TextMesh::OnDisable() { RenderList<TextMesh>::Remove(this); }
TextMesh::~TextMesh() { RenderList<TextMesh>::Remove(this); }

}  // namespace engine
