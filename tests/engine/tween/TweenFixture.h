#pragma once
// A real engine with a scene; the engine's own tween manager runs in its frame. Frames are
// 0.125 s long by default: binary-exact, so "after 8 frames" is exactly one second.
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine::testing {

class TweenFixture : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.125;

  TweenFixture() {
    engine.scenes().SetBuild({{"S", nullptr}});
    engine.scenes().LoadScene(0);
    engine.Frame(kStep);
  }

  GameObject& Object(const char* name = "o") { return engine.scenes().GetActiveScene().CreateObject(name); }
  void Seconds(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5); i < n; ++i) engine.Frame(kStep);
  }

  Engine engine;
  TweenManager& tweens = engine.tweens();
};

// Same rotation (either sign of the quaternion).
inline bool SameRotation(const glm::quat& a, const glm::quat& b) { return std::fabs(glm::dot(a, b)) > 0.99999f; }

}  // namespace engine::testing
