// A player's window session recorded as a script (under Xvfb in CI): clicks on the tower and a
// button, a drag, wheel turns, a two-finger pinch and an Escape pause go in through SDL; the
// script replayed headless with the same seed ends in the state the window ended in.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/StateReport.h"
#include "app/WindowRunner.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"
#include "game/core/GlobalPersistData.h"
#include "support/TempFolder.h"
#include "ProcessRun.h"

namespace {

bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

void PushMouse(Uint32 type, glm::vec2 at) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<int>(at.x);
    e.motion.y = static_cast<int>(at.y);
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(at.y);
  }
  SDL_PushEvent(&e);
}

void PushWheel(int steps) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = steps;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

// A finger at a point of the window given as a share of its width and height.
void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = 1.f;
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

glm::vec2 OnTower(float height) {
  const glm::vec3 p = engine::Camera::main()->WorldToScreenPoint({0.f, height, -1.1f});
  return {p.x, p.y};
}

std::optional<glm::vec2> ButtonCentre(const char* name) {
  auto* button = engine::UiRegistry::FindButton(name);
  if (!button || !button->rectTransform()) return std::nullopt;
  const auto r = button->rectTransform()->worldRect();
  return glm::vec2(r.x + r.width / 2, r.y + r.height / 2);
}

TEST(WindowRecordTest, AWindowSessionReplayedHeadlessWithItsSeedEndsInTheSameState) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  test::TempFolder folder;
  std::filesystem::create_directories(folder / "window");
  std::filesystem::create_directories(folder / "replay");
  app::LaunchOptions options;
  options.dataDir = (folder / "window").string();
  options.seed = 7;
  options.seconds = 600;  // a bound only: the session below quits by itself
  options.record = (folder / "session.script").string();
  // A returning player with the money for a turret; the replay starts from the same save.
  const char* save = R"({"IsTutoShown":true,"CurrentMoney":40.0,"TotalEarnMoney":40.0})";
  folder.Write("window/Global Persist Data", save);
  folder.Write("replay/Global Persist Data", save);

  nlohmann::ordered_json windowState;
  bool boughtTurret = false;
  int pausedSteps = 0;
  {
    app::WindowRunner::Loop loop(options);
    if (!loop.valid()) GTEST_SKIP() << "no window could be opened here";
    app::GameSession& session = loop.session();
    // What the player does, by the frame it happens after; frames are 1/60 s while recording.
    std::map<uint64_t, std::function<void()>> script;
    glm::vec2 drag{0.f};
    script[150] = [&] { drag = OnTower(5.f); PushMouse(SDL_MOUSEBUTTONDOWN, drag); };  // a drag turns the tower
    for (uint64_t f = 151; f <= 156; ++f)
      script[f] = [&, f] { PushMouse(SDL_MOUSEMOTION, drag + glm::vec2(12.f * static_cast<float>(f - 150), 3.f)); };
    script[157] = [&] { PushMouse(SDL_MOUSEBUTTONUP, drag + glm::vec2(72.f, 3.f)); };
    script[200] = [] { PushWheel(1); PushWheel(1); };
    script[205] = [] { PushWheel(-1); };
    script[240] = [] {  // two fingers spread about the middle
      PushFinger(SDL_FINGERDOWN, 11, 0.4f, 0.5f);
      PushFinger(SDL_FINGERDOWN, 12, 0.6f, 0.5f);
    };
    for (uint64_t f = 241; f <= 250; ++f)
      script[f] = [f] {
        const float gap = 0.1f + 0.02f * static_cast<float>(f - 240);
        PushFinger(SDL_FINGERMOTION, 11, 0.5f - gap, 0.5f);
        PushFinger(SDL_FINGERMOTION, 12, 0.5f + gap, 0.5f);
      };
    script[251] = [] {
      PushFinger(SDL_FINGERUP, 11, 0.2f, 0.5f);
      PushFinger(SDL_FINGERUP, 12, 0.8f, 0.5f);
    };
    script[300] = [] { PushKey(SDLK_ESCAPE); };  // pause; pressed again a few steps later
    script[430] = [&] {
      if (auto at = ButtonCentre("add_turret"); at && game::GlobalPersistData::Instance().CurrentMoney >= 25.f) {
        boughtTurret = true;
        drag = *at;
        PushMouse(SDL_MOUSEBUTTONDOWN, drag);
      }
    };
    script[431] = [&] { PushMouse(SDL_MOUSEBUTTONUP, drag); };
    // Clicks on the tower at a few heights wherever nothing else happens.
    for (uint64_t f = 10; f < 425; f += 3) {
      if (script.count(f) || script.count(f + 1) || (f > 145 && f < 160) || (f > 235 && f < 255)) continue;
      const float height = 2.f + static_cast<float>(f % 5);
      script[f] = [&, height] { drag = OnTower(height); PushMouse(SDL_MOUSEBUTTONDOWN, drag); };
      script[f + 1] = [&] { PushMouse(SDL_MOUSEBUTTONUP, drag); };
    }

    uint64_t played = 0;
    for (;;) {
      const auto step = loop.Frame(0);
      ASSERT_NE(step, app::WindowRunner::Loop::Step::Done);
      if (step == app::WindowRunner::Loop::Step::Paused) {
        if (++pausedSteps == 5) PushKey(SDLK_ESCAPE);
        continue;
      }
      ++played;
      if (auto action = script.find(played); action != script.end()) action->second();
      if (played == 520) break;
    }
    windowState = app::StateReport::Build(session);
  }  // the loop ends the recording and quits the session

  ASSERT_GE(pausedSteps, 5) << "Escape did not pause";
  EXPECT_TRUE(boughtTurret) << "the taps earned too little for a turret: " << windowState["money"];
  const std::string recording = folder.Read("session.script");
  for (const char* line : {"# seed: 7", "# build: ", "# data: saved progress in ", "screen ", "tap ", "# add_turret", "touch down 0 ", "touch move 0 ",
                           "touch down 1 ", "touch move 2 ", "wheel 1", "wheel -1", "pause", "resume", "frames "})
    EXPECT_NE(recording.find(line), std::string::npos) << line << " missing from:\n" << recording;

  folder.Write("replay.script", recording + "state\n");
  const test::ProcessResult replay =
      test::RunGame("--headless --seed 7 --data-dir '" + (folder / "replay").string() + "' --script '" +
                    (folder / "replay.script").string() + "'");
  ASSERT_EQ(replay.exitCode, 0) << replay.out;
  const auto answers = test::AnswerLines(replay.out);
  ASSERT_FALSE(answers.empty());
  const nlohmann::json replayed = answers.back()["state"];
  const nlohmann::json recorded = nlohmann::json::parse(windowState.dump());
  EXPECT_GT(recorded["bricksBroken"].get<int>(), 0);
  EXPECT_EQ(replayed, recorded) << "differences: " << nlohmann::json::diff(recorded, replayed).dump(1);
}

}  // namespace
