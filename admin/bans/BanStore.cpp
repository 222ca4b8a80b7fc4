#include "admin/bans/BanStore.h"

#include "platform/os/FileSystem.h"
#include "platform/os/SafeRewrite.h"

namespace admin {

BanFileResult ReadBanFile(std::string_view path, std::string_view fileName) {
  BanFileResult result;
  const std::optional<std::string> bytes = platform::ReadFileContent(path);
  if (!bytes && platform::FileExists(path)) {
    result.failure = std::string(path) + ": cannot read the file";
    return result;
  }
  result.document = BanDocument::Parse(bytes ? *bytes : std::string(), &result.warnings, fileName);
  result.ok = true;
  return result;
}

BanFileResult ChangeBanFile(std::string_view path, const std::function<bool(BanDocument&)>& change,
                            std::string_view fileName) {
  BanFileResult result = ReadBanFile(path, fileName);
  if (!result.ok) return result;
  BanDocument changed = result.document;
  if (!change(changed)) return result;
  result.failure = platform::ReplaceFileContent(path, changed.Serialize());
  result.ok = result.failure.empty();
  if (result.ok) result.document = std::move(changed);
  return result;
}

}  // namespace admin
