/*
 * Answers each coin event by taking a coin from the pool, resetting what its last use left behind,
 * showing its value and starting two timed routines on it: one grows it, the other retires it.
 * ShowValue either gives the coin its own label or adds to the current one, which _labelled tracks
 * until that coin retires.
 */
#include "game/tower/CoinPoolController.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/core/Brevant.h"
#include "game/core/EventManager.h"
#include "game/core/LevelPersistData.h"
#include "game/tower/DestructionStats.h"

namespace game {

void CoinPoolController::OnEnable() {
  EventManager::OnCoinSpawnParticle.Subscribe(this, &CoinPoolController::SpawnCoin);
}

void CoinPoolController::OnDisable() {
  EventManager::OnCoinSpawnParticle.Unsubscribe(this, &CoinPoolController::SpawnCoin);
}

void CoinPoolController::SpawnCoin(glm::vec3 spawnPos, float income, engine::Color coinMat, engine::Color brickMat) {
  bool wasEmpty = false;
  CoinController* coin = Get([&wasEmpty](bool isEmpty) { wasEmpty = isEmpty; });
  // A dry pool makes an extra coin; if that fails too, nothing is shown.
  if (wasEmpty) {
    coin = MakeCopy(nullptr);
    if (coin) m_usedList.push_back(coin->RefTo(coin));  // counted as handed out until it is back
  }
  if (!coin) return;

  if (engine::Rigidbody* body = coin->CoinRb.Get()) body->SetVelocity(glm::vec3(0.f));
  const float x = engine::Random::Range(-kSpreadX, kSpreadX);
  const float z = engine::Random::Range(-kSpreadZ, kSpreadZ);
  // Only the height comes from the spawn point; x and z are drawn around the axis.
  const glm::vec3 at(x, spawnPos.y, z);
  engine::Transform& t = coin->transform();
  t.SetPositionAndRotation(at, glm::quat(1.f, 0.f, 0.f, 0.f));
  t.SetLocalScale(glm::vec3(kStartScale));

  if (engine::ParticleSystem* spark = coin->SparkParticle.Get()) {
    engine::Transform& s = spark->transform();
    // Detached so that the coin's movement and growth do not carry the spark along; Retire has to
    // attach it again.
    s.SetParent(nullptr, true);
    s.SetPositionAndRotation(at, engine::Euler(kSparkEuler));
    s.SetLocalScale(glm::vec3(1.f));
    spark->material().color = engine::Color(brickMat.r, brickMat.g, brickMat.b, 1.f);
    spark->gameObject().SetActive(true);
  }
  coin->gameObject().SetActive(true);
  // Play comes after both objects are active, and is skipped if activation already started the
  // spark.
  if (engine::ParticleSystem* spark = coin->SparkParticle.Get())
    if (!spark->isPlaying()) spark->Play();

  // The coin owns its delayed steps: they end with it. They are one-shot routines made
  // directly, as a delayed call would wrap each in one more callback on the heap.
  coin->StartRoutine(kGrowDelay, [coin] {
    engine::Tweens::Scale(coin->transform(), 1.f, kGrowSeconds);
    // A negative return ends the routine after its single run.
    return -1.f;
  });

  if (engine::MeshRenderer* mesh = coin->CoinMesh.Get()) mesh->material().color = coinMat;
  if (income == 0) income = LevelPersistData::Instance().BoostedIncome();
  ShowValue(*coin, income);
  DestructionStats::CountCoin();

  coin->StartRoutine(kLifeSeconds, [this, coin] {
    Retire(*coin);
    return -1.f;
  });
}

void CoinPoolController::ShowValue(CoinController& coin, float income) {
  engine::TextMesh* label = coin.CoinAmountText.Get();
  if (!label) return;
  const float now = engine::Time::time();
  CoinController* labelled = _labelled.Get();
  // The window counts from when the label appeared and is not extended by merging. With a label of
  // 25 shown at time 10, a coin of 5 at 10.3 makes it 30, while one at 10.5 gets its own label.
  if (labelled && labelled != &coin && labelled->gameObject().activeSelf() && now - _labelledSince < kMergeSeconds) {
    _labelledSum += income;
    if (engine::TextMesh* sum = labelled->CoinAmountText.Get())
      sum->text = Brevant::AbbrevationUtility::AbbreviateNumber(static_cast<float>(_labelledSum), "F1");
    label->gameObject().SetActive(false);
    return;
  }
  // An earlier use of this pooled coin may have merged and switched its label off.
  label->gameObject().SetActive(true);
  label->text = Brevant::AbbrevationUtility::AbbreviateNumber(income, "F1");
  _labelled = coin.RefTo(&coin);
  _labelledSince = now;
  _labelledSum = income;
  // The places run across the axis, so a new label never lands on the one just before it. The
  // label is the coin's child and the coin stands square, growing to full size.
  engine::Transform& t = label->transform();
  // With three places 0.9 apart, the centres are -0.9, 0 and 0.9.
  const float place = (static_cast<float>(_nextPlace) - 0.5f * static_cast<float>(kLabelPlaces - 1)) * kLabelPlaceStep;
  glm::vec3 local = t.localPosition();
  // Taking off the coin's x fixes the label's place across the pit: for a coin at 0.4 and place
  // 0.9, local x is 0.5, which lands on 0.9 at full scale. The coin must therefore be placed
  // before this runs.
  local.x = place - coin.transform().position().x;
  t.SetLocalPosition(local);
  _nextPlace = (_nextPlace + 1) % kLabelPlaces;
}

void CoinPoolController::Retire(CoinController& coin) {
  // Forgotten here, so that later values are not added to a coin that has gone back to the pool.
  if (_labelled.Get() == &coin) _labelled = {};
  if (engine::ParticleSystem* spark = coin.SparkParticle.Get()) {
    // The spark rejoins its coin before the return, so the pair is reused together.
    spark->transform().SetParent(&coin.transform(), false);
    spark->transform().SetLocalPosition(glm::vec3(0.f));
  }
  ReturnObject(&coin);
}

}  // namespace game
