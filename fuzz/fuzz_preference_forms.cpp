// Stored preference entries as a damaged or hand-edited store holds them: any text as an
// integer array entry, and any bytes through Base64, which must round-trip when it decodes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

#include "engine/platform/Base64.h"
#include "engine/platform/Log.h"
#include "engine/platform/PreferenceForms.h"
#include "engine/platform/Preferences.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetSink([](engine::LogLevel, std::string_view) {}), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  // Padding bits may be set in the text, so the check is on the bytes, not the text.
  if (auto bytes = engine::Base64::Decode(text)) {
    if (engine::Base64::Decode(engine::Base64::Encode(*bytes)) != bytes) std::abort();
  }
  if (engine::Base64::Decode(engine::Base64::Encode(std::span(data, size))).value_or(std::vector<uint8_t>{}) !=
      std::vector<uint8_t>(data, data + size))
    std::abort();

  engine::Preferences::SetString("LevelList1", text);  // the in-memory store
  const std::vector<int> levels = engine::PreferenceForms::GetIntArray("LevelList1", 1, 1);
  if (!levels.empty()) {
    engine::Preferences::SetString("LevelList2", engine::PreferenceForms::EncodeIntArray(levels));
    if (engine::PreferenceForms::GetIntArray("LevelList2", 1, 1) != levels) std::abort();
  }
  engine::Preferences::SetInt("HapticMode", static_cast<int>(size));
  engine::PreferenceForms::GetBool("HapticMode", true);
  return 0;
}
