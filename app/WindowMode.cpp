// kormserv [-config NAME] [-port N] [-name TEXT] [-engine PATH]
//
// The console window drawn in the terminal with ncurses. The terminal is
// restored on every way out: the screen object ends the ncurses session when
// it goes, and SIGINT/SIGTERM stop the server as "Terminate Server" answered
// Yes, so the window closes and the program ends normally (exit status 0).
// The texts of the error boxes that ended a run are said again on standard
// error once the screen is gone.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "admin/PlayerInfo.h"
#include "admin/bans/ConsoleCommand.h"
#include "app/CommandHelpRows.h"
#include "app/ErrorTexts.h"
#include "app/Modes.h"
#include "app/ServerApp.h"
#include "platform/os/Process.h"
#include "platform/os/StopSignals.h"
#include "platform/frontend/terminal/Screen.h"
#include "platform/frontend/terminal/TerminalFrontEnd.h"
#include "platform/frontend/terminal/TerminalTty.h"
#include "res/ControlIds.h"
#include "ui/ServerDlg.h"

// Without a terminal to draw on, the window cannot be shown.
bool CanRunWindowMode() { return platform::IsTerminal(stdout); }

int RunWindowMode(const config::StartOptions& options) {
  // A terminal that cannot draw, or one that belongs to another job, gets
  // a reason instead of a blank screen or a stopped job.
  const char* termName = std::getenv("TERM");
  const std::string refusal =
      terminal::WindowRefusal(terminal::ProbeTty(termName ? termName : "", fileno(stdin), fileno(stdout)));
  if (!refusal.empty()) {
    std::cerr << "kormserv: " << refusal << '\n';
    return 2;
  }
  // Nothing may write to the terminal behind ncurses' back: reports wait
  // until the screen is gone, and so do the texts of the error boxes that
  // ended the run, which the screen takes with it.
  std::string deferred;
  std::string errorTexts;
  int status = 0;
  {
    std::optional<terminal::Screen> screen(std::in_place);
    if (!screen->IsOpen()) {
      const std::string why = screen->Error();
      screen.reset();
      std::cerr << "kormserv: " << why << "; running without a window\n";
      return RunHeadlessMode(options);
    }
    platform::StopSignals signals;
    std::string error;
    if (!signals.Install(&error)) deferred += "kormserv: stop signals not installed: " + error + "\n";

    app::AppSettings settings;
    settings.splash = true;
    settings.operatorPresent = true;
    settings.reportEngineError = [&deferred](const std::string& why) { deferred += "kormserv: " + why + "\n"; };

    app::CServerApp application(
        options,
        [&](window::WindowSystem& system) -> std::unique_ptr<window::FrontEnd> {
          window::TerminalConfig config;
          config.consoleInputId = res::kIdcConsoleInput;
          config.terminateCommandId = res::kIdcTerminate;
          config.stopSignals = signals.IsInstalled() ? &signals : nullptr;
          // The longest player name and the widest address, as a row shows them.
          config.firstColumnWishes[res::kIdcPlayerList] =
              static_cast<int>(admin::kMaxPlayerNameChars + std::string_view(" - [255.255.255.255]").size());
          // The engine answers the console's commands; these are the ones the
          // stand-in engine knows (the game's engine has its own).
          config.programKeys.push_back({window::KeyArea::kList,
                                        "Delete",
                                        "Ban... the selected player (duration, reason)",
                                        "Ban",
                                        "Del",
                                        4,
                                        {terminal::MappedKey{ui::kBanPlayerKey, ui::kBanPlayerModifiers}}});
          config.commandHelp = [] {
            return app::HelpRows("The console's own commands (typed in the input line)", admin::ConsoleCommandHelp());
          };
          // In the same columns as the keys and the console's own commands.
          config.helpNotes =
              app::HelpRows("Console commands (the engine's own; these are the stand-in engine's)",
                            {"status - the clients connected, with their client ids",
                             "kick <id> - drop the client with that id (the Id column)",
                             "ban <id> - drop the client and ban it", "say <text> - send a message to every player"});
          // The screen set the locale; standard error shows its charset
          // when it is the terminal.
          const window::Charset charset =
              platform::IsTerminal(stderr) ? window::LocaleCharset() : window::Charset::kUtf8;
          return std::make_unique<app::ErrorTextsFrontEnd>(
              std::make_unique<window::TerminalFrontEnd>(system, *screen, config), errorTexts, charset);
        },
        settings);
    status = application.Run();
  }
  std::cerr << deferred << errorTexts;
  return status;
}
