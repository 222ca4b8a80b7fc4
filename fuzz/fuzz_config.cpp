// Configuration files of any bytes, along the path of a server start: the
// file is loaded, read into the server options and turned into the engine's
// 2412-byte record. Every text must end inside its field, the counts must
// stay within their slots, and the record's summary and level list must be
// made from it without reading past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "attrib/AttributeFile.h"
#include "config/ConfigurationReader.h"
#include "config/FillGameOptions.h"
#include "config/GameOptions.h"
#include "config/GameOptionsSummary.h"
#include "config/GameTypes.h"
#include "config/ServerOptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CAttributeFile store;
  // A file that does not parse still goes on: the reader must cope with
  // whatever the store kept.
  (void)store.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "ServerData\\Fuzz.txt");

  config::ServerOptions options;
  config::ConfigurationReader(options, store);
  config::GameOptions record;
  config::FillGameOptions(options, record);

  if (record.ServerName().size() > 63) std::abort();
  if (record.Password().size() > 15 || record.ScPassword().size() > 15) std::abort();
  for (int slot = 0; slot < config::GameOptions::kMapSlots; ++slot) {
    if (record.MapName(slot).size() >= config::GameOptions::kMapNameSize) std::abort();
  }
  if (record.MapCount() > config::GameOptions::kMapSlots) std::abort();
  if (config::LevelItems(record).size() > static_cast<size_t>(config::GameOptions::kMapSlots)) std::abort();
  if (config::GameTypeName(record.GameType()).empty()) std::abort();

  std::ostringstream summary;
  config::WriteGameOptionsSummary(record, summary);
  if (summary.str().empty()) std::abort();
  return 0;
}
