/*
 * Reads the ban list through a FileSystem and parses it into a BanDocument with its warnings.
 * ChangeBanFile builds on that read: it applies the caller's change to a copy and writes the
 * serialized copy back with ReplaceFile. The result takes the changed document and bytes only once
 * the write reports no failure. The overloads without a FileSystem pass FileSystem::Default().
 */
#include "admin/bans/BanStore.h"

namespace admin {

BanFileResult ReadBanFile(platform::FileSystem& files, std::string_view path, std::string_view fileName) {
  BanFileResult result;
  std::optional<std::string> bytes = files.ReadFile(path);
  // A missing file is parsed as empty text, so it becomes an empty list; only a file that exists
  // but cannot be read fails.
  if (!bytes && files.Exists(path)) {
    result.failure = std::string(path) + ": cannot read the file";
    return result;
  }
  result.bytes = bytes ? std::move(*bytes) : std::string();
  result.document = BanDocument::Parse(result.bytes, &result.warnings, fileName);
  result.ok = true;
  result.read = true;
  return result;
}

BanFileResult ChangeBanFile(platform::FileSystem& files, std::string_view path,
                            const std::function<bool(BanDocument&)>& change, std::string_view fileName) {
  BanFileResult result = ReadBanFile(files, path, fileName);
  if (!result.ok) return result;
  // The change works on a copy, so after a failed rewrite `document` and `bytes` still match the
  // file.
  BanDocument changed = result.document;
  // When `change` returns false, ok stays true, changed stays false and nothing is written.
  if (!change(changed)) return result;
  std::string bytes = changed.Serialize();
  result.failure = files.ReplaceFile(path, bytes);
  // An empty failure text from ReplaceFile counts as success.
  result.ok = result.failure.empty();
  if (result.ok) {
    result.changed = true;
    result.document = std::move(changed);
    result.bytes = std::move(bytes);
  }
  return result;
}

BanFileResult ReadBanFile(std::string_view path, std::string_view fileName) {
  return ReadBanFile(platform::FileSystem::Default(), path, fileName);
}

BanFileResult ChangeBanFile(std::string_view path, const std::function<bool(BanDocument&)>& change,
                            std::string_view fileName) {
  return ChangeBanFile(platform::FileSystem::Default(), path, change, fileName);
}

}  // namespace admin
