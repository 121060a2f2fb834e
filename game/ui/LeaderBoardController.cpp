/*
 * Keeps the player's leaderboard rank moving and draws the board around it. A rank-up event
 * changes the rank held in GlobalPersistData, where a smaller number is better, and the board's
 * rows are rewritten at once only while the panel is open. Opening the panel rewrites the ranks
 * and, on some openings, deals new rival names from a shrinking pool. Pressing a rival's button
 * records the choice, saves the game and fades into the spectator scene.
 */
#include "game/ui/LeaderBoardController.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/core/Brevant.h"
#include "game/core/EventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/publisher/Orvix.h"
#include "game/publisher/Params.h"

namespace game {
namespace {

void SetText(const engine::Ref<engine::Text>& label, int value) {
  if (engine::Text* t = label.Get()) t->SetText(std::to_string(value));
}

}  // namespace

// The pool is copied from _refs.names, not from the parameter, which has already been moved from;
// this relies on _refs being initialised before _names.
LeaderBoardController::LeaderBoardController(References references)
    : _refs(std::move(references)), _names(_refs.names) {}

void LeaderBoardController::OnEnable() {
  EventManager::OnPlayerRankUp.Subscribe(this, &LeaderBoardController::RankUp);
  _buttonListeners.clear();
  for (size_t i = 0; i < _refs.playerButtons.size(); ++i) {
    engine::Button* button = _refs.playerButtons[i].Get();
    const int slot = static_cast<int>(i);
    // A missing button still gets an entry, 0, so that _buttonListeners[i] stays paired with
    // playerButtons[i] when OnDisable removes them.
    _buttonListeners.push_back(button ? button->onClick.AddListener([this, slot] { WatchPlayer(slot); }) : 0);
  }
}

void LeaderBoardController::OnDisable() {
  EventManager::OnPlayerRankUp.Unsubscribe(this, &LeaderBoardController::RankUp);
  for (size_t i = 0; i < _refs.playerButtons.size() && i < _buttonListeners.size(); ++i)
    if (engine::Button* button = _refs.playerButtons[i].Get()) button->onClick.RemoveListener(_buttonListeners[i]);
  _buttonListeners.clear();
}

void LeaderBoardController::Start() {
  GlobalPersistData& global = GlobalPersistData::Instance();
  if (global.CurrentPlayerRank < 1) {
    engine::Log::Warning("Saved CurrentPlayerRank " + std::to_string(global.CurrentPlayerRank) + " is below 1; 1 used");
    global.CurrentPlayerRank = 1;
  }
  // An amount of 0 leaves the rank as it is for now and writes its label, but it still counts
  // towards the next fall and, at the top, still schedules the push back.
  RankUp(0);
  SetLeaderNames();
}

// Subtracts the amount from the rank, so with a rank above kTopRanks a climb of 3 turns 50 into
// 47, while on a falling turn the sign flips and 50 becomes 53.
void LeaderBoardController::RankUp(int rankAmount) {
  GlobalPersistData& global = GlobalPersistData::Instance();
  global.RankDownCounter += 1;
  // The threshold is rolled afresh on each call, so falls come at irregular intervals, but not
  // before the third call since the last one.
  if (global.RankDownCounter >= engine::Random::Range(3, 6)) {
    rankAmount = -rankAmount;
    global.RankDownCounter = 0;
    PlayRankAnimation("RankDown");
  }
  if (global.CurrentPlayerRank > kTopRanks) {
    global.CurrentPlayerRank -= rankAmount;
  } else {
    // At the top the rivals answer: the climb is taken back a little later.
    Brevant::WaitAndAction(*this, kPushBackDelay, [this, rankAmount] {
      GlobalPersistData& g = GlobalPersistData::Instance();
      g.CurrentPlayerRank += engine::Random::Range(10, 25);
      SetText(_refs.playerRankTextOnAnim, g.CurrentPlayerRank);
      if (rankAmount != 0) PlayRankAnimation("RankDown");
      if (isOpen()) WriteRanks();
    });
  }
  // A climb larger than the remaining distance would go below first place; rank 1 is the floor.
  global.CurrentPlayerRank = std::max(global.CurrentPlayerRank, 1);
  SetText(_refs.playerRankTextOnAnim, global.CurrentPlayerRank);
  if (rankAmount != 0) PlayRankAnimation(rankAmount > 0 ? "RankUp" : "RankDown");
  if (isOpen()) WriteRanks();
}

void LeaderBoardController::OpenPanel() {
  if (engine::GameObject* panel = _refs.panel.Get()) panel->SetActive(true);
  OpenLeaderBoard();
}

void LeaderBoardController::ClosePanel() {
  if (engine::GameObject* panel = _refs.panel.Get()) panel->SetActive(false);
}

// Uses the state in the hierarchy, so a panel under an inactive parent counts as closed.
bool LeaderBoardController::isOpen() const {
  const engine::GameObject* panel = _refs.panel.Get();
  return panel && panel->activeInHierarchy();
}

void LeaderBoardController::OpenLeaderBoard() {
  WriteRanks();
  // A redraw leaves the counter at 1, so the next opening keeps the names and the one after it
  // deals new ones.
  if (_nameChangeCounter == 2) {
    SetLeaderNames();
    _nameChangeCounter = 0;
  }
  _nameChangeCounter += 1;
}

void LeaderBoardController::WriteRanks() {
  const int rank = GlobalPersistData::Instance().CurrentPlayerRank;
  SetText(_refs.playerRank, rank);
  for (size_t i = 0; i < _refs.userRanks.size(); ++i) {
    // Without a configured offset the first row shows the rank just ahead of the player and the
    // other rows the one just behind: at rank 8 that is 7 and 9. At rank 1 the first row would be
    // 0 and is hidden.
    const int offset = i < _refs.userRankOffsets.size() ? _refs.userRankOffsets[i] : (i == 0 ? -1 : 1);
    SetText(_refs.userRanks[i], rank + offset);
    // Nobody ranks above first: that row stays away.
    if (engine::Text* label = _refs.userRanks[i].Get())
      if (engine::Transform* row = label->transform().parent()) row->gameObject().SetActive(rank + offset >= 1);
  }
}

// Draws without replacement, so no entry is dealt twice between refills. With 3 labels and 10
// different names the pool goes 10, 7, 4, 1; the next call finds 1 below 3 and refills with the 7
// names not on screen. The list needs about twice as many names as labels for a refill to suffice.
void LeaderBoardController::SetLeaderNames() {
  // The pool shrinks with every draw; refill it from the whole list, leaving out the names now
  // on screen, before it runs short.
  if (_names.size() < _refs.userTexts.size()) {
    _names.clear();
    for (const std::string& name : _refs.names) {
      const bool onScreen = std::any_of(_refs.userTexts.begin(), _refs.userTexts.end(), [&](const auto& label) {
        return label && label->text() == name;
      });
      if (!onScreen) _names.push_back(name);
    }
  }
  for (const auto& label : _refs.userTexts) {
    if (_names.empty()) {
      engine::Log::Warning("The leaderboard's name pool is too small for its labels");
      return;
    }
    const size_t index = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_names.size())));
    if (engine::Text* text = label.Get()) text->SetText(_names[index]);
    _names.erase(_names.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

// Missing labels are skipped, so an index here need not match the label's index in userTexts.
std::vector<std::string> LeaderBoardController::NeighbourNames() const {
  std::vector<std::string> names;
  for (const auto& label : _refs.userTexts)
    if (label) names.push_back(label->text());
  return names;
}

// From the buttons, rank is the slot's index counted from 0, not the leaderboard rank shown in the
// row.
void LeaderBoardController::WatchPlayer(int rank) {
  // A second press while fading out would save and load twice.
  if (_isWatching) return;
  _isWatching = true;
  GlobalPersistData& global = GlobalPersistData::Instance();
  global.WatchingPlayerRank = rank;
  // The choice and the current scene's index are stored before the event and the save, so both
  // find them already set.
  global.LastLevelIndex = engine::SceneManager::Get().GetActiveScene().buildIndex();
  if (global.IsTutoShown) {
    global.TotalLeaderBoardClickCount += 1;
    Orvix::Event("Leaderboard_Spectator_Click", global.CurrentLevel,
                 Params().Set("Total_Leaderboard_Spectator_Click_Count", global.TotalLeaderBoardClickCount));
  }
  EventManager::OnWatchPlayerButtonClick.Raise();
  if (GameManager* game = GameManager::Instance()) game->SaveGame(true);

  engine::Image* fade = _refs.fadePanel.Get();
  if (!fade) {
    engine::SceneManager::Get().LoadScene(kSpectatorScene);
    return;
  }
  fade->gameObject().SetActive(true);
  fade->color.a = 0.f;
  // The tween's callbacks hold a Ref and test it each time, since the image may be gone before the
  // fade ends; the getter then reports full opacity.
  engine::Ref<engine::Image> fadeRef = _refs.fadePanel;
  engine::Tweens::Fade([fadeRef] { return fadeRef ? fadeRef->color.a : 1.f; },
                       [fadeRef](float a) {
                         if (fadeRef) fadeRef->color.a = a;
                       },
                       1.f, kFadeSeconds, &gameObject())
      .SetEase(engine::Ease::Linear)
      .OnComplete([] { engine::SceneManager::Get().LoadScene(kSpectatorScene); });
}

void LeaderBoardController::PlayRankAnimation(const char* state) {
  if (engine::UiAnimator* animator = _refs.rankUpAnim.Get()) animator->Play(state);
}

}  // namespace game
