#include "app/LaunchOptions.h"

#include <cmath>
#include <cstdlib>

#include "engine/platform/PlatformProfile.h"
#include "game/publisher/AdMode.h"

namespace app {

std::string LaunchOptions::Usage() {
  return "Usage: tower-idle [options]\n"
         "  --data-dir DIR         folder for saves, preferences and events.jsonl\n"
         "                         (default $XDG_DATA_HOME/tower-idle or ~/.local/share/tower-idle)\n"
         "  --seed N               seed of the random service (default 1)\n"
         "  --platform P           desktop | android | ios (default desktop)\n"
         "  --remote-config FILE   remote configuration, a JSON object of key -> text\n"
         "                         (default DATA_DIR/remote_config.json)\n"
         "  --ads MODE             rewarded videos: available | unavailable | skip | fail\n"
         "  --headless             run without a window (also when there is no display)\n"
         "  --seconds S            play S seconds of game time, then quit (progress saved)\n"
         "  --script FILE|-        read automation commands from FILE or stdin\n"
         "  --autoplay             a bot taps and buys upgrades\n"
         "  --autoplay-offers O    the bot's boosts and pop-ups: always | never | free\n"
         "                         (free: every video offer, nothing for money; default never)\n"
         "  --screenshot FILE.png  write the last frame as a PNG (with --seconds)\n"
         "  --help                 show this text\n";
}

std::optional<std::string> LaunchOptions::Parse(const std::vector<std::string>& args, LaunchOptions& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](std::string& into) -> std::optional<std::string> {
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return flag + " needs a value";
      into = args[++i];
      return std::nullopt;
    };
    std::string v;
    std::optional<std::string> error;
    if (flag == "--help" || flag == "-h") {
      out.help = true;
    } else if (flag == "--headless") {
      out.headless = true;
    } else if (flag == "--autoplay") {
      out.autoplay = true;
    } else if (flag == "--data-dir") {
      if ((error = value(v))) return error;
      out.dataDir = v;
    } else if (flag == "--seed") {
      if ((error = value(v))) return error;
      char* end = nullptr;
      const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      if (v.empty() || *end != '\0' || v[0] == '-') return "--seed needs a whole number >= 0, not '" + v + "'";
      out.seed = n;
    } else if (flag == "--platform") {
      if ((error = value(v))) return error;
      if (!engine::PlatformProfile::Parse(v)) return "--platform must be desktop, android or ios, not '" + v + "'";
      out.platform = v;
    } else if (flag == "--remote-config") {
      if ((error = value(v))) return error;
      out.remoteConfig = v;
    } else if (flag == "--autoplay-offers") {
      if ((error = value(v))) return error;
      if (v != "always" && v != "never" && v != "free")
        return "--autoplay-offers must be always, never or free, not '" + v + "'";
      out.autoplayOffers = v;
    } else if (flag == "--ads") {
      if ((error = value(v))) return error;
      if (!game::ParseAdMode(v)) return "--ads must be available, unavailable, skip or fail, not '" + v + "'";
      out.ads = v;
    } else if (flag == "--seconds") {
      if ((error = value(v))) return error;
      char* end = nullptr;
      const double s = std::strtod(v.c_str(), &end);
      if (v.empty() || *end != '\0' || !std::isfinite(s) || s < 0)
        return "--seconds needs a number of seconds >= 0, not '" + v + "'";
      out.seconds = s;
    } else if (flag == "--script") {
      if (i + 1 >= args.size()) return "--script needs a file or -";
      out.script = args[++i];
    } else if (flag == "--screenshot") {
      if ((error = value(v))) return error;
      out.screenshot = v;
    } else {
      return "unknown option '" + flag + "' (see --help)";
    }
  }
  return std::nullopt;
}

}  // namespace app
