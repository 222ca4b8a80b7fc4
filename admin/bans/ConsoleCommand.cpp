/*
 * Parses one console input line. The line is split into blank-separated tokens, each keeping its
 * offset in the line. The first token, compared without letter case, picks a parser, which returns
 * one variant alternative or a CommandUsage. A refusal is written as "problem; usage". Addresses
 * and ranges go through ReadAddress into a BanEntry's low and high octets; the same parsers are
 * exported for other callers.
 */
#include "admin/bans/ConsoleCommand.h"

#include "admin/bans/BanDuration.h"
#include "platform/os/NoCase.h"

namespace admin {
namespace {

constexpr std::string_view kBansUsage = "usage: /bans [page] or /bans find <address>";
constexpr std::string_view kBanUsage =
    "usage: /ban <client id | address | range> [duration: 90s, 30m, 2h, 7d, 0 for ever] [reason...] [confirm]";
constexpr std::string_view kUnbanUsage = "usage: /unban <index | address | range>";
constexpr std::string_view kCommandList =
    "the console's commands are /bans, /bans find, /ban, /unban, /reloadbans, /help";

struct Token {
  std::string_view text;
  size_t at = 0;  // offset in the line
};

std::vector<Token> Split(std::string_view line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r' || line[i] == '\n')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n') ++i;
    if (i > start) tokens.push_back({line.substr(start, i - start), start});
  }
  return tokens;
}

// A whole number from 1 up, digits only.
std::optional<int64_t> Count(std::string_view text) {
  // Nine digits at most keep the value below 10^9, so it also fits the int32_t client id. Leading
  // zeros are read ("007" is 7), but 0 is refused.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value == 0) return std::nullopt;
  return value;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

CommandUsage Refuse(std::string_view problem, std::string_view usage) {
  return {std::string(problem) + "; " + std::string(usage)};
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

ConsoleCommand ParseBans(const std::vector<Token>& t) {
  // "/bans" alone lists page 1.
  if (t.size() == 1) return BansListCommand{};
  if (platform::EqualsNoCase(t[1].text, "find")) {
    if (t.size() != 3) return Refuse("/bans find takes one address", kBansUsage);
    const auto box = ParseAddressText(t[2].text);
    if (!box) return Refuse(Quoted(t[2].text) + " is no address a.b.c.d", kBansUsage);
    BansFindCommand find;
    find.address = std::string(t[2].text);
    // ParseAddressText fills only `low`, so only those octets are copied.
    for (int i = 0; i < 4; ++i) find.octets[i] = box->low[i];
    return find;
  }
  if (t.size() > 2) return Refuse("/bans takes one page number", kBansUsage);
  const auto page = Count(t[1].text);
  if (!page) return Refuse(Quoted(t[1].text) + " is no page number", kBansUsage);
  return BansListCommand{static_cast<size_t>(*page)};
}

// `t` is taken by value because a trailing "confirm" is popped from it.
ConsoleCommand ParseBan(std::string_view line, std::vector<Token> t) {
  if (t.size() < 2) return Refuse("/ban needs a client id, an address or a range", kBanUsage);
  BanTargetCommand ban;
  // Digits are tried as a client id before an address, so "5" bans client 5. "0" is neither a
  // client id nor an address and is refused.
  if (const auto id = Count(t[1].text)) {
    ban.byClientId = true;
    ban.clientId = static_cast<int32_t>(*id);
  } else if (const auto box = ParseAddressOrRange(t[1].text)) {
    ban.target = std::string(t[1].text);
    ban.box = *box;
  } else {
    return Refuse(Quoted(t[1].text) + " is no client id, address a.b.c.d or range a.b.c.d-e.f.g.h", kBanUsage);
  }
  if (t.size() > 2 && platform::EqualsNoCase(t.back().text, "confirm")) {
    ban.confirmed = true;
    t.pop_back();
  }
  size_t next = 2;
  // Any token here that starts with a digit must be a duration or the command is refused. Tokens
  // are never empty, so front() has a character.
  if (next < t.size() && IsDigit(t[next].text.front())) {
    const auto seconds = ParseBanDuration(t[next].text);
    if (!seconds) return Refuse(Quoted(t[next].text) + " is no duration", kBanUsage);
    ban.seconds = *seconds;
    ++next;
  }
  // The reason as typed, its inner blanks kept.
  if (next < t.size()) {
    // The reason runs from the first reason token to the end of the last token left after the pop.
    // "/ban 5 2h too   many" gives "too   many".
    const size_t from = t[next].at, to = t.back().at + t.back().text.size();
    ban.reason = std::string(line.substr(from, to - from));
  }
  return ban;
}

ConsoleCommand ParseUnban(const std::vector<Token>& t) {
  // Exactly one argument is taken; extra words are refused, not ignored.
  if (t.size() != 2) return Refuse("/unban takes one index, address or range", kUnbanUsage);
  UnbanCommand unban;
  // A whole number from 1 is an index; anything else must be an address or range.
  if (const auto index = Count(t[1].text)) {
    unban.index = static_cast<size_t>(*index);
    return unban;
  }
  const auto box = ParseAddressOrRange(t[1].text);
  if (!box) return Refuse(Quoted(t[1].text) + " is no index, address a.b.c.d or range a.b.c.d-e.f.g.h", kUnbanUsage);
  unban.target = std::string(t[1].text);
  unban.box = *box;
  return unban;
}

// Four numbers 0 to 255, digits only, joined by dots.
bool ReadAddress(std::string_view text, int32_t (&out)[4]) {
  for (int i = 0; i < 4; ++i) {
    size_t digits = 0;
    int32_t value = 0;
    while (digits < text.size() && digits < 4 && IsDigit(text[digits])) value = value * 10 + (text[digits++] - '0');
    if (digits == 0 || digits > 3 || value > 255) return false;
    out[i] = value;
    text.remove_prefix(digits);
    if (i < 3) {
      if (text.empty() || text.front() != '.') return false;
      text.remove_prefix(1);
    }
  }
  // Text left after the fourth octet, as in "1.2.3.4.5", fails.
  return text.empty();
}

}  // namespace

std::optional<BanEntry> ParseAddressText(std::string_view text) {
  BanEntry box;
  if (!ReadAddress(text, box.low)) return std::nullopt;
  return box;
}

std::optional<BanEntry> ParseAddressOrRange(std::string_view text) {
  // The line is split at the first dash; a second dash makes the high half fail ReadAddress.
  const size_t dash = text.find('-');
  if (dash == std::string_view::npos) return ParseAddressText(text);
  BanEntry box;
  box.isRange = 1;
  if (!ReadAddress(text.substr(0, dash), box.low) || !ReadAddress(text.substr(dash + 1), box.high)) return std::nullopt;
  for (int i = 0; i < 4; ++i) {
    if (box.low[i] > box.high[i]) return std::nullopt;  // would ban nothing
  }
  return box;
}

ConsoleCommand ParseConsoleCommand(std::string_view line) {
  // Only a "/" in the very first position makes a console command; " /bans" and an empty line go
  // to the shell.
  if (line.empty() || line.front() != '/') return ShellLine{};
  const std::vector<Token> t = Split(line);
  const std::string_view name = t.empty() ? std::string_view{} : t[0].text;
  // Used for commands that take no arguments; the first extra token is named in the refusal.
  const auto alone = [&t](ConsoleCommand command, std::string_view usage) -> ConsoleCommand {
    if (t.size() == 1) return command;
    return Refuse(Quoted(t[1].text) + " is not understood", usage);
  };
  if (platform::EqualsNoCase(name, "/bans")) return ParseBans(t);
  // The raw line is passed so the reason keeps its inner blanks.
  if (platform::EqualsNoCase(name, "/ban")) return ParseBan(line, t);
  if (platform::EqualsNoCase(name, "/unban")) return ParseUnban(t);
  if (platform::EqualsNoCase(name, "/reloadbans")) return alone(ReloadBansCommand{}, "usage: /reloadbans");
  if (platform::EqualsNoCase(name, "/help")) return alone(HelpCommand{}, "usage: /help");
  // Anything not matched exactly, such as "/bansx" or a lone "/", is reported with the command
  // list.
  return Refuse("unknown command " + Quoted(name), kCommandList);
}

// These texts are fixed and do not read kBansPageSize.
std::vector<std::string> ConsoleCommandHelp() {
  return {
      "/bans [page] - the ban list, 20 entries a page",
      "/bans find <address> - the entries that ban an address",
      "/ban <client id | address | range> [duration] [reason...] - ban (90s, 30m, 2h, 7d; 0 or none: for ever); "
      "a client id is kicked too",
      "/unban <index | address | range> - lift a ban",
      "/reloadbans - read IPBANLIST.txt again now",
      "/help - these commands",
  };
}

}  // namespace admin
