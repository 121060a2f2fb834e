/*
 * Builds the controls down the right edge of the HUD canvas and the two map buttons near the lower
 * corners. Build lays out the right column from top to bottom at fixed offsets, then leaves the
 * map buttons to BuildMapButtons. No click handlers are attached here: the caller gets the
 * controls through refs, and the vibration button as the return value.
 */
#include "content/ui/HudSideControls.h"

#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

// Serves as anchor and pivot, so offsets go negative to move left and down. The column's y ranges
// are -16 to -70 for privacy, -80 to -122 for vibration, -132 to -230 for the leaderboard and -238
// to -312 for turrets, so a taller control means moving those below it.
constexpr glm::vec2 kTopRight{1.f, 1.f};
constexpr float kRoundButton = 74.f;

// RefTo is called on the component and also takes the typed pointer; passing both from one
// argument keeps them the same object.
template <class T>
engine::Ref<T> RefOf(T& c) {
  return c.RefTo(&c);
}

// A caption just under a round button; it comes and goes with the button.
void Caption(engine::GameObject& button, const char* name, const char* text) {
  // Anchored to the button's bottom edge but pivoted at its own top, so the box hangs 2 units
  // below. On a 74-unit button it covers 76 to 98, counted down from the button's top.
  engine::RectTransform& box = engine::RectTransform::Create(button, std::string(name) + "_box")
                                   .Place({0.5f, 0.f}, {0.5f, 1.f}, {0.f, -2.f}, {96.f, 22.f});
  HudWidgets::Label(box.gameObject(), name, text, 17.f);
}

void Podium(engine::GameObject& parent) {
  struct Step {
    float x, height;
    const char* place;
  };
  for (const Step& s : {Step{-17.f, 20.f, "2"}, Step{0.f, 30.f, "1"}, Step{17.f, 14.f, "3"}}) {
    // Half the height minus 22 puts the foot of each block at y -22: the middle one, 30 high, is
    // centred at -7 and reaches 8. Blocks are 16 wide and 17 apart, which leaves a gap of 1.
    engine::Image& block = HudWidgets::Panel(parent, std::string("podium_") + s.place,
                                             engine::Sprite{std::string("podium_") + s.place, HudStyle::kWhite, 3.f},
                                             {0.5f, 0.5f}, {s.x, s.height * 0.5f - 22.f}, {16.f, s.height}, false);
    engine::Text& number = HudWidgets::Label(block.gameObject(), std::string("podium_label_") + s.place, s.place, 13.f);
    // Dark digits on white blocks need neither the outline that Label sets nor a shadow.
    number.color = HudStyle::kInk;
    number.outlineWidth = 0.f;
    number.shadow = false;
  }
  // Centred at 20 and 22 high, the box starts at 9, just clear of the tallest block's top at 8.
  engine::RectTransform& star = HudWidgets::Box(parent, "podium_star_box", {0.5f, 0.5f}, {0.f, 20.f}, {40.f, 22.f});
  HudWidgets::Label(star.gameObject(), "podium_star", "#1", 20.f);
}

}  // namespace

engine::Button& HudSideControls::Build(engine::GameObject& canvas, game::InGameUIManager::References& refs) {
  engine::Button& privacy = HudWidgets::PushButton(
      canvas, "privacy", engine::Sprite::Circle("privacy", HudStyle::kNavy), kTopRight, {-12.f, -16.f}, {54.f, 54.f});
  // PushButton returns the Button, but the face belongs to the Image that Panel put on the same
  // object, so it is looked up there.
  privacy.gameObject().GetComponent<engine::Image>()->sprite.borderColor = HudStyle::kWhite;
  privacy.gameObject().GetComponent<engine::Image>()->sprite.borderWidth = 3.f;
  HudWidgets::Label(privacy.gameObject(), "privacy_label", "i", 34.f);
  refs.privacyButton = RefOf(privacy);

  // The vibration row: a label and a 0/1 switch, pressed through a clear button on top.
  engine::Image& row =
      HudWidgets::Panel(canvas, "vibration_row", engine::Sprite::Pill("vibration_row", HudStyle::kPill), kTopRight,
                        {-12.f, -80.f}, {150.f, 42.f});
  // In the 150-unit row the text runs from 10 to 86 and the switch from 90 to 142, so they do not
  // meet.
  engine::Text& caption =
      HudWidgets::Label(row.gameObject(), "vibration_label", "VIBRATE", 17.f, {10.f, 4.f}, {-64.f, -4.f});
  caption.alignment = engine::TextAnchor::MiddleLeft;
  engine::RectTransform& switchBox =
      HudWidgets::Box(row.gameObject(), "vibration_switch", {1.f, 0.5f}, {-8.f, 0.f}, {52.f, 28.f});
  engine::Slider& slider = switchBox.gameObject().AddComponent<engine::Slider>();
  slider.wholeNumbers = true;
  slider.tapToggles = true;
  slider.fillColor = HudStyle::kIncomeGreen;
  refs.vibrationSlider = RefOf(slider);
  // Created after the label and the switch, and stretched over the whole row, so it lies above
  // both. The clear image gives the button an area to press.
  engine::Image& hit = engine::RectTransform::Create(row.gameObject(), "vibration")
                           .Stretch()
                           .gameObject()
                           .AddComponent<engine::Image>(engine::Sprite{"vibration", engine::Colors::Clear});
  engine::Button& vibration = hit.gameObject().AddComponent<engine::Button>();
  vibration.pressedScale = 1.f;

  // Leaderboard: hidden with its holder until the tutorial or a returning player reveals it.
  engine::RectTransform& leaderHolder =
      HudWidgets::Box(canvas, "leaderboard_holder", kTopRight, {-10.f, -132.f}, {96.f, 98.f});
  engine::Button& leader = HudWidgets::PushButton(leaderHolder.gameObject(), "leaderboard",
                                                  engine::Sprite::Button("leaderboard", HudStyle::kGold, 22.f),
                                                  {0.5f, 1.f}, {0.f, 0.f}, {kRoundButton, kRoundButton});
  Podium(leader.gameObject());
  Caption(leader.gameObject(), "caption_leaderboard", "RANKING");
  // Refs gets the button, not this holder, so revealing the leaderboard means activating the
  // button's parent.
  leaderHolder.gameObject().SetActive(false);
  refs.leaderBoardButton = RefOf(leader);

  // Placed twice: PushButton pivots at the top right corner, then Place moves the pivot to the
  // centre, at (-58, -275), and the rectangle stays where it was. That x is also the middle of the
  // leaderboard holder above.
  engine::Button& turrets = HudWidgets::PushButton(canvas, "turret_screen",
                                                   engine::Sprite::Button("turret_screen", HudStyle::kBackTeal, 22.f),
                                                   kTopRight, {-21.f, -238.f}, {kRoundButton, kRoundButton});
  // Pivot in the middle, so its pulse swells evenly.
  turrets.rectTransform()->Place(kTopRight, {0.5f, 0.5f}, {-21.f - kRoundButton * 0.5f, -238.f - kRoundButton * 0.5f},
                                 {kRoundButton, kRoundButton});
  HudWidgets::TurretIcon(turrets.gameObject(), "turret_screen_icon", {0.f, 2.f}, 52.f, HudStyle::kFreePink);
  Caption(turrets.gameObject(), "caption_turret_screen", "TURRETS");
  refs.openTurretCanvasButton = RefOf(turrets);

  BuildMapButtons(canvas, refs);
  return vibration;
}

void HudSideControls::BuildMapButtons(engine::GameObject& canvas, game::InGameUIManager::References& refs) {
  // Previous map, low on the left.
  engine::Button& previous =
      HudWidgets::PushButton(canvas, "previous_map", engine::Sprite::Button("previous_map", HudStyle::kBackTeal, 24.f),
                             {0.f, 0.f}, {12.f, 232.f}, {86.f, 86.f});
  HudWidgets::Arrow(previous.gameObject(), "previous_map_arrow", HudWidgets::Direction::Left, {0.f, 12.f}, {28.f, 34.f},
                    HudStyle::kWhite);
  // A top inset of 54 leaves the text 10 to 32 of the button's 86 units, below the arrow, which is
  // centred at 55.
  HudWidgets::Label(previous.gameObject(), "previous_map_label", "BACK", 19.f, {4.f, 10.f}, {-4.f, -54.f});
  refs.previousMapButton = RefOf(previous);

  // Next map, low on the right: title, arrow and price.
  refs.nextMapLocked = HudStyle::NextMapLocked();
  // Both faces are stored before the button is made, because the locked one is also its first
  // face.
  refs.nextMapUnLocked = HudStyle::NextMapUnlocked();
  engine::Button& next =
      HudWidgets::PushButton(canvas, "next_map", refs.nextMapLocked, {1.f, 0.f}, {-12.f, 232.f}, {112.f, 112.f});
  // Starts disabled to match the locked face.
  next.interactable = false;
  // Counted from the foot of the 112-unit button, the title takes 82 to 102 and the price 12 to
  // 38, with the arrow centred at 68.
  HudWidgets::Label(next.gameObject(), "next_map_label", "NEXT MAP", 17.f, {8.f, 82.f}, {-8.f, -10.f});
  HudWidgets::Arrow(next.gameObject(), "next_map_arrow", HudWidgets::Direction::Right, {0.f, 12.f}, {30.f, 34.f},
                    HudStyle::kWhite);
  // Hidden on an earlier map, where going forward is free.
  engine::Text& price = HudWidgets::Label(next.gameObject(), "next_map_price", "0", 24.f, {8.f, 12.f}, {-8.f, -74.f});
  refs.nextMapCost = RefOf(price);
  refs.nextMapButton = RefOf(next);
}

}  // namespace content
