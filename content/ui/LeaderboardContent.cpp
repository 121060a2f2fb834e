/*
 * Fills the leaderboard panel with a card of rival rows, the player's row and its neighbours, and
 * creates the controller that runs it. Build collects references in a local object that is moved
 * into the controller near the end, so additions to it must come before that. The HUD's
 * leaderboard button has to exist already, as the rank badge and the opening click are attached to
 * it. A running y carries the position down the card, so the order of the row calls is the order
 * on screen.
 */
#include "content/ui/LeaderboardContent.h"

#include <array>
#include <string>

#include "content/ui/HudStyle.h"
#include "content/ui/HudWidgets.h"
#include "content/ui/LeaderboardNames.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "game/ui/AiLevelManager.h"
#include "game/ui/LeaderBoardController.h"

namespace content {
namespace {

constexpr glm::vec2 kCardSize{460.f, 660.f};
constexpr float kRowHeight = 62.f;
constexpr float kRowWidth = 420.f;
// Offsets from the player's rank, in screen order. With the player at 199 they stand for 197, 198,
// 200 and 201. Build makes these rows with separate calls, so a different kNeighbours needs
// changes there too.
constexpr std::array<int, LeaderboardContent::kNeighbours> kNeighbourOffsets{-2, -1, 1, 2};

template <class T>
engine::Ref<T> RefOf(T& c) {
  return c.RefTo(&c);
}

// Turns an outlined label into plain text for light rows, and returns the same label so that calls
// can be nested.
engine::Text& Ink(engine::Text& label, engine::Color color = HudStyle::kInk) {
  label.color = color;
  label.outlineWidth = 0.f;
  label.shadow = false;
  return label;
}

// Swells to 1.3, shifts by lift (up if positive, down if negative) and settles back. The first and
// last poses are the same, so the badge ends where it began and the clip can be repeated without
// drift.
engine::UiAnimationClip RankClip(const char* name, float lift) {
  engine::UiAnimationClip clip;
  clip.name = name;
  engine::UiPose rest, swell, moved;
  swell.scale = glm::vec2(1.3f);
  moved.offset = glm::vec2(0.f, lift);
  clip.keys = {{0.f, rest}, {0.15f, swell, engine::Ease::OutQuad}, {0.35f, moved, engine::Ease::InOutQuad},
               {0.6f, rest, engine::Ease::InOutQuad}};
  return clip;
}

// Here y places the row's top edge relative to the card's top, so it is negative inside the card.
// The face is 54 high, which leaves 8 between rows that are kRowHeight apart.
engine::Image& Row(engine::GameObject& card, const std::string& name, float y, engine::Color color) {
  return HudWidgets::Panel(card, name, engine::Sprite::Pill(name, color), {0.5f, 1.f}, {0.f, y},
                           {kRowWidth, kRowHeight - 8.f}, false);
}

engine::Text& RowText(engine::GameObject& row, const std::string& name, const std::string& text, float left,
                      float width, engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
  // Turns left and width into stretch offsets: with left 14 and width 54 the right offset is 14 +
  // 54 - 420 = -352, so the text covers x 14 to 68. This holds only in a parent that is kRowWidth
  // wide.
  engine::Text& label =
      Ink(HudWidgets::Label(row, name, text, 24.f, {left, 6.f}, {left + width - kRowWidth, -6.f}));
  label.alignment = alignment;
  return label;
}

}  // namespace

void LeaderboardContent::Build(engine::Scene& scene, engine::GameObject& canvas, engine::GameObject& panel,
                               const game::InGameUIManager::References& hud) {
  game::LeaderBoardController::References refs;
  refs.panel = panel.ref();
  refs.names = LeaderboardNames::Pool();

  engine::Image& card = HudWidgets::Panel(panel, "leaderboard_card",
                                          engine::Sprite::Panel("leaderboard_card", HudStyle::kCard), {0.5f, 0.5f},
                                          {0.f, 10.f}, kCardSize);
  engine::GameObject& c = card.gameObject();
  // The ribbon stands 30 units above the card's top edge and covers the first 44 below it, which
  // is why the rows start at -70.
  engine::Image& ribbon =
      HudWidgets::Panel(c, "leaderboard_ribbon", engine::Sprite::Button("leaderboard_ribbon", HudStyle::kGold, 24.f),
                        {0.5f, 1.f}, {0.f, 30.f}, {340.f, 74.f}, false);
  HudWidgets::Label(ribbon.gameObject(), "leaderboard_title", "RANKING", 42.f, {10.f, 10.f}, {-10.f, -8.f});
  engine::Button& close = HudWidgets::PushButton(
      c, "leaderboard_close", engine::Sprite::Circle("leaderboard_close", HudStyle::kMergeRed), {1.f, 1.f},
      {18.f, 18.f}, {56.f, 56.f});
  HudWidgets::Label(close.gameObject(), "leaderboard_close_label", "X", 30.f);

  // The rivals at the top, each with its watch button.
  float y = -70.f;
  // The slot indexes names, levels and watch buttons alike, so playerButtons[i] belongs to rival
  // i, and both tables need at least kRivals entries. Rows are 70 apart, leaving 16 between them.
  for (int slot = 0; slot < game::AiLevelManager::kRivals; ++slot, y -= kRowHeight + 8.f) {
    const std::string k = std::to_string(slot);
    engine::Image& row = Row(c, "rival_row_" + k, y, engine::Color(1.f, 0.92f, 0.6f, 1.f));
    RowText(row.gameObject(), "rival_rank_" + k, "#" + std::to_string(slot + 1), 14.f, 54.f);
    RowText(row.gameObject(), "rival_name_" + k, LeaderboardNames::Rivals()[static_cast<size_t>(slot)], 70.f, 190.f);
    RowText(row.gameObject(), "rival_level_" + k, game::AiLevelManager::Rivals()[static_cast<size_t>(slot)].levelText,
            230.f, 90.f)
        .fontSize = 18.f;
    engine::Button& watch = HudWidgets::PushButton(row.gameObject(), "watch_" + k,
                                                   engine::Sprite::Button("watch_" + k, HudStyle::kTurretBlue, 18.f),
                                                   {1.f, 0.5f}, {-6.f, 0.f}, {96.f, 46.f});
    HudWidgets::Label(watch.gameObject(), "watch_label_" + k, "WATCH", 20.f, {6.f, 6.f}, {-6.f, -6.f});
    refs.playerButtons.push_back(RefOf(watch));
  }
  // At this point y is where another rival row would start. The dots take 30 units from y + 10
  // downwards, and the next row starts 34 below y.
  Ink(HudWidgets::Label(HudWidgets::Box(c, "leaderboard_gap", {0.5f, 1.f}, {0.f, y + 10.f}, {100.f, 30.f}).gameObject(),
                        "leaderboard_gap_dots", ". . .", 28.f));
  y -= 34.f;

  // The player among generated neighbours: two above, two below.
  auto neighbour = [&](int k) {
    const std::string n = std::to_string(k);
    engine::Image& row = Row(c, "neighbour_row_" + n, y, engine::Color(0.92f, 0.94f, 1.f, 1.f));
    engine::Text& rank = RowText(row.gameObject(), "neighbour_rank_" + n, "0", 14.f, 70.f);
    engine::Text& name = RowText(row.gameObject(), "neighbour_name_" + n, "", 90.f, 300.f);
    // These three lists grow together, so one index means the same row in each.
    refs.userRanks.push_back(RefOf(rank));
    refs.userRankOffsets.push_back(kNeighbourOffsets[static_cast<size_t>(k)]);
    refs.userTexts.push_back(RefOf(name));
    // Captured by reference, so each call leaves y ready for the row after it, including the
    // player's row between the two pairs.
    y -= kRowHeight;
  };
  neighbour(0);
  neighbour(1);
  engine::Image& you = Row(c, "player_row", y, HudStyle::kIncomeGreen);
  engine::Text& playerRank = RowText(you.gameObject(), "rank_player", "199", 14.f, 70.f);
  // Ink gave the text a dark colour for light rows; this row is green, so its texts turn white.
  playerRank.color = HudStyle::kWhite;
  RowText(you.gameObject(), "player_name", "YOU", 90.f, 300.f).color = HudStyle::kWhite;
  refs.playerRank = RefOf(playerRank);
  y -= kRowHeight;
  neighbour(2);
  neighbour(3);

  // A rank badge on the HUD's leaderboard button, which swells when the rank moves.
  if (engine::Button* leader = hud.leaderBoardButton.Get()) {
    // Without the HUD button there is no badge, and rankUpAnim and playerRankTextOnAnim keep their
    // defaults.
    engine::Image& badge = HudWidgets::Panel(leader->gameObject(), "rank_badge",
                                             engine::Sprite::Pill("rank_badge", HudStyle::kMergeRed), {0.f, 1.f},
                                             {-14.f, 12.f}, {58.f, 28.f}, false);
    engine::Text& badgeText = HudWidgets::Label(badge.gameObject(), "rank_badge_text", "199", 18.f, {4.f, 2.f}, {-4.f, -2.f});
    engine::UiAnimator& animator = badge.gameObject().AddComponent<engine::UiAnimator>();
    // One animator holds both clips, so rankUpAnim serves a falling rank too.
    animator.AddState(RankClip("RankUp", 8.f));
    animator.AddState(RankClip("RankDown", -8.f));
    refs.rankUpAnim = RefOf(animator);
    refs.playerRankTextOnAnim = RefOf(badgeText);
  }

  // A canvas of its own gives the fade a sorting order separate from the HUD canvas.
  engine::GameObject& fadeCanvas = scene.CreateObject("FadeCanvas");
  fadeCanvas.AddComponent<engine::Canvas>().sortingOrder = kFadeSortingOrder;
  engine::Image& fade = engine::RectTransform::Create(fadeCanvas, "leaderboard_fade")
                            .Stretch()
                            .gameObject()
                            .AddComponent<engine::Image>(engine::Sprite{"leaderboard_fade", engine::Colors::Black});
  fade.gameObject().SetActive(false);
  refs.fadePanel = RefOf(fade);

  // The controller sits under the canvas and not on the panel, so hiding the panel does not switch
  // it off.
  engine::GameObject& holder = engine::RectTransform::Create(canvas, "leaderboard_controller").Stretch().gameObject();
  // After this move refs must not be read again.
  game::LeaderBoardController& controller = holder.AddComponent<game::LeaderBoardController>(std::move(refs));
  const engine::Ref<game::LeaderBoardController> board = RefOf(controller);
  // The listeners hold the reference by value and test it on each press, so a press after the
  // controller is gone does nothing.
  close.onClick.AddListener([board] {
    if (board) board->ClosePanel();
  });
  if (engine::Button* leader = hud.leaderBoardButton.Get())
    leader->onClick.AddListener([board] {
      if (board) board->OpenPanel();
    });
}

}  // namespace content
