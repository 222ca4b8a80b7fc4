#include "app/ServerApp.h"

#include "config/CommandLine.h"
#include "engine/EngineLibrary.h"
#include "ui/ServerDlg.h"

namespace app {

CServerApp::CServerApp(int argc, const char* const* argv, FrontEndFactory frontEnd, AppSettings settings)
    : args_(argv, argv + argc), frontEnd_(std::move(frontEnd)), settings_(std::move(settings)) {}

int CServerApp::Run() {
  std::vector<const char*> argv;
  for (const std::string& a : args_) argv.push_back(a.c_str());
  std::string path = LastOptionValue(static_cast<int>(argv.size()), argv.data(), "-engine");
  if (path.empty()) path = engine::DefaultEngineLibraryPath();

  // Declared before the window so it outlives it: the window releases the
  // engine when it stops.
  engine::EngineLibrary library;
  if (!library.Load(path) && settings_.reportEngineError) settings_.reportEngineError(library.Error());

  win::WindowSystem system;
  std::unique_ptr<win::FrontEnd> frontEnd = frontEnd_ ? frontEnd_(system) : nullptr;
  system.SetFrontEnd(frontEnd.get());

  bool fatal = false;
  {
    ui::ServerDlgDeps deps;
    deps.engineProvider = &library;
    deps.args = args_;
    deps.onEngineLeaked = [&library] { library.Leak(); };
    deps.splash = settings_.splash;
    deps.operatorPresent = settings_.operatorPresent;
    deps.reportChoices = settings_.reportChoices;
    ui::CServerDlg dlg(system, std::move(deps));
    dlg.DoModal();
    fatal = dlg.FatalErrorShown();
  }
  system.SetFrontEnd(nullptr);
  return fatal ? 1 : 0;
}

}  // namespace app
