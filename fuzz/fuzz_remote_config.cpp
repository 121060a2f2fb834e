// Remote configuration as the publisher could send it: any bytes as the configuration
// file, then every typed getter on every key it gave, and the value parsers on the raw text.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/platform/Log.h"
#include "game/publisher/ConfigValueParser.h"
#include "game/publisher/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetSink([](engine::LogLevel, std::string_view) {}), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto value = game::ConfigValueParser::ParseFloat(text); value && !std::isfinite(*value)) std::abort();
  game::ConfigValueParser::ParseInt(text);
  game::ConfigValueParser::ParseBool(text);
  if (game::RemoteConfig::Excerpt(std::string(text)).size() > 80) std::abort();

  game::RemoteConfig& config = game::RemoteConfig::GetInstance();
  config.LoadText(text, "fuzz input");
  for (const char* key : {"Add_Income_StartCost", "Next_Map_Multiplier", "Merge_Need_Route_Count",
                          "Skill_Popup_Start_Floor_Count", "NextLevel_IncrementalCost_Multiplier"}) {
    const float f = config.GetFloat(key, 1.f);
    if (!std::isfinite(f)) std::abort();
    config.GetInt(key, 1);
    config.GetBool(key, true);
    config.GetFloatWhere(key, [](float v) { return v > 0; }, "positive number");
  }
  return 0;
}
