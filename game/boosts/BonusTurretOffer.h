#pragma once
// The boost panel's bonus turret: after a merge first reaches a new level it offers one extra
// permanent turret of that level for a video, then one level lower at every later claim
// (never below level 2), until a merge reaches the next new level. Grey, with a MAX marker,
// while the map holds as many turrets as it may.
//
// The offered index (turret level - 2) is clamped to the models there are, with a log line:
// an edited LastTurretIndexBonusTurret or a short model folder never reads past the list,
// and with no models at all the offer shows without one.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Prefab.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ModelSlot;
}  // namespace engine

namespace game {

class BonusTurretOffer {
 public:
  static inline const char* kUsedKey = "IsUsedBonusTurretBoost";
  static constexpr int kHighestIndex = 6;  // turret level 8

  struct References {
    engine::Ref<engine::Button> bonusTurretButton;
    engine::Ref<engine::ModelSlot> turretHolder;
    engine::Ref<engine::GameObject> maxTurretObj;
  };
  using Models = std::vector<std::shared_ptr<const engine::Prefab>>;
  // Adds a permanent turret of that level to the route.
  using Spawn = std::function<void(int level)>;

  BonusTurretOffer() = default;
  BonusTurretOffer(References refs, Models models, Spawn spawn)
      : _refs(refs), LasersListInAsset(std::move(models)), _spawn(std::move(spawn)) {}

  void Restore();  // the first frame
  void ReachedNewTurret(int level);
  void NoThanksBonusTurret();
  void CheckBonusTurretCanClick();
  void UseBonusTurretBoost();
  void SetTurret(int index);

  bool shown() const;
  bool interactable() const;
  int level() const { return _lastTurretLevel + 2; }

 private:
  int Clamped(int index) const;
  void MoveTurret();
  void StopTurret();

  References _refs;
  Models LasersListInAsset;
  Spawn _spawn;
  int _lastTurretLevel = 0;
  bool _isUsedBonusTurretBoost = false;
  bool _shouldTurretHolderMove = false;
  engine::Tween _idle;
};

}  // namespace game
