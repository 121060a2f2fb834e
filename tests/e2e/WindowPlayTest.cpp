// The game in a real window (under Xvfb in CI): a click through SDL reaches the game, and the
// picture shows the tower where the camera says it stands.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>
#include <fstream>
#include <optional>

#include "app/GameSession.h"
#include "app/WindowRunner.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistry.h"
#include "game/boosts/BoostManager.h"
#include "game/boosts/BoostUiManager.h"
#include "game/boosts/PopUpController.h"
#include "game/boosts/SkillCanvasController.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/RemoteManager.h"
#include "game/fleet/LevelManager.h"
#include "game/monetisation/OfferAdManager.h"
#include "game/publisher/RewardedAdClient.h"
#include "game/ui/InGameUIManager.h"
#include "game/ui/ScreenReader.h"
#include "game/fleet/UpgradeRules.h"
#include "game/monetisation/AdManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "support/TempFolder.h"

namespace {

// Runs the game's window loop inside the test process and drives it from a callback that the
// runner calls as frames pass. The callback counts frames or walks a small step machine, pushes
// SDL mouse and key events, and keeps what it sees in captured locals, which the checks read after
// Run returns. Input and its effect are frames apart, so a step acts first and a later one looks
// at the result. Tests skip themselves when no display variable is set or when Run answers 3 for a
// window that could not open.
bool HaveDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// Queues a left-button event at a point in window pixels, as if the mouse had sent it; the
// fractions are cut off. SDL copies the event into its queue, so the local one may go out of
// scope. A full click takes two calls, down and then up.
void PushClick(glm::vec2 at, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<int>(at.x);
  e.button.y = static_cast<int>(at.y);
  e.button.which = 0;
  SDL_PushEvent(&e);
}

TEST(WindowPlayTest, AClickOnTheTowerStartsPlayAndTheTowerIsWhereTheCameraSaysIt) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  test::TempFolder folder;
  app::LaunchOptions options;
  options.dataDir = folder.Path().string();
  options.seconds = 3;
  options.screenshot = (folder / "window.png").string();
  // Written before Run so that the game finds it when it loads its records.
  folder.Write("Global Persist Data", R"({"IsTutoShown":true})");  // no hint over the tower

  int frame = 0;
  bool started = false;
  glm::vec2 towerOnScreen{-1.f};
  // The lambda holds references to the locals above, so they must outlive Run. Press and release
  // fall in frames 30 and 31, which lets the game see the button held for a frame.
  const int code = app::WindowRunner::Run(options, [&](app::GameSession&) {
    ++frame;
    auto* camera = engine::Camera::main();
    if (frame == 30 && camera) {
      // The projected point serves twice: as the place to click and, after the run, as the pixel
      // to look up in the picture. Both use it without flipping y, so the camera's screen point,
      // the mouse and the image must agree on where y starts.
      const glm::vec3 p = camera->WorldToScreenPoint({0.f, 6.f, -1.1f});  // the tower's face, mid-height
      towerOnScreen = {p.x, p.y};
      PushClick(towerOnScreen, true);
    }
    if (frame == 31) PushClick(towerOnScreen, false);
    // Latched, so one frame with the game started is enough, and frames without a GameManager
    // leave the answer alone.
    if (auto* gm = game::GameManager::Instance()) started = started || gm->isGameStarted();
  });
  if (code == 3) GTEST_SKIP() << "no window could be opened here";
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(started);

  int width = 0, height = 0, channels = 0;
  // The last argument makes stb return four bytes per pixel whatever the file holds, which the
  // factor 4 in the index below relies on.
  unsigned char* data = stbi_load(options.screenshot->c_str(), &width, &height, &channels, 4);
  ASSERT_NE(data, nullptr);
  std::vector<unsigned char> rgba(data, data + static_cast<size_t>(width) * height * 4);
  stbi_image_free(data);
  // Clamping keeps the lookup inside the picture even if the point was never set or lies off
  // screen. The offset is (y * width + x) * 4: in a picture 540 wide, the point 8, 8 starts at
  // byte (4320 + 8) * 4 = 17312.
  auto pixel = [&](glm::vec2 at) {
    const int x = std::clamp(static_cast<int>(at.x), 0, width - 1);
    const int y = std::clamp(static_cast<int>(at.y), 0, height - 1);
    const unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return glm::ivec3(p[0], p[1], p[2]);
  };
  const glm::ivec3 tower = pixel(towerOnScreen);
  const glm::ivec3 sky = pixel({8.f, 8.f});
  // The bricks are warm and saturated; the sky is a pale blue.
  EXPECT_GT(tower.r, tower.b + 40) << tower.r << "," << tower.g << "," << tower.b;
  EXPECT_GT(sky.b, sky.r) << sky.r << "," << sky.g << "," << sky.b;
}

TEST(WindowPlayTest, ClickingAddTurretBuysATurretAndTheHudFollows) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  test::TempFolder folder;
  app::LaunchOptions options;
  options.dataDir = folder.Path().string();
  options.seconds = 60;  // a bound only: the run quits after its 30th frame, however slow they are

  int frame = 0;
  glm::vec2 button{-1.f};
  float moneyBefore = 0, moneyAfter = 0;
  std::string priceBefore, priceAfter;
  size_t turretsBefore = 0, turretsAfter = 0;
  // Reads the three values a purchase changes. A label or a LevelManager that is not there leaves
  // its output as it was, so a missing one shows up as an empty price or a count of 0.
  auto read = [](float& money, std::string& price, size_t& turrets) {
    money = game::GlobalPersistData::Instance().CurrentMoney;
    if (auto* label = engine::UiRegistry::FindText("price_add_turret")) price = label->text();
    if (auto* levels = game::LevelManager::Instance()) turrets = levels->AllLasersInGame.size();
  };
  const int code = app::WindowRunner::Run(options, [&](app::GameSession& session) {
    ++frame;
    // Gives enough money for the 25 the first turret costs. The record is set directly, so the
    // event has to be raised by hand for the HUD to notice; the five frames until the click leave
    // it time to do so.
    if (frame == 20) {
      game::GlobalPersistData::Instance().CurrentMoney = 100;
      game::EventManager::OnIncomeChange.Raise();  // the HUD redraws and enables the button
    }
    if (frame == 25) {
      read(moneyBefore, priceBefore, turretsBefore);
      if (auto* b = engine::UiRegistry::FindButton("add_turret"))
        if (auto* rect = b->rectTransform()) {
          // The button's rectangle is already in window pixels, so its centre can be clicked as it
          // is.
          const auto r = rect->worldRect();
          button = {r.x + r.width / 2, r.y + r.height / 2};
          PushClick(button, true);
        }
    }
    if (frame == 26) PushClick(button, false);
    if (frame == 30) {
      read(moneyAfter, priceAfter, turretsAfter);
      // Ends the run as soon as the result has been read, four frames after the release.
      session.Quit();
    }
  });
  if (code == 3) GTEST_SKIP() << "no window could be opened here";
  ASSERT_EQ(code, 0);
  // The point keeps its starting value of -1 when the button was not found, which tells a missing
  // button from a click that did nothing.
  ASSERT_GE(button.x, 0.f) << "no add_turret button on screen";
  EXPECT_EQ(turretsAfter, turretsBefore + 1);
  EXPECT_EQ(priceBefore, "$25");
  EXPECT_EQ(priceAfter, "$45");
  // The price is 25 but the check asks for a drop of more than 20, since income may arrive between
  // the two readings: 100 falls to 75, and up to just under 5 earned meanwhile still passes.
  EXPECT_LT(moneyAfter, moneyBefore - 20.f);
}

// Tells whether the upgrade buttons are really visible: activeInHierarchy also counts a hidden
// parent. Without a HUD, or with its panel reference unset, the answer is false.
bool UpgradesShown() {
  auto* hud = engine::SceneManager::Get().FindObjectOfType<game::InGameUIManager>();
  engine::GameObject* panel = hud ? hud->references().incrementalsObj.Get() : nullptr;
  return panel && panel->activeInHierarchy();
}

bool IsOpen(const std::string& panel) {
  const auto open = game::ScreenReader::OpenPanels();
  return std::find(open.begin(), open.end(), panel) != open.end();
}

// Presses the named button with a real mouse click: down in one frame, up in the next.
struct Clicker {
  glm::vec2 at{-1.f};
  // Returns false and sends nothing when the button is not registered or has no rectangle. On
  // success the point is remembered, so that Up releases exactly where Down pressed even if the
  // button has moved or closed in between.
  bool Down(const char* name) {
    engine::Button* b = engine::UiRegistry::FindButton(name);
    engine::RectTransform* rect = b ? b->rectTransform() : nullptr;
    if (!rect) return false;
    const auto r = rect->worldRect();
    at = {r.x + r.width / 2, r.y + r.height / 2};
    PushClick(at, true);
    return true;
  }
  // To be called in a later frame than Down; it relies on the point Down stored.
  void Up() const { PushClick(at, false); }
};

TEST(WindowPlayTest, ANewPlayerSeesTheFirstHintAndClicksTheTurretScreenOpenAndShut) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  test::TempFolder folder;
  app::LaunchOptions options;
  options.dataDir = folder.Path().string();
  options.seconds = 3;  // the picture is taken then, with the screen opened again
  options.screenshot = (folder / "open.png").string();

  // One step a frame (a few where the interface needs a frame to settle), so a slow machine
  // only stretches the run.
  int frame = 0, step = 0, waitUntil = 20;
  bool firstHint = false, opened = false, upgradesHidden = false, closed = false, upgradesBack = false;
  bool pressedOpen = false, pressedClose = false;
  glm::vec2 card{-1.f};
  Clicker click;
  const int code = app::WindowRunner::Run(options, [&](app::GameSession&) {
    // By default the next step comes one frame later; the steps that release the button stretch
    // that to three. The sequence runs in frames 20, 21, 22, 25, 26, 27 and 30.
    if (++frame < waitUntil) return;
    waitUntil = frame + 1;
    switch (step++) {
      case 0:
        firstHint = IsOpen("tuto_tap");
        // What the tutorial does 16 s after the first tap: the turret-screen button appears.
        game::EventManager::OpenTurretCanvasButton.Raise();
        break;
      case 1: pressedOpen = click.Down("turret_screen"); break;
      case 2: click.Up(); waitUntil = frame + 3; break;
      case 3:
        opened = IsOpen("turret_canvas");
        upgradesHidden = !UpgradesShown();
        if (auto* label = engine::UiRegistry::FindText("turret_card_level_1"))
          if (auto* rect = label->rectTransform()) card = {rect->worldRect().x + 4.f, rect->worldRect().y + 4.f};
        break;
      case 4: pressedClose = click.Down("turret_screen_close"); break;
      case 5: click.Up(); waitUntil = frame + 3; break;
      case 6:
        closed = !IsOpen("turret_canvas");
        upgradesBack = UpgradesShown();
        // The run goes on to its 3 seconds after this last step, so the picture is taken with the
        // screen open again.
        game::EventManager::OpenTurretCanvas.Raise();  // open again for the closing picture
        break;
      default: break;
    }
  });
  if (code == 3) GTEST_SKIP() << "no window could be opened here";
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(firstHint) << "a fresh install asks for the first tap";
  EXPECT_TRUE(pressedOpen);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(upgradesHidden);
  EXPECT_TRUE(pressedClose);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(upgradesBack);

  int width = 0, height = 0, channels = 0;
  unsigned char* data = stbi_load((folder / "open.png").string().c_str(), &width, &height, &channels, 4);
  ASSERT_NE(data, nullptr);
  // The two corner values are set while the game runs and used on the finished image, so they are
  // clamped to its size before indexing.
  const int x = std::clamp(static_cast<int>(card.x), 0, width - 1), y = std::clamp(static_cast<int>(card.y), 0, height - 1);
  const unsigned char* p = &data[(static_cast<size_t>(y) * width + x) * 4];
  // The cards are white over the screen's dark cover.
  EXPECT_GT(p[0] + p[1] + p[2], 600) << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
  const unsigned char* corner = &data[(static_cast<size_t>(8) * width + 8) * 4];
  // The three channels add up to at most 765, so under 200 means dark and the 600 above means
  // close to white.
  EXPECT_LT(corner[0] + corner[1] + corner[2], 200);
  // Freed last, because p and corner point into this buffer.
  stbi_image_free(data);
}

// Sends the key-down event alone, with no release after it.
void PushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

// Escape pauses: one picture with the banner, then the process sleeps until the next Escape
// (pushed from another thread while the game waits); play goes on where it stood.
TEST(WindowPlayTest, EscapeHoldsOneStillPictureUntilPressedAgain) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  test::TempFolder folder;
  app::LaunchOptions options;
  options.dataDir = folder.Path().string();
  options.seconds = 1;

  using Clock = std::chrono::steady_clock;
  int frame = 0;
  uint64_t drawnBefore = 0, drawnAfter = 0;
  double gameBefore = 0, gameAfter = 0, wallSeconds = 0;
  Clock::time_point pausedAt;
  std::thread resumer;
  const int code = app::WindowRunner::Run(options, [&](app::GameSession& session) {
    ++frame;
    const engine::Renderer* renderer = engine::Renderer::Current();
    // Takes the readings before pushing Escape, so the frame still in progress counts towards the
    // difference checked later.
    if (frame == 10 && renderer) {
      drawnBefore = renderer->stats().frames;
      gameBefore = session.engine().clock().unscaledTime;
      pausedAt = Clock::now();
      PushKey(SDLK_ESCAPE);
      // The second Escape has to come from another thread, because the loop that calls this lambda
      // is asleep during the pause. SDL allows events to be pushed from any thread.
      resumer = std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        PushKey(SDLK_ESCAPE);
      });
    }
    // Frame 11 is reached only once the pause has ended, so these readings span the whole wait.
    if (frame == 11 && renderer) {
      drawnAfter = renderer->stats().frames;
      gameAfter = session.engine().clock().unscaledTime;
      wallSeconds = std::chrono::duration<double>(Clock::now() - pausedAt).count();
    }
  });
  // Comes before the skip and the asserts, which return from the test: destroying a thread that is
  // still joinable would terminate the process. It is not joinable if frame 10 was never reached
  // with a renderer.
  if (resumer.joinable()) resumer.join();
  if (code == 3) GTEST_SKIP() << "no window could be opened here";
  ASSERT_EQ(code, 0);
  ASSERT_GE(frame, 11);
  // A little less than the 400 milliseconds slept, as slack for the clock readings around it.
  EXPECT_GE(wallSeconds, 0.35);
  // Frame 10 itself, then the paused picture once: nothing drawn while it waited.
  EXPECT_EQ(drawnAfter, drawnBefore + 2);
  // At least 0.35 seconds pass on the wall clock while game time may grow by less than 0.1, so the
  // time asleep must be left out of the next frame's step.
  EXPECT_LT(gameAfter - gameBefore, 0.1) << "the pause counted as play";
}

// The centre of a button a player could press now, in window pixels; nothing otherwise.
std::optional<glm::vec2> PressableCentre(const char* name) {
  // A button that is not registered, or that has no rectangle, gives nothing, so a step can simply
  // ask again next frame until the button turns up.
  engine::Button* b = engine::UiRegistry::FindButton(name);
  if (!b || !b->rectTransform()) return std::nullopt;
  const auto r = b->rectTransform()->worldRect();
  return glm::vec2(r.x + r.width / 2, r.y + r.height / 2);
}

TEST(WindowPlayTest, AClickOnAFreeButtonPlaysTheVideoAndClosingItAfterTheCountdownGrantsTheUpgrade) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  test::TempFolder folder;
  folder.Write("remote_config.json", R"({"Incremental_Offer_Start_Time":"0.5"})");
  app::LaunchOptions options;
  options.dataDir = folder.Path().string();
  options.seconds = 3;

  enum class Step { WaitForOffer, ClickFree, WaitForVideo, WaitForCountdown, ClickClose, Done } step = Step::WaitForOffer;
  glm::vec2 at{-1.f};
  int frame = 0, routesBefore = 0;
  bool videoShown = false, frozenWhileShown = true;
  const int code = app::WindowRunner::Run(options, [&](app::GameSession&) {
    ++frame;
    auto& client = game::RewardedAdClient::Instance();
    // Shortens the video to one second so that the offer, the countdown and the closing click fit
    // into the 3-second run.
    if (frame == 1) client.SetVideoLength(1.f);
    auto* offers = game::OfferAdManager::Instance();
    auto* remote = game::RemoteManager::Instance();
    // Checked in each frame the video shows; a single frame with running time turns this false for
    // good.
    if (client.IsShowing()) frozenWhileShown = frozenWhileShown && engine::Time::timeScale() == 0.f;
    switch (step) {
      case Step::WaitForOffer:
        if (offers && remote && offers->FreeOffersOn()) {
          // The price is changed in the running game, and raising the income event makes the HUD
          // choose between the paid and the free button again.
          remote->RouteUpgradeCost = 1e9f;  // out of reach: the free twin is offered
          game::EventManager::OnIncomeChange.Raise();
          step = Step::ClickFree;
        }
        break;
      case Step::ClickFree:
        if (auto centre = PressableCentre("free_add_route")) {
          // Read before the click, since the grant raises this level.
          routesBefore = game::LevelPersistData::Instance().RouteLevel;
          at = *centre;
          // Press and release go into the queue together here, in order, and are handled one after
          // the other.
          PushClick(at, true);
          PushClick(at, false);
          step = Step::WaitForVideo;
        }
        break;
      case Step::WaitForVideo:
        if (client.IsShowing()) {
          videoShown = true;
          step = Step::WaitForCountdown;
        }
        break;
      case Step::WaitForCountdown:
        // The close button is looked for only once the countdown has run out.
        if (client.SecondsLeft() <= 0.f) step = Step::ClickClose;
        break;
      case Step::ClickClose:
        if (auto centre = PressableCentre("ad_close")) {
          PushClick(*centre, true);
          PushClick(*centre, false);
          step = Step::Done;
        }
        break;
      case Step::Done: break;
    }
  });
  if (code == 3) GTEST_SKIP() << "no window could be opened here";
  ASSERT_EQ(code, 0);
  EXPECT_TRUE(videoShown) << "no video after clicking at " << at.x << "," << at.y;
  EXPECT_TRUE(frozenWhileShown);
  EXPECT_EQ(step, Step::Done);
  EXPECT_EQ(game::LevelPersistData::Instance().RouteLevel, routesBefore + 1);
  EXPECT_EQ(game::GlobalPersistData::Instance().TotalRewardedCount, 1);
}

// The same, or (-1, -1) when the button cannot be pressed.
glm::vec2 CentreOf(const std::string& buttonName) {
  return PressableCentre(buttonName.c_str()).value_or(glm::vec2(-1.f));
}

TEST(WindowPlayTest, TheSkillPanelOpensAndAClickOnACardPicksIt) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  test::TempFolder folder;
  app::LaunchOptions options;
  options.dataDir = folder.Path().string();
  options.seconds = 8;

  using State = game::SkillCanvasController::PanelState;
  enum class Step { Fill, WaitForPanel, WaitForNoThanks, Done } step = Step::Fill;
  int frame = 0, usedSkills = 0;
  bool pickedWhileFrozen = false, resumed = false;
  glm::vec2 held{-1.f};
  auto panel = [] { return engine::SceneManager::Get().FindObjectOfType<game::SkillCanvasController>(); };
  // Counts how often a skill is used. The event channel holds a pointer to the probe, so the probe
  // must stay alive until it is unsubscribed.
  struct Probe {
    int* count;
    void Used(const game::SkillSettings*, float) { ++*count; }
  } probe{&usedSkills};

  const int code = app::WindowRunner::Run(options, [&](app::GameSession& session) {
    if (++frame == 1) game::EventManager::OnUseSkill.Subscribe(&probe, &Probe::Used);  // the session's channels
    // A press takes two frames: the point is stored in one, and the next releases it and returns
    // before the step machine runs. A negative x means nothing is held. A step after a press at
    // frame 20 is thus first looked at in frame 22.
    if (held.x >= 0.f) {  // the release of last frame's press
      PushClick(held, false);
      held = glm::vec2(-1.f);
      return;
    }
    auto press = [&](glm::vec2 at) {
      if (at.x < 0.f) return;
      PushClick(at, true);
      held = at;
    };
    if (step == Step::Fill && frame == 20) {
      auto* hud = engine::SceneManager::Get().FindObjectOfType<game::BoostUiManager>();
      // One brick short of the limit, so the next brick broken by the click below fills the
      // counter and opens the panel.
      if (hud) hud->SetBrickDestroyCounter(hud->TargetColorChangeLimit - 1);
      press(glm::vec2(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f));  // a brick on the tower
      step = Step::WaitForPanel;
    } else if (step == Step::WaitForPanel && panel() && panel()->state() == State::Open) {
      press(CentreOf("skill_card_0"));
      step = Step::WaitForNoThanks;
    } else if (step == Step::WaitForNoThanks && CentreOf("skill_no_thanks").x >= 0.f) {
      pickedWhileFrozen = usedSkills == 1 && panel()->state() == State::Picked &&
                          session.engine().clock().timeScale == 0.f;
      press(CentreOf("skill_no_thanks"));
      step = Step::Done;
    } else if (step == Step::Done && !resumed) {
      resumed = panel()->state() == State::Closed && session.engine().clock().timeScale == 1.f;
    }
  });
  // Done before the skip and the asserts can leave the test, as the channel would otherwise keep a
  // pointer to a dead local.
  game::EventManager::OnUseSkill.Unsubscribe(&probe, &Probe::Used);
  if (code == 3) GTEST_SKIP() << "no window could be opened here";
  ASSERT_EQ(code, 0);
  EXPECT_EQ(step, Step::Done) << "the panel did not open, or no-thanks never came";
  EXPECT_TRUE(pickedWhileFrozen) << "a click on the card took it while the game stood still";
  EXPECT_TRUE(resumed) << "no thanks closed the panel and the game went on";
  // Still one after the panel has closed: declining the other cards uses no skill.
  EXPECT_EQ(usedSkills, 1);
}

}  // namespace

namespace {

// The boost panel and the bonus pop-up in a real window: a click buys the special turret, a
// click on merge reaches level 2, and a click on the pop-up's claim takes the bonus turret
// after its video.
TEST(WindowPlayTest, TheBoostPanelAndTheBonusPopUpAreClaimedByClicks) {
  if (!HaveDisplay()) GTEST_SKIP() << "no display";
  test::TempFolder folder;
  // The records set the scene before the start: money for the purchases and the special-turret
  // offer already marked as shown. The route level 2 in the map's record below is what merging
  // into level 2 asks for.
  folder.Write("Global Persist Data", R"({"CurrentMoney":1000,"SpecialTurretMoney":200,"IsSpecialTurretOfferShown":true})");
  folder.Write("1", R"({"LaserCount":1,"RouteCount":1,"RouteLevel":2})");
  app::LaunchOptions options;
  options.dataDir = folder.Path().string();
  options.seconds = 14;

  enum class Step { Setup, BuySpecial, Merge, WaitForPopUp, Claim, Watch, Done } step = Step::Setup;
  int frame = 0;
  bool specialActive = false, frozenWhileOpen = false, resumed = false;
  size_t turretsBeforeClaim = 0, turretsAfterClaim = 0;
  glm::vec2 held{-1.f};
  auto boosts = [] { return engine::SceneManager::Get().FindObjectOfType<game::BoostManager>(); };
  auto popUps = [] { return engine::SceneManager::Get().FindObjectOfType<game::PopUpController>(); };
  auto turrets = [] { return game::LevelManager::Instance() ? game::LevelManager::Instance()->AllLasersInGame.size() : 0u; };

  const int code = app::WindowRunner::Run(options, [&](app::GameSession& session) {
    ++frame;
    // Looked at in each frame and latched, because the special turret's active phase may be over
    // by the time the run ends.
    if (boosts() && boosts()->specialTurret().phase() == game::SpecialTurretOffer::Phase::Active) specialActive = true;
    if (held.x >= 0.f) {  // the release of last frame's press
      PushClick(held, false);
      held = glm::vec2(-1.f);
      return;
    }
    // Answers whether a press was sent, so a step can use it as its condition: the machine moves
    // on when the button was there and tries again later when it was not.
    auto press = [&](const char* name) {
      const glm::vec2 at = CentreOf(name);
      if (at.x < 0.f) return false;
      PushClick(at, true);
      held = at;
      return true;
    };
    if (step == Step::Setup && frame == 20) {
      // Creates an ad manager in the active scene only if none has registered itself, so there are
      // never two from here.
      if (!game::AdManager::Registered())
        engine::SceneManager::Get().GetActiveScene().CreateObject("AdManager").AddComponent<game::AdManager>();
      // With the one turret the record starts with, two more make the three a merge takes.
      for (int i = 0; i < 2; ++i) game::UpgradeRules::Perform(game::HudAction::AddTurret);  // three for a merge
      step = Step::BuySpecial;
    } else if (step == Step::BuySpecial && press("boost_special")) {
      step = Step::Merge;
    } else if (step == Step::Merge && frame % 10 == 0) {
      if (press("merge")) step = Step::WaitForPopUp;
    } else if (step == Step::WaitForPopUp && popUps() && popUps()->bonusTurretOpen() && frame % 30 == 0) {
      frozenWhileOpen = session.engine().clock().timeScale == 0.f;
      // Taken after the merge has changed the number of turrets, so the difference at the end is
      // the bonus turret alone.
      turretsBeforeClaim = turrets();
      if (press("popup_bonus_claim")) step = Step::Watch;
    } else if (step == Step::Watch && game::RewardedAdClient::Instance().IsShowing()) {
      // The video is ended from code with the watched flag set, which spares the run its
      // countdown; the click under test is the claim before it.
      game::RewardedAdClient::Instance().Close(true);  // watched to its end
      step = Step::Done;
    } else if (step == Step::Done && !resumed && frame % 10 == 0) {
      // Asked again every tenth frame until the pop-up is closed and time runs; the turret count
      // is refreshed with it, so the last one kept belongs to the resumed game.
      resumed = !popUps()->bonusTurretOpen() && session.engine().clock().timeScale == 1.f;
      turretsAfterClaim = turrets();
    }
  });
  if (code == 3) GTEST_SKIP() << "no window could be opened here";
  ASSERT_EQ(code, 0);
  EXPECT_EQ(step, Step::Done) << "the special turret, the merge or the pop-up's claim was not reached";
  EXPECT_TRUE(specialActive) << "a click on the panel bought the special turret";
  EXPECT_TRUE(frozenWhileOpen) << "the pop-up held the game still";
  EXPECT_TRUE(resumed) << "the claim closed it and the game went on";
  EXPECT_EQ(turretsAfterClaim, turretsBeforeClaim + 1);
}

}  // namespace
