#include "app/WebRunner.h"

#ifdef __EMSCRIPTEN__
#include <SDL2/SDL_events.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/AutomationServer.h"
#include "app/BrickAim.h"
#include "app/GameSession.h"
#include "engine/Engine.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/StorageSync.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiRegistry.h"
#include "game/core/PhysicsLayers.h"

namespace app {
namespace {

struct WebGame {
  LaunchOptions options;
  WindowRunner::FrameCallback beforeFrame;
  std::unique_ptr<WindowRunner::Loop> loop;
};
WebGame* webGame = nullptr;  // lives as long as the page

// The app's life events go through the window's own handling, at once: a hidden page gets
// no more frames in which the window could see them.
void SendAppEvent(Uint32 type) {
  if (!webGame || !webGame->loop) return;
  SDL_Event event{};
  event.type = type;
  SDL_PushEvent(&event);
  webGame->loop->window().PollEvents(webGame->loop->session().engine().input());
}

EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  SendAppEvent(event->hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND);
  return EM_FALSE;
}

void Step() {
  if (webGame->loop->Frame() != WindowRunner::Loop::Step::Done) return;
  emscripten_cancel_main_loop();
  webGame->loop.reset();  // quits the session, which saves
  engine::Log::Info("The game has ended; reload the page to play again");
}

}  // namespace

int WebRunner::Run(const LaunchOptions& options, WindowRunner::FrameCallback beforeFrame) {
  webGame = new WebGame{options, std::move(beforeFrame), nullptr};
  // The data folder is kept in IndexedDB: mounted and read back before the session loads it.
  const std::filesystem::path folder = options.dataDir ? std::filesystem::path(*options.dataDir)
                                                       : engine::DataFolder::Path();
  std::filesystem::create_directories(folder);
  EM_ASM(
      {
        const folder = UTF8ToString(arguments[0]);
        FS.mount(IDBFS, {}, folder);
        FS.syncfs(true, function(error) {
          if (error) console.error('Reading the saves from IndexedDB failed: ' + error);
          _ti_web_start();
        });
      },
      folder.c_str());
  return 0;
}

}  // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE void ti_web_start() {
  using namespace app;
  webGame->loop = std::make_unique<WindowRunner::Loop>(webGame->options, webGame->beforeFrame);
  if (!webGame->loop->valid()) {
    engine::Log::Error("No canvas with WebGL 2 could be had; the game cannot start");
    EM_ASM({ if (Module.onStartFailed) Module.onStartFailed(); });
    webGame->loop.reset();
    return;
  }
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibilityChange);
  // pagehide comes where visibilitychange may not (a page closed or sent to the cache).
  EM_ASM({
    window.addEventListener('pagehide', function() { _ti_web_page_hidden(); });
    if (Module.onStarted) Module.onStarted();
  });
  emscripten_set_main_loop(Step, 0, EM_FALSE);
}

// For the page's console and its tests: one automation command on the running game (the
// same commands and answers as --script), as JSON text.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ti_web_command(const char* line) {
  static std::string answer;
  if (!app::webGame || !app::webGame->loop) return "{\"ok\":false,\"error\":\"the game is not running\"}";
  app::AutomationServer server(app::webGame->loop->session());
  answer = server.Execute(line).dump();
  return answer.c_str();
}

// Where a player would tap a brick now (canvas pixels, top-left origin) and the brick's
// colour there, as JSON text; null when no brick is in view.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ti_web_brick() {
  static std::string answer;
  answer = "null";
  const auto at = app::BrickAim::FindVisibleBrick();
  engine::Camera* camera = engine::Camera::main();
  if (!at || !camera) return answer.c_str();
  const engine::Ray ray = camera->ScreenPointToRay(*at);
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, 100.f, engine::LayerMask::Bit(game::PhysicsLayers::kBrick)))
    return answer.c_str();
  nlohmann::json brick = {{"x", at->x}, {"y", at->y}, {"name", hit.gameObject()->name()}};
  if (auto* renderer = hit.gameObject()->GetComponentInChildren<engine::MeshRenderer>()) {
    const engine::Color color = renderer->material().color;
    brick["color"] = {color.r, color.g, color.b};
  }
  answer = brick.dump();
  return answer.c_str();
}

// The named button's rectangle on the canvas (pixels, top-left origin) as JSON text, or the
// reason it cannot be pressed now.
extern "C" EMSCRIPTEN_KEEPALIVE const char* ti_web_button(const char* name) {
  static std::string answer;
  std::string whyNot;
  engine::Button* button = engine::UiRegistry::FindButton(name, &whyNot);
  const engine::RectTransform* rect = button ? button->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) {
    answer = nlohmann::json{{"error", whyNot.empty() ? "no such button" : whyNot}}.dump();
    return answer.c_str();
  }
  const engine::ScreenRect r = rect->worldRect();
  answer = nlohmann::json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}.dump();
  return answer.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void ti_web_page_hidden() { app::SendAppEvent(SDL_APP_WILLENTERBACKGROUND); }

#endif
