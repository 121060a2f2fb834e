#pragma once
// Runs the life of one map scene: analytics start-up, the one-time legacy conversion, the
// other maps' income, the start of play at the first tap, the periodic and quit saves,
// play-time reports, and the map changes (buy the next map, go back, go forward).
#include "game/core/MonoSingleton.h"

namespace game {

class GameManager : public MonoSingleton<GameManager> {
 public:
  float OtherLevelsIncomeRate = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // One save pass; unless isQuit, another pass follows every 10 seconds.
  void SaveGame(bool isQuit);
  void SendTimeSpentEvent();
  void TransactionControl();

  // Map changes.
  void NextLevel();
  void LoadPreviousLevel();
  void LoadNextLevel();

  bool isGameStarted() const { return _isGameStarted; }

 private:
  void SavePass(bool isQuit);
  void ConvertLegacySave();
  void SumOtherLevelsIncome();
  void InitializeAnalytics();
  static int SceneAfter(int activeBuildIndex, int sceneCount);
  // True (logged) while a merge holds three turrets out of the roster.
  static bool RefusedDuringMerge();

  bool _isGameStarted = false;
};

}  // namespace game
