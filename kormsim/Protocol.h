// The datagram protocol between the stand-in engine (server.so) and the
// stand-in game client (kormbot). Header-only so both programs (and tests)
// share one parser and one formatter.
//
// Every datagram is one line of text, at most kMaxDatagram bytes, fields
// separated by one blank; no line end. Numbers are plain decimal. All text is
// printable except a player's name, which is kept byte for byte as a real
// game's client may send it.
//
// Client -> server
//   JOIN <kills> <score> <lives> <name>   ask for a slot; the name is the rest
//                                          of the datagram (may hold blanks and
//                                          control bytes; cut at a line feed or
//                                          NUL, at most kMaxName bytes)
//   PONG <seq>                             answer to PING <seq>
//   STAT <kills> <score> <lives>           new figures for a joined client
//   LEAVE                                  the client goes away
//   QUERY                                  server-browser query
// Server -> client
//   ACCEPT <id>                            joined as client <id> (1..16)
//   FULL                                   no free slot
//   PING <seq>                             answer with PONG <seq>
//   KICK                                   sent away (kick, ban or time-out)
//   SAY <text>                             operator message
//   INFO <players> <limit> <map>\t<name>   answer to QUERY; map and name may
//                                          hold blanks, the tab separates them
//
// Datagrams come from outside: the parsers bound every length, accept only
// exact number tokens and return nullopt for anything that does not parse.
#pragma once

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kormproto {

inline constexpr std::size_t kMaxDatagram = 512;
// The host keeps at most 29 characters of a name; longer names would spill
// into the numbers of its player record decoder.
inline constexpr std::size_t kMaxName = 29;
inline constexpr std::size_t kMaxSayText = 200;

enum class ClientVerb { kJoin, kPong, kStat, kLeave, kQuery };
enum class ServerVerb { kAccept, kFull, kPing, kKick, kSay, kInfo };

struct ClientMessage {
  ClientVerb verb = ClientVerb::kQuery;
  int32_t kills = 0, score = 0, lives = 0;
  uint32_t seq = 0;
  std::string name;
};

struct ServerMessage {
  ServerVerb verb = ServerVerb::kKick;
  uint32_t number = 0;  // ACCEPT id, PING seq
  std::string text;     // SAY text, INFO map
  std::string name;     // INFO server name
  uint32_t players = 0, limit = 0;
};

namespace detail {

// Splits off the next blank-separated token; `rest` keeps what follows the
// single blank after it.
inline std::string_view NextToken(std::string_view& rest) {
  const std::size_t blank = rest.find(' ');
  std::string_view token = rest.substr(0, blank);
  rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  return token;
}

template <typename T>
inline std::optional<T> ParseNumber(std::string_view token) {
  if (token.empty() || token.size() > 11) return std::nullopt;
  T value{};
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (ec != std::errc{} || end != token.data() + token.size()) return std::nullopt;
  return value;
}

// Keeps printable text: cuts at a line feed, CR or NUL, turns other control
// bytes into '?', and bounds the length.
inline std::string CleanText(std::string_view text, std::size_t maxLength) {
  std::string out;
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == '\0' || out.size() >= maxLength) break;
    const auto byte = static_cast<unsigned char>(c);
    out.push_back(byte < 32 || byte == 127 ? '?' : c);
  }
  return out;
}

// A player's name as the host receives it: every byte up to a line feed
// (which ends a name in the host's player records) or a NUL (which ends it in
// the engine's strings), bounded.
inline std::string NameBytes(std::string_view text) {
  const std::size_t end = std::min({text.find('\n'), text.find('\0'), kMaxName});
  return std::string(text.substr(0, end));
}

}  // namespace detail

inline std::optional<ClientMessage> ParseClientDatagram(std::string_view data) {
  if (data.size() > kMaxDatagram) return std::nullopt;
  std::string_view rest = data;
  const std::string_view verb = detail::NextToken(rest);
  ClientMessage msg;
  if (verb == "JOIN" || verb == "STAT") {
    const auto kills = detail::ParseNumber<int32_t>(detail::NextToken(rest));
    const auto score = detail::ParseNumber<int32_t>(detail::NextToken(rest));
    const bool isJoin = verb == "JOIN";
    const auto lives = detail::ParseNumber<int32_t>(isJoin ? detail::NextToken(rest) : rest);
    if (!kills || !score || !lives) return std::nullopt;
    msg.verb = isJoin ? ClientVerb::kJoin : ClientVerb::kStat;
    msg.kills = *kills;
    msg.score = *score;
    msg.lives = *lives;
    if (isJoin) msg.name = detail::NameBytes(rest);
    return msg;
  }
  if (verb == "PONG") {
    const auto seq = detail::ParseNumber<uint32_t>(rest);
    if (!seq) return std::nullopt;
    msg.verb = ClientVerb::kPong;
    msg.seq = *seq;
    return msg;
  }
  if (rest.empty() && verb == "LEAVE") {
    msg.verb = ClientVerb::kLeave;
    return msg;
  }
  if (rest.empty() && verb == "QUERY") {
    msg.verb = ClientVerb::kQuery;
    return msg;
  }
  return std::nullopt;
}

inline std::optional<ServerMessage> ParseServerDatagram(std::string_view data) {
  if (data.size() > kMaxDatagram) return std::nullopt;
  std::string_view rest = data;
  const std::string_view verb = detail::NextToken(rest);
  ServerMessage msg;
  if (verb == "ACCEPT" || verb == "PING") {
    const auto number = detail::ParseNumber<uint32_t>(rest);
    if (!number) return std::nullopt;
    msg.verb = verb == "ACCEPT" ? ServerVerb::kAccept : ServerVerb::kPing;
    msg.number = *number;
    return msg;
  }
  if (verb == "SAY") {
    msg.verb = ServerVerb::kSay;
    msg.text = detail::CleanText(rest, kMaxSayText);
    return msg;
  }
  if (verb == "INFO") {
    const auto players = detail::ParseNumber<uint32_t>(detail::NextToken(rest));
    const auto limit = detail::ParseNumber<uint32_t>(detail::NextToken(rest));
    const std::size_t tab = rest.find('\t');
    if (!players || !limit || tab == std::string_view::npos) return std::nullopt;
    msg.verb = ServerVerb::kInfo;
    msg.players = *players;
    msg.limit = *limit;
    msg.text = detail::CleanText(rest.substr(0, tab), 64);
    msg.name = detail::CleanText(rest.substr(tab + 1), 64);
    return msg;
  }
  if (rest.empty() && verb == "FULL") {
    msg.verb = ServerVerb::kFull;
    return msg;
  }
  if (rest.empty() && verb == "KICK") {
    msg.verb = ServerVerb::kKick;
    return msg;
  }
  return std::nullopt;
}

inline std::string FormatJoin(int32_t kills, int32_t score, int32_t lives, std::string_view name) {
  return "JOIN " + std::to_string(kills) + " " + std::to_string(score) + " " + std::to_string(lives) + " " +
         detail::NameBytes(name);
}
inline std::string FormatStat(int32_t kills, int32_t score, int32_t lives) {
  return "STAT " + std::to_string(kills) + " " + std::to_string(score) + " " + std::to_string(lives);
}
inline std::string FormatPong(uint32_t seq) { return "PONG " + std::to_string(seq); }
inline std::string FormatAccept(uint32_t id) { return "ACCEPT " + std::to_string(id); }
inline std::string FormatPing(uint32_t seq) { return "PING " + std::to_string(seq); }
inline std::string FormatSay(std::string_view text) { return "SAY " + detail::CleanText(text, kMaxSayText); }
inline std::string FormatInfo(uint32_t players, uint32_t limit, std::string_view map, std::string_view serverName) {
  // CleanText turns a tab inside the map name into '?', so the one tab left
  // is the separator.
  return "INFO " + std::to_string(players) + " " + std::to_string(limit) + " " + detail::CleanText(map, 64) + "\t" +
         detail::CleanText(serverName, 64);
}

}  // namespace kormproto
