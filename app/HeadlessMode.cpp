// kormserv -headless [-config NAME] [-port N] [-name TEXT] [-engine PATH]
//
// The console window without a screen: its console lines go to stdout, each
// stdin line is sent as a console command, SIGINT/SIGTERM/SIGHUP/SIGQUIT stop the
// server as "Terminate Server" answered Yes, and error boxes go to stderr.
// No splash. A closed stdout drops the output; the server runs on.
//
// Unattended: when the engine completes no update pass for -hang-exit
// seconds, the program ends with kHangExitStatus (HangExit.h); under
// systemd it speaks the notify protocol (ServiceReport.h, PassWatcher.h).
#include <algorithm>
#include <clocale>
#include <iostream>

#include "app/HangExit.h"
#include "app/Modes.h"
#include "app/PassWatcher.h"
#include "app/ServerApp.h"
#include "app/ServiceFrontEnd.h"
#include "app/ServiceReport.h"
#include "config/ConfigurationTitles.h"
#include "platform/os/Process.h"
#include "platform/os/ServiceNotifier.h"
#include "platform/os/StopSignals.h"
#include "platform/frontend/headless/HeadlessFrontEnd.h"
#include "platform/window/Sanitize.h"
#include "res/ControlIds.h"

namespace {

// Pings at most once a second, and at least twice per watchdog timeout the
// manager set; none when no manager listens.
app::HangWatchSettings WatchSettings(const config::StartOptions& options, const platform::ServiceNotifier& notifier) {
  app::HangWatchSettings settings;
  settings.hangLimitMs = uint64_t{options.hangExitSeconds} * 1000;
  if (notifier.Active()) {
    const auto half = static_cast<uint64_t>(notifier.WatchdogTimeout().count() / 2000);
    settings.pingIntervalMs =
        half == 0 ? app::kHangWatchMaxWaitMs : std::clamp<uint64_t>(half, 1, app::kHangWatchMaxWaitMs);
  }
  return settings;
}

}  // namespace

int RunHeadlessMode(const config::StartOptions& options, const HeadlessWrap& wrap) {
  std::setlocale(LC_CTYPE, "");  // the charset a terminal shows
  platform::StopSignals signals;
  std::string error;
  if (!signals.Install(&error)) std::cerr << "kormserv: stop signals not installed: " << error << '\n';

  const std::unique_ptr<platform::ServiceNotifier> notifier = platform::OpenServiceNotifier();
  app::OutputHold hold;
  const app::HangWatchSettings watch = WatchSettings(options, *notifier);
  app::PassWatcher watcher(watch, {[&notifier] { notifier->WatchdogPing(); },
                                   [&notifier, &hold](uint64_t silentMs) {
                                     app::EndForHang({hold, *notifier}, silentMs);
                                   }});
  if ((watch.hangLimitMs != 0 || watch.pingIntervalMs != 0) && !watcher.Start(&error)) {
    std::cerr << "kormserv: hang watch not started: " << error << '\n';
  }
  app::ServiceReport report(*notifier, [&watcher](bool arm) { arm ? watcher.Arm() : watcher.Disarm(); });

  app::AppSettings settings;
  settings.splash = false;
  settings.onUpdatePass = watcher.PassHook();
  // Nobody can pick a configuration, so several are not guessed between.
  settings.operatorPresent = false;
  settings.reportChoices = [](const std::vector<std::string>& names) {
    std::cerr << config::ConfigurationChoicesText(names);
  };
  settings.reportEngineError = [](const std::string& why) { std::cerr << "kormserv: " << why << '\n'; };

  app::CServerApp application(
      options,
      [&signals, &report, &hold, &wrap](window::WindowSystem& system) -> std::unique_ptr<window::FrontEnd> {
        window::HeadlessConfig config;
        config.consoleOutputId = res::kIdcConsole;
        config.consoleInputId = res::kIdcConsoleInput;
        config.terminateCommandId = res::kIdcTerminate;
        config.playerListId = res::kIdcPlayerList;
        config.inputIsTerminal = platform::IsTerminal(stdin);
        config.stopSignals = signals.IsInstalled() ? &signals : nullptr;
        config.onConsoleLine = [&report](std::string_view line) { report.OnConsoleLine(line); };
        config.onStopRequested = [&report] { report.OnStopRequested(); };
        // A terminal shows the locale's charset; a pipe or file gets UTF-8
        // (a log has no locale to speak of), or on Windows the code page's
        // own bytes.
        config.charset = window::StandardOutputCharset();
        auto streams = std::make_unique<app::ServiceFrontEnd>(system, config, report, hold);
        if (wrap) return wrap(system, std::move(streams));
        return streams;
      },
      settings);
  const int status = application.Run();
  report.OnEnded();
  return status;
}
