// Record files as found on disk: any bytes read onto both records, checked for a usable
// field, and written back, which must read again to the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/platform/Log.h"
#include "engine/platform/RecordReader.h"
#include "engine/platform/RecordWriter.h"
#include "game/core/GlobalPersistData.h"
#include "game/core/LevelPersistData.h"

namespace {

template <class R>
void ReadWriteRead(std::string_view text) {
  R record;
  engine::RecordReader::HasRecordField<R>(text);
  if (!engine::RecordReader::FromJson(text, record)) return;
  const std::string written = engine::RecordWriter::ToJson(record);
  R again;
  if (!engine::RecordReader::FromJson(written, again) || engine::RecordWriter::ToJson(again) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetSink([](engine::LogLevel, std::string_view) {}), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadWriteRead<game::GlobalPersistData>(text);
  ReadWriteRead<game::LevelPersistData>(text);
  return 0;
}
