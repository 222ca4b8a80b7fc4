// BanKeeper: the ban list in memory, kept equal to what the file
// "IPBANLIST.txt" holds, with its index for the join check. Every change is
// made to the file as it is on disk (BanStore) and taken into memory only
// from what the file then holds: after a failed rewrite memory stays what
// the file holds and the report carries the reason.
//
// Poll, called often from the refresh, looks at most once a second: a file
// changed by hand is read again (its bytes compared, or, once they have
// stood a few seconds, only its stamp while that stays the same), and entries whose end has come are told
// once each (the index has stopped matching them at their end already; the
// next rewrite drops them). Load, at each start, drops the entries that
// ended while the server was stopped from the file.
//
// Nothing here prints or writes the admin log: each call returns its
// console lines and the events to log. Times are seconds since 1970 UTC,
// passed in, so tests set them. Not thread-safe: the server state keeps it
// behind the session's lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/bans/AdminAction.h"
#include "admin/bans/BanDocument.h"
#include "admin/bans/BanIndex.h"
#include "admin/bans/BanStore.h"
#include "platform/os/FileSystem.h"

namespace admin {

// One admin log line to write; `who` empty: whoever made the call.
struct BanEvent {
  AdminAction action = AdminAction::kBan;
  AdminTarget target;
  std::string detail;
  std::string who;
};

struct BanReport {
  bool ok = true;                  // false: a line among `lines` gives the reason
  std::vector<std::string> lines;  // console lines, in order
  std::vector<BanEvent> events;    // admin log lines, in order

  void Append(BanReport other);
};

// Who the keeper names for what it does on its own.
inline constexpr std::string_view kExpiryWho = "server";
inline constexpr std::string_view kFileChangeWho = "file change";

class BanKeeper {
 public:
  // Reads the file at once (nothing dropped). `files` is not owned and must
  // outlive the keeper.
  BanKeeper(platform::FileSystem& files, std::string path, std::string fileName = std::string(kBanListFileName));

  // The start: the file read again; entries that have ended are removed
  // from it.
  BanReport Load(int64_t now);
  // Read the file again now (/reloadbans, or after the shell appended).
  BanReport Reload(int64_t now, bool logged = true);
  // Adds a ban of `text` (an address or range, already checked; the file
  // reads it back as the loader does).
  BanReport Add(std::string_view text, const BanRecord& record, const AdminTarget& target, int64_t now);
  // Removes entry `index` (from 1) with its comment block.
  BanReport RemoveAt(size_t index, int64_t now);
  // Removes every entry banning exactly the box `text` names.
  BanReport RemoveExact(std::string_view text, const BanEntry& box, int64_t now);
  // At most once a second: hand edits read, ended entries told.
  BanReport Poll(int64_t now);

  bool IsBanned(const int32_t (&octets)[4], int64_t now) const { return index_.IsBanned(octets, now); }
  // The first entry that bans `octets` now; null when none does.
  const BanDocEntry* Match(const int32_t (&octets)[4], int64_t now) const;
  // Entries that have not ended by `now`.
  size_t ActiveCount(int64_t now) const;
  const BanDocument& Document() const { return doc_; }
  const std::string& FileName() const { return fileName_; }

 private:
  // Takes what a read or rewrite found into memory, when the file was read.
  void Adopt(const BanFileResult& result);
  BanReport Change(int64_t now, const std::function<bool(BanDocument&)>& change);
  // The line and event of a file read again after a hand edit.
  void TellChangedOnDisk(size_t active, size_t entries, BanReport& report) const;
  void Warn(const BanFileResult& result, BanReport& report) const;
  // Entries whose end lies in (expiryToldUpTo_, now], told once.
  void TellEnded(int64_t now, BanReport& report);
  // TellEnded before a change whose rewrite drops the ended entries.
  BanReport TellEndedBeforeRewrite(int64_t now);

  platform::FileSystem& files_;
  const std::string path_;
  const std::string fileName_;
  BanDocument doc_;
  BanIndex index_;
  // The ends of `doc_`'s entries that have one, in order: the count of bans
  // in force, asked at every refresh, then takes no walk of the list.
  std::vector<int64_t> ends_;
  size_t fileHash_ = 0;  // of the bytes `doc_` was read from
  size_t fileSize_ = 0;
  int64_t nextPoll_ = 0;  // Poll looks again from this second on
  // When the bytes in memory were taken from the file (as the poll first
  // learnt it), and the file's stamp once it may stand for those bytes.
  static constexpr int64_t kStampTrustSeconds = 3;
  std::optional<int64_t> adoptedAt_;
  std::optional<platform::FileStamp> trustedStamp_;
  std::optional<int64_t> expiryToldUpTo_;
};

}  // namespace admin
