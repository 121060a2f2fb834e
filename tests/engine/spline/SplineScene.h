/*
 * Sets up what the follower tests stand on: constructing the fixture loads a scene and runs one
 * frame, after which the helpers add paths and followers to the active scene. Each helper call
 * makes a new object and returns its component by reference, valid as long as that object lives. A
 * follower covers no distance until the test runs further frames.
 */
#pragma once
// A running engine with an empty scene, and the two shapes the routes are made of: a flat
// ring of radius 0.5 travelled clockwise from above, and a clockwise helix of the same
// radius climbing one unit per turn. Both start at (0, 0, 0.5).
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/spline/EllipsePrimitive.h"
#include "engine/spline/SpiralPrimitive.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"

namespace spline_test {

inline void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline engine::SpiralPrimitive Helix(int turns, bool clockwise = true) {
  engine::SpiralPrimitive spiral;
  spiral.iterations = turns;
  // Gives a helix of radius 0.5 in space, the same as the ellipse below gets from a radius of 0.5.
  spiral.startRadius = 1.f;
  spiral.endRadius = 1.f;
  spiral.stretch = 1.f;
  spiral.clockwise = clockwise;
  return spiral;
}

inline engine::EllipsePrimitive FlatRing() {
  engine::EllipsePrimitive ellipse;
  ellipse.xRadius = 0.5f;
  ellipse.yRadius = 0.5f;
  // A quarter turn about x lays the ellipse flat, so the ring keeps a constant height.
  ellipse.rotation = glm::vec3(90.f, 0.f, 0.f);
  return ellipse;
}

class SplineScene : public ::testing::Test {
 protected:
  SplineScene() {
    engine.scenes().SetBuild({{"S", nullptr}});
    engine.scenes().LoadScene(0);
    // LoadScene takes effect in the next frame, so scene() needs this one.
    engine.Frame(1.0 / 60);
  }

  engine::Scene& scene() { return engine.scenes().GetActiveScene(); }

  engine::SplineComputer& MakeRing(const std::string& name = "ring") {
    auto& computer = scene().CreateObject(name).AddComponent<engine::SplineComputer>();
    FlatRing().ApplyTo(computer);
    computer.Reverse();
    return computer;
  }

  engine::SplineComputer& MakeHelix(int turns, const std::string& name = "helix") {
    auto& computer = scene().CreateObject(name).AddComponent<engine::SplineComputer>();
    Helix(turns).ApplyTo(computer);
    return computer;
  }

  engine::SplineFollower& MakeFollower(engine::SplineComputer& on, double percent, float speed,
                                       engine::SplineWrapMode mode = engine::SplineWrapMode::Default) {
    auto& follower = scene().CreateObject("follower").AddComponent<engine::SplineFollower>();
    // The path comes first, because the percent is a place on it.
    follower.SetSpline(&on);
    follower.SetPercent(percent);
    follower.followSpeed = speed;
    follower.wrapMode = mode;
    return follower;
  }

  engine::Engine engine;
};

}  // namespace spline_test
