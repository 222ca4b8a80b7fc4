// kormserv -headless [-config NAME] [-port N] [-name TEXT] [-engine PATH]
//
// The console window without a screen: its console lines go to stdout, each
// stdin line is sent as a console command, SIGINT/SIGTERM stop the server as
// "Terminate Server" answered Yes, and error boxes go to stderr. No splash.
#include <iostream>

#include "app/Modes.h"
#include "app/ServerApp.h"
#include "config/ConfigurationTitles.h"
#include "platform/os/Process.h"
#include "platform/os/StopSignals.h"
#include "platform/frontend/headless/HeadlessFrontEnd.h"

int RunHeadlessMode(const StartOptions& options) {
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
        config.stopSignals = signals.IsInstalled() ? &signals : nullptr;
        config.outputIsTerminal = platform::IsTerminal(stdout);
        return std::make_unique<win::HeadlessFrontEnd>(system, config);
      },
      settings);
  return application.Run();
}
