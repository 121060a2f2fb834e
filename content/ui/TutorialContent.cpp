/*
 * Builds the tutorial's hints and pointing hands and gives them to game::TutoController. Hint
 * makes a captioned full-size layer, Hand makes an animated finger, and HandOn looks up an
 * existing button by name and hangs a hidden hand on it. Motion comes from looping clips made with
 * At and Loop; PlayOnShow starts a hand's clip whenever the hand is enabled. The buttons are
 * searched for once, during Build, so they have to be in the scene before it runs.
 */
#include "content/ui/TutorialContent.h"

#include <string>
#include <vector>

#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "content/ui/PlayOnShow.h"
#include "game/ui/ScreenReader.h"
#include "game/ui/TutoController.h"

namespace content {
namespace {

using engine::UiAnimationClip;
using engine::UiPose;

// A pose relative to the rest position; the defaults mean full size and fully opaque, so most keys
// give just an offset.
UiPose At(glm::vec2 offset, float scale = 1.f, float alpha = 1.f) {
  UiPose pose;
  pose.offset = offset;
  pose.scale = glm::vec2(scale);
  pose.alpha = alpha;
  return pose;
}

// The clips below end where they began, or faded out, so the wrap from the last key to the first
// shows no jump.
UiAnimationClip Loop(const char* name, std::vector<engine::UiKey> keys) {
  UiAnimationClip clip;
  clip.name = name;
  clip.keys = std::move(keys);
  clip.loop = true;
  return clip;
}

// A finger tip pressing: a fat round tip over a ring that swells as it presses.
engine::GameObject& Hand(engine::GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position) {
  engine::RectTransform& box = HudWidgets::Box(parent, name, anchor, position, {70.f, 70.f});
  engine::GameObject& hand = box.gameObject();
  engine::Image& ring = HudWidgets::Panel(hand, name + "_ring",
                                          engine::Sprite::Circle(name + "_ring", engine::Color(1.f, 1.f, 1.f, 0.35f)),
                                          {0.5f, 0.5f}, {0.f, 0.f}, {70.f, 70.f}, false);
  ring.sprite.borderColor = HudStyle::kWhite;
  ring.sprite.borderWidth = 4.f;
  // A palm with its pointing finger; the finger's round end is on the ring's centre.
  engine::Image& palm = HudWidgets::Panel(hand, name + "_palm",
                                          engine::Sprite::Panel(name + "_palm", HudStyle::kWhite, 18.f), {0.5f, 0.5f},
                                          {24.f, -72.f}, {54.f, 50.f}, false);
  palm.sprite.borderColor = HudStyle::kInk;
  palm.sprite.borderWidth = 3.f;
  engine::Image& finger = HudWidgets::Panel(hand, name + "_finger",
                                            engine::Sprite::Pill(name + "_finger", HudStyle::kWhite), {0.5f, 0.5f},
                                            {6.f, -30.f}, {24.f, 64.f}, false);
  finger.sprite.borderColor = HudStyle::kInk;
  finger.sprite.borderWidth = 3.f;
  // Within 0.35 s the hand shrinks to 0.85 and shifts by (-4, 4), is back at rest by 0.7 s, then
  // pauses until 1.1 s before the next press.
  hand.AddComponent<engine::UiAnimator>().AddState(
      Loop("Press", {{0.f, At({0.f, 0.f})}, {0.35f, At({-4.f, 4.f}, 0.85f), engine::Ease::OutQuad},
                     {0.7f, At({0.f, 0.f}), engine::Ease::InOutQuad}, {1.1f, At({0.f, 0.f})}}));
  // The string has to match the clip name above, since PlayOnShow finds the state by name.
  hand.AddComponent<PlayOnShow>("Press");
  return hand;
}

// The layer fills the root and the caption box sits 190 above its middle, which leaves the centre
// free for the hands.
engine::GameObject& Hint(engine::GameObject& root, const char* name, const char* caption) {
  engine::GameObject& hint = engine::RectTransform::Create(root, name).Stretch().gameObject();
  hint.SetTag(game::ScreenReader::kPanelTag);
  engine::Image& pill = HudWidgets::Panel(hint, std::string(name) + "_caption_box",
                                          engine::Sprite::Pill(std::string(name) + "_caption_box", HudStyle::kPill),
                                          {0.5f, 0.5f}, {0.f, 190.f}, {360.f, 60.f}, false);
  engine::Text& text = HudWidgets::Label(pill.gameObject(), std::string(name) + "_caption", caption, 28.f,
                                         {12.f, 8.f}, {-12.f, -8.f});
  text.color = HudStyle::kGold;
  return hint;
}

// Walks the tree with an explicit stack and returns the first match. The last pushed is taken
// first, so if two objects share a name, the one under the later root or sibling wins. Returns
// null when the name is absent.
engine::GameObject* FindNamed(engine::Scene& scene, const std::string& name) {
  std::vector<engine::GameObject*> stack;
  for (const auto& root : scene.roots()) stack.push_back(root.get());
  while (!stack.empty()) {
    engine::GameObject* o = stack.back();
    stack.pop_back();
    if (o->name() == name) return o;
    for (const auto& child : o->children()) stack.push_back(child.get());
  }
  return nullptr;
}

// A hand that waits, hidden, on a button.
engine::Ref<engine::GameObject> HandOn(engine::Scene& scene, const char* button, const char* name) {
  engine::GameObject* target = FindNamed(scene, button);
  // A missing button gives an empty reference instead of an error, and that step then has no hand.
  if (!target) return {};
  engine::GameObject& hand = Hand(*target, name, {0.5f, 0.5f}, {0.f, 0.f});
  hand.SetTag(game::ScreenReader::kPanelTag);
  hand.SetActive(false);
  return hand.ref();
}

// Changes the given object and what is below it, so a button that carries a hand keeps its own hit
// settings. It is also called on objects that are already hidden.
void NoHits(engine::GameObject& object) {
  std::vector<engine::Graphic*> graphics;
  object.GetComponentsInChildren<engine::Graphic>(graphics, true);
  for (engine::Graphic* g : graphics) g->raycastTarget = false;
}

}  // namespace

void TutorialContent::Build(engine::Scene& scene) {
  engine::GameObject& canvas = scene.CreateObject("TutorialCanvas");
  canvas.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  engine::GameObject& root = engine::RectTransform::Create(canvas, "tutorial").Stretch().gameObject();

  // Child 0: tap the tower.
  engine::GameObject& tap = Hint(root, "tuto_tap", "TAP THE TOWER!");
  Hand(tap, "tuto_tap_hand", {0.5f, 0.5f}, {0.f, 40.f});
  // Child 1: drag sideways to turn it.
  engine::GameObject& rotate = Hint(root, "tuto_rotate", "SWIPE TO TURN IT");
  engine::GameObject& swipe = Hand(rotate, "tuto_rotate_hand", {0.5f, 0.5f}, {0.f, 40.f});
  // Uses the name "Press" again because that is the state PlayOnShow plays on this hand. The
  // finger goes from -110 to 110 in 0.9 s and is back at 1.8 s.
  swipe.GetComponent<engine::UiAnimator>()->AddState(
      Loop("Press", {{0.f, At({-110.f, 0.f})}, {0.9f, At({110.f, 0.f}), engine::Ease::InOutSine},
                     {1.8f, At({-110.f, 0.f}), engine::Ease::InOutSine}}));
  // Only the tap hint stays active, so it is the first one seen.
  rotate.SetActive(false);
  // Child 2: two fingers apart to zoom.
  engine::GameObject& pinch = Hint(root, "tuto_pinch", "PINCH TO ZOOM");
  // The sign mirrors the two fingers: they start at x -30 and 30 and end at -120 and 120, one
  // lower and one higher. They hold there until 1.4 s, then fade out while moving back, so the
  // return does not read as a closing pinch.
  for (int side : {-1, 1}) {
    engine::GameObject& finger =
        Hand(pinch, side < 0 ? "tuto_pinch_hand_0" : "tuto_pinch_hand_1", {0.5f, 0.5f}, {side * 30.f, 40.f});
    finger.GetComponent<engine::UiAnimator>()->AddState(
        Loop("Press", {{0.f, At({0.f, 0.f})}, {0.8f, At({side * 90.f, side * 50.f}), engine::Ease::InOutSine},
                       {1.4f, At({side * 90.f, side * 50.f})}, {1.6f, At({0.f, 0.f}, 1.f, 0.f)}}));
  }
  pinch.SetActive(false);

  // The whole tutorial breathes on its own states; the hands carry the meaning.
  engine::UiAnimator& animator = root.AddComponent<engine::UiAnimator>();
  // These states share one motion, a rise of 6 and back within a second; they differ in name, so
  // each step can have its own state.
  for (const char* state : {"Rotate", "Pinch", "TurretCanvas", "Leader", "ShowLeader"})
    animator.AddState(Loop(state, {{0.f, At({0.f, 0.f})}, {0.5f, At({0.f, 6.f}), engine::Ease::InOutSine},
                                   {1.f, At({0.f, 0.f}), engine::Ease::InOutSine}}));

  game::TutoController::References refs;
  refs.turretScreenHand = HandOn(scene, "turret_screen", "tuto_turret_hand");
  refs.leaderboardHand = HandOn(scene, "leaderboard", "tuto_leaderboard_hand");
  refs.watchHand = HandOn(scene, "watch_0", "tuto_watch_hand");
  // These hands live under their buttons and not under root, so the NoHits call on root does not
  // reach them. The loop reads refs and must stay ahead of the std::move below.
  for (const auto& hand : {refs.turretScreenHand, refs.leaderboardHand, refs.watchHand})
    if (engine::GameObject* h = hand.Get()) NoHits(*h);
  NoHits(root);
  root.AddComponent<game::TutoController>(std::move(refs));
}

}  // namespace content
