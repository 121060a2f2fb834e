// The visual components as game code sees them headless: material instances, the play state
// of particle effects, trails that record nothing without a renderer.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderList.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

// Drives the visual components through Engine frames with no renderer present and checks the state
// game code can read back. The fixture loads a scene that has no builder and steps it once, and
// the tests add their objects to it through Make. Playback is checked by counting frames of a
// sixtieth of a second, while the trail test hands in its own sample times. The render list and
// the time scale are static, so tests compare against a starting count or restore the value they
// changed.
class RenderComponentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e.scenes().SetBuild({{"S", nullptr}});
    e.scenes().LoadScene(0);
    e.Frame(1.0 / 60);
  }
  GameObject& Make(const char* name) { return e.scenes().GetActiveScene().CreateObject(name); }
  Engine e;
};

TEST_F(RenderComponentsTest, MaterialInstanceIsOwnedAndNamedAsAnInstance) {
  // Both renderers are given this one material, yet each ends up with its own copy: recolouring
  // a's must leave b's red. The shared name stays readable without the suffix.
  const Material shared{"Material.001", {1, 0, 0, 1}, 0.f};
  auto& a = Make("a").AddComponent<MeshRenderer>(MeshLibrary::Get().Box(), shared);
  auto& b = Make("b").AddComponent<MeshRenderer>(MeshLibrary::Get().Box(), shared);
  EXPECT_EQ(a.material().name, "Material.001 (Instance)");
  EXPECT_EQ(a.sharedMaterialName(), "Material.001");
  a.material().color = {0, 1, 0, 1};
  EXPECT_EQ(b.material().color, Color(1, 0, 0, 1)) << "instances are separate";
  // Handing over an instance (as a burst copies a brick's) keeps the name as it is.
  b.SetSharedMaterial(a.material());
  EXPECT_EQ(b.material().name, "Material.001 (Instance)");
  EXPECT_EQ(b.sharedMaterialName(), "Material.001");
}

TEST_F(RenderComponentsTest, RenderListFollowsActivationAndDestruction) {
  // The list is shared by every scene and test in the process, so the checks are relative to this
  // count.
  const size_t before = RenderList<MeshRenderer>::items().size();
  GameObject& parent = Make("parent");
  auto& child = parent.CreateChild("brick").AddComponent<MeshRenderer>(MeshLibrary::Get().Box(), Material{});
  EXPECT_EQ(RenderList<MeshRenderer>::items().size(), before + 1);
  // Deactivating the parent must also take the child's renderer off the list, though the child
  // itself is untouched.
  parent.SetActive(false);
  EXPECT_EQ(RenderList<MeshRenderer>::items().size(), before);
  parent.SetActive(true);
  child.SetEnabled(false);
  EXPECT_EQ(RenderList<MeshRenderer>::items().size(), before);
  child.SetEnabled(true);
  GameObject::Destroy(&parent);
  // The count is checked only after another frame, so Destroy need not take effect at once.
  e.Frame(1.0 / 60);
  EXPECT_EQ(RenderList<MeshRenderer>::items().size(), before);
}

TEST_F(RenderComponentsTest, OneShotEffectPlaysForDurationPlusLifetime) {
  auto& fx = Make("fx").AddComponent<ParticleSystem>();
  // These are set after the effect has started on activation, but before any frame has run, so the
  // whole timeline uses them: emission ends at 0.5 s and the last particle could live until 1 s.
  fx.duration = 0.5f;
  fx.startLifetime = 0.5f;
  EXPECT_TRUE(fx.isPlaying()) << "plays on activation";
  e.Frames(40);  // 0.67 s: no longer emitting, particles may still be alive
  EXPECT_FALSE(fx.isEmitting());
  EXPECT_TRUE(fx.isPlaying());
  // 40 + 30 frames make 70, about 1.17 s.
  e.Frames(30);  // past 1 s
  EXPECT_FALSE(fx.isPlaying());
  EXPECT_EQ(fx.particleCount(), 0) << "headless simulates no particles";
}

TEST_F(RenderComponentsTest, LoopingEffectPlaysUntilStopped) {
  GameObject& o = Make("fx");
  auto& fx = o.AddComponent<ParticleSystem>();
  fx.loop = true;
  fx.duration = 0.25f;
  // Two seconds, eight times the duration, so a one-shot effect would have stopped emitting long
  // ago.
  e.Frames(120);
  EXPECT_TRUE(fx.isPlaying());
  fx.Stop(true);
  EXPECT_FALSE(fx.isPlaying());
  fx.Play();
  o.SetActive(false);
  EXPECT_FALSE(fx.isPlaying()) << "a hidden effect ends";
  o.SetActive(true);
  EXPECT_TRUE(fx.isPlaying()) << "and plays again when shown";
}

TEST_F(RenderComponentsTest, TimeScaleZeroFreezesTheEffect) {
  auto& fx = Make("fx").AddComponent<ParticleSystem>();
  Time::SetTimeScale(0.f);
  e.Frames(200);
  EXPECT_TRUE(fx.isEmitting());
  // The scale is static and would otherwise stay at zero for the tests that follow.
  Time::SetTimeScale(1.f);
}

TEST_F(RenderComponentsTest, TrailKeepsOnlyRecentPointsAndClears) {
  GameObject& o = Make("bullet");
  auto& trail = o.AddComponent<TrailRenderer>();
  trail.time = 0.5f;
  e.Frames(30);
  EXPECT_EQ(trail.positionCount(), 0) << "headless records nothing";
  for (int i = 0; i < 60; ++i) {  // a renderer's samples while the object moves
    o.transform().SetPosition({i * 0.1f, 0, 0});
    // The last sample is at 59/60 s, so with a lifetime of 0.5 s the cut-off is 29/60 s. Samples
    // 29 to 59 remain, 31 in all; the bounds below leave room for rounding at the edge.
    trail.Sample(i / 60.f);
  }
  EXPECT_GE(trail.positionCount(), 29);
  EXPECT_LE(trail.positionCount(), 32);
  // Point 0 is the oldest one kept, so checking it covers the age limit for the whole trail.
  EXPECT_GE(trail.point(0).time, 59 / 60.f - 0.5f - 1e-4f);
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0);
  trail.materials.clear();
  EXPECT_EQ(trail.material().name, "Trail") << "never without a material";
}

TEST_F(RenderComponentsTest, TextMeshIsPlainData) {
  auto& label = Make("coin").AddComponent<TextMesh>("$12K");
  label.color.a = 0.5f;
  e.Frames(3);
  EXPECT_EQ(label.text, "$12K");
}

}  // namespace
