#pragma once
// The staged leaderboard of a map: the player's saved rank, moved up a little by progress and
// pushed back now and then, neighbours above and below with names drawn from a pool, and the
// top entries the player can watch (save, fade out, then the spectator scene).
//
// It sits on an object that stays active through play, so the rank moves whether or not the
// panel is shown; the panel is a separate object it shows and hides.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class UiAnimator;
}  // namespace engine

namespace game {

class LeaderBoardController : public engine::Component {
 public:
  static inline const char* kSpectatorScene = "LeaderBoardScene";
  static constexpr int kTopRanks = 6;  // from here on each climb is pushed back
  static constexpr float kPushBackDelay = 5.f;
  static constexpr float kFadeSeconds = 0.5f;

  struct References {
    engine::Ref<engine::GameObject> panel;
    std::vector<engine::Ref<engine::Text>> userTexts;  // neighbours' names
    // Neighbours' ranks, as offsets from the player's rank (e.g. -1: the one above).
    std::vector<engine::Ref<engine::Text>> userRanks;
    std::vector<int> userRankOffsets;
    engine::Ref<engine::Text> playerRank;
    engine::Ref<engine::UiAnimator> rankUpAnim;  // "RankUp", "RankDown"
    engine::Ref<engine::Text> playerRankTextOnAnim;
    std::vector<engine::Ref<engine::Button>> playerButtons;  // button i watches slot i
    engine::Ref<engine::Image> fadePanel;
    std::vector<std::string> names;  // the whole pool
  };

  LeaderBoardController() = default;
  explicit LeaderBoardController(References references);

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void RankUp(int rankAmount);
  // Shows the panel and refreshes it (the HUD's leaderboard button).
  void OpenPanel();
  void ClosePanel();
  void OpenLeaderBoard();
  void WatchPlayer(int rank);
  void SetLeaderNames();

  bool isOpen() const;
  bool isWatching() const { return _isWatching; }
  size_t poolSize() const { return _names.size(); }
  std::vector<std::string> NeighbourNames() const;

 private:
  void WriteRanks();
  void PlayRankAnimation(const char* state);

  References _refs;
  std::vector<std::string> _names;  // what is left of the pool
  std::vector<int> _buttonListeners;
  int _nameChangeCounter = 0;
  bool _isWatching = false;
};

}  // namespace game
