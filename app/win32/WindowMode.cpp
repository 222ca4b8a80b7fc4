// kormserv.exe [-config NAME] [-port N] [-name TEXT] [-engine PATH]
//
// The console window as a real Windows dialog. The program is a console
// program, so that -headless and -check write to the console or pipe they
// were started with and Ctrl+C reaches them; started for the window from
// Explorer it would bring a console of its own, which is let go here at once
// (a console shared with a command prompt is left alone).
#include <string>

#include "app/Modes.h"
#include "app/ServerApp.h"
#include "platform/frontend/win32/Win32FrontEnd.h"

#include <windows.h>  // after the window model, whose names it would take over

namespace {

void LetGoOfOwnConsole() {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) == 1) FreeConsole();
}

}  // namespace

int RunWindowMode(const StartOptions& options) {
  LetGoOfOwnConsole();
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
