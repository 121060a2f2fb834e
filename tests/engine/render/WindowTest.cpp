// The SDL window with its GLES 3 context (needs a display: run under xvfb-run; skipped without).
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>

#include "RenderScene.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"

using namespace engine;

namespace {

bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

TEST(WindowTest, OpensDrawsAndReportsItsLife) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  WindowOptions options;
  options.hidden = true;
  Window window(options);
  if (!window.valid()) GTEST_SKIP() << "no GLES 3 window here";
  EXPECT_EQ(Screen::width(), window.drawableWidth());
  EXPECT_EQ(Screen::height(), window.drawableHeight());

  Engine e;
  e.scenes().SetBuild({{"Demo", [](Scene& s) { render_test::BuildDemoScene(s); }}});
  e.scenes().LoadScene(0);
  {
    Renderer renderer;
    ASSERT_TRUE(renderer.valid());
    e.renderHook = [&] { renderer.Render(window.drawableWidth(), window.drawableHeight()); };
    e.Frame(1.0 / 60);
    EXPECT_EQ(renderer.stats().instances, 5);
    window.SwapBuffers();
    e.renderHook = nullptr;
  }

  std::vector<bool> pauses;
  int quits = 0;
  window.onPause = [&](bool paused) { pauses.push_back(paused); };
  window.onQuit = [&] { ++quits; };
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  SDL_PushEvent(&key);
  key.key.keysym.sym = SDLK_F12;
  SDL_PushEvent(&key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  window.PollEvents(e.input());
  // Escape toggles the pause; focus events from the window manager may add their own.
  ASSERT_GE(pauses.size(), 2u);
  EXPECT_TRUE(pauses[0]);
  EXPECT_FALSE(pauses[1]);
  EXPECT_TRUE(window.screenshotRequested);
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(window.closeRequested());
}

}  // namespace

namespace {

struct FitCase {
  const char* name;
  int width, height, usableWidth, usableHeight;
  float share;
  int fitWidth, fitHeight;
};

// The portrait window on displays of every shape: shrunk to the share of the tighter side,
// in its own shape, never grown.
TEST(DisplayFitTest, TheWindowKeepsItsShapeInsideTheDisplay) {
  const FitCase cases[] = {
      {"Laptop720", 540, 960, 1280, 720, 0.9f, 365, 648},
      {"RoomToSpare", 540, 960, 1920, 1200, 0.9f, 540, 960},
      {"NarrowAndShort", 540, 960, 400, 600, 0.9f, 304, 540},
      {"ShareOff", 540, 960, 1280, 720, 0.f, 540, 960},
      {"NoDisplaySize", 540, 960, 0, 0, 0.9f, 540, 960},
      {"Tiny", 540, 960, 2, 2, 0.9f, 1, 2},
  };
  for (const FitCase& c : cases) {
    int w = c.width, h = c.height;
    Window::FitToDisplay(w, h, c.usableWidth, c.usableHeight, c.share);
    EXPECT_EQ(w, c.fitWidth) << c.name;
    EXPECT_EQ(h, c.fitHeight) << c.name;
  }
}

}  // namespace
