#pragma once
// The scene's pool of bullets. The bullet template depends on the map scene (one look per
// map); each bullet carries one look per turret level as inactive children, and the turret
// switches on the one it needs. A dry pool makes one more bullet, which stays in the pool
// once it comes back.
#include <memory>

#include "game/core/PoolManager.h"
#include "game/turrets/BulletController.h"

namespace game {

class BulletPool : public PoolManager<BulletController> {
 public:
  struct Settings {
    std::shared_ptr<const engine::Prefab> firstLevelHolder;   // map scene 2
    std::shared_ptr<const engine::Prefab> secondLevelHolder;  // any other scene (map scene 3 among them)
    std::shared_ptr<const engine::Prefab> thirdLevelHolder;   // map scene 4
    int size = 0;
  };

  BulletPool() = default;
  explicit BulletPool(Settings settings);

  void Awake() override;

  // An active bullet, from the pool or new when the pool is dry.
  BulletController* GetBullet();
  // Switches the bullet's looks off and puts it back.
  void ReturnObj(BulletController* bullet);

  const std::shared_ptr<const engine::Prefab>& currentBullet() const { return _currentBullet; }

 private:
  std::shared_ptr<const engine::Prefab> _firstLevelHolder;
  std::shared_ptr<const engine::Prefab> _secondLevelHolder;
  std::shared_ptr<const engine::Prefab> thirdLevelHolder;
  std::shared_ptr<const engine::Prefab> _currentBullet;
};

}  // namespace game
