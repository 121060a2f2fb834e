#include "app/AutomationServer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/BrickAim.h"
#include "app/GameSession.h"
#include "app/SkillsState.h"
#include "app/StateReport.h"
#include "app/WindowRunner.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRegistry.h"
#include "game/fleet/UpgradeRules.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RecordWriter.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/core/Wallet.h"
#include "game/publisher/AdMode.h"
#include "game/publisher/EventLog.h"
#include "game/publisher/RewardedAdClient.h"

namespace app {
namespace {
using nlohmann::ordered_json;

ordered_json Ok() { return ordered_json{{"ok", true}}; }
ordered_json Fail(const std::string& why) { return ordered_json{{"ok", false}, {"error", why}}; }

std::vector<std::string> Split(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

bool ToNumber(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(out);
}

bool OnScreen(double x, double y) {
  return x >= 0 && y >= 0 && x <= engine::Screen::kReferenceWidth && y <= engine::Screen::kReferenceHeight;
}

bool InMap() {
  const int index = engine::SceneManager::Get().GetActiveScene().buildIndex();
  return index >= 2 && index <= 4;
}

using Words = std::vector<std::string>;  // the command line's words, the name's included
using Handler = ordered_json (*)(GameSession&, const Words&);

// The most game time one command may play: a week, far beyond any test, well short of a hang.
constexpr double kMaxPlaySeconds = 7 * 24 * 3600.0;

// One row per command: its words, what a wrong call is told, how many words follow the name,
// whether it needs a map scene or plays frames (refused while paused), which word says how
// long it plays (0: none) and in what unit, and what it does. Help, argument counts and the
// checks all read this table, so they cannot disagree.
struct Command {
  const char* name;  // one word, or two for a sub-command ("debug money")
  const char* usage;
  int arity;
  bool needsMap;
  bool playsFrames;
  int durationWord;
  double secondsPerUnit;
  Handler handler;
};

std::string Short(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

// Nothing when the call plays a sane stretch of game time, else why not.
std::optional<std::string> DurationRefusal(const Command& c, const Words& w) {
  if (c.durationWord == 0) return std::nullopt;
  double amount = 0;
  if (!ToNumber(w[static_cast<size_t>(c.durationWord)], amount) || amount < 0)
    return std::string("usage: ") + c.usage + " (" + w[static_cast<size_t>(c.durationWord)] +
           " is not a number >= 0)";
  if (amount * c.secondsPerUnit > kMaxPlaySeconds)
    return std::string(c.name) + " would play " + Short(amount * c.secondsPerUnit) +
           " s of game time; at most " + Short(kMaxPlaySeconds) + " s (a week) per command";
  return std::nullopt;
}

size_t NameWords(const Command& c) { return Split(c.name).size(); }

ordered_json Usage(const Command& c) { return Fail(std::string("usage: ") + c.usage); }

ordered_json Play(GameSession& session, const Words& w) {
  double a = 0;
  if (!ToNumber(w[1], a) || a < 0)
    return Fail(w[0] == "advance" ? "usage: advance SECONDS (a number >= 0)" : "usage: frames N (a whole number >= 0)");
  if (w[0] == "advance")
    session.Advance(a);
  else
    session.Frames(static_cast<int>(a));
  ordered_json r = Ok();
  r["time"] = session.engine().clock().time;
  return r;
}

ordered_json Tap(GameSession& session, const Words& w) {
  double x = 0, y = 0;
  if (!ToNumber(w[1], x) || !ToNumber(w[2], y)) return Fail("usage: tap X Y (reference 540x960)");
  if (!OnScreen(x, y)) return Fail("tap point is off the 540x960 screen");
  session.Tap({static_cast<float>(x), static_cast<float>(y)});
  return Ok();
}

ordered_json Drag(GameSession& session, const Words& w) {
  double x1, y1, x2, y2, seconds;
  if (!ToNumber(w[1], x1) || !ToNumber(w[2], y1) || !ToNumber(w[3], x2) || !ToNumber(w[4], y2) ||
      !ToNumber(w[5], seconds) || seconds < 0)
    return Fail("usage: drag X1 Y1 X2 Y2 SECONDS (reference 540x960, SECONDS >= 0)");
  if (!OnScreen(x1, y1) || !OnScreen(x2, y2)) return Fail("drag point is off the 540x960 screen");
  session.Drag({static_cast<float>(x1), static_cast<float>(y1)}, {static_cast<float>(x2), static_cast<float>(y2)},
               seconds);
  return Ok();
}

ordered_json Pinch(GameSession& session, const Words& w) {
  double spread = 0, seconds = 0;
  if (!ToNumber(w[1], spread) || !ToNumber(w[2], seconds) || seconds < 0)
    return Fail("usage: pinch SPREAD SECONDS (SPREAD > 0 spreads the fingers, SECONDS >= 0)");
  if (!session.Pinch(static_cast<float>(spread), seconds))
    return Fail("the fingers would leave the screen; keep SPREAD within -320..320");
  return Ok();
}

// Recorded input replays through these: one event into the next frame's input, no frame
// played, so a recording keeps the frame each press, move and release came in.
constexpr double kMaxFinger = 31;
// Points off the screen are real input too (a drag that leaves the window), within reason.
bool NearScreen(double x, double y) {
  constexpr double kW = engine::Screen::kReferenceWidth, kH = engine::Screen::kReferenceHeight;
  return x >= -10 * kW && y >= -10 * kH && x <= 11 * kW && y <= 11 * kH;
}

ordered_json Touch(GameSession& session, const Words& w) {
  double finger = 0, x = 0, y = 0;
  if (!ToNumber(w[2], finger) || finger < 0 || finger > kMaxFinger || finger != std::floor(finger) ||
      !ToNumber(w[3], x) || !ToNumber(w[4], y))
    return Fail("usage: touch down|move|up FINGER X Y (FINGER 0..31, 0 the mouse; reference 540x960)");
  if (!NearScreen(x, y)) return Fail("touch point is too far off the 540x960 screen");
  const glm::vec2 at = session.ToScreen({static_cast<float>(x), static_cast<float>(y)});
  engine::InputState& input = session.engine().input();
  const int id = static_cast<int>(finger);
  if (w[1] == "down")
    input.PointerDown(id, at);
  else if (w[1] == "move")
    input.PointerMove(id, at);
  else
    input.PointerUp(id, at);
  return Ok();
}

ordered_json TouchCancel(GameSession& session, const Words&) {
  session.engine().input().CancelAll();
  return Ok();
}

ordered_json Wheel(GameSession& session, const Words& w) {
  double steps = 0;
  if (!ToNumber(w[1], steps) || std::fabs(steps) > 1000) return Fail("usage: wheel STEPS (-1000..1000, > 0 away from the player)");
  session.engine().input().Scroll(static_cast<float>(steps));
  return Ok();
}

// The screen's size in pixels, as a window's drawable would set it: a recording made in a
// window of another size replays on the same pixels.
ordered_json ScreenSize(GameSession&, const Words& w) {
  double width = 0, height = 0;
  if (!ToNumber(w[1], width) || !ToNumber(w[2], height) || width < 1 || height < 1 || width > 16384 ||
      height > 16384 || width != std::floor(width) || height != std::floor(height))
    return Fail("usage: screen WIDTH HEIGHT (whole pixels, 1..16384)");
  engine::Screen::SetSize(static_cast<int>(width), static_cast<int>(height));
  ordered_json r = Ok();
  r["screen"] = {engine::Screen::width(), engine::Screen::height()};
  return r;
}

ordered_json TapBrick(GameSession& session, const Words&) {
  const auto at = BrickAim::FindVisibleBrick();
  if (!at) return Fail("no brick is in view");
  session.TapScreen(*at);
  ordered_json r = Ok();
  r["x"] = at->x * engine::Screen::kReferenceWidth / static_cast<float>(engine::Screen::width());
  r["y"] = at->y * engine::Screen::kReferenceHeight / static_cast<float>(engine::Screen::height());
  return r;
}

ordered_json State(GameSession& session, const Words&) {
  ordered_json r = Ok();
  r["state"] = StateReport::Build(session);
  return r;
}

ordered_json Record(GameSession&, const Words& w) {
  if (w[1] != "global" && w[1] != "level") return Fail("usage: record global|level");
  const std::string json = w[1] == "global" ? engine::RecordWriter::ToJson(game::GlobalPersistData::Instance())
                                            : engine::RecordWriter::ToJson(game::LevelPersistData::Instance());
  ordered_json r = Ok();
  r["record"] = ordered_json::parse(json);
  return r;
}

ordered_json Pref(GameSession&, const Words& w) {
  ordered_json r = Ok();
  r["key"] = w[1];
  r["exists"] = engine::Preferences::HasKey(w[1]);
  if (engine::Preferences::HasKey(w[1])) {
    r["int"] = engine::Preferences::GetInt(w[1]);
    r["float"] = engine::Preferences::GetFloat(w[1]);
    r["text"] = engine::Preferences::GetString(w[1]);
  }
  return r;
}

ordered_json Events(GameSession&, const Words& w) {
  double n = 0;
  if (!ToNumber(w[1], n) || n < 0) return Fail("usage: events N");
  ordered_json r = Ok();
  // More than the log keeps is all it keeps (and a huge N must not overflow the count).
  const double kept = static_cast<double>(game::EventLog::kMemoryCapacity);
  r["events"] = game::EventLog::Last(static_cast<int>(std::min(n, kept)));
  return r;
}

ordered_json Pause(GameSession& session, const Words&) {
  session.Pause();
  return Ok();
}

ordered_json Resume(GameSession& session, const Words&) {
  session.Resume();
  return Ok();
}

ordered_json Quit(GameSession& session, const Words&) {
  session.Quit();
  return Ok();
}

ordered_json Press(GameSession&, const Words& w) {
  // The video takes the whole screen: only its own close button is under a finger.
  if (game::RewardedAdClient::Instance().IsShowing() && w[1] != "ad_close")
    return Fail(w[1] + ": covered by 'ad_video'");
  // The interface's button when there is one; the HUD's upgrade and map actions otherwise.
  std::string whyNot;
  if (engine::Button* button = engine::UiRegistry::FindButton(w[1], &whyNot)) {
    if (!button->Click()) return Fail(w[1] + " is not interactable");
    return Ok();
  }
  const bool noSuchButton = whyNot.rfind("no button", 0) == 0;
  if (auto action = game::UpgradeRules::FromName(w[1])) {
    if (noSuchButton) {
      if (auto refused = game::UpgradeRules::Perform(*action)) return Fail(w[1] + ": " + *refused);
      return Ok();
    }
    // The HUD greys the button out by these rules: say which one.
    if (auto reason = game::UpgradeRules::WhyNot(*action)) return Fail(w[1] + ": " + *reason);
  }
  return Fail(w[1] + ": " + (whyNot.empty() ? "no such button" : whyNot));
}

// Pictures this run wrote: the only existing files a screenshot may replace.
std::set<std::string>& OwnScreenshots() {
  static std::set<std::string> written;
  return written;
}

ordered_json Screenshot(GameSession& session, const Words& w) {
  const std::filesystem::path file(w[1]);
  std::string extension = file.extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  if (extension != ".png") return Fail("screenshot writes .png files only: " + w[1]);
  std::error_code error;
  const std::string key = std::filesystem::absolute(file, error).lexically_normal().string();
  // A file that is there already (a save, a link, anyone's picture) is never written over.
  if (std::filesystem::exists(std::filesystem::symlink_status(file, error)) && !OwnScreenshots().contains(key))
    return Fail(w[1] + " exists; screenshot writes only new files (or its own)");
  if (!WindowRunner::CaptureScreenshot(session, w[1], 30)) return Fail("could not render or write " + w[1]);
  OwnScreenshots().insert(key);
  ordered_json r = Ok();
  r["file"] = w[1];
  return r;
}

ordered_json DebugMoney(GameSession&, const Words& w) {
  double amount = 0;
  if (!ToNumber(w[2], amount)) return Fail("usage: debug money AMOUNT (a finite number)");
  // A finite double can still be too large for the money's float (and its cast undefined).
  if (std::fabs(amount) > std::numeric_limits<float>::max() || !game::Wallet::SetForDebug(static_cast<float>(amount)))
    return Fail("debug money: " + w[2] + " is too large an amount of money");
  return Ok();
}

ordered_json DebugAds(GameSession&, const Words& w) {
  const auto mode = game::ParseAdMode(w[2]);
  if (!mode) return Fail("usage: debug ads available|unavailable|skip|fail");
  game::RewardedAdClient::Instance().SetMode(*mode);
  return Ok();
}

// The channels nothing in the game raises, so a tester can open what listens to them.
ordered_json DebugRaise(GameSession&, const Words& w) {
  if (w[2] == "OnGameWin")
    game::EventManager::OnGameWin.Raise();
  else if (w[2] == "OnGameLose")
    game::EventManager::OnGameLose.Raise();
  else
    return Fail("usage: debug raise OnGameWin|OnGameLose");
  return Ok();
}

// For QA: the bricks counted towards the next skill panel, so a script need not break thousands.
ordered_json DebugSkillCounter(GameSession& session, const Words& w) {
  double n = 0;
  if (!ToNumber(w[2], n) || n < 0 || n > 2147483647.0 || n != std::floor(n))
    return Fail("usage: debug skill-counter N (a whole number >= 0)");
  if (auto refused = SkillsState::SetCounter(session.engine().scenes(), static_cast<int>(n)))
    return Fail("debug skill-counter: " + *refused);
  return Ok();
}

constexpr double kFrame = 1.0 / 60.0;
constexpr Command kCommands[] = {
    {"advance", "advance SECONDS", 1, false, true, 1, 1.0, Play},
    {"frames", "frames N", 1, false, true, 1, kFrame, Play},
    {"tap", "tap X Y", 2, false, true, 0, 0, Tap},
    {"tap-brick", "tap-brick", 0, true, true, 0, 0, TapBrick},
    {"drag", "drag X1 Y1 X2 Y2 SECONDS", 5, false, true, 5, 1.0, Drag},
    {"pinch", "pinch SPREAD SECONDS", 2, false, true, 2, 1.0, Pinch},
    {"press", "press NAME", 1, false, true, 0, 0, Press},
    {"touch down", "touch down FINGER X Y", 3, false, false, 0, 0, Touch},
    {"touch move", "touch move FINGER X Y", 3, false, false, 0, 0, Touch},
    {"touch up", "touch up FINGER X Y", 3, false, false, 0, 0, Touch},
    {"touch cancel", "touch cancel", 0, false, false, 0, 0, TouchCancel},
    {"wheel", "wheel STEPS", 1, false, false, 0, 0, Wheel},
    {"screen", "screen WIDTH HEIGHT", 2, false, false, 0, 0, ScreenSize},
    {"state", "state", 0, false, false, 0, 0, State},
    {"record", "record global|level", 1, false, false, 0, 0, Record},
    {"pref", "pref KEY", 1, false, false, 0, 0, Pref},
    {"events", "events N", 1, false, false, 0, 0, Events},
    {"pause", "pause", 0, false, false, 0, 0, Pause},
    {"resume", "resume", 0, false, false, 0, 0, Resume},
    {"quit", "quit", 0, false, false, 0, 0, Quit},
    {"screenshot", "screenshot FILE.png", 1, false, false, 0, 0, Screenshot},
    {"debug money", "debug money AMOUNT", 1, false, false, 0, 0, DebugMoney},
    {"debug ads", "debug ads available|unavailable|skip|fail", 1, false, false, 0, 0, DebugAds},
    {"debug raise", "debug raise OnGameWin|OnGameLose", 1, false, false, 0, 0, DebugRaise},
    {"debug skill-counter", "debug skill-counter N", 1, true, false, 0, 0, DebugSkillCounter},
};

std::string CommandList() {
  std::string list;
  for (const Command& c : kCommands) list += (list.empty() ? "" : ", ") + std::string(c.usage);
  return list;
}

// The row whose name words begin the line; null when none does.
const Command* Find(const Words& w) {
  for (const Command& c : kCommands) {
    const Words name = Split(c.name);
    if (w.size() >= name.size() && std::equal(name.begin(), name.end(), w.begin())) return &c;
  }
  return nullptr;
}

// A word that begins with '#' starts a comment to the end of the line (a recording names the
// button under a tap that way).
Words WithoutComment(Words w) {
  const auto comment = std::find_if(w.begin(), w.end(), [](const std::string& word) { return word[0] == '#'; });
  w.erase(comment, w.end());
  return w;
}

// The usages of the sub-commands of a first word ("debug"), for a call that names none of them.
std::string SubCommandUsages(const std::string& first) {
  std::string usages;
  for (const Command& c : kCommands)
    if (NameWords(c) > 1 && Split(c.name)[0] == first) usages += (usages.empty() ? "" : "; ") + std::string(c.usage);
  return usages;
}
}  // namespace

int AutomationServer::Run(std::istream& in, std::ostream& out) {
  int failures = 0;
  for (std::string line; !_session.quit() && !_session.stopping() && std::getline(in, line);) {
    if (WithoutComment(Split(line)).empty()) continue;
    ordered_json answer = Execute(line);
    if (!answer["ok"].get<bool>()) ++failures;
    out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
  }
  return failures;
}

ordered_json AutomationServer::Execute(const std::string& line) {
  const Words w = WithoutComment(Split(line));
  if (w.empty()) return Fail("empty command");
  if (_session.quit()) return Fail("the game has quit");

  const Command* command = Find(w);
  if (!command) {
    const std::string usages = SubCommandUsages(w[0]);
    if (!usages.empty()) return Fail("usage: " + usages);
    return Fail("unknown command '" + w[0] + "'; commands: " + CommandList());
  }
  if (w.size() != NameWords(*command) + static_cast<size_t>(command->arity)) return Usage(*command);
  if (auto refusal = DurationRefusal(*command, w)) return Fail(*refusal);
  if (command->playsFrames && _session.paused()) return Fail("the app is paused; send resume first");
  if (command->needsMap && !InMap())
    return Fail(std::string(command->name) + " needs a map scene; now in " +
                engine::SceneManager::Get().GetActiveScene().name());
  return command->handler(_session, w);
}

}  // namespace app
