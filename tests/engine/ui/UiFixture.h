#pragma once
// A headless scene with one interface canvas and an EventSystem, stepped frame by frame, and a
// finger that presses and releases through the engine's input as the platform would.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace ui_test {

using namespace engine;

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(540, 960);
    engine.scenes().SetBuild({{"Ui", nullptr}});
    engine.scenes().LoadScene(0);
    engine.Frame(Engine::kHeadlessFrame);
    Scene& scene = engine.scenes().GetActiveScene();
    canvasObject = &scene.CreateObject("Canvas");
    canvas = &canvasObject->AddComponent<Canvas>();
    scene.CreateObject("EventSystem").AddComponent<EventSystem>();
  }
  void TearDown() override { Screen::SetSize(540, 960); }

  // A widget under parent (the canvas by default) anchored and pivoted at `anchor`.
  RectTransform& Widget(const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                        GameObject* parent = nullptr) {
    return RectTransform::Create(parent ? *parent : *canvasObject, name).Place(anchor, position, size);
  }
  // A button with an image face, and a counter of its clicks.
  Button& MakeButton(const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, int& clicks,
                     GameObject* parent = nullptr) {
    GameObject& o = Widget(name, anchor, position, size, parent).gameObject();
    o.AddComponent<Image>(Sprite::Button(name, {0.2f, 0.6f, 1.f, 1.f}));
    Button& b = o.AddComponent<Button>();
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }

  void Step(int frames = 1) { engine.Frames(frames); }
  void Down(glm::vec2 p, int finger = 0) {
    engine.input().PointerDown(finger, p);
    Step();
  }
  void Move(glm::vec2 p, int finger = 0) {
    engine.input().PointerMove(finger, p);
    Step();
  }
  void Up(glm::vec2 p, int finger = 0) {
    engine.input().PointerUp(finger, p);
    Step();
  }
  void Tap(glm::vec2 p) {
    Down(p);
    Up(p);
  }

  Engine engine;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace ui_test
