/*
 * Turns the argument list into LaunchOptions in two passes. The loop reads the flags one by one
 * and checks each value on its own; the tests after it judge combinations, so the order of flags
 * on the command line does not matter to them. Some flags imply others there, and those are filled
 * in before the tests that depend on them. The first problem ends parsing with a message, and the
 * options may then be partly filled.
 */
#include "app/LaunchOptions.h"

#include <cmath>
#include <cstdlib>

#include "engine/platform/PlatformProfile.h"
#include "game/publisher/AdMode.h"

namespace app {
namespace {
// "greedy" or "greedy,saver".
std::optional<std::string> ParseCompare(const std::string& list,
                                        std::vector<design::BotPolicy::Kind>& out) {
  // A repeated --compare replaces the earlier list instead of adding to it.
  out.clear();
  size_t from = 0;
  while (true) {
    const size_t comma = list.find(',', from);
    // For "greedy,saver" the first comma is at 6, giving "greedy" and from = 7; the next search
    // finds none and the rest, "saver", is the last name. After a trailing comma from equals the
    // length, which substr accepts, giving an empty name.
    const std::string name = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
    const auto kind = design::BotPolicy::Parse(name);
    if (!kind) return "--compare takes one or two of greedy, cheapest, saver separated by a comma, not '" + list + "'";
    out.push_back(*kind);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }
  // Counted after the names are parsed, so an unknown name is reported before a list that is too
  // long.
  if (out.size() > 2) return "--compare takes at most two policies, not '" + list + "'";
  return std::nullopt;
}
}  // namespace

// The defaults quoted here are plain text and must be kept in step by hand with the field defaults
// of LaunchOptions and with the code that reads seconds, such as PlayTimed with its 30 s and the
// model's calibration run with its 1800 s.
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
         "  --bot POLICY           what the bot buys: greedy | cheapest | saver (default greedy)\n"
         "  --curve FILE.csv       write the economy once per game minute (headless)\n"
         "  --plot FILE.png        draw money, income, purchases and map changes over time (headless)\n"
         "  --compare P[,P]        play the same seed from a fresh start with each policy (one name:\n"
         "                         against --bot) and put both in --curve and --plot; implies --autoplay\n"
         "  --screenshot FILE.png  write the last frame as a PNG (with --seconds)\n"
         "  --model                run the economy model (no physics, no window) for --seconds\n"
         "                         (default 30 minutes); prints money and the purchases with times\n"
         "  --calibrate            with --model: measure the model's rates from the full game\n"
         "  --report               designers' table from the model: time to each map, merge\n"
         "                         level and route, built-in economy and --remote-config\n"
         "  --record FILE          write what the player does in the window to FILE as a\n"
         "                         script that replays headless to the same state\n"
         "  --help                 show this text\n";
}

std::optional<std::string> LaunchOptions::Parse(const std::vector<std::string>& args, LaunchOptions& out) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](std::string& into) -> std::optional<std::string> {
      // A following word that starts with "--" is taken as the next flag, so "--seed --headless"
      // reports a missing value instead of swallowing --headless. A single dash passes, which
      // leaves values such as "-5" to the checks of each flag.
      if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return flag + " needs a value";
      // i is captured by reference, so the loop moves past the value and does not read it as a
      // flag.
      into = args[++i];
      return std::nullopt;
    };
    std::string v;
    std::optional<std::string> error;
    if (flag == "--help" || flag == "-h") {
      // Parsing goes on after --help, so a bad flag later in the list is still reported.
      out.help = true;
    } else if (flag == "--headless") {
      out.headless = true;
    } else if (flag == "--autoplay") {
      out.autoplay = true;
    } else if (flag == "--model") {
      out.model = true;
    } else if (flag == "--report") {
      out.report = true;
    } else if (flag == "--calibrate") {
      out.calibrate = true;
    } else if (flag == "--data-dir") {
      if ((error = value(v))) return error;
      out.dataDir = v;
    } else if (flag == "--seed") {
      if ((error = value(v))) return error;
      char* end = nullptr;
      const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      // strtoull stops at the first character it cannot use, so "12x" leaves end on the x. It also
      // accepts a minus sign and wraps, which would turn "-1" into the largest seed, hence the
      // test of the first character. Empty text leaves end on the terminator and needs its own
      // test.
      if (v.empty() || *end != '\0' || v[0] == '-') return "--seed needs a whole number >= 0, not '" + v + "'";
      out.seed = n;
    } else if (flag == "--platform") {
      if ((error = value(v))) return error;
      // Parsed here just to refuse unknown words early; the text is what is kept, and GameSession
      // parses it again. --ads works the same way.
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
    } else if (flag == "--bot") {
      if ((error = value(v))) return error;
      const auto kind = design::BotPolicy::Parse(v);
      if (!kind) return "--bot must be greedy, cheapest or saver, not '" + v + "'";
      out.bot = *kind;
    } else if (flag == "--curve" || flag == "--plot") {
      if ((error = value(v))) return error;
      (flag == "--curve" ? out.curve : out.plot) = v;
    } else if (flag == "--compare") {
      if ((error = value(v))) return error;
      // ParseCompare writes straight into the options; a single name is completed after the loop,
      // when --bot is known.
      if ((error = ParseCompare(v, out.compare))) return error;
    } else if (flag == "--ads") {
      if ((error = value(v))) return error;
      if (!game::ParseAdMode(v)) return "--ads must be available, unavailable, skip or fail, not '" + v + "'";
      out.ads = v;
    } else if (flag == "--seconds") {
      if ((error = value(v))) return error;
      char* end = nullptr;
      const double s = std::strtod(v.c_str(), &end);
      // strtod also reads "inf" and "nan" and turns "1e999" into infinity, none of which could
      // become a frame count. Zero is accepted and plays no timed frames.
      if (v.empty() || *end != '\0' || !std::isfinite(s) || s < 0)
        return "--seconds needs a number of seconds >= 0, not '" + v + "'";
      out.seconds = s;
    } else if (flag == "--script") {
      if (i + 1 >= args.size()) return "--script needs a file or -";
      // Takes the next word as it stands, without the "--" test of value().
      out.script = args[++i];
    } else if (flag == "--screenshot") {
      if ((error = value(v))) return error;
      out.screenshot = v;
    } else if (flag == "--record") {
      if ((error = value(v))) return error;
      out.record = v;
    } else {
      return "unknown option '" + flag + "' (see --help)";
    }
  }
  if (!out.compare.empty()) {
    if (out.script) return "--compare plays its own runs and takes no --script";
    // The --bot policy goes first: "--compare saver" with the default bot becomes greedy, saver.
    // "--compare greedy" alone becomes greedy twice and is refused on the next line.
    if (out.compare.size() == 1) out.compare.insert(out.compare.begin(), out.bot);
    if (out.compare[0] == out.compare[1]) return "--compare needs two different policies";
    out.autoplay = true;
  }
  // The curves are taken from headless frames.
  if (out.curve || out.plot || !out.compare.empty()) {
    if (out.screenshot) return "--screenshot cannot be combined with --curve, --plot or --compare";
    // Set before the --record test below, so recording together with a curve, plot or comparison
    // is refused as headless.
    out.headless = true;
  }
  if (out.calibrate && !out.model) return "--calibrate goes with --model";
  // A recording is of a player in the window: a script or the bot would be played twice.
  if (out.record && (out.headless || out.script)) return "--record records a window session; it cannot be used with --headless or --script";
  if (out.record && out.autoplay) return "--record records a player; it cannot be used with --autoplay";
  return std::nullopt;
}

}  // namespace app
