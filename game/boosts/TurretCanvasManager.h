#pragma once
// The turret screen: one card per turret level of the map. A reached level shows its turret
// spinning; a locked one shows the level's icon and, where merging needs routes, how many
// routes the level asks for. A merge into a new level unlocks its card at once and a bought
// route takes away the route texts it satisfies. The screen is this object's first child; the
// close button hides it and tells the HUD to bring its upgrade panel back.
//
// Not the turret roster: the cards read the saved levels and routes, they never change them.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

class TurretCanvasManager : public engine::Component {
 public:
  static constexpr float kSpinDegreesPerSecond = 50.f;
  static inline const char* kLockJumpState = "Lock Icon Jump";
  // Card children, by position.
  static constexpr int kLevelLine = 0, kIncomeLine = 1, kReachedDecoration = 2, kLock = 3;

  struct References {
    engine::Ref<engine::GameObject> turretHolder;  // parent of the cards
    engine::Ref<engine::Button> closeButton;
  };

  // What a card shows, for the HUD's readers and tests.
  struct CardView {
    int level = 0;
    bool reached = false;
    std::string routeText;  // empty when no route requirement is shown
  };

  TurretCanvasManager() = default;
  explicit TurretCanvasManager(References references) : _refs(std::move(references)) {}

  std::vector<engine::Sprite> SkillTurretIcons;  // level L at L - 1

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void OpenCanvas();
  void OpenNewTurret(int turretLevel);
  void RemoveRouteLock();
  // The close button: hides the screen and raises OpenInGameUI.
  void OpenInGameUI();

  bool isOpen() const;
  std::vector<CardView> Cards() const;

 private:
  void BuildCards();
  void BuildCard(engine::GameObject& card, int index);
  static void Lock(engine::GameObject& card, bool locked);
  static engine::Text* RouteText(engine::GameObject& card);
  int RouteLevelNeeded(int level) const;
  static bool MergeNeedsRoutes();

  References _refs;
  std::vector<std::shared_ptr<const engine::Prefab>> _turretListInAsset;  // level L at L - 1
  std::vector<engine::Ref<engine::GameObject>> _turretIconList;          // each card's model, in card order
  int _closeListener = 0;
};

}  // namespace game
