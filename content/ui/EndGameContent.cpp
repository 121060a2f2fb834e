/*
 * Builds the win and loss screens under one holder, along with the animator that opens them and
 * the EndGameUIManager that is given their widgets. Both screens start inactive. A gift or restart
 * trigger moves the animator into a state whose events switch the right screen on and the other
 * off, and for a win also step the gift's fill and percentage. The state then passes to a looping
 * open state without events, so the screen stays as it is. The restart button hides its screen and
 * puts the animator back to Closed.
 */
#include "content/ui/EndGameContent.h"

#include <string>

#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/EndGameUIManager.h"
#include "game/ui/InGameUIManager.h"

namespace content {
namespace {

using game::EndGameUIManager;

// The dim image lies on the stretched root, so it covers the whole parent, and the caller's card
// becomes its child. Switching the returned root therefore shows or hides the dimming and the card
// together.
engine::GameObject& Screen(engine::GameObject& parent, const char* name) {
  engine::RectTransform& root = engine::RectTransform::Create(parent, name).Stretch();
  root.gameObject().SetTag(game::InGameUIManager::kPanelTag);
  root.gameObject().AddComponent<engine::Image>(engine::Sprite{std::string(name) + "_dim", HudStyle::kDim});
  root.gameObject().SetActive(false);
  return root.gameObject();
}

// The ribbon is a child of the card, anchored to its top centre, so it moves with the card. The
// card is returned for the caller to fill with its own contents.
engine::GameObject& Card(engine::GameObject& screen, const char* name, const char* title, engine::Color ribbonColor) {
  engine::Image& card = HudWidgets::Panel(screen, name, engine::Sprite::Panel(name, HudStyle::kCard), {0.5f, 0.5f},
                                          {0.f, 20.f}, {440.f, 420.f});
  engine::Image& ribbon =
      HudWidgets::Panel(card.gameObject(), std::string(name) + "_ribbon",
                        engine::Sprite::Button(std::string(name) + "_ribbon", ribbonColor, 24.f), {0.5f, 1.f},
                        {0.f, 30.f}, {320.f, 74.f}, false);
  HudWidgets::Label(ribbon.gameObject(), std::string(name) + "_title", title, 42.f, {10.f, 10.f}, {-10.f, -8.f});
  return card.gameObject();
}

}  // namespace

void EndGameContent::Build(engine::GameObject& canvas) {
  // The holder itself stays active while both screens are hidden, because the animator and the
  // manager live on it and have to react to the triggers.
  engine::GameObject& holder = engine::RectTransform::Create(canvas, "end_game").Stretch().gameObject();

  // The win: a gift box that fills while the percentage counts up, then the continue button.
  engine::GameObject& gift = Screen(holder, "end_game_gift");
  engine::GameObject& giftCard = Card(gift, "gift_card", "LEVEL CLEAR!", HudStyle::kGold);
  engine::Image& box = HudWidgets::Panel(giftCard, "gift_box", engine::Sprite::Panel("gift_box", HudStyle::kInset),
                                         {0.5f, 0.5f}, {0.f, 40.f}, {160.f, 160.f}, false);
  engine::Image& fill = HudWidgets::Panel(box.gameObject(), "gift_fill",
                                          engine::Sprite::Panel("gift_fill", HudStyle::kFreePink), {0.5f, 0.5f},
                                          {0.f, 0.f}, {160.f, 160.f}, false);
  // The fill has the same 160 x 160 size as the box and rises from the bottom, so at 0.5 the lower
  // half is covered.
  fill.type = engine::Image::Type::Filled;
  fill.fillMethod = engine::Image::FillMethod::Vertical;
  fill.fillOrigin = engine::Image::FillOrigin::Bottom;
  fill.SetFillAmount(0.f);
  // Created after the fill under the same box, so the number is drawn over the rising colour.
  engine::Text& percent = HudWidgets::Label(box.gameObject(), "gift_percent", "0%", 40.f, {8.f, 8.f}, {-8.f, -8.f});
  engine::Button& next = HudWidgets::PushButton(giftCard, "continue",
                                                engine::Sprite::Button("continue", HudStyle::kIncomeGreen, 26.f),
                                                {0.5f, 0.f}, {0.f, 28.f}, {300.f, 84.f});
  HudWidgets::Label(next.gameObject(), "continue_label", "CONTINUE", 34.f, {14.f, 14.f}, {-14.f, -10.f});
  engine::RectTransform& nextGift = HudWidgets::Box(next.gameObject(), "continue_gift", {1.f, 1.f}, {10.f, 10.f}, {36.f, 36.f});
  nextGift.gameObject().AddComponent<engine::Image>(engine::Sprite::Circle("continue_gift", HudStyle::kFreePink));

  // The loss: a restart panel whose button only closes it (there is nothing to restart).
  engine::GameObject& restart = Screen(holder, "end_game_restart");
  engine::GameObject& restartCard = Card(restart, "restart_card", "TRY AGAIN", HudStyle::kMergeRed);
  HudWidgets::Label(restartCard, "restart_message", "Keep breaking bricks!", 30.f, {24.f, 150.f}, {-24.f, -90.f})
      .color = HudStyle::kInk;
  engine::Button& again = HudWidgets::PushButton(restartCard, "restart",
                                                 engine::Sprite::Button("restart", HudStyle::kTurretBlue, 26.f),
                                                 {0.5f, 0.f}, {0.f, 28.f}, {300.f, 84.f});
  HudWidgets::Label(again.gameObject(), "restart_label", "OK", 34.f, {14.f, 14.f}, {-14.f, -10.f});

  // The animation shows the panels; code only sets its triggers.
  auto& animator = holder.AddComponent<engine::Animator>();
  // Gift and Restart play once and carry the events; the other three states loop and carry none,
  // so they only hold what is on screen. The state names are plain strings and must match those in
  // the transitions and events below.
  animator.AddState("Closed", 1.f, true).AddState("Gift", kGiftSeconds, false).AddState("Restart", 0.3f, false);
  animator.AddState("GiftOpen", 1.f, true).AddState("RestartOpen", 1.f, true);
  // Starting from any state lets a trigger work from Closed and also while the other screen is
  // still open.
  animator.AddTransition(engine::Animator::kAnyState, EndGameUIManager::kGiftTrigger, "Gift");
  animator.AddTransition(engine::Animator::kAnyState, EndGameUIManager::kRestartTrigger, "Restart");
  animator.AddExitTransition("Gift", "GiftOpen").AddExitTransition("Restart", "RestartOpen");
  const engine::Ref<engine::GameObject> giftRef = gift.ref(), restartRef = restart.ref();
  const engine::Ref<engine::Image> fillRef = fill.RefTo(&fill);
  const engine::Ref<engine::Text> percentRef = percent.RefTo(&percent);
  // The other screen may still be open when this state begins, so it is switched off first. The
  // callbacks hold checked references and skip an object that is gone.
  animator.AddEvent("Gift", 0.f, [giftRef, restartRef] {
    if (restartRef) restartRef->SetActive(false);
    if (giftRef) giftRef->SetActive(true);
  });
  // Step 3 is placed at 0.75, sets the fill to 0.75 and writes "75%". Step 0 matters on a repeated
  // reveal, as it clears the full bar left by the last one. Dividing by 4.f keeps the fraction
  // that an integer division would drop.
  for (int step = 0; step <= 4; ++step)
    animator.AddEvent("Gift", step / 4.f, [fillRef, percentRef, step] {
      if (fillRef) fillRef->SetFillAmount(step / 4.f);
      if (percentRef) percentRef->SetText(std::to_string(step * 25) + "%");
    });
  animator.AddEvent("Restart", 0.f, [giftRef, restartRef] {
    if (giftRef) giftRef->SetActive(false);
    if (restartRef) restartRef->SetActive(true);
  });
  animator.SetDefaultState("Closed");
  const engine::Ref<engine::Animator> animatorRef = animator.RefTo(&animator);
  // Closed has no events, so entering it hides nothing and the panel has to be switched off here.
  // Without the Play call the animator would stay in its restart state after the panel is gone.
  again.onClick.AddListener([restartRef, animatorRef] {
    if (restartRef) restartRef->SetActive(false);
    if (animatorRef) animatorRef->Play("Closed");
  });

  // Filled once all the widgets exist, since the manager takes the references when it is created.
  // The continue button gets no listener here; it is only handed over.
  EndGameUIManager::References refs;
  refs.continueButton = next.RefTo(&next);
  refs.restartButton = again.RefTo(&again);
  refs.giftPercentText = percentRef;
  refs.giftFillImage = fillRef;
  refs.continueButtonGift = nextGift.gameObject().ref();
  holder.AddComponent<EndGameUIManager>(std::move(refs));
}

}  // namespace content
