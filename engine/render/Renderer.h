#pragma once
// Draws the loaded scenes with OpenGL ES 3.0 into the bound framebuffer: a gradient
// background, lit meshes instanced by mesh (a tower of thousands of bricks is a few calls),
// particles as instanced cubes or quads, trails as camera-facing ribbons, then 3D labels.
// The interface draws last, through OverlayCanvas's painter; meshes on the interface layer are
// left to it. A banner (the pause screen) goes over all of it. One Render() call per frame is all it needs; it also steps trails and particles,
// which therefore move only where something is drawn.
//
// Needs a current GLES 3 context for its whole life (construct after the window or offscreen
// context, destroy before it). Headless runs never make one, so they create no GL objects.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class Mesh;
class ShaderProgram;
class MeshBuffers;
class InstanceBatcher;
class TrailBatch;
class SkyGradient;
class TextBatch;
class OverlayPass;
class OverlayCanvas;
struct MeshData;

struct FrameStats {
  int drawCalls = 0;
  int instances = 0;  // meshes and particles
  int triangles = 0;
  int trails = 0;
  int particles = 0;
  int labels = 0;
  int culled = 0;      // meshes outside the view
  int simplified = 0;  // meshes drawn as their simpler look-alike
  uint64_t frames = 0;
};

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // The renderer in use, or nullptr (headless).
  static Renderer* Current();
  static void SetCurrent(Renderer* renderer);

  bool valid() const;  // shaders compiled
  // One frame of width x height pixels into the bound framebuffer.
  void Render(int width, int height);
  // Draws nothing, in each state and vertex layout a first frame draws in, so a driver that
  // compiles shaders at a state's first draw (llvmpipe) does it here: call it while the game
  // loads on another thread, and the first frame is shown that much sooner. It touches no scene.
  void WarmUp(int width, int height);
  const FrameStats& stats() const { return _stats; }
  // A title (and a smaller hint under it) over everything, on a dimmed picture: the pause
  // screen. An empty title shows none.
  void SetBanner(std::string title, std::string hint = {});

  // The bound framebuffer's pixels, RGBA, top row first.
  static std::vector<uint8_t> ReadPixels(int width, int height);
  // Reads the bound framebuffer and writes it as a PNG; false (logged) on failure.
  static bool Screenshot(const std::filesystem::path& file, int width, int height);

 private:
  void CollectMeshes();
  // One mesh copy: culled, swapped for its simpler look-alike far away, batched by colour's alpha.
  void AddMesh(const Mesh& mesh, const glm::mat4& model, const Color& color, float emission);
  void DrawBackground(const glm::mat4& viewProj);
  bool InView(const MeshData& mesh, const glm::mat4& model, float& scale) const;
  void CollectParticles(float dt);
  void UseMeshProgram(const glm::mat4& viewProj, const glm::vec3& eye);
  int DrawOverlay(int width, int height);
  void PaintBanner(OverlayCanvas& canvas) const;

  // Three programs: the scene's (meshes, trails, sky), text's (3D labels and the interface's
  // glyphs) and the interface's rectangles.
  std::unique_ptr<ShaderProgram> _meshProgram, _textProgram, _overlayProgram;
  std::unique_ptr<MeshBuffers> _meshes;
  std::unique_ptr<InstanceBatcher> _opaque, _transparent, _overlayModels;
  std::unique_ptr<TrailBatch> _trails;
  std::unique_ptr<TextBatch> _text;
  std::unique_ptr<OverlayPass> _overlay;
  std::unique_ptr<SkyGradient> _sky;
  float _lastTime = -1.f;
  FrameStats _stats;
  std::string _bannerTitle, _bannerHint;
  // The camera's frame in this render: depth sorting and billboards.
  glm::vec4 _frustum[6];
  float _pixelsPerUnit = 1.f;
  glm::vec3 _eye{0.f}, _forward{0, 0, 1}, _right{1, 0, 0}, _up{0, 1, 0};
};

}  // namespace engine
