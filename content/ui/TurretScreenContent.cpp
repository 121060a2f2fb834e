/*
 * Builds a two-column grid of numbered cards on a dimmed full-size screen and registers the icon
 * sprites that go with the levels. Build creates the canvas, an object for the manager and the
 * screen below it, then calls BuildCard once per level and passes the grid holder and the close
 * button to game::TurretCanvasManager. The cards are not passed one by one, so the order in which
 * they and their parts are created is part of the contract. Both the screen and the changing parts
 * of a card start hidden.
 */
#include "content/ui/TurretScreenContent.h"

#include <string>

#include "content/fleet/FleetPalette.h"
#include "content/fleet/FleetTuning.h"
#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelSlot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/boosts/TurretCanvasManager.h"
#include "game/ui/ScreenReader.h"

namespace content {
namespace {

constexpr glm::vec2 kCardSize{236.f, 158.f};
constexpr float kCardGap = 14.f;
constexpr float kGridTop = -150.f;

// Puts the level into object and sprite names, so the parts of different cards stay distinct:
// "turret_card_" and 3 give "turret_card_3".
std::string Numbered(const char* stem, int level) { return std::string(stem) + std::to_string(level); }

engine::Text& Ink(engine::Text& label) {
  label.color = HudStyle::kInk;
  label.outlineWidth = 0.f;
  label.shadow = false;
  return label;
}

// Copies the built-in "Jump" clip and renames the copy, so the state can be played under the
// manager's own constant while the shared clip stays as it was. The pointer is dereferenced
// unchecked: a built-in clip named "Jump" has to exist.
engine::UiAnimationClip LockJump() {
  engine::UiAnimationClip clip = *engine::UiAnimationClip::BuiltIn("Jump");
  clip.name = game::TurretCanvasManager::kLockJumpState;
  return clip;
}

// Children by position: level line, income line, reached glow, lock (with its route text), model.
void BuildCard(engine::GameObject& holder, int level) {
  // Levels count from 1 and fill the grid row by row, two to a row. Level 1 gets column 0, row 0
  // and lands at (-125, 0); level 4 gets column 1, row 1 and lands at (125, -172). The 125 is half
  // of card width plus gap, (236 + 14) / 2, which centres the pair on the holder's middle.
  const int column = (level - 1) % 2, row = (level - 1) / 2;
  const glm::vec2 at{(column == 0 ? -1.f : 1.f) * (kCardSize.x + kCardGap) * 0.5f,
                     -static_cast<float>(row) * (kCardSize.y + kCardGap)};
  engine::Image& card = HudWidgets::Panel(holder, Numbered("turret_card_", level),
                                          engine::Sprite::Panel(Numbered("turret_card_", level), HudStyle::kCard, 22.f),
                                          {0.5f, 1.f}, at, kCardSize);
  engine::GameObject& c = card.gameObject();
  Ink(HudWidgets::Label(c, Numbered("turret_card_level_", level), "LEVEL " + std::to_string(level), 24.f,
                        {10.f, kCardSize.y - 38.f}, {-10.f, -6.f}));
  // "+$0" is a placeholder that keeps the line from being empty before a real income is written.
  engine::Text& income = HudWidgets::Label(c, Numbered("turret_card_income_", level), "+$0", 24.f, {10.f, 6.f},
                                           {-10.f, -(kCardSize.y - 36.f)});
  income.color = HudStyle::kIncomeGreen;
  income.outlineWidth = 0.f;

  // Created after the two labels and before the lock, which gives the glow its place in the child
  // order above. It starts hidden, as does the lock.
  engine::Image& glow = HudWidgets::Panel(c, Numbered("turret_card_glow_", level),
                                          engine::Sprite::Pill(Numbered("turret_card_glow_", level),
                                                               engine::Color(1.f, 0.85f, 0.3f, 0.35f)),
                                          {0.5f, 0.5f}, {0.f, 0.f}, {110.f, 88.f}, false);
  glow.gameObject().SetActive(false);

  engine::Image& lock = HudWidgets::Panel(
      c, Numbered("turret_card_lock_", level),
      engine::Sprite::Circle(Numbered("turret_icon_", level), content::FleetPalette::LevelAccent(level)), {0.5f, 0.5f},
      {0.f, 2.f}, {78.f, 78.f}, false);
  // Beside the lock, clear of the income line.
  engine::Text& route = HudWidgets::Label(lock.gameObject(), Numbered("turret_card_route_", level), "", 20.f,
                                          {80.f, 14.f}, {70.f, -14.f});
  route.color = HudStyle::kMergeRed;
  route.outlineWidth = 0.f;
  HudWidgets::Lock(lock.gameObject(), Numbered("turret_card_padlock_", level), {0.5f, 0.5f}, {0.f, 0.f}, 40.f);
  // The animator sits on the lock object itself, so the padlock and the route text jump along with
  // the circle.
  lock.gameObject().AddComponent<engine::UiAnimator>().AddState(LockJump());
  lock.gameObject().SetActive(false);

  // An empty box for the model, added last so that it stays the fifth child. Unlike the glow and
  // the lock, it starts active.
  engine::RectTransform& model = HudWidgets::Box(c, Numbered("turret_card_model_", level), {0.5f, 0.5f}, {0.f, 0.f},
                                                 {120.f, 96.f});
  model.gameObject().AddComponent<engine::ModelSlot>();
}

}  // namespace

void TurretScreenContent::RegisterResources() {
  // Beside the templates of each map: level L's icon for its locked card.
  for (int map = 1; map <= FleetTuning::kMaps; ++map)
    for (int level = 1; level <= FleetTuning::kTurretLevels; ++level) {
      // Levels below 10 get a leading zero. For map 2 and level 3 the sprite is registered under
      // "Level_2" as "TurretIcon_03"; a lookup has to pad the same way.
      const std::string name = "TurretIcon_" + std::string(level < 10 ? "0" : "") + std::to_string(level);
      engine::Resources::Register<engine::Sprite>(
          "Level_" + std::to_string(map), name,
          std::make_shared<const engine::Sprite>(engine::Sprite::Circle(name, FleetPalette::LevelAccent(level))));
    }
}

void TurretScreenContent::Build(engine::Scene& scene) {
  engine::GameObject& canvasObject = scene.CreateObject("TurretCanvas");
  canvasObject.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;

  // The component's object stays on; its first child is the screen it shows.
  engine::GameObject& manager = engine::RectTransform::Create(canvasObject, "turret_canvas_manager").Stretch().gameObject();
  engine::RectTransform& root = engine::RectTransform::Create(manager, "turret_canvas").Stretch();
  engine::GameObject& screen = root.gameObject();
  screen.SetTag(game::ScreenReader::kPanelTag);
  screen.AddComponent<engine::Image>(engine::Sprite{"turret_canvas_dim", engine::Color(0.05f, 0.06f, 0.2f, 0.9f)});

  engine::Image& ribbon =
      HudWidgets::Panel(screen, "turret_canvas_ribbon", engine::Sprite::Button("turret_canvas_ribbon", HudStyle::kBackTeal, 24.f),
                        {0.5f, 1.f}, {0.f, -40.f}, {340.f, 78.f}, false);
  HudWidgets::Label(ribbon.gameObject(), "turret_canvas_title", "TURRETS", 44.f, {10.f, 10.f}, {-10.f, -8.f});

  // Sized for two columns and four rows: 2 * 236 + 14 = 486 wide and 4 * 158 + 3 * 14 = 674 high.
  // The 4 and 3 are written out, so they must change together with kCards.
  engine::GameObject& holder = HudWidgets::Box(screen, "turret_cards", {0.5f, 1.f}, {0.f, kGridTop},
                                               {2.f * kCardSize.x + kCardGap, 4.f * kCardSize.y + 3.f * kCardGap})
                                   .gameObject();
  // Ascending order makes the child at index 0 the card of level 1, and so on up to index 7 for
  // level 8.
  for (int level = 1; level <= kCards; ++level) BuildCard(holder, level);

  engine::Button& close = HudWidgets::PushButton(
      screen, "turret_screen_close", engine::Sprite::Button("turret_screen_close", HudStyle::kIncomeGreen, 26.f),
      {0.5f, 0.f}, {0.f, 36.f}, {260.f, 80.f});
  HudWidgets::Label(close.gameObject(), "turret_screen_close_label", "CLOSE", 36.f, {12.f, 14.f}, {-12.f, -10.f});
  screen.SetActive(false);

  game::TurretCanvasManager::References refs;
  refs.turretHolder = holder.ref();
  refs.closeButton = close.RefTo(&close);
  manager.AddComponent<game::TurretCanvasManager>(std::move(refs));
}

}  // namespace content
