/*
 * Turns the registered drawables and the main camera into one frame of GL calls. Render() first
 * stores the camera's planes, axes and pixel scale in members, because the collecting methods read
 * them to cull, simplify and sort. Those methods fill an opaque and a see-through batch, split by
 * alpha, which are then drawn around the background. Meshes, sky and trails share one shader
 * program switched by uUnlit, so whoever turns it on turns it off again. GL state carries over
 * from pass to pass, which makes their order matter. Pixels are read back by static methods that
 * work on whatever framebuffer is bound.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/GlResources.h"
#include "engine/render/InstanceBatcher.h"
#include "engine/render/InstancedDraw.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuffers.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderList.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneShaders.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkyGradient.h"
#include "engine/render/TextBatch.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailBatch.h"
#include "engine/render/TrailPath.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Not owned: SetCurrent() only stores the pointer, and the destructor clears it.
Renderer* current = nullptr;
// Without a Light: from above, left and in front, so faces towards the camera are lit.
// Below this many pixels a mesh's finest detail is not worth its triangles.
constexpr float kDetailPixels = 2.f;
// Points from the surface to the light, against the way the light travels, as the shader expects.
const glm::vec3 kDefaultToLight = glm::normalize(glm::vec3(-0.35f, 0.85f, -0.4f));
}  // namespace

Renderer* Renderer::Current() { return current; }
void Renderer::SetCurrent(Renderer* renderer) { current = renderer; }

Renderer::Renderer() {
  using namespace SceneShaders;
  // The version line has to come first, and the lighting text before the vertex text, whose main()
  // calls Shade() and uses the uniforms declared with it.
  const std::string vertex = std::string("#version 300 es\n") + kMeshLighting + kMeshVertexInstanced;
  _meshProgram = std::make_unique<ShaderProgram>("mesh", vertex.c_str(), kMeshFragment);
  _textProgram = std::make_unique<ShaderProgram>("text", kTextVertex, kTextFragment);
  _overlayProgram = std::make_unique<ShaderProgram>("overlay", kOverlayVertex, kOverlayFragment);
  _meshes = std::make_unique<MeshBuffers>();
  _opaque = std::make_unique<InstanceBatcher>();
  _transparent = std::make_unique<InstanceBatcher>();
  _trails = std::make_unique<TrailBatch>();
  _text = std::make_unique<TextBatch>();
  _overlay = std::make_unique<OverlayPass>();
  _overlayModels = std::make_unique<InstanceBatcher>();
  _sky = std::make_unique<SkyGradient>();
  if (!valid()) Log::Error("Renderer: shaders did not build; frames will be blank");
}

Renderer::~Renderer() {
  // Another renderer may have become current in the meantime, and it must stay so.
  if (current == this) current = nullptr;
}

bool Renderer::valid() const {
  return _meshProgram->valid() && _textProgram->valid() && _overlayProgram->valid();
}

void Renderer::CollectMeshes() {
  for (MeshRenderer* r : RenderList<MeshRenderer>::items()) {
    // AddMesh() reads the mesh's data without a null check, so empty handles have to be dropped
    // here, as the sink below does too.
    if (!r->visible || !r->mesh) continue;
    if (r->gameObject().layer() == OverlayCanvas::kInterfaceLayer) continue;  // drawn by the interface
    const Material& m = r->material();
    AddMesh(r->mesh, r->transform().localToWorldMatrix(), m.color, m.emission);
  }
  // Lets components that draw many copies feed AddMesh() one copy at a time, so theirs are culled,
  // simplified and batched like any other mesh.
  struct Sink final : InstancedDraw::MeshSink {
    Renderer& renderer;
    explicit Sink(Renderer& r) : renderer(r) {}
    void Add(const Mesh& mesh, const glm::mat4& model, const Color& color, float emission) override {
      if (mesh) renderer.AddMesh(mesh, model, color, emission);
    }
  } sink(*this);
  for (InstancedDraw* source : RenderList<InstancedDraw>::items()) source->AddMeshes(sink);
}

void Renderer::AddMesh(const Mesh& meshHandle, const glm::mat4& objectModel, const Color& color, float emission) {
  if (color.a <= 0.f) return;
  const MeshLibrary& library = MeshLibrary::Get();
  const MeshData* own = meshHandle.data();
  // A mesh can be drawn with another's geometry. Its drawTransform then applies first, in the
  // object's own space, and the other mesh's bounds and detail are used from here on. If the
  // library does not find it, the mesh is drawn as itself.
  const MeshData* source = own->drawnAs ? library.Find(own->drawnAs) : nullptr;
  const glm::mat4 model = source ? objectModel * own->drawTransform : objectModel;
  const MeshData& mesh = source ? *source : *own;
  float scale = 1.f;
  if (!InView(mesh, model, scale)) {
    ++_stats.culled;
    return;
  }
  // Distance along the view direction, not straight to the eye, measured at the model's origin.
  const float depth = glm::dot(glm::vec3(model[3]) - _eye, _forward);
  // The simplest look-alike whose missing detail still covers under a couple of pixels.
  const float detailLimit = kDetailPixels * std::max(depth, 1e-3f) / std::max(scale * _pixelsPerUnit, 1e-6f);
  const MeshData* drawn = &mesh;
  // Each look-alike may name a simpler one, so this walks the chain until the detail is large
  // enough to see, the chain ends or an id is not found.
  while (drawn->simplerMesh && drawn->detailSize < detailLimit) {
    const MeshData* simpler = library.Find(drawn->simplerMesh);
    if (!simpler) break;
    drawn = simpler;
  }
  if (drawn != &mesh) ++_stats.simplified;
  // Alpha 1 is opaque and 0.99 is blended; CollectParticles() uses the same cut. The id added is
  // that of the geometry finally chosen, so look-alikes share a batch with the meshes they stand
  // for.
  InstanceBatcher& batch = color.a < 0.999f ? *_transparent : *_opaque;
  batch.Add(drawn->id, model, color, emission, depth);
}

void Renderer::CollectParticles(float dt) {
  const uint32_t cube = MeshLibrary::Get().Box().id();
  const uint32_t quad = MeshLibrary::Get().Quad().id();
  const glm::vec3 right = _right, up = _up, forward = _forward;
  for (ParticleSystem* ps : RenderList<ParticleSystem>::items()) {
    // Stepped before its particles are read. A second Render() in the same frame would call this
    // again with the same dt.
    ps->Simulate(dt);
    const Color tint = ps->material().color * ps->startColor;
    for (const ParticleSystem::Particle& p : ps->particles()) {
      // Runs from 0 at birth to 1 at the end of life; the floor avoids dividing by a zero
      // lifetime. Halfway, an endSizeFactor of 0.5 gives 1 + (0.5 - 1) * 0.5 = 0.75 of the start
      // size, and alpha fades the same way.
      const float t = std::clamp(p.age / std::max(p.lifetime, 1e-4f), 0.f, 1.f);
      const float size = ps->startSize * (1.f + (ps->endSizeFactor - 1.f) * t);
      Color color = tint;
      color.a *= 1.f + (ps->endAlpha - 1.f) * t;
      glm::mat4 model(1.f);
      if (ps->look == ParticleLook::Cube) {
        model = glm::translate(model, p.position);
        // Turns 4 radians per unit of age. The lifetime term gives particles with different
        // lifetimes different starting angles, so they do not tumble in step.
        model = glm::rotate(model, p.age * 4.f + p.lifetime * 10.f, glm::normalize(glm::vec3(1.f, 1.f, 0.3f)));
        model = glm::scale(model, glm::vec3(size));
      } else {
        // The camera's axes become the matrix's columns, so the quad turns with the view and needs
        // no rotation of its own.
        model[0] = glm::vec4(right * size, 0.f);
        model[1] = glm::vec4(up * size, 0.f);
        model[2] = glm::vec4(forward * size, 0.f);
        model[3] = glm::vec4(p.position, 1.f);
      }
      InstanceBatcher& batch = color.a < 0.999f ? *_transparent : *_opaque;
      batch.Add(ps->look == ParticleLook::Cube ? cube : quad, model, color, ps->material().emission,
                glm::dot(p.position - _eye, _forward));
      ++_stats.particles;
    }
  }
}

// Needs the mesh program in use, since glUniform acts on the current program. It borrows that
// program with an identity matrix and unlit colours, then restores the given matrix and lighting
// for the pass that follows. Face culling is left off.
void Renderer::DrawBackground(const glm::mat4& viewProj) {
  // In the opaque meshes' state (depth written, no blending), so it reuses their compiled shader.
  glDisable(GL_CULL_FACE);
  const glm::mat4 clipSpace(1.f);
  glUniformMatrix4fv(_meshProgram->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(clipSpace));
  glUniform1i(_meshProgram->Uniform("uUnlit"), 1);
  _stats.drawCalls += _sky->Draw(RenderSettings::backgroundBottom, RenderSettings::backgroundTop);
  glUniform1i(_meshProgram->Uniform("uUnlit"), 0);
  glUniformMatrix4fv(_meshProgram->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
}

// A bounding sphere of the mesh's box against the view's six planes.
bool Renderer::InView(const MeshData& mesh, const glm::mat4& model, float& scale) const {
  const glm::vec3 centre = glm::vec3(model * glm::vec4((mesh.boundsMin + mesh.boundsMax) * 0.5f, 1.f));
  // The longest of the three scaled axes, so a mesh stretched along one of them still fits its
  // sphere. It is set even when the mesh is culled, and AddMesh() uses it again for the detail
  // limit.
  scale = std::sqrt(std::max({glm::dot(glm::vec3(model[0]), glm::vec3(model[0])),
                                          glm::dot(glm::vec3(model[1]), glm::vec3(model[1])),
                                          glm::dot(glm::vec3(model[2]), glm::vec3(model[2]))}));
  const float radius = glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f * scale;
  // The planes face inwards and are normalised, so the dot product is a signed distance. A unit
  // cube at scale 2 has a radius of about 1.73 and is dropped only when its centre lies further
  // than that outside a plane.
  for (const glm::vec4& plane : _frustum)
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  return true;
}

// The frame's passes, in drawing order:
//  1. opaque meshes and particles, instanced by mesh, nearest first, back faces culled;
//  2. the background gradient at the far plane, only where nothing opaque was drawn
//     (software rasterisers pay for every pixel shaded);
//  3. see-through meshes and fading particles, blended, farthest first, without depth writes;
//  4. trail ribbons, blended, both sides;
//  5. labels, so they read over the effects around them;
//  6. the interface overlay (OverlayCanvas's painter) over everything, with the models it
//     paints (meshes on the interface layer) in between its shapes.
void Renderer::Render(int width, int height) {
  // The frame count outlives the reset and also counts calls that return early below.
  const uint64_t frames = _stats.frames + 1;
  _stats = FrameStats{};
  _stats.frames = frames;
  if (width <= 0 || height <= 0 || !valid()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_BLEND);
  // glClear leaves depth alone while depth writes are masked, so they must be on first. Colour is
  // not cleared, because the background fills what the opaque meshes leave.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);

  Camera* camera = Camera::main();
  // Without a camera the background and interface still appear, but particles and trails are not
  // stepped.
  if (!camera) {
    glDisable(GL_DEPTH_TEST);
    UseMeshProgram(glm::mat4(1.f), glm::vec3(0.f));
    DrawBackground(glm::mat4(1.f));
    _stats.drawCalls += DrawOverlay(width, height);
    glDisable(GL_BLEND);
    return;
  }
  const glm::mat4 viewProj = camera->projectionMatrix(float(width) / float(height)) * camera->viewMatrix();
  // Pixels covered by one unit of length one unit in front of the camera.
  _pixelsPerUnit = height / (2.f * std::tan(glm::radians(std::clamp(camera->fieldOfView, 1e-2f, 179.f)) * 0.5f));
  // Planes from the rows of the view-projection (Gribb and Hartmann), normalised.
  for (int i = 0; i < 3; ++i)
    for (int side = 0; side < 2; ++side) {
      glm::vec4 plane;
      // glm indexes by column first, so [c][3] and [c][i] walk along rows. Row 3 plus row i gives
      // the lower side of an axis and row 3 minus row i the upper: i = 0 makes the left plane,
      // then the right one.
      for (int c = 0; c < 4; ++c) plane[c] = viewProj[c][3] + (side ? -1.f : 1.f) * viewProj[c][i];
      _frustum[i * 2 + side] = plane / glm::length(glm::vec3(plane));
    }
  const Transform& eye = camera->transform();
  // Must be set before the collecting calls below, which read these members.
  _eye = eye.position();
  _forward = eye.forward();
  _right = eye.right();
  _up = eye.up();
  const glm::vec3 eyePosition = _eye;
  const float dt = Time::deltaTime();

  _opaque->Clear();
  _transparent->Clear();
  CollectMeshes();
  CollectParticles(dt);
  // Nearest first lets the depth test reject hidden pixels before they are shaded; blending needs
  // the reverse, because each layer mixes with what is already behind it.
  _opaque->SortByDepth(true);
  _transparent->SortByDepth(false);
  _stats.instances = _opaque->instanceCount() + _transparent->instanceCount();

  glEnable(GL_DEPTH_TEST);
  // Less-or-equal, because the background lies at the far plane, where the cleared depth is the
  // same value and a strict test would reject it.
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  UseMeshProgram(viewProj, eyePosition);
  _stats.drawCalls += _opaque->Draw(*_meshes, _stats.triangles);
  DrawBackground(viewProj);

  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: half-transparent over opaque gives 0.5 + 1
  // * 0.5 = 1, where the colour factors would give 0.75 and leave a picture read back partly
  // see-through.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // DrawBackground() turned culling off.
  glEnable(GL_CULL_FACE);
  _stats.drawCalls += _transparent->Draw(*_meshes, _stats.triangles);

  glDisable(GL_CULL_FACE);
  _trails->Clear();
  const float now = Time::time();
  for (TrailRenderer* trail : RenderList<TrailRenderer>::items()) {
    // Sampled before it is added, so the ribbon is built from this frame's samples.
    trail->Sample(now);
    _trails->Add(*trail, now, eyePosition);
    if (trail->positionCount() >= 2) ++_stats.trails;
  }
  // The trail counterpart of the mesh sink. The count refers to the frame's statistics, and as
  // above a path needs two points to count as a trail.
  struct TrailSink final : InstancedDraw::TrailSink {
    TrailBatch& batch;
    float now;
    glm::vec3 eye;
    int& count;
    TrailSink(TrailBatch& b, float n, const glm::vec3& e, int& c) : batch(b), now(n), eye(e), count(c) {}
    void Add(const TrailPath& path, const TrailStyle& style) override {
      batch.Add(path, style, now, eye);
      if (path.count() >= 2) ++count;
    }
  } trailSink(*_trails, now, eyePosition, _stats.trails);
  for (InstancedDraw* source : RenderList<InstancedDraw>::items()) source->AddTrails(trailSink, now);
  if (!_trails->empty()) {
    // The mesh program is still in use from the passes above; unlit, it takes the vertex's colour
    // from the normal's place.
    glUniform1i(_meshProgram->Uniform("uUnlit"), 1);
    _stats.drawCalls += _trails->Draw();
    glUniform1i(_meshProgram->Uniform("uUnlit"), 0);
  }

  _text->Clear();
  for (TextMesh* label : RenderList<TextMesh>::items()) {
    _text->Add(*label, _right, _up);
    ++_stats.labels;
  }
  _textProgram->Use();
  glUniformMatrix4fv(_textProgram->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform1i(_textProgram->Uniform("uAtlas"), 0);
  _stats.drawCalls += _text->Draw();

  _stats.drawCalls += DrawOverlay(width, height);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Run it on the thread that owns the GL context. It borrows the opaque batch and empties it before
// and after, so it must not overlap a Render().
void Renderer::WarmUp(int width, int height) {
  if (width <= 0 || height <= 0 || !valid()) return;
  glViewport(0, 0, width, height);
  // An opaque box squeezed to a point, in the opaque meshes' state (the sky shares it).
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The box collapses onto the origin, so the eye stands away from it: the shader normalises the
  // vector between the two, which must not have zero length.
  UseMeshProgram(glm::mat4(1.f), glm::vec3(0.f, 0.f, -1.f));
  _opaque->Clear();
  _opaque->Add(MeshLibrary::Get().Box().id(), glm::mat4(0.f), Colors::White, 0.f, 0.f);
  // Counted into a local, so the frame statistics stay as they were.
  int triangles = 0;
  _opaque->Draw(*_meshes, triangles);
  _opaque->Clear();
  // The interface comes after the see-through passes: blended as they are, without depth writes.
  glDepthMask(GL_FALSE);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const OverlayPass::Programs programs{*_overlayProgram, *_textProgram};
  _overlay->WarmUp(width, height, _text->atlasTexture(), programs);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void Renderer::UseMeshProgram(const glm::mat4& viewProj, const glm::vec3& eye) {
  glm::vec3 toLight = kDefaultToLight, lightColor(1.f);
  if (Light* light = Light::main()) {
    // A light's forward is the way it shines; the shader wants the way back to it.
    toLight = -glm::normalize(light->transform().forward());
    lightColor = glm::vec3(light->color) * light->intensity;
  }
  const glm::vec3 sky(RenderSettings::ambientLight);
  // Slightly darker and warmer than the sky: the default ambient 0.6, 0.63, 0.7 becomes about
  // 0.47, 0.47, 0.50. The shader blends from this to the sky colour as a normal turns from down to
  // up.
  const glm::vec3 ground = sky * glm::vec3(0.78f, 0.74f, 0.72f);
  _meshProgram->Use();
  glUniformMatrix4fv(_meshProgram->Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  glUniform3fv(_meshProgram->Uniform("uToLight"), 1, glm::value_ptr(toLight));
  glUniform3fv(_meshProgram->Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
  glUniform3fv(_meshProgram->Uniform("uAmbientSky"), 1, glm::value_ptr(sky));
  glUniform3fv(_meshProgram->Uniform("uAmbientGround"), 1, glm::value_ptr(ground));
  glUniform3fv(_meshProgram->Uniform("uCameraPos"), 1, glm::value_ptr(eye));
  glUniform1i(_meshProgram->Uniform("uUnlit"), 0);
}

int Renderer::DrawOverlay(int width, int height) {
  // Models painted by the interface: pixels from the bottom-left corner, y up, z away from the
  // viewer, on a depth buffer of their own; lit like the scene, seen from far in front.
  auto drawModels = [this, width, height](const OverlayCanvas::ModelItem* items, size_t count) {
    const float w = float(width), h = float(height), depth = OverlayCanvas::kModelDepth;
    glm::mat4 viewProj(1.f);
    // Maps 0..w and 0..h to -1..1 without perspective: x = 400 on a screen 800 wide gives 400 * 2
    // / 800 - 1 = 0. Depth 0 stays 0 and kModelDepth reaches the far plane at 1.
    viewProj[0][0] = 2.f / w;
    viewProj[1][1] = 2.f / h;
    viewProj[2][2] = 1.f / depth;
    viewProj[3] = glm::vec4(-1.f, -1.f, 0.f, 1.f);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Depth writes are off while the interface's shapes are drawn, and the clear needs them on.
    // The scene's depth is lost here, which is fine because no scene pass follows.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);
    UseMeshProgram(viewProj, glm::vec3(w * 0.5f, h * 0.5f, -depth));
    _overlayModels->Clear();
    for (size_t i = 0; i < count; ++i)
      _overlayModels->Add(items[i].meshId, items[i].model, items[i].color, items[i].emission);
    const int calls = _overlayModels->Draw(*_meshes, _stats.triangles);
    // Off again for the shapes painted after these models.
    glDepthMask(GL_FALSE);
    return calls;
  };
  const OverlayPass::Programs programs{*_overlayProgram, *_textProgram};
  int calls = _overlay->Draw(width, height, _text->font(), _text->atlasTexture(), programs, OverlayCanvas::painter(),
                             drawModels);
  // A second overlay run after the painter's, so the banner covers the whole interface, its models
  // included.
  if (!_bannerTitle.empty())
    calls += _overlay->Draw(width, height, _text->font(), _text->atlasTexture(), programs,
                            [this](OverlayCanvas& canvas) { PaintBanner(canvas); });
  return calls;
}

// Only stores the text, which stays until the next call; DrawOverlay() paints it in each later
// frame.
void Renderer::SetBanner(std::string title, std::string hint) {
  _bannerTitle = std::move(title);
  _bannerHint = std::move(hint);
}

void Renderer::PaintBanner(OverlayCanvas& canvas) const {
  const glm::vec2 size = canvas.size();
  // The smaller ratio makes the panel fit both ways: 1080 by 1920 gives 2, while 1920 by 1080
  // gives 1.125 and a panel 405 pixels wide.
  const float unit = std::min(size.x / 540.f, size.y / 960.f);  // the reference screen's pixel
  canvas.Rect({0.f, 0.f}, size, Color(0.05f, 0.07f, 0.15f, 0.55f));
  const glm::vec2 panel(360.f * unit, (_bannerHint.empty() ? 110.f : 150.f) * unit);
  const glm::vec2 topLeft = (size - panel) * 0.5f;
  canvas.Rect(topLeft, panel, Color(0.12f, 0.14f, 0.24f, 0.92f), 28.f * unit);
  const Color outline(0.05f, 0.06f, 0.12f, 1.f);
  // Alone, the title sits at the panel's middle; with a hint it sits 58 units down, leaving room
  // for the hint at 112.
  const float titleY = topLeft.y + (_bannerHint.empty() ? panel.y * 0.5f : 58.f * unit);
  canvas.Text(_bannerTitle, {size.x * 0.5f, titleY}, 60.f * unit, Colors::White, TextAlignment::Center, outline, 0.12f);
  if (!_bannerHint.empty())
    canvas.Text(_bannerHint, {size.x * 0.5f, topLeft.y + 112.f * unit}, 26.f * unit, Color(0.85f, 0.88f, 1.f, 1.f),
                TextAlignment::Center, outline, 0.1f);
}

std::vector<uint8_t> Renderer::ReadPixels(int width, int height) {
  // A negative size counts as 0 and gives an empty result before GL is asked for anything.
  std::vector<uint8_t> pixels(size_t(std::max(width, 0)) * std::max(height, 0) * 4);
  if (pixels.empty()) return pixels;
  // The buffer holds exactly width * 4 bytes a row, so GL must not pad rows; an alignment of 8
  // would do so for odd widths.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom to top; images run top to bottom.
  const size_t row = size_t(width) * 4;
  std::vector<uint8_t> line(row);
  // Swaps rows from both ends towards the middle. With 5 rows, 0 trades with 4 and 1 with 3, and
  // row 2 stays put.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = pixels.data() + y * row;
    uint8_t* b = pixels.data() + (height - 1 - y) * row;
    std::copy_n(a, row, line.data());
    std::copy_n(b, row, a);
    std::copy_n(line.data(), row, b);
  }
  return pixels;
}

bool Renderer::Screenshot(const std::filesystem::path& file, int width, int height) {
  // A size of zero or less yields no pixels, which Write() logs and refuses. A multisampled
  // RenderTarget has to be resolved before this call.
  return PngWriter::Write(file, width, height, ReadPixels(width, height));
}

}  // namespace engine
