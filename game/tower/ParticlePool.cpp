/*
 * Cycles a fixed set of pop-ups through a free list. ShowIncome takes the front one, places and
 * shows it, and a timed routine puts it at the back again, so they take turns. The text is written
 * to all of them when the game starts, not when one is shown. The full list never changes after
 * construction and serves to find a pop-up again and to rebuild the free list.
 */
#include "game/tower/ParticlePool.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Brevant.h"
#include "game/core/EventManager.h"
#include "game/core/LevelPersistData.h"
#include "game/tower/PlayerController.h"

namespace game {

// The full list is copied from the free list, not from the argument, which has been moved from by
// then. This relies on _incomeParticles being declared before _allParticles.
ParticlePool::ParticlePool(std::vector<engine::Ref<engine::GameObject>> incomeParticles)
    : _incomeParticles(std::move(incomeParticles)), _allParticles(_incomeParticles) {
  _incomeParticles.reserve(_allParticles.size());
}

void ParticlePool::OnEnable() {
  EventManager::OnGameStart.Subscribe(this, &ParticlePool::SetInComeAmount);
  EventManager::OnIncomeChange.Subscribe(this, &ParticlePool::ShowIncome);
}

// Its timers stop with it, so the pop-ups out now would never come back: take them all back.
void ParticlePool::OnDisable() {
  EventManager::OnGameStart.Unsubscribe(this, &ParticlePool::SetInComeAmount);
  EventManager::OnIncomeChange.Unsubscribe(this, &ParticlePool::ShowIncome);
  // The events are dropped in either case, but a destroyed pool leaves its pop-ups alone.
  if (IsDestroyed()) return;
  // Rebuilding from the full list keeps a pop-up that was already free from being listed twice,
  // and leaves destroyed ones out.
  _incomeParticles.clear();
  for (auto& popUp : _allParticles)
    if (engine::GameObject* p = popUp.Get(); p && !p->IsDestroyed()) {
      p->SetActive(false);
      _incomeParticles.push_back(popUp);
    }
}

void ParticlePool::Start() {
  if (auto* marker = engine::SceneManager::Get().FindObjectOfType<PlayerController>())
    _incomePos = marker->gameObject().ref();
}

void ParticlePool::SetInComeAmount() {
  // The amount is kept until the next game start, so a later change of income shows the old
  // figure. An income of 2.5 reads "2.5$".
  _incomeAmount = LevelPersistData::Instance().BoostedIncome();
  const std::string text = FormatFixed(_incomeAmount, 1) + "$";
  for (auto& popUp : _allParticles)
    if (engine::GameObject* p = popUp.Get())
      if (auto* label = p->GetComponentInChildren<engine::TextMesh>(true)) label->text = text;
}

void ParticlePool::ShowIncome() {
  while (!_incomeParticles.empty() && !_incomeParticles.front()) _incomeParticles.erase(_incomeParticles.begin());
  // With every pop-up out the call is dropped, not queued.
  if (_incomeParticles.empty()) return;
  engine::GameObject* popUp = _incomeParticles.front().Get();
  popUp->transform().SetPosition(IncomePosition() + kOffset);
  popUp->SetActive(true);
  _incomeParticles.erase(_incomeParticles.begin());
  // The routine keeps an index instead of the pointer, so it looks the pop-up up again through its
  // Ref and skips one destroyed in the meantime.
  size_t index = 0;
  while (index < _allParticles.size() && _allParticles[index].Get() != popUp) ++index;
  // A one-shot routine rather than a delayed call, which would put one more callback on the heap.
  StartRoutine(kShowSeconds, [this, index] {
    if (engine::GameObject* back = index < _allParticles.size() ? _allParticles[index].Get() : nullptr) {
      _incomeParticles.push_back(_allParticles[index]);
      back->SetActive(false);
    }
    return -1.f;
  });
}

// A merge may have destroyed the marked carrier: the next marker takes its place.
glm::vec3 ParticlePool::IncomePosition() {
  if (!_incomePos)
    if (auto* marker = engine::SceneManager::Get().FindObjectOfType<PlayerController>())
      _incomePos = marker->gameObject().ref();
  if (engine::GameObject* marker = _incomePos.Get()) return marker->transform().position();
  return transform().position();
}

}  // namespace game
