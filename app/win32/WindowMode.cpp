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

#include <windows.h>  // after the window model, whose names it would take over

int RunWindowMode(const StartOptions& options) {
  FreeConsole();  // redirected output and error handles stay valid
  std::string engineError;
  app::AppSettings settings;
  settings.splash = true;
  settings.operatorPresent = true;
  settings.reportEngineError = [&engineError](const std::string& why) { engineError = why; };

  app::CServerApp application(
      options,
      [](win::WindowSystem& system) -> std::unique_ptr<win::FrontEnd> {
        return std::make_unique<win::Win32FrontEnd>(system, win::Win32Config{});
      },
      settings);
  const int status = application.Run();
  // The window reported that the engine could not be set up; this says why.
  if (!engineError.empty()) MessageBoxA(nullptr, engineError.c_str(), app::CServerApp::kAppName, MB_ICONERROR);
  return status;
}
