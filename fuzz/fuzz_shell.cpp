// Shell message blocks of any bytes: decoding must stay inside the block,
// every run must end, and applying the result must keep the table sound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "admin/PlayerUpdates.h"
#include "admin/ShellMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes, so reading one past the block is caught.
  auto* block = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (size) __builtin_memcpy(block, data, size);
  const admin::ShellMessage m = admin::DecodeShellMessage(block, static_cast<uint32_t>(size));
  std::free(block);

  admin::PlayerTable table;
  for (int32_t id = 1; id <= 4; ++id) admin::ApplyPlayerAdded(table, id, 0, "<Incoming Player>");
  if (const auto* added = std::get_if<admin::PlayerAddedMessage>(&m)) {
    admin::ApplyPlayerAdded(table, added->clientId, 1, "<Incoming Player>");
    if (!table.Contains(added->clientId)) std::abort();
  } else if (const auto* removed = std::get_if<admin::PlayerRemovedMessage>(&m)) {
    admin::ApplyPlayerRemoved(table, removed->clientId);
    if (table.Contains(removed->clientId)) std::abort();
  } else if (const auto* info = std::get_if<admin::PlayerInfoMessage>(&m)) {
    for (const auto& r : info->records) {
      if (r.name.size() > admin::kMaxPlayerNameChars) std::abort();
    }
    size_t seen = 0;
    const size_t applied = admin::ApplyPlayerInfo(table, info->records, [&](int32_t id, const admin::CPlayerInfo& r) {
      ++seen;
      if (admin::PlayerTable::KeyOf(r.clientId) != admin::PlayerTable::KeyOf(id)) std::abort();
    });
    if (applied != seen || applied > info->records.size()) std::abort();
  } else if (const auto* text = std::get_if<admin::ConsoleTextMessage>(&m)) {
    if (text->text.size() > admin::kMaxConsoleTextChars) std::abort();
  } else if (const auto* bans = std::get_if<admin::BanPlayersMessage>(&m)) {
    (void)admin::BannedIdsInTable(table, bans->clientIds);
  }
  if (table.Snapshot().size() != table.Size()) std::abort();
  return 0;
}
