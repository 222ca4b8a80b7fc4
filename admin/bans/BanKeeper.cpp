/*
 * Keeps the ban document, its BanIndex and a sorted list of end times in step with the ban file,
 * and returns console lines and admin-log events instead of printing them. Add, RemoveAt and
 * RemoveExact first tell the bans that have ended since the last report, then run their edit
 * through Change, which applies it to the file as ChangeBanFile reads it and adopts whatever that
 * read or rewrite returns. Load drops ended entries at start; Reload and Poll read the file again,
 * Poll only when its bytes, or after a few seconds its stamp, differ. Load, Reload and TellEnded
 * share expiryToldUpTo_, the moment up to which ends have been told.
 */
#include "admin/bans/BanKeeper.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "admin/bans/BanDuration.h"

namespace admin {
namespace {

// Poll compares this hash together with the byte count to notice a changed file without keeping
// the old bytes.
size_t HashBytes(std::string_view bytes) { return std::hash<std::string_view>{}(bytes); }

AdminTarget TargetOf(std::string_view text) { return AdminTarget{std::nullopt, {}, std::string(text)}; }

// Empty both when there is no record and when its reason is empty, so callers test one string.
std::string Reason(const std::optional<BanRecord>& record) {
  return record && !record->reason.empty() ? record->reason : std::string();
}

std::string RemovedLine(const RemovedBan& removed) {
  std::string line = "#" + std::to_string(removed.index) + " " + removed.text;
  if (const std::string reason = Reason(removed.record); !reason.empty()) line += " (reason: " + reason + ")";
  return line;
}

// Entries(1) gives "1 entry"; 0 and every other count give "entries".
std::string Entries(size_t count) { return std::to_string(count) + (count == 1 ? " entry" : " entries"); }

}  // namespace

// The merged report is ok only while both were; the other's lines and events follow this report's,
// keeping their order.
void BanReport::Append(BanReport other) {
  ok = ok && other.ok;
  for (std::string& line : other.lines) lines.push_back(std::move(line));
  for (BanEvent& event : other.events) events.push_back(std::move(event));
}

BanKeeper::BanKeeper(platform::FileSystem& files, std::string path, std::string fileName)
    : files_(files), path_(std::move(path)), fileName_(std::move(fileName)) {
  // When the read fails, Adopt returns early and the keeper starts with an empty document and
  // index.
  Adopt(ReadBanFile(files_, path_, fileName_));
}

// A failed read changes nothing. Clearing trustedStamp_ and adoptedAt_ makes Poll compare bytes
// again until the new bytes have stood kStampTrustSeconds.
void BanKeeper::Adopt(const BanFileResult& result) {
  if (!result.read) return;
  doc_ = result.document;
  index_ = BanIndex(doc_.Entries());
  ends_.clear();
  for (const BanDocEntry& e : doc_.Entries()) {
    if (e.record && e.record->until) ends_.push_back(*e.record->until);
  }
  // Sorted so ActiveCount can count ended entries with a binary search.
  std::sort(ends_.begin(), ends_.end());
  fileHash_ = HashBytes(result.bytes);
  fileSize_ = result.bytes.size();
  trustedStamp_.reset();
  adoptedAt_.reset();
}

void BanKeeper::Warn(const BanFileResult& result, BanReport& report) const {
  for (const config::FileWarning& warning : result.warnings) report.lines.push_back(warning.Format());
}

BanReport BanKeeper::Load(int64_t now) {
  BanReport report;
  std::vector<RemovedBan> ended;
  const BanFileResult result = ChangeBanFile(
      files_, path_,
      [&ended, now](BanDocument& doc) {
        // The edit reports a change only when DropEnded removed something.
        ended = doc.DropEnded(now);
        return !ended.empty();
      },
      fileName_);
  Warn(result, report);
  Adopt(result);
  // The value before this load decides what is told below; on the first load it is empty, so every
  // dropped entry is told. Setting it to `now` keeps TellEnded from telling these ends again.
  const std::optional<int64_t> told = expiryToldUpTo_;
  expiryToldUpTo_ = now;
  if (!result.read) {
    report.ok = false;
    report.lines.push_back(result.failure);
    return report;
  }
  for (const RemovedBan& removed : ended) {
    // Told already while the server ran: dropped from the file, not told
    // again.
    if (told && removed.record && removed.record->until && *removed.record->until <= *told) continue;
    report.lines.push_back("Ban " + RemovedLine(removed) + " ended while the server was stopped" +
                           (result.ok ? "; removed from " + fileName_ + "." : "."));
    report.events.push_back(
        {AdminAction::kExpiry, TargetOf(removed.text), "ended while stopped", std::string(kExpiryWho)});
  }
  if (!result.ok) {
    report.ok = false;
    report.lines.push_back("The ended bans stay in " + fileName_ + ": " + result.failure);
  }
  return report;
}

BanReport BanKeeper::Reload(int64_t now, bool logged) {
  // Set only when still empty, so the next TellEnded tells ends after this reload instead of
  // starting from its own call's time and telling none.
  if (!expiryToldUpTo_) expiryToldUpTo_ = now;
  BanReport report;
  const BanFileResult result = ReadBanFile(files_, path_, fileName_);
  Warn(result, report);
  // A failed read keeps the previous document and index.
  if (!result.read) {
    report.ok = false;
    report.lines.push_back("The ban list is kept as it was: " + result.failure);
    return report;
  }
  Adopt(result);
  const size_t active = ActiveCount(now);
  if (logged) {
    report.lines.push_back(fileName_ + " read again: " + std::to_string(active) + (active == 1 ? " ban." : " bans."));
    report.events.push_back({AdminAction::kReload, TargetOf(fileName_), Entries(doc_.Entries().size()), {}});
  }
  return report;
}

BanReport BanKeeper::Change(int64_t now, const std::function<bool(BanDocument&)>& change) {
  // The file as read now may hold a hand edit the poll has not seen yet: it
  // is told as the poll would (its warnings, one reload line). The file's
  // warnings were told when it was read; a change does not repeat them.
  bool handEdit = false;
  size_t handActive = 0, handEntries = 0;
  const BanFileResult result = ChangeBanFile(
      files_, path_,
      [&](BanDocument& doc) {
        // Any difference between the lines read now and those in memory counts as a hand edit; its
        // counts are taken before `change` runs, matching what a poll would have told for the
        // edited file.
        handEdit = doc.Lines() != doc_.Lines();
        handEntries = doc.Entries().size();
        for (const BanDocEntry& e : doc.Entries()) handActive += e.EndedBy(now) ? 0 : 1;
        return change(doc);
      },
      fileName_);
  BanReport report;
  if (handEdit) {
    Warn(result, report);
    TellChangedOnDisk(handActive, handEntries, report);
  }
  // Taken in even when the rewrite failed: memory then holds what the file was read as, and
  // nothing when it could not be read.
  Adopt(result);
  if (!result.ok) {
    report.ok = false;
    report.lines.push_back("The ban list is unchanged: " + result.failure);
  }
  return report;
}

BanReport BanKeeper::Add(std::string_view text, const BanRecord& record, const AdminTarget& target, int64_t now) {
  // Ends are told first because the rewrite below drops ended entries.
  BanReport report = TellEndedBeforeRewrite(now);
  report.Append(Change(now, [&](BanDocument& doc) {
    doc.Add(text, record);
    (void)doc.DropEnded(now);
    return true;
  }));
  if (!report.ok) return report;
  // The count of entries after the rewrite is shown as the new entry's number.
  const size_t index = doc_.Entries().size();
  std::string line = "Banned #" + std::to_string(index) + " " + std::string(text);
  // For example an end 1800 seconds away gives " for " followed by FormatTimeLeft(1800).
  line += record.until ? " for " + FormatTimeLeft(*record.until - now) : std::string(" for ever");
  if (!record.reason.empty()) line += " (reason: " + record.reason + ")";
  report.lines.push_back(line + "; written to " + fileName_ + ".");
  std::string detail = record.until ? FormatTimeLeft(*record.until - now) : std::string("permanent");
  if (!record.reason.empty()) detail += ": " + record.reason;
  report.events.push_back({AdminAction::kBan, target, std::move(detail), {}});
  return report;
}

BanReport BanKeeper::RemoveAt(size_t index, int64_t now) {
  BanReport report = TellEndedBeforeRewrite(now);
  std::optional<RemovedBan> removed;
  size_t had = 0;
  // The index was read off the list as memory held it: when a hand edit has
  // put another entry at that place in the file, nothing is removed.
  const std::optional<std::string> shown =
      index >= 1 && index <= doc_.Entries().size() ? std::optional(doc_.Entries()[index - 1].text) : std::nullopt;
  std::optional<std::string> moved;
  report.Append(Change(now, [&](BanDocument& doc) {
    had = doc.Entries().size();
    if (shown && index <= had && doc.Entries()[index - 1].text != *shown) {
      moved = doc.Entries()[index - 1].text;
      return false;
    }
    removed = doc.RemoveAt(index);
    if (!removed) return false;
    (void)doc.DropEnded(now);
    return true;
  }));
  // A failed Change has already put its reason in the report.
  if (!report.ok) return report;
  if (moved) {
    report.ok = false;
    report.lines.push_back("Entry #" + std::to_string(index) + " is " + *moved + " in " + fileName_ + " now, not " +
                           *shown + ": nothing was removed; see /bans.");
    return report;
  }
  // No entry at `index` in the file as read; `had` is its entry count.
  if (!removed) {
    report.ok = false;
    report.lines.push_back("There is no entry #" + std::to_string(index) + ": the ban list has " + Entries(had) + ".");
    return report;
  }
  report.lines.push_back("Unbanned " + RemovedLine(*removed) + "; removed from " + fileName_ + ".");
  report.events.push_back({AdminAction::kUnban, TargetOf(removed->text), "#" + std::to_string(removed->index), {}});
  return report;
}

BanReport BanKeeper::RemoveExact(std::string_view text, const BanEntry& box, int64_t now) {
  BanReport report = TellEndedBeforeRewrite(now);
  std::vector<RemovedBan> removed;
  report.Append(Change(now, [&](BanDocument& doc) {
    // Several entries may ban the same box; each removed one gets its own line and event.
    removed = doc.RemoveExact(box);
    if (removed.empty()) return false;
    (void)doc.DropEnded(now);
    return true;
  }));
  if (!report.ok) return report;
  if (removed.empty()) {
    report.ok = false;
    report.lines.push_back("No entry bans exactly " + std::string(text) + ".");
    return report;
  }
  for (const RemovedBan& r : removed) {
    report.lines.push_back("Unbanned " + RemovedLine(r) + "; removed from " + fileName_ + ".");
    report.events.push_back({AdminAction::kUnban, TargetOf(r.text), "#" + std::to_string(r.index), {}});
  }
  return report;
}

BanReport BanKeeper::Poll(int64_t now) {
  BanReport report;
  if (now < nextPoll_) return report;
  // Later calls within the same second return an empty report.
  nextPoll_ = now + 1;
  if (!adoptedAt_) adoptedAt_ = now;
  // Polls run under the session's lock: a long list is not read and hashed
  // every second while its stamp says it was not written. The stamp is
  // trusted only once the bytes were found unchanged a few seconds after
  // they were taken in: an edit within the file system's time resolution of
  // the last write could keep the stamp, so until then the bytes are
  // compared.
  const std::optional<platform::FileStamp> stamp = files_.Stamp(path_);
  if (stamp && trustedStamp_ && *stamp == *trustedStamp_) {
    TellEnded(now, report);
    return report;
  }
  const std::optional<std::string> bytes = files_.ReadFile(path_);
  // A failed read counts as a change only when memory held bytes and the file no longer exists;
  // the missing file is then taken in as an empty document.
  if (bytes ? (bytes->size() != fileSize_ || HashBytes(*bytes) != fileHash_)
            : fileSize_ != 0 && !files_.Exists(path_)) {
    BanFileResult result;
    result.read = true;
    result.bytes = bytes ? *bytes : std::string();
    result.document = BanDocument::Parse(result.bytes, &result.warnings, fileName_);
    Warn(result, report);
    Adopt(result);
    // Adopt cleared the trust window; it restarts at this poll.
    adoptedAt_ = now;
    TellChangedOnDisk(ActiveCount(now), doc_.Entries().size(), report);
  } else if (bytes && stamp && now >= *adoptedAt_ + kStampTrustSeconds && files_.Stamp(path_) == stamp) {
    trustedStamp_ = stamp;
  }
  TellEnded(now, report);
  return report;
}

void BanKeeper::TellChangedOnDisk(size_t active, size_t entries, BanReport& report) const {
  report.lines.push_back(fileName_ + " changed on disk and was read again: " + std::to_string(active) +
                         (active == 1 ? " ban." : " bans."));
  report.events.push_back({AdminAction::kReload, TargetOf(fileName_), Entries(entries), std::string(kFileChangeWho)});
}

BanReport BanKeeper::TellEndedBeforeRewrite(int64_t now) {
  // A rewrite drops every ended entry; one that ended since the last poll
  // would go untold, its end in neither the console nor the admin log.
  BanReport report;
  TellEnded(now, report);
  return report;
}

// Tells ends in (from, now]: told up to 100 and now 105, an end at 100 is skipped and ends 101
// through 105 are told. With nothing told yet, from equals now and nothing is told.
void BanKeeper::TellEnded(int64_t now, BanReport& report) {
  const int64_t from = expiryToldUpTo_.value_or(now);
  const std::vector<BanDocEntry>& entries = doc_.Entries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const BanDocEntry& e = entries[i];
    if (!e.record || !e.record->until || *e.record->until <= from || *e.record->until > now) continue;
    // The number is the entry's place in memory's list, from 1.
    std::string line = "Ban #" + std::to_string(i + 1) + " " + e.text + " has ended";
    if (!e.record->reason.empty()) line += " (reason: " + e.record->reason + ")";
    report.lines.push_back(line + ".");
    report.events.push_back({AdminAction::kExpiry, TargetOf(e.text), {}, std::string(kExpiryWho)});
  }
  expiryToldUpTo_ = now;
}

const BanDocEntry* BanKeeper::Match(const int32_t (&octets)[4], int64_t now) const {
  // The index rules out most checks; the walk runs only to name the entry once the index says some
  // entry bans.
  if (!index_.IsBanned(octets, now)) return nullptr;
  for (const BanDocEntry& e : doc_.Entries()) {
    if (e.Bans(octets, now)) return &e;
  }
  return nullptr;
}

size_t BanKeeper::ActiveCount(int64_t now) const {
  // An entry has ended once its end is at or before `now` (BanRecord::EndedBy).
  const auto ended = std::upper_bound(ends_.begin(), ends_.end(), now) - ends_.begin();
  return doc_.Entries().size() - static_cast<size_t>(ended);
}

}  // namespace admin
