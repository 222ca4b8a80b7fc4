#include "platform/os/Service.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <csignal>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/os/Process.h"
#include "platform/os/StopSignals.h"
#include "platform/os/win32/SystemMessage.h"

namespace platform {

namespace {

// The system's text for an error code, after the code itself.
std::string Reason(DWORD code) {
  std::string reason = "code " + std::to_string(code);
  const std::string message = SystemMessage(code);
  if (!message.empty()) reason += ": " + message;
  return reason;
}

std::string Failed(const std::string& name, const char* what) {
  return "service " + name + ": " + what + " (" + Reason(GetLastError()) + ")";
}

// An open handle of the service manager or of one service.
class ScHandle {
 public:
  explicit ScHandle(SC_HANDLE handle) : handle_(handle) {}
  ~ScHandle() {
    if (handle_ != nullptr) CloseServiceHandle(handle_);
  }
  ScHandle(const ScHandle&) = delete;
  ScHandle& operator=(const ScHandle&) = delete;
  SC_HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  SC_HANDLE handle_;
};

bool SetDescriptionOf(SC_HANDLE service, const std::string& text) {
  SERVICE_DESCRIPTIONA description{};
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  description.lpDescription = copy.data();
  return ChangeServiceConfig2A(service, SERVICE_CONFIG_DESCRIPTION, &description) != 0;
}

bool SetRecovery(SC_HANDLE service, const ServiceDefinition& definition) {
  // Three restarts: the manager repeats the last action for later failures.
  SC_ACTION actions[3];
  for (SC_ACTION& action : actions) {
    action.Type = SC_ACTION_RESTART;
    action.Delay = static_cast<DWORD>(definition.restartDelayMs);
  }
  SERVICE_FAILURE_ACTIONSA failure{};
  failure.dwResetPeriod = static_cast<DWORD>(definition.resetSeconds);
  failure.cActions = 3;
  failure.lpsaActions = actions;
  if (!ChangeServiceConfig2A(service, SERVICE_CONFIG_FAILURE_ACTIONS, &failure)) return false;
  // A non-zero exit status is a failure too, not only a crash. Systems
  // before Vista lack the setting; their restart covers crashes alone.
  SERVICE_FAILURE_ACTIONS_FLAG flag{};
  flag.fFailureActionsOnNonCrashFailures = TRUE;
  ChangeServiceConfig2A(service, SERVICE_CONFIG_FAILURE_ACTIONS_FLAG, &flag);
  return true;
}

// Points standard descriptor `fd` (and the process's standard handle) at
// `handle`; the handle is taken over.
bool Redirect(int fd, HANDLE handle, int flags) {
  const int opened = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
  if (opened < 0) {
    CloseHandle(handle);
    return false;
  }
  const bool done = opened == fd || _dup2(opened, fd) == 0;
  if (opened != fd) _close(opened);
  static const DWORD kStdHandles[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  if (done) SetStdHandle(kStdHandles[fd], reinterpret_cast<HANDLE>(_get_osfhandle(fd)));
  return done;
}

// The log is held open while the service runs, so it is rolled at the
// service's start, when it has grown past this: one older file is kept
// beside it ("<log>.old"), and the log does not grow for ever across the
// restarts after failures and the system's own restarts.
constexpr ULONGLONG kLogRollBytes = 16ull * 1024 * 1024;

void RollLogIfLarge(const std::string& logFile) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(logFile.c_str(), GetFileExInfoStandard, &data)) return;
  const ULONGLONG size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  if (size < kLogRollBytes) return;
  // Not rolled (another program holds it without sharing): appended to.
  (void)MoveFileExA(logFile.c_str(), (logFile + ".old").c_str(), MOVEFILE_REPLACE_EXISTING);
}

// A service has no console: output to the log (appended, and others may
// read, rename or delete it meanwhile), input from nothing.
bool RedirectStandardStreams(const std::string& logFile, std::string& error) {
  RollLogIfLarge(logFile);
  const DWORD share = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  for (int fd : {1, 2}) {
    const HANDLE log =
        CreateFileA(logFile.c_str(), FILE_APPEND_DATA, share, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log == INVALID_HANDLE_VALUE || !Redirect(fd, log, _O_WRONLY | _O_APPEND | _O_BINARY)) {
      error = logFile + ": cannot open for appending (" + Reason(GetLastError()) + ")";
      return false;
    }
  }
  const HANDLE none = CreateFileA("NUL", GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
  if (none == INVALID_HANDLE_VALUE || !Redirect(0, none, _O_RDONLY | _O_BINARY)) {
    error = "NUL: cannot open for reading (" + Reason(GetLastError()) + ")";
    return false;
  }
  return true;
}

// The one service this process runs, shared with the manager's callbacks.
class RunningService : public ServiceStatus {
 public:
  RunningService(const std::string& name, const std::string& folder, const std::string& logFile,
                 const std::function<int(ServiceStatus&)>& body)
      : name_(name), folder_(folder), logFile_(logFile), body_(body) {}

  // ServiceMain: on a thread of the dispatcher's.
  void Main() {
    PrepareThread();
    handle_ = RegisterServiceCtrlHandlerExA(name_.c_str(), &RunningService::OnControl, this);
    if (handle_ == nullptr) {
      error_ = Failed(name_, "cannot take the manager's controls");
      return;
    }
    Report(SERVICE_START_PENDING, NO_ERROR, 0, 10000);
    if (!SetCurrentDirectoryA(folder_.c_str())) {
      const DWORD code = GetLastError();
      error_ = folder_ + ": cannot make it the working folder (" + Reason(code) + ")";
      Report(SERVICE_STOPPED, code, 0, 0);
      return;
    }
    if (!RedirectStandardStreams(logFile_, error_)) {
      Report(SERVICE_STOPPED, ERROR_SERVICE_SPECIFIC_ERROR, 1, 0);
      return;
    }
    Report(SERVICE_RUNNING, NO_ERROR, 0, 0);
    result_ = body_(*this);
    ranBody_ = true;
    // A non-zero status is the service's own failure: recovery restarts it.
    Report(SERVICE_STOPPED, result_ == 0 ? NO_ERROR : ERROR_SERVICE_SPECIFIC_ERROR, static_cast<DWORD>(result_), 0);
  }

  void SetDescription(const std::string& text) override {
    const std::lock_guard<std::mutex> hold(configLock_);
    // Kept once open; a failed open is tried again at the next text.
    if (!manager_ || !*manager_) {
      manager_ = std::make_unique<ScHandle>(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
      service_.reset();
    }
    if (!*manager_) return;
    if (!service_ || !*service_) {
      service_ = std::make_unique<ScHandle>(OpenServiceA(manager_->get(), name_.c_str(), SERVICE_CHANGE_CONFIG));
    }
    // A description that cannot be set is a lost status text, nothing more.
    if (*service_) SetDescriptionOf(service_->get(), text);
  }

  bool RanBody() const { return ranBody_; }
  int Result() const { return result_; }
  const std::string& Error() const { return error_; }

 private:
  static DWORD WINAPI OnControl(DWORD control, DWORD, void*, void* context) {
    auto* self = static_cast<RunningService*>(context);
    switch (control) {
      case SERVICE_CONTROL_STOP:
      case SERVICE_CONTROL_SHUTDOWN:
        // The server's own clean stop, as Ctrl+C makes it; the hint covers
        // a stop that waits for a stuck engine frame.
        self->Report(SERVICE_STOP_PENDING, NO_ERROR, 0, 30000);
        RequestStop(SIGTERM);
        return NO_ERROR;
      case SERVICE_CONTROL_INTERROGATE:
        return NO_ERROR;
      default:
        return ERROR_CALL_NOT_IMPLEMENTED;
    }
  }

  void Report(DWORD state, DWORD exitCode, DWORD serviceExitCode, DWORD waitHintMs) {
    const std::lock_guard<std::mutex> hold(statusLock_);
    if (stopped_) return;  // nothing may follow the last report
    SERVICE_STATUS status{};
    status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
    status.dwCurrentState = state;
    status.dwControlsAccepted = state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
    status.dwWin32ExitCode = exitCode;
    status.dwServiceSpecificExitCode = serviceExitCode;
    status.dwCheckPoint = state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING ? ++checkPoint_ : 0;
    status.dwWaitHint = waitHintMs;
    stopped_ = state == SERVICE_STOPPED;
    SetServiceStatus(handle_, &status);
  }

  const std::string name_, folder_, logFile_;
  const std::function<int(ServiceStatus&)>& body_;
  SERVICE_STATUS_HANDLE handle_ = nullptr;
  std::mutex statusLock_;  // guards the reports: the manager's thread and the body's both send them
  bool stopped_ = false;   // guarded by statusLock_
  DWORD checkPoint_ = 0;   // guarded by statusLock_
  std::mutex configLock_;  // guards the two handles below
  std::unique_ptr<ScHandle> manager_, service_;
  int result_ = -1;
  bool ranBody_ = false;
  std::string error_;
};

// The dispatcher calls ServiceMain without a context: this is its way back.
RunningService* runningService = nullptr;

void WINAPI ServiceMain(DWORD, char**) {
  if (runningService != nullptr) runningService->Main();
}

}  // namespace

std::string CurrentFolder() {
  const DWORD size = GetCurrentDirectoryA(0, nullptr);
  if (size == 0) return {};
  std::vector<char> buffer(size);
  const DWORD length = GetCurrentDirectoryA(size, buffer.data());
  if (length == 0 || length >= size) return {};
  return std::string(buffer.data(), length);
}

bool InstallService(const ServiceDefinition& definition, std::string& error) {
  const ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT | SC_MANAGER_CREATE_SERVICE));
  if (!manager) {
    error = Failed(definition.name, "cannot reach the service manager (an administrator's console may)");
    return false;
  }
  const ScHandle service(CreateServiceA(manager.get(), definition.name.c_str(), definition.displayName.c_str(),
                                        SERVICE_ALL_ACCESS, SERVICE_WIN32_OWN_PROCESS, SERVICE_AUTO_START,
                                        SERVICE_ERROR_NORMAL, definition.commandLine.c_str(), nullptr, nullptr, nullptr,
                                        nullptr, nullptr));
  if (!service) {
    error = Failed(definition.name, "cannot be created");
    return false;
  }
  const bool described = SetDescriptionOf(service.get(), definition.description);
  if (!described || !SetRecovery(service.get(), definition)) {
    error = Failed(definition.name, described ? "cannot be given its recovery actions" : "cannot be described");
    DeleteService(service.get());  // half a service would restart nothing
    return false;
  }
  return true;
}

bool UninstallService(const std::string& name, int stopWaitMs, std::string& error) {
  const ScHandle manager(OpenSCManagerA(nullptr, nullptr, SC_MANAGER_CONNECT));
  if (!manager) {
    error = Failed(name, "cannot reach the service manager");
    return false;
  }
  const ScHandle service(OpenServiceA(manager.get(), name.c_str(), SERVICE_STOP | SERVICE_QUERY_STATUS | DELETE));
  if (!service) {
    error = Failed(name, "cannot be opened");
    return false;
  }
  SERVICE_STATUS status{};
  if (QueryServiceStatus(service.get(), &status) && status.dwCurrentState != SERVICE_STOPPED) {
    ControlService(service.get(), SERVICE_CONTROL_STOP, &status);
    for (int waited = 0; waited < stopWaitMs && status.dwCurrentState != SERVICE_STOPPED; waited += 250) {
      ::Sleep(250);
      if (!QueryServiceStatus(service.get(), &status)) break;
    }
  }
  if (!DeleteService(service.get())) {
    error = Failed(name, "cannot be removed");
    return false;
  }
  return true;
}

int RunAsService(const std::string& name, const std::string& folder, const std::string& logFile,
                 const std::function<int(ServiceStatus&)>& body, std::string& error) {
  RunningService service(name, folder, logFile, body);
  runningService = &service;
  std::vector<char> serviceName(name.begin(), name.end());
  serviceName.push_back('\0');
  SERVICE_TABLE_ENTRYA table[] = {{serviceName.data(), ServiceMain}, {nullptr, nullptr}};
  // Returns once the service has reported itself stopped.
  const bool dispatched = StartServiceCtrlDispatcherA(table) != 0;
  const DWORD code = GetLastError();
  runningService = nullptr;
  if (!dispatched) {
    error = code == ERROR_FAILED_SERVICE_CONTROLLER_CONNECT
                ? "service " + name + ": -service run is the service manager's; start the service instead"
                : "service " + name + ": cannot reach the service manager (" + Reason(code) + ")";
    return -1;
  }
  if (!service.RanBody()) {
    error = service.Error();
    return -1;
  }
  return service.Result();
}

}  // namespace platform
