// The server shell's console commands, typed by the operator and sent by the
// host as console-command messages:
//   status        one ConsoleText line per client (id, name, address, ping,
//                 kills, score, lives)
//   kick <id>     drops the client
//   ban <id>      reports the client banned (BanPlayers), then drops it
//   say <text>    sends the text to every client and echoes it
//   hang          a test switch: the next frame never comes back (like
//                 KORMSIM_FAIL=hang:N, but when a test asks), saying
//                 "kormsim: frame N hangs (requested)" on stderr
// Anything else is answered "Unknown command: <text>". Answers go out as
// ConsoleText messages. `session` is null while nothing is hosted.
#pragma once

#include <string_view>

#include "kormsim/Outbox.h"
#include "kormsim/Session.h"

namespace kormsim {

enum class ConsoleEffect { kNone, kHangNextFrame };

ConsoleEffect RunConsoleCommand(std::string_view text, Session* session, Outbox& out);

}  // namespace kormsim
