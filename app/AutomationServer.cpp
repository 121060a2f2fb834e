#include "app/AutomationServer.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/BrickAim.h"
#include "app/GameSession.h"
#include "app/StateReport.h"
#include "app/WindowRunner.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRegistry.h"
#include "game/fleet/UpgradeRules.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/RecordWriter.h"
#include "game/core/EventManager.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"
#include "game/publisher/EventLog.h"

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

const char* const kCommands =
    "advance SECONDS, frames N, tap X Y, tap-brick, drag X1 Y1 X2 Y2 SECONDS, pinch SPREAD SECONDS, press NAME, state, "
    "record global|level, pref KEY, events N, pause, resume, quit, "
    "screenshot FILE.png, debug money AMOUNT";
}  // namespace

int AutomationServer::Run(std::istream& in, std::ostream& out) {
  int failures = 0;
  for (std::string line; !_session.quit() && std::getline(in, line);) {
    if (Split(line).empty() || line[line.find_first_not_of(" \t")] == '#') continue;
    ordered_json answer = Execute(line);
    if (!answer["ok"].get<bool>()) ++failures;
    out << answer.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
  }
  return failures;
}

ordered_json AutomationServer::Execute(const std::string& line) {
  const std::vector<std::string> w = Split(line);
  if (w.empty()) return Fail("empty command");
  const std::string& cmd = w[0];
  auto argCount = [&](size_t n) { return w.size() == n + 1; };
  double a = 0, b = 0;

  if (_session.quit()) return Fail("the game has quit");

  if (cmd == "advance" || cmd == "frames") {
    if (!argCount(1) || !ToNumber(w[1], a) || a < 0)
      return Fail(cmd == "advance" ? "usage: advance SECONDS (a number >= 0)" : "usage: frames N (a whole number >= 0)");
    if (_session.paused()) return Fail("the app is paused; send resume first");
    if (cmd == "advance")
      _session.Advance(a);
    else
      _session.Frames(static_cast<int>(a));
    ordered_json r = Ok();
    r["time"] = _session.engine().clock().time;
    return r;
  }
  if (cmd == "tap") {
    if (!argCount(2) || !ToNumber(w[1], a) || !ToNumber(w[2], b)) return Fail("usage: tap X Y (reference 540x960)");
    if (!OnScreen(a, b)) return Fail("tap point is off the 540x960 screen");
    if (_session.paused()) return Fail("the app is paused; send resume first");
    _session.Tap({static_cast<float>(a), static_cast<float>(b)});
    return Ok();
  }
  if (cmd == "drag") {
    double x1, y1, x2, y2, seconds;
    if (!argCount(5) || !ToNumber(w[1], x1) || !ToNumber(w[2], y1) || !ToNumber(w[3], x2) || !ToNumber(w[4], y2) ||
        !ToNumber(w[5], seconds) || seconds < 0)
      return Fail("usage: drag X1 Y1 X2 Y2 SECONDS (reference 540x960, SECONDS >= 0)");
    if (!OnScreen(x1, y1) || !OnScreen(x2, y2)) return Fail("drag point is off the 540x960 screen");
    if (_session.paused()) return Fail("the app is paused; send resume first");
    _session.Drag({static_cast<float>(x1), static_cast<float>(y1)}, {static_cast<float>(x2), static_cast<float>(y2)},
                  seconds);
    return Ok();
  }
  if (cmd == "pinch") {
    if (!argCount(2) || !ToNumber(w[1], a) || !ToNumber(w[2], b) || b < 0)
      return Fail("usage: pinch SPREAD SECONDS (SPREAD > 0 spreads the fingers, SECONDS >= 0)");
    if (_session.paused()) return Fail("the app is paused; send resume first");
    if (!_session.Pinch(static_cast<float>(a), b)) return Fail("the fingers would leave the screen; keep SPREAD within -320..320");
    return Ok();
  }
  if (cmd == "tap-brick") {
    if (!argCount(0)) return Fail("usage: tap-brick");
    if (_session.paused()) return Fail("the app is paused; send resume first");
    const auto at = BrickAim::FindVisibleBrick();
    if (!at) return Fail("no brick is in view");
    _session.TapScreen(*at);
    ordered_json r = Ok();
    r["x"] = at->x * engine::Screen::kReferenceWidth / static_cast<float>(engine::Screen::width());
    r["y"] = at->y * engine::Screen::kReferenceHeight / static_cast<float>(engine::Screen::height());
    return r;
  }
  if (cmd == "state") {
    if (!argCount(0)) return Fail("usage: state");
    ordered_json r = Ok();
    r["state"] = StateReport::Build(_session);
    return r;
  }
  if (cmd == "record") {
    if (!argCount(1) || (w[1] != "global" && w[1] != "level")) return Fail("usage: record global|level");
    const std::string json = w[1] == "global" ? engine::RecordWriter::ToJson(game::GlobalPersistData::Instance())
                                              : engine::RecordWriter::ToJson(game::LevelPersistData::Instance());
    ordered_json r = Ok();
    r["record"] = ordered_json::parse(json);
    return r;
  }
  if (cmd == "pref") {
    if (!argCount(1)) return Fail("usage: pref KEY");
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
  if (cmd == "events") {
    if (!argCount(1) || !ToNumber(w[1], a) || a < 0) return Fail("usage: events N");
    ordered_json r = Ok();
    r["events"] = game::EventLog::Last(static_cast<int>(a));
    return r;
  }
  if (cmd == "pause") {
    _session.Pause();
    return Ok();
  }
  if (cmd == "resume") {
    _session.Resume();
    return Ok();
  }
  if (cmd == "quit") {
    _session.Quit();
    return Ok();
  }
  if (cmd == "press") {
    if (!argCount(1)) return Fail("usage: press NAME");
    if (_session.paused()) return Fail("the app is paused; send resume first");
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
  if (cmd == "screenshot") {
    if (!argCount(1)) return Fail("usage: screenshot FILE.png");
    if (!WindowRunner::CaptureScreenshot(_session, w[1], 30)) return Fail("could not render or write " + w[1]);
    ordered_json r = Ok();
    r["file"] = w[1];
    return r;
  }
  if (cmd == "debug") {
    if (w.size() == 3 && w[1] == "money" && ToNumber(w[2], a)) {
      game::GlobalPersistData::Instance().CurrentMoney = static_cast<float>(a);
      game::EventManager::OnIncomeChange.Raise();
      return Ok();
    }
    return Fail("usage: debug money AMOUNT");
  }
  return Fail("unknown command '" + cmd + "'; commands: " + kCommands);
}

}  // namespace app
