// kormbot: the stand-in game client for demos and end-to-end tests. See
// kormbot/Options.h for the command line and kormbot/Bot.h for the output and
// exit statuses.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "kormbot/Bot.h"
#include "kormbot/Options.h"

namespace {

void OnStopSignal(int) { kormbot::g_stopRequested = 1; }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const std::optional<kormbot::Options> options = kormbot::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "kormbot: %s\n%s", error.c_str(), kormbot::kUsage);
    return 1;
  }
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  return kormbot::RunBot(*options);
}
