#include "app/ServerApp.h"

#include <memory>

#include "engine/EngineLibrary.h"
#include "engine/ServerSession.h"
#include "platform/os/Service.h"
#include "ui/ServerDlg.h"

namespace app {

CServerApp::CServerApp(config::StartOptions options, FrontEndFactory frontEnd, AppSettings settings)
    : options_(std::move(options)), frontEnd_(std::move(frontEnd)), settings_(std::move(settings)) {}

int CServerApp::Run() {
  std::string path = options_.engine;
  if (path.empty()) path = engine::DefaultEngineLibraryPath();

  // Declared before the session so it outlives it: the session releases
  // the engine when it stops.
  engine::EngineLibrary library;
  if (!library.Load(path) && settings_.reportEngineError) settings_.reportEngineError(library.Error());

  window::WindowSystem system;
  std::unique_ptr<window::FrontEnd> frontEnd = frontEnd_ ? frontEnd_(system) : nullptr;
  system.SetFrontEnd(frontEnd.get());

  bool fatal = false;
  {
    engine::SessionDeps sessionDeps;
    sessionDeps.engineProvider = &library;
    sessionDeps.onEnginePinned = [&library] { library.Pin(); };
    if (settings_.files != nullptr) {
      sessionDeps.files = settings_.files;
      sessionDeps.resources = engine::SystemResourceSources(*settings_.files);
    }
    if (settings_.onUpdatePass) {
      sessionDeps.startUpdateThread = [passDone = settings_.onUpdatePass](engine::UpdateThread& thread,
                                                                          std::shared_ptr<engine::UpdateShared> shared,
                                                                          engine::UpdateStepHost& host) {
        return thread.StartPasses(std::move(shared), host, nullptr, passDone);
      };
    }
    // The session outlives its window, which is a view of it.
    auto session = std::make_unique<engine::ServerSession>(std::move(sessionDeps));
    {
      ui::ServerDlgDeps deps;
      deps.options = options_;
      deps.splash = settings_.splash;
      deps.operatorPresent = settings_.operatorPresent;
      deps.reportChoices = settings_.reportChoices;
      if (settings_.files != nullptr) deps.files = settings_.files;
      deps.folderName = settings_.files != nullptr ? settings_.folderName : platform::CurrentFolder();
      ui::CServerDlg dlg(system, *session, std::move(deps));
      dlg.DoModal();
      fatal = dlg.FatalErrorShown();
    }
    // A forfeit session may still be used by the stranded thread's code: it
    // is left to the end of the process, like the pinned engine.
    if (session->Forfeit()) (void)session.release();
  }
  system.SetFrontEnd(nullptr);
  return fatal ? 1 : 0;
}

}  // namespace app
