// The program's three ways to run. Each takes the start options read from
// the process arguments and returns the process exit status.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>

#include "config/CommandLine.h"
#include "platform/os/FileSystem.h"

namespace window {
class FrontEnd;
class HeadlessFrontEnd;
class WindowSystem;
}  // namespace window
namespace config {
struct ServiceRequest;
}  // namespace config

enum class RunMode { kCheck, kHeadless, kWindow };

// -check wins over -headless; without a terminal to draw on the window
// cannot be shown, so the program runs headless.
inline RunMode ChooseRunMode(const config::StartOptions& options, bool canShowWindow) {
  if (options.check) return RunMode::kCheck;
  if (options.headless || !canShowWindow) return RunMode::kHeadless;
  return RunMode::kWindow;
}

// -check: run the configuration steps of a start without engine or window,
// print a summary (or the error) and exit with 0 or the message number.
// Every file is read and written through `files`.
int RunCheckMode(const config::StartOptions& options, std::ostream& out, std::ostream& err,
                 platform::FileSystem& files = platform::FileSystem::Default());

// -headless: host with no window; console lines go to stdout, stdin lines
// are sent as console commands, SIGINT/SIGTERM stop the server. `wrap`, when
// given, puts a front end of its own around the stream front end (the
// service's, which also watches the player count).
using HeadlessWrap =
    std::function<std::unique_ptr<window::FrontEnd>(window::WindowSystem&, std::unique_ptr<window::HeadlessFrontEnd>)>;
int RunHeadlessMode(const config::StartOptions& options, const HeadlessWrap& wrap = {});

// -service install | uninstall | run (ServiceCommand.h): 0 when done, 2 for
// a request that cannot be carried out, 1 when the system refused it; `run`
// returns the headless server's own status.
int RunServiceCommand(const config::ServiceRequest& request, std::ostream& out, std::ostream& err);

// Whether the console window can be shown now: in a terminal (POSIX, where
// it is drawn there) or always (Windows, where it is a real dialog).
bool CanRunWindowMode();

// The console window: drawn in the terminal, or on Windows a real dialog.
int RunWindowMode(const config::StartOptions& options);
