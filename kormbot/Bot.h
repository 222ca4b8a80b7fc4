// One kormbot run: joins the server (or queries it once), answers pings after
// the configured lag, prints what happens on stdout (each line flushed) and
// returns the exit status:
//   0 left normally (time over, SIGINT/SIGTERM) or query answered
//   1 socket failure                 2 no answer to JOIN/QUERY in time
//   3 kicked by the server ("kicked")  4 server full ("full")
// Lines printed: "accepted <id>", "kicked", "full", "say <text>",
// "info players <n>/<limit> map <map> name <name>".
#pragma once

#include <csignal>

#include "kormbot/Options.h"

namespace kormbot {

// Set by the SIGINT/SIGTERM handler that main installs.
extern volatile std::sig_atomic_t g_stopRequested;

int RunBot(const Options& options);

}  // namespace kormbot
