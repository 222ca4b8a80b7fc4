/*
 * Keeps the ban file as its raw lines, each with its own line end, and derives entries_ from them
 * with Locate. Parse splits the bytes and then locates. Add and RemoveWhere edit lines_ and then
 * locate again, so entries_ always describes the current lines, and Serialize, a plain
 * concatenation, gives back the edited file. Entry indexes and line numbers therefore change after
 * each edit.
 */
#include "admin/bans/BanDocument.h"

#include <algorithm>
#include <cctype>

#include "admin/BanCheck.h"

namespace admin {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kWindowCommentEnd = " - BannedFromTessel'sMod";

std::string_view WithoutLineEnd(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// The line as the loader's text-mode read gives it: a CR LF end as one LF.
std::string_view AsRead(std::string_view line, std::string& scratch) {
  // Only a CR LF end is rewritten, into scratch; a lone CR stays as it is.
  if (!line.ends_with(kLineEnd)) return line;
  scratch.assign(line.substr(0, line.size() - 2)).push_back('\n');
  return scratch;
}

std::string Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return std::string(s);
}

bool IsWindowComment(std::string_view line) {
  const std::string_view text = WithoutLineEnd(line);
  return text.starts_with("* ") && text.ends_with(kWindowCommentEnd);
}

bool IsBlank(std::string_view line) { return WithoutLineEnd(line).empty(); }

// An address is stored only in low, so its box runs from low to low; a range runs from low to
// high.
void EffectiveBox(const BanEntry& e, uint32_t (&low)[4], uint32_t (&high)[4]) {
  for (int i = 0; i < 4; ++i) {
    low[i] = static_cast<uint32_t>(e.low[i]);
    high[i] = static_cast<uint32_t>(e.isRange ? e.high[i] : e.low[i]);
  }
}

}  // namespace

BanDocument BanDocument::Parse(std::string_view bytes, std::vector<config::FileWarning>* warnings,
                               std::string_view fileName) {
  BanDocument doc;
  doc.lines_.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
  while (!bytes.empty()) {
    const size_t lf = bytes.find('\n');
    // Each line keeps its LF, and the last one may have none, so joining the lines gives back the
    // bytes unchanged.
    const size_t length = lf == std::string_view::npos ? bytes.size() : lf + 1;
    doc.lines_.emplace_back(bytes.substr(0, length));
    bytes.remove_prefix(length);
  }
  doc.Locate(warnings, fileName);
  return doc;
}

std::string BanDocument::Serialize() const {
  size_t size = 0;
  for (const std::string& line : lines_) size += line.size();
  std::string bytes;
  bytes.reserve(size);
  for (const std::string& line : lines_) bytes += line;
  return bytes;
}

void BanDocument::Locate(std::vector<config::FileWarning>* warnings, std::string_view fileName) {
  entries_.clear();
  // Most lines of a long list are entries: one allocation instead of moving
  // every entry at each growth.
  entries_.reserve(lines_.size());
  std::string scratch;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::string_view read = AsRead(lines_[i], scratch);
    // Empty lines and lines starting with '*' (comments and record lines) are never entries.
    if (read.empty() || read.front() == '*') continue;
    // As the check of the list warns: about the line's start only.
    if (warnings != nullptr) {
      if (std::string problem = BanLineProblem(read.substr(0, kBanListLinePiece)); !problem.empty()) {
        warnings->push_back({std::string(fileName), static_cast<int32_t>(i + 1), std::move(problem)});
      }
    }
    if (read.size() <= 5) continue;  // what the loader skips, cheaply
    // The loader reads a line longer than a piece as several lines.
    for (size_t at = 0; at < read.size(); at += kBanListLinePiece) {
      // Each piece that parses gives its own entry with the same line and text, so one line can
      // yield several entries.
      const std::optional<BanEntry> box = ParseBanLine(read.substr(at, kBanListLinePiece));
      if (!box) continue;
      BanDocEntry entry;
      entry.line = entry.blockStart = i;
      entry.text = Trimmed(WithoutLineEnd(lines_[i]));
      entry.box = *box;
      // A record line directly above belongs to the entry and starts its block.
      if (i > 0 && IsBanRecordLine(lines_[i - 1])) {
        entry.record = ParseBanRecordLine(lines_[i - 1]);
        entry.blockStart = i - 1;
      }
      if (entry.blockStart > 0 && IsWindowComment(lines_[entry.blockStart - 1])) --entry.blockStart;
      if (entry.blockStart < i && entry.blockStart > 0 && IsBlank(lines_[entry.blockStart - 1])) --entry.blockStart;
      entries_.push_back(std::move(entry));
    }
  }
}

size_t BanDocument::Add(std::string_view text, const BanRecord& record) {
  // Ending an unterminated last line first keeps the new blank line from joining it.
  if (!lines_.empty() && !lines_.back().ends_with('\n')) lines_.back() += kLineEnd;
  lines_.emplace_back(kLineEnd);
  lines_.push_back(FormatBanRecordLine(record).append(kLineEnd));
  lines_.push_back(std::string(text).append(kLineEnd));
  Locate(nullptr, {});
  // The appended line is the last one, so its entry is the last one located, and the count is its
  // index.
  return entries_.size();
}

template <typename Take>
std::vector<RemovedBan> BanDocument::RemoveWhere(Take take) {
  std::vector<RemovedBan> removed;
  // Lines are only marked here and dropped afterwards, so the entries' line numbers stay valid
  // while the blocks are marked.
  std::vector<bool> drop(lines_.size(), false);
  for (size_t i = 0; i < entries_.size(); ++i) {
    const BanDocEntry& e = entries_[i];
    if (!take(e)) continue;
    removed.push_back({i + 1, e.text, e.record});
    for (size_t line = e.blockStart; line <= e.line; ++line) drop[line] = true;
  }
  // When nothing matched, lines and entries are left untouched and are not located again.
  if (removed.empty()) return removed;
  std::vector<std::string> kept;
  kept.reserve(lines_.size());
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!drop[i]) kept.push_back(std::move(lines_[i]));
  }
  lines_ = std::move(kept);
  Locate(nullptr, {});
  return removed;
}

std::optional<RemovedBan> BanDocument::RemoveAt(size_t index) {
  if (index == 0 || index > entries_.size()) return std::nullopt;
  const size_t line = entries_[index - 1].line;
  std::vector<RemovedBan> removed = RemoveWhere([line](const BanDocEntry& e) { return e.line == line; });
  // The entry exists, so at least one entry on its line is removed and front() is defined.
  return removed.front();
}

std::vector<RemovedBan> BanDocument::RemoveExact(const BanEntry& target) {
  return RemoveWhere([&target](const BanDocEntry& e) { return SameBox(e.box, target); });
}

std::vector<RemovedBan> BanDocument::DropEnded(int64_t now) {
  return RemoveWhere([now](const BanDocEntry& e) { return e.EndedBy(now); });
}

bool HoldsLoopback(const BanEntry& box) {
  constexpr int32_t kLoopback[4] = {127, 0, 0, 1};
  return box.Matches(kLoopback);
}

bool SameBox(const BanEntry& a, const BanEntry& b) {
  uint32_t aLow[4], aHigh[4], bLow[4], bHigh[4];
  EffectiveBox(a, aLow, aHigh);
  EffectiveBox(b, bLow, bHigh);
  for (int i = 0; i < 4; ++i) {
    if (aLow[i] != bLow[i] || aHigh[i] != bHigh[i]) return false;
  }
  return true;
}

}  // namespace admin
