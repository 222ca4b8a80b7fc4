#include "app/ServerApp.h"

#include <memory>

#include "engine/EngineLibrary.h"
#include "ui/ServerDlg.h"

namespace app {

CServerApp::CServerApp(StartOptions options, FrontEndFactory frontEnd, AppSettings settings)
    : options_(std::move(options)), frontEnd_(std::move(frontEnd)), settings_(std::move(settings)) {}

int CServerApp::Run() {
  std::string path = options_.engine;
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
    deps.options = options_;
    deps.onEngineLeaked = [&library] { library.Leak(); };
    deps.splash = settings_.splash;
    deps.operatorPresent = settings_.operatorPresent;
    deps.reportChoices = settings_.reportChoices;
    if (settings_.files != nullptr) {
      deps.files = settings_.files;
      deps.resources = engine::SystemResourceSources(*settings_.files);
    }
    auto dlg = std::make_unique<ui::CServerDlg>(system, std::move(deps));
    dlg->DoModal();
    fatal = dlg->FatalErrorShown();
    // A thread given up inside the window's own code may still use the
    // window: it is left to the end of the process, like the engine.
    if (dlg->GivenToStuckThread()) (void)dlg.release();
  }
  system.SetFrontEnd(nullptr);
  return fatal ? 1 : 0;
}

}  // namespace app
