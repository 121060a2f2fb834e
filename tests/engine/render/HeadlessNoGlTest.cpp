// A headless run with every visual component in play makes no GL object at all.
#include <gtest/gtest.h>

#include "RenderScene.h"
#include "engine/render/GlResources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"

using namespace engine;

// Steps a scene holding the demo meshes, a looping particle effect, a trail and a label through
// 120 frames without constructing a Renderer, then checks that none is current and that the count
// of GL objects made has not moved.
TEST(HeadlessNoGlTest, VisualComponentsMakeNoGlObjects) {
  // The count belongs to the whole process, so only the difference from this starting value means
  // anything.
  const int created = GlResources::created();
  Engine e;
  e.scenes().SetBuild({{"Demo", [](Scene& s) {
                          render_test::BuildDemoScene(s);
                          s.CreateObject("fx").AddComponent<ParticleSystem>().loop = true;
                          s.CreateObject("trail").AddComponent<TrailRenderer>();
                          s.CreateObject("label").AddComponent<TextMesh>("12");
                        }}});
  e.scenes().LoadScene(0);
  e.Frames(120);
  EXPECT_EQ(Renderer::Current(), nullptr);
  EXPECT_EQ(GlResources::created(), created);
}
