/*
 * Catches burst pieces on a rope and swaps the rope when the skill panel opens. OnTriggerEnter
 * counts a piece, attaches it, records its burst and restyles the rope from the HUD's counter.
 * TearRope zeroes the count at once, but the hanging bursts stay listed until ReplaceRope runs
 * after the wait, puts them back and looks up the fresh rope. The rope is found through child 0,
 * so the order of the children matters. In the spectator scene the HUD is not read, and the rope
 * has no limit and keeps its look.
 */
#include "game/tower/RopeController.h"

#include <glm/glm.hpp>

#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SoftRope.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/Brevant.h"
#include "game/core/EventManager.h"
#include "game/core/PhysicsLayers.h"
#include "game/tower/ExplodeObjectController.h"
#include "game/tower/ExplosionPoolManager.h"

namespace game {

RopeController::RopeController(std::shared_ptr<const engine::Prefab> ropeControllerObj, BoostUiSource boostUiManager)
    : _boostUiManager(std::move(boostUiManager)), _ropeControllerObj(std::move(ropeControllerObj)) {
  // Room for the longest the list gets in a normal run, so that catching a piece does not
  // reallocate it.
  _allExplodedObj.reserve(kMaxHanging);
}

void RopeController::OnEnable() { EventManager::OnOpenSkillUi.Subscribe(this, &RopeController::TearRope); }

void RopeController::OnDisable() { EventManager::OnOpenSkillUi.Unsubscribe(this, &RopeController::TearRope); }

void RopeController::Start() {
  if (auto* pool = engine::SceneManager::Get().FindObjectOfType<ExplosionPoolManager>())
    _poolManager = pool->RefTo(pool);
  FindRope();
  if (InSpectatorScene()) return;
  CalculateRopeThings();
}

void RopeController::FindRope() {
  // Both Refs are cleared first, so a failed search leaves no link to the former rope.
  _rope.Reset();
  _ropeMeshRenderer.Reset();
  if (transform().childCount() == 0) return;
  auto* rope = transform().GetChild(0).gameObject().GetComponentInChildren<engine::SoftRope>(true);
  if (!rope) {
    engine::Log::Warning("RopeController " + gameObject().name() + " has no rope under its first child");
    return;
  }
  _rope = rope->RefTo(rope);
  rope->SetContactReceiver(gameObject().ref());
  if (auto* renderer = rope->gameObject().GetComponent<engine::MeshRenderer>())
    _ropeMeshRenderer = renderer->RefTo(renderer);
}

bool RopeController::InSpectatorScene() const { return gameObject().scene().name() == kSpectatorScene; }

std::optional<RopeController::SkillCounter> RopeController::ReadSkillCounter() {
  // An empty source function counts as a scene without a HUD. The warning is given once, since
  // this is read on every catch.
  std::optional<SkillCounter> counter = _boostUiManager ? _boostUiManager() : std::nullopt;
  if (!counter && !_warnedNoBoostUi) {
    engine::Log::Warning("RopeController: the scene has no boost HUD; the rope neither fills up nor changes colour");
    _warnedNoBoostUi = true;
  }
  return counter;
}

void RopeController::CalculateRopeThings() {
  if (InSpectatorScene()) return;
  const std::optional<SkillCounter> counter = ReadSkillCounter();
  float t = 0.f;
  // A limit of 0 or less leaves t at 0 and avoids dividing by zero. With 30 bricks of 120, t is
  // 0.25 and the stretching scale 0.3875.
  if (counter && counter->TargetColorChangeLimit > 0)
    t = engine::Mathf::Clamp01(static_cast<float>(counter->BrickDestroyCounter) /
                               static_cast<float>(counter->TargetColorChangeLimit));
  if (engine::MeshRenderer* renderer = _ropeMeshRenderer.Get()) {
    engine::Color colour = glm::mix(kCalmColour, kFullColour, t);
    colour.a = 1.f;
    renderer->material().color = colour;
  }
  if (engine::SoftRope* rope = _rope.Get())
    rope->SetStretchingScale(engine::Mathf::Lerp(kCalmStretch, kFullStretch, t));
}

void RopeController::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer() != PhysicsLayers::kBurstCube) return;
  auto* burst = other.gameObject().GetComponentInParent<ExplodeObjectController>();
  // A burst has several cubes but counts once: the flag set at the end of this method turns the
  // others away.
  if (!burst || burst->IsHitRope) return;
  // The count is compared before this piece is added: with a limit of 20, pieces are caught while
  // it reads 0 to 20, so 21 fit. Without a HUD there is no limit.
  if (!InSpectatorScene())
    if (const std::optional<SkillCounter> counter = ReadSkillCounter();
        counter && counter->TargetColorChangeLimit < _brickCounter)
      return;  // full: the piece falls through

  // Off the burst cube layer, the piece fails the first check above at any later contact.
  other.gameObject().SetLayer(PhysicsLayers::kCountedPiece);
  ++_brickCounter;
  _allExplodedObj.push_back(burst->RefTo(burst));
  if (engine::SoftRope* rope = _rope.Get())
    if (engine::Rigidbody* body = other.attachedRigidbody()) rope->Attach(*body);

  // The count is not lowered when a burst leaves, so from the 200th catch on every catch releases
  // the oldest. Starting from an empty rope, the list then stays at 199.
  if (_brickCounter >= kMaxHanging && !_allExplodedObj.empty()) {
    if (ExplodeObjectController* oldest = _allExplodedObj.front().Get()) PutBack(*oldest);
    _allExplodedObj.erase(_allExplodedObj.begin());
  }
  CalculateRopeThings();

  // The count already includes this piece: 1 to 50 show their value, 51 to 59 do not, 60 does. A
  // piece without a label is still turned upright, as SendMoney would do.
  if (_brickCounter >= kAlwaysShownUpTo && _brickCounter % kShownEvery != 0) {
    if (burst->transform().childCount() > 0) burst->transform().GetChild(0).SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
  } else {
    burst->SendMoney();
  }
  burst->IsHitRope = true;
}

void RopeController::TearRope() {
  if (engine::SoftRope* rope = _rope.Get()) {
    engine::Log::Warning(rope->gameObject().name());
    rope->tearingEnabled = true;
  }
  // Catches made during the wait count from zero again.
  _brickCounter = 0;
  if (_replacing) return;  // one fresh rope is on its way already
  _replacing = true;
  Brevant::WaitAndAction(*this, kReplaceSeconds, [this] { ReplaceRope(); });
}

void RopeController::ReplaceRope() {
  _replacing = false;
  // Child 0 is taken as the old holder before the fresh one is added; its place and rotation carry
  // over.
  engine::GameObject* old = transform().childCount() > 0 ? &transform().GetChild(0).gameObject() : nullptr;
  if (_ropeControllerObj) {
    const glm::vec3 at = old ? old->transform().position() : transform().position();
    const glm::quat turn = old ? old->transform().rotation() : transform().rotation();
    engine::GameObject& fresh = engine::Instantiate(*_ropeControllerObj, at, turn, &transform());
    if (old) fresh.transform().SetSiblingIndex(0);  // the fresh holder is child 0 from now on
  } else {
    engine::Log::Error("RopeController " + gameObject().name() + " has no rope template; the torn rope stays");
  }
  // This has to come before FindRope: PutBack detaches the bodies from _rope, which must still be
  // the torn rope they hang on.
  for (auto& hanging : _allExplodedObj)
    if (ExplodeObjectController* burst = hanging.Get()) PutBack(*burst);
  _allExplodedObj.clear();
  // Destroying waits for the end of the frame, so the old holder is still a child when FindRope
  // runs. Moving the fresh one to index 0 is what makes the search find it.
  if (old && _ropeControllerObj) engine::GameObject::Destroy(old);
  FindRope();
}

// The bodies are detached before the burst leaves, or the rope would keep hold of cubes that are
// no longer in play. Without a pool the burst is just switched off.
void RopeController::PutBack(ExplodeObjectController& burst) {
  if (engine::SoftRope* rope = _rope.Get())
    for (auto& body : burst.rigidbodies())
      if (engine::Rigidbody* b = body.Get()) rope->Detach(*b);
  if (ExplosionPoolManager* pool = _poolManager.Get())
    pool->ReturnObject(&burst);
  else
    burst.gameObject().SetActive(false);
}

}  // namespace game
