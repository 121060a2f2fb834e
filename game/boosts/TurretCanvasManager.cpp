/*
 * Fills the turret screen with a card per turret level and keeps the locks on the cards up to
 * date. Start loads the map's templates and icons, and BuildCards pairs them with the holder's
 * children by position, so index k in _turretIconList stands for level k + 1 throughout. Later
 * changes arrive as events: OpenNewTurret unlocks a card, and RemoveRouteLock hides route
 * requirements that are now met. Both find a card as the parent of its stored model slot, so they
 * have no effect until the cards are built.
 */
#include "game/boosts/TurretCanvasManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModelSlot.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/core/Brevant.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/RemoteManager.h"
#include "game/fleet/LevelManager.h"
#include "game/turrets/LaserController.h"

namespace game {
namespace {

// Format("LEVEL {0}", 3) gives "LEVEL 3". The pattern must contain "{0}": without it find returns
// npos and replace throws.
std::string Format(const char* pattern, int value) {
  std::string text(pattern);
  text.replace(text.find("{0}"), 3, std::to_string(value));
  return text;
}

// Gives null for a child the card does not have, and the helpers below accept null, so a card that
// lacks a part is filled as far as it goes. Only the upper bound is tested, so the index must not
// be negative.
engine::GameObject* Child(engine::GameObject& card, int index) {
  engine::Transform& t = card.transform();
  return index < t.childCount() ? &t.GetChild(index).gameObject() : nullptr;
}

void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetText(engine::GameObject* holder, const std::string& text) {
  if (engine::Text* label = holder ? holder->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

}  // namespace

void TurretCanvasManager::OnEnable() {
  EventManager::OpenTurretCanvas.Subscribe(this, &TurretCanvasManager::OpenCanvas);
  EventManager::OnTurretCanvasGetNewTurret.Subscribe(this, &TurretCanvasManager::OpenNewTurret);
  EventManager::OnAddRoute.Subscribe(this, &TurretCanvasManager::RemoveRouteLock);
  // The listener's id is kept so that OnDisable can take off this one listener and leave others on
  // the button alone.
  if (engine::Button* close = _refs.closeButton.Get())
    _closeListener = close->onClick.AddListener([this] { OpenInGameUI(); });
}

void TurretCanvasManager::OnDisable() {
  EventManager::OpenTurretCanvas.Unsubscribe(this, &TurretCanvasManager::OpenCanvas);
  EventManager::OnTurretCanvasGetNewTurret.Unsubscribe(this, &TurretCanvasManager::OpenNewTurret);
  EventManager::OnAddRoute.Unsubscribe(this, &TurretCanvasManager::RemoveRouteLock);
  if (engine::Button* close = _refs.closeButton.Get()) close->onClick.RemoveListener(_closeListener);
  _closeListener = 0;
}

void TurretCanvasManager::Start() {
  // The scene with build index 3 reads "Level_2". Templates and icons come from the same folder
  // and are matched by their position in the loaded lists.
  const std::string folder = "Level_" + std::to_string(engine::SceneManager::Get().GetActiveScene().buildIndex() - 1);
  _turretListInAsset = engine::Resources::LoadAll<engine::Prefab>(folder);
  SkillTurretIcons.clear();
  for (const auto& icon : engine::Resources::LoadAll<engine::Sprite>(folder)) SkillTurretIcons.push_back(*icon);
  if (_turretListInAsset.empty()) engine::Log::Warning("Turret screen: no turret templates in " + folder);
  BuildCards();
}

void TurretCanvasManager::BuildCards() {
  engine::GameObject* holder = _refs.turretHolder.Get();
  if (!holder) {
    engine::Log::Warning("Turret screen has no card holder; no cards built");
    return;
  }
  // The cards are the holder's shown images, in order.
  std::vector<engine::GameObject*> cards;
  for (int i = 0; i < holder->transform().childCount(); ++i) {
    engine::GameObject& child = holder->transform().GetChild(i).gameObject();
    if (child.activeSelf() && child.GetComponent<engine::Image>()) cards.push_back(&child);
  }
  if (cards.size() < _turretListInAsset.size())
    engine::Log::Warning("Turret screen has " + std::to_string(cards.size()) + " cards for " +
                         std::to_string(_turretListInAsset.size()) + " turret levels; the higher levels get none");
  // The smaller count keeps j inside both lists. Surplus cards are left as the scene set them.
  const size_t count = std::min(cards.size(), _turretListInAsset.size());
  _turretIconList.clear();
  for (size_t j = 0; j < count; ++j) BuildCard(*cards[j], static_cast<int>(j));
}

void TurretCanvasManager::BuildCard(engine::GameObject& card, int j) {
  const int level = j + 1;
  SetText(Child(card, kLevelLine), Format("LEVEL {0}", level));
  // The exponent is level + current map level - 2, so level 1 on map level 1 gives the power 0 and
  // an income of 1, and level 3 on map level 2 gives the third power of the base.
  const float income = std::pow(LevelManager::kIncomeBase,
                                static_cast<float>(level + GlobalPersistData::Instance().CurrentLevel - 2));
  SetText(Child(card, kIncomeLine), "+$" + Brevant::AbbrevationUtility::AbbreviateNumber(income, "F0"));

  // The model: a copy of the template, only a model, turning slowly in real time.
  engine::ModelSlot* slot = card.GetComponentInChildren<engine::ModelSlot>(true);
  if (!slot) {
    engine::RectTransform& box = engine::RectTransform::Create(card, card.name() + "_model").Stretch();
    slot = &box.gameObject().AddComponent<engine::ModelSlot>();
  }
  engine::GameObject& model = slot->Show(*_turretListInAsset[static_cast<size_t>(j)]);
  // The copied template brings its turret logic along; without this the model on the card would
  // keep its controller.
  if (LaserController* turret = model.GetComponent<LaserController>()) engine::GameObject::Destroy(turret);
  engine::Transform& spin = slot->transform();
  spin.SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  // A whole turn per loop, carried on by each loop: an endless spin.
  engine::Tweens::LocalRotate(spin, glm::vec3(0.f, -360.f, 0.f), kSpinDegreesPerSecond,
                              engine::RotateMode::FastBeyond360)
      .SetSpeedBased()
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Incremental)
      .SetUpdate(true);
  // The slot is stored rather than the model inside it. Later methods take the slot's parent for
  // the card, so a slot placed in the scene has to be a direct child of its card.
  _turretIconList.push_back(slot->gameObject().ref());
  SetShown(Child(card, kReachedDecoration), true);

  // With 3 as the highest level reached, indices 0 to 2 pass, which are levels 1 to 3.
  if (j <= LevelPersistData::Instance().MaxReachedTurretLevel - 1) {
    Lock(card, false);
    return;
  }
  Lock(card, true);
  // A locked card shows the icon of its own level; if there are fewer icons than cards, the lock
  // keeps the picture it has.
  if (engine::GameObject* lock = Child(card, kLock))
    if (auto* icon = lock->GetComponent<engine::Image>(); icon && j < static_cast<int>(SkillTurretIcons.size()))
      icon->sprite = SkillTurretIcons[static_cast<size_t>(j)];
  const int need = RouteLevelNeeded(level);
  engine::Text* route = RouteText(card);
  // If the level needs 4 routes and the player has 2, the lock reads "4 route". Once there are
  // enough routes, or when merging does not depend on them, the text is hidden but the card stays
  // locked.
  if (LevelPersistData::Instance().RouteLevel < need && MergeNeedsRoutes()) {
    if (route) {
      route->SetText(Format("{0} route", need));
      route->gameObject().SetActive(true);
    }
  } else if (route) {
    route->gameObject().SetActive(false);
  }
}

// Swaps the lock against the decoration and the model. The active flag of the slot also serves as
// the record of the card's state, which Cards reads back as reached.
void TurretCanvasManager::Lock(engine::GameObject& card, bool locked) {
  SetShown(Child(card, kReachedDecoration), !locked);
  SetShown(Child(card, kLock), locked);
  if (engine::ModelSlot* slot = card.GetComponentInChildren<engine::ModelSlot>(true))
    slot->gameObject().SetActive(!locked);
}

// The text is expected on the first child of the lock; null comes back if any link of that chain
// is absent.
engine::Text* TurretCanvasManager::RouteText(engine::GameObject& card) {
  engine::GameObject* lock = Child(card, kLock);
  engine::GameObject* holder = lock ? Child(*lock, 0) : nullptr;
  return holder ? holder->GetComponent<engine::Text>() : nullptr;
}

int TurretCanvasManager::RouteLevelNeeded(int level) const {
  if (const LevelManager* roster = LevelManager::Instance()) {
    const auto found = roster->LaserLevelRouteCountToMerge.find(level);
    if (found != roster->LaserLevelRouteCountToMerge.end()) return found->second;
  }
  // Without a roster or an entry for the level, the level number itself is the requirement, so
  // level 3 needs 3 routes.
  return level;
}

bool TurretCanvasManager::MergeNeedsRoutes() {
  const RemoteManager* remote = RemoteManager::Instance();
  // Routes count as required until a remote manager says otherwise.
  return remote ? remote->MergeNeedRouteCount : true;
}

void TurretCanvasManager::OpenCanvas() {
  engine::Transform& t = transform();
  if (t.childCount() == 0) return;
  // The screen is the first child, not this object, so hiding it leaves this component enabled and
  // subscribed to the event that opens it again.
  engine::GameObject& screen = t.GetChild(0).gameObject();
  screen.SetActive(true);
  const LevelManager* roster = LevelManager::Instance();
  if (roster && roster->IsRouteLock)
    if (auto* jump = screen.GetComponentInChildren<engine::UiAnimator>()) jump->Play(kLockJumpState);
}

void TurretCanvasManager::OpenNewTurret(int turretLevel) {
  // Turret level 4 is entry 3 of the list.
  const int k = turretLevel - 1;
  if (k < 0 || k >= static_cast<int>(_turretIconList.size())) return;  // a level without a card
  engine::GameObject* model = _turretIconList[static_cast<size_t>(k)].Get();
  engine::Transform* card = model ? model->transform().parent() : nullptr;
  if (card) Lock(card->gameObject(), false);
}

// Takes away just the route text of cards whose requirement is met; the lock itself stays until
// OpenNewTurret removes it. With 3 as the highest level reached, the loop starts at index 3, which
// is level 4.
void TurretCanvasManager::RemoveRouteLock() {
  if (!MergeNeedsRoutes()) return;
  const LevelPersistData& record = LevelPersistData::Instance();
  // Only the cards of template levels, from the first one still locked.
  for (int i = std::max(record.MaxReachedTurretLevel, 0); i < static_cast<int>(_turretIconList.size()); ++i) {
    engine::GameObject* model = _turretIconList[static_cast<size_t>(i)].Get();
    engine::Transform* card = model ? model->transform().parent() : nullptr;
    if (!card || record.RouteLevel < RouteLevelNeeded(i + 1)) continue;
    if (engine::Text* route = RouteText(card->gameObject())) route->gameObject().SetActive(false);
  }
}

void TurretCanvasManager::OpenInGameUI() {
  // The screen is hidden before the event goes out, so its listeners already find isOpen false.
  if (transform().childCount() > 0) transform().GetChild(0).gameObject().SetActive(false);
  EventManager::OpenInGameUI.Raise();
}

bool TurretCanvasManager::isOpen() const {
  // Looks at the whole hierarchy, so a screen under a hidden parent does not count as open.
  return transform().childCount() > 0 && transform().GetChild(0).gameObject().activeInHierarchy();
}

std::vector<TurretCanvasManager::CardView> TurretCanvasManager::Cards() const {
  std::vector<CardView> views;
  for (size_t k = 0; k < _turretIconList.size(); ++k) {
    const engine::GameObject* model = _turretIconList[k].Get();
    engine::Transform* card = model ? model->transform().parent() : nullptr;
    if (!card) continue;
    CardView view;
    // The level comes from the list index, not from the number of views so far, so an entry
    // skipped for a lost card does not shift the levels after it.
    view.level = static_cast<int>(k) + 1;
    view.reached = model->activeSelf();
    const engine::Text* route = RouteText(card->gameObject());
    engine::GameObject* lock = Child(card->gameObject(), kLock);
    // The text is reported only while both it and the lock are switched on, since a hidden label
    // can still hold an old requirement.
    if (route && lock && lock->activeSelf() && route->gameObject().activeSelf()) view.routeText = route->text();
    views.push_back(view);
  }
  return views;
}

}  // namespace game
