// kormserv -headless [-config NAME] [-port N] [-name TEXT] [-engine PATH]
//
// The console window without a screen: its console lines go to stdout, each
// stdin line is sent as a console command, SIGINT/SIGTERM/SIGHUP stop the
// server as "Terminate Server" answered Yes, and error boxes go to stderr.
// No splash. A closed stdout drops the output; the server runs on.
#include <clocale>
#include <iostream>

#include "app/Modes.h"
#include "app/ServerApp.h"
#include "config/ConfigurationTitles.h"
#include "platform/os/StopSignals.h"
#include "platform/frontend/headless/HeadlessFrontEnd.h"
#include "platform/window/Sanitize.h"
#include "res/ControlIds.h"

int RunHeadlessMode(const StartOptions& options) {
  std::setlocale(LC_CTYPE, "");  // the charset a terminal shows
  platform::StopSignals signals;
  std::string error;
  if (!signals.Install(&error)) std::cerr << "kormserv: stop signals not installed: " << error << '\n';

  app::AppSettings settings;
  settings.splash = false;
  // Nobody can pick a configuration, so several are not guessed between.
  settings.operatorPresent = false;
  settings.reportChoices = [](const std::vector<std::string>& names) { std::cerr << ConfigurationChoicesText(names); };
  settings.reportEngineError = [](const std::string& why) { std::cerr << "kormserv: " << why << '\n'; };

  app::CServerApp application(
      options,
      [&signals](win::WindowSystem& system) -> std::unique_ptr<win::FrontEnd> {
        win::HeadlessConfig config;
        config.consoleOutputId = res::kIdcConsole;
        config.consoleInputId = res::kIdcConsoleInput;
        config.terminateCommandId = res::kIdcTerminate;
        config.stopSignals = signals.IsInstalled() ? &signals : nullptr;
        // A terminal shows the locale's charset; a pipe or file gets UTF-8
        // (a log has no locale to speak of), or on Windows the code page's
        // own bytes.
        config.charset = win::StandardOutputCharset();
        return std::make_unique<win::HeadlessFrontEnd>(system, config);
      },
      settings);
  return application.Run();
}
