// kormserv.exe [-config NAME] [-port N] [-name TEXT] [-engine PATH]
//
// The console window as a real Windows dialog. The program is a console
// program, so that -headless and -check write to the console or pipe they
// were started with and Ctrl+C reaches them. The window does not use the
// console: it lets go of it at once, so that the console Windows gives a
// program started from Explorer goes away, and so that Ctrl+C or closing a
// command prompt cannot end the program without its stop (the window's
// Escape, close button and "Terminate Server" stop the server first).
#include <string>

#include "app/Modes.h"
#include "app/ServerApp.h"
#include "platform/frontend/win32/Win32FrontEnd.h"
#include "platform/os/Console.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"

// A Windows program shows its window whatever its output is tied to.
bool CanRunWindowMode() { return true; }

int RunWindowMode(const config::StartOptions& options) {
  platform::DetachConsole();  // redirected output and error handles stay valid
  std::string engineError;
  app::AppSettings settings;
  settings.splash = true;
  settings.operatorPresent = true;
  settings.reportEngineError = [&engineError](const std::string& why) { engineError = why; };

  app::CServerApp application(
      options,
      [](window::WindowSystem& system) -> std::unique_ptr<window::FrontEnd> {
        window::Win32Config config;
        config.appIconId = res::kIdiApp;
        config.splashBitmapId = res::kIdbSplash;
        config.consoleInputId = res::kIdcConsoleInput;
        return std::make_unique<window::Win32FrontEnd>(system, config);
      },
      settings);
  const int status = application.Run();
  // The window reported that the engine could not be set up; this says why.
  if (!engineError.empty()) platform::ShowFatalError(res::kAppName, engineError);
  return status;
}
