/*
 * Splits an operator's console line into a verb and an argument, runs it against the hosted
 * session and answers through the outbox. An exact "hang" is checked first and needs no session.
 * Unknown verbs are answered before the session check, so a typo is reported even when nothing is
 * hosted. kick and ban share one id parser and reply path.
 */
#include "kormsim/Console.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "kormsim/Protocol.h"

namespace kormsim {
namespace {

std::optional<uint32_t> ParseId(std::string_view text) {
  uint32_t id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // Rejects empty text, anything after the digits and values beyond 32 bits: "12x" and "" both
  // give nullopt, and from_chars takes no leading sign or blank.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return id;
}

std::string StatusLine(const Client& c) {
  // Rounds to the nearest millisecond: 0.0236 s gives 24 ms. A client never measured shows 0.
  const long pingMs = c.pingSeconds ? static_cast<long>(*c.pingSeconds * 1000.0 + 0.5) : 0;
  return "id " + std::to_string(c.id) + "  " + kormproto::detail::CleanText(c.name, kormproto::kMaxName) + "  " +
         c.address.Text() + "  ping " + std::to_string(pingMs) + " ms  kills " + std::to_string(c.kills) + "  score " +
         std::to_string(c.score) + "  lives " + std::to_string(c.lives);
}

void Status(Session& session, Outbox& out) {
  const auto& all = session.Clients().All();
  out.Reply(std::to_string(all.size()) + " of " + std::to_string(session.Clients().Limit()) + " clients connected");
  for (const auto& [id, c] : all) out.Reply(StatusLine(c));
}

// kick and ban share the argument handling.
void DropCommand(std::string_view verb, std::string_view argument, Session& session, Outbox& out) {
  const std::optional<uint32_t> id = ParseId(argument);
  if (!id) {
    out.Reply("Usage: " + std::string(verb) + " <id>");
    return;
  }
  // ban and kick call different session methods, but a false result from either is reported as an
  // unknown id.
  const bool done = verb == "ban" ? session.Ban(*id) : session.Drop(*id, "kicked by the operator");
  out.Reply(done ? (verb == "ban" ? "Banned client " : "Kicked client ") + std::to_string(*id)
                 : "No client with id " + std::to_string(*id));
}

}  // namespace

ConsoleEffect RunConsoleCommand(std::string_view text, Session* session, Outbox& out) {
  if (text == "hang") return ConsoleEffect::kHangNextFrame;
  const std::size_t blank = text.find(' ');
  const std::string_view verb = text.substr(0, blank);
  std::string_view argument = blank == std::string_view::npos ? std::string_view{} : text.substr(blank + 1);
  while (!argument.empty() && argument.front() == ' ') argument.remove_prefix(1);

  const bool known = verb == "status" || verb == "kick" || verb == "ban" || verb == "say";
  if (!known || (verb == "status" && !argument.empty())) {
    out.Reply("Unknown command: " + std::string(text));
    return ConsoleEffect::kNone;
  }
  if (session == nullptr) {
    out.Reply("No session is hosted");
    return ConsoleEffect::kNone;
  }
  if (verb == "status") {
    Status(*session, out);
  } else if (verb == "say") {
    if (argument.empty()) {
      out.Reply("Usage: say <text>");
      return ConsoleEffect::kNone;
    }
    session->Say(argument);
    out.Reply("Server says: " + kormproto::detail::CleanText(argument, kormproto::kMaxSayText));
  } else {
    DropCommand(verb, argument, *session, out);
  }
  return ConsoleEffect::kNone;
}

}  // namespace kormsim
