// CServerApp: the application object. It builds the window system with the
// front end the mode asks for, loads the engine library (server.so beside the
// executable, or the -engine path), runs the console window modally
// and turns the outcome into the exit status: 1 after a fatal error was
// shown, else 0.
//
// One per process, on the main (window) thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/CommandLine.h"
#include "platform/os/FileSystem.h"
#include "platform/window/FrontEnd.h"
#include "platform/window/WindowSystem.h"

namespace app {

struct AppSettings {
  bool splash = true;
  // False when nobody can answer the configuration chooser.
  bool operatorPresent = true;
  // Told the configuration names when the chooser could not decide alone.
  std::function<void(const std::vector<std::string>&)> reportChoices;
  // Told why the engine library could not be loaded ("path: reason").
  std::function<void(const std::string&)> reportEngineError;
  // Told on the update thread after each update pass that came back (see
  // engine::PassDone: it must own what it touches).
  std::function<void()> onUpdatePass;
  // Where the server's files are (null: the working folder); not owned.
  platform::FileSystem* files = nullptr;
  // What `files` is called when it holds no configuration (for the working
  // folder, its path).
  std::string folderName;
};

class CServerApp {
 public:
  using FrontEndFactory = std::function<std::unique_ptr<window::FrontEnd>(window::WindowSystem&)>;

  CServerApp(config::StartOptions options, FrontEndFactory frontEnd, AppSettings settings = {});

  // Runs the console window until it closes; returns the exit status.
  int Run();

 private:
  config::StartOptions options_;
  FrontEndFactory frontEnd_;
  AppSettings settings_;
};

}  // namespace app
