#include "game/turrets/BulletPool.h"

#include "engine/scene/SceneManager.h"

namespace game {

BulletPool::BulletPool(Settings settings)
    : _firstLevelHolder(std::move(settings.firstLevelHolder)),
      _secondLevelHolder(std::move(settings.secondLevelHolder)),
      thirdLevelHolder(std::move(settings.thirdLevelHolder)) {
  m_size = settings.size;
}

void BulletPool::Awake() {
  const int buildIndex = engine::SceneManager::Get().GetActiveScene().buildIndex();
  if (buildIndex == 2)
    _currentBullet = _firstLevelHolder;
  else if (buildIndex == 4)
    _currentBullet = thirdLevelHolder;
  else
    _currentBullet = _secondLevelHolder;
  m_template = _currentBullet;
  FillPool();
}

BulletController* BulletPool::GetBullet() {
  bool wasEmpty = false;
  BulletController* bullet = Get([&wasEmpty](bool isEmpty) { wasEmpty = isEmpty; });
  if (wasEmpty) bullet = MakeCopy(nullptr);
  if (!bullet) return nullptr;
  bullet->gameObject().SetActive(true);
  return bullet;
}

void BulletPool::ReturnObj(BulletController* bullet) {
  if (!bullet) return;
  engine::Transform& t = bullet->transform();
  for (int i = 0; i < t.childCount(); ++i) t.GetChild(i).gameObject().SetActive(false);
  ReturnObject(bullet);
}

}  // namespace game
