// CServerDlg: the console window (dialog 129): its controls and texts, the
// start and stop sequence, the refresh, the console and the operator's
// commands; it holds the engine pointer and the update thread.
//
// Threads and locks. Everything runs on the window thread except the update
// passes and the engine callbacks made inside them, which run on the update
// thread with m_lock held (the lock of the per-start engine::UpdateShared
// block, which also holds m_stopEvent). The window thread calls the engine
// only with the lock held once the update thread runs. The state that the
// callbacks write lives in m_state (admin::ServerState), which only the lock
// hands out (see ServerStateLock.h); the window keeps display copies of what
// it shows.
//
// Front-end agnostic: every dependency comes in through ServerDlgDeps, so the
// same window runs in a terminal, headless, or in tests with fakes. The
// engine callbacks reach the window through its own handler member, which
// was given the window at construction.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "admin/PlayerInfo.h"
#include "admin/ServerState.h"
#include "config/CommandLine.h"
#include "engine/EngineProvider.h"
#include "engine/ResourceList.h"
#include "engine/UpdateShared.h"
#include "engine/UpdateThread.h"
#include "platform/os/WallClock.h"
#include "platform/window/Button.h"
#include "platform/window/Dialog.h"
#include "platform/window/Edit.h"
#include "platform/window/ImageList.h"
#include "platform/window/ListView.h"
#include "ui/GameServerAppHandler.h"
#include "ui/ServerStateLock.h"

namespace ui {

class CSelectConfigDlg;

// Starts the update thread for a start of the server; false when no thread
// could be started. The production starter runs paced passes on the tick
// clock; tests start a thread that only waits for the stop event, or none.
using UpdateThreadStarter = std::function<bool(engine::UpdateThread& thread,
                                               std::shared_ptr<engine::UpdateShared> shared,
                                               engine::UpdateStepHost& host)>;

// What the window needs from outside. The pointers are not owned and must
// outlive the window.
struct ServerDlgDeps {
  engine::EngineProvider* engineProvider = nullptr;
  StartOptions options;  // read from the process arguments
  platform::WallClock* wallClock = nullptr;   // running times, join times, local time (null: system)
  // Where the resource archive list looks (default: the working folder).
  engine::ResourceSources resources = engine::SystemResourceSources();
  // Where the configurations, the ban list and the IP log are read and
  // written (default: the working folder); `resources` asks its own.
  platform::FileSystem* files = &platform::FileSystem::Default();
  // Null: paced passes on the system clock (UpdateThread::StartPasses).
  UpdateThreadStarter startUpdateThread;
  std::chrono::milliseconds stopTimeout = engine::kUpdateStopTimeout;
  // How long an operator request waits for the lock before it is given up
  // (see BoundedStateLock): long enough for any pass of a healthy engine.
  std::chrono::milliseconds engineCallWait{6000};
  // Called once when a stuck update thread had to be abandoned: the engine
  // library must then stay loaded for the rest of the process.
  std::function<void()> onEngineLeaked;
  bool splash = true;
  // False when nobody can answer the configuration chooser (headless): a
  // choice among several configurations is then cancelled.
  bool operatorPresent = true;
  // Told the configuration names when the chooser could not decide alone.
  std::function<void(const std::vector<std::string>&)> reportChoices;
};

class CServerDlg : public win::Dialog, private engine::UpdateStepHost, private admin::ServerStateEnvironment {
 public:
  CServerDlg(win::WindowSystem& system, ServerDlgDeps deps);
  ~CServerDlg() override;

  // --- window (ServerDlg.cpp) ---
  bool OnInitDialog() override;
  void DoDataExchange(win::DataExchange& dx) override;
  bool PreTranslateMessage(const win::Message& msg) override;
  void OnCancel() override;
  bool ConfirmStop();
  void Destroy() override;  // DestroyWindow: stops the server first
  void OnStartCommand();    // command 1134

  // --- start and stop (ServerStart.cpp) ---
  int InitializeServer();
  int StartServer();
  int SelectNetService();
  int LoadConfigurationAndHost();
  int LoadResourceList();
  // The engine's last-error text after a failed step; empty without an engine.
  std::string EngineReason();
  int StopServer();

  // --- console (ServerConsole.cpp) ---
  // Appends `text` as one line; the text is never taken as a format.
  void ConsolePrint(std::string_view text);
  void PrintStatus(int stringId);
  // `reason`, when given, is the engine's own word on the failure (its last
  // error text, in its code page), shown below the message.
  void ShowErrorAndClose(int stringId, const std::string& reason = {});
  // Any thread: asks the window thread for ShowErrorAndClose without waiting.
  void PostErrorAndClose(int stringId);
  void OnSend();
  void OnClearConsole();

  // --- refresh (ServerRefresh.cpp) ---
  void RefreshWindow();

  // --- levels (ServerLevels.cpp) ---
  void OnNextLevel();
  void OnSelectLevel();
  bool RequestLevel(int row);
  void OnLevelDoubleClick();
  void OnLevelItemChanged();
  void OnPlayerItemChanged();

  // --- engine callbacks, forwarded to the state under the lock
  // (ServerCallbacks.cpp); any thread inside an engine call ---
  void OnShellMessage(const uint8_t* data, uint32_t length);
  void OnConsoleOutput(const char* text);

  // --- the operator's kick (ServerBans.cpp) ---
  void OnKickPlayer();

  // --- for the application and front ends ---
  bool FatalErrorShown() const { return m_fatalErrorShown; }
  const win::Icon* AppIcon() const { return m_appIcon; }
  // True while an update thread is recorded (the handle is nonzero).
  bool UpdateThreadRunning() const { return m_updateThread.IsRunning(); }
  bool EngineHeld() const { return m_engine != nullptr; }
  bool EngineLeaked() const { return m_engineLeaked; }
  // True when a stop had to give up an update thread that was still running
  // this window's own code: the thread may use this object until it
  // returns, perhaps never, so the owner must not destroy it (the program
  // leaves it to the end of the process).
  bool GivenToStuckThread() const { return m_givenToStuckThread; }

  // Test access to the state the lock guards; call on the window thread.
  // Empty once the state was left to a stuck thread. The owner stops the
  // window (DoModal does) and checks GivenToStuckThread before destroying it.
  int TotalPlayers();
  int PeakPlayers() const { return m_peakPlayers; }
  int AveragePing() const { return m_averagePing; }
  int CurrentLevel();
  int HighlightedLevel() const { return m_highlightedLevel; }
  const std::string& ServerNameText() const { return m_serverNameText; }
  const std::string& GameTypeText() const { return m_gameTypeText; }
  const std::string& RunningTimeText() const { return m_runningTimeText; }
  const std::string& LevelTimeText() const { return m_levelTimeText; }
  const std::string& PlayersText() const { return m_playersText; }
  admin::ConnectionSlot Slot(int32_t clientId);
  std::vector<admin::CPlayerInfo> PlayersSnapshot();
  std::vector<std::string> PendingLinesSnapshot();
  bool LevelChanging() const { return m_state.LevelChangingUnlocked(); }

 protected:
  void OnShowWindow(bool show) override;
  void OnCommand(int id) override;
  void OnNotify(int controlId, win::NotifyCode code) override;
  void OnTimer(int id) override;

 private:
  // The refresh never waits for the lock: a busy lock skips the pass. Engine
  // calls for the operator (commands, level requests, kicks, the start's
  // load-level message) wait ServerDlgDeps::engineCallWait. The window
  // thread never waits without bound while an update thread runs: one stuck
  // in the engine with the lock held must not freeze it, since it still has
  // to run the stop.
  static constexpr std::chrono::milliseconds kNoWait{0};

  // An operator request that could not be sent because the engine kept the
  // lock: says so in the console instead of freezing.
  void ReportEngineBusy();
  // Posts an operator's shell message to the engine under the lock, waiting
  // at most engineCallWait for it (ReportEngineBusy when that runs out).
  void PostToEngine(std::span<const uint8_t> block);

  // engine::UpdateStepHost (update thread, lock held, window alive)
  ServerEngine* StepEngine() override { return m_engine; }
  bool StepFailed() override { return m_state.StepFailedUnlocked(); }
  void RecordStepFailure(std::string engineError) override;

  // admin::ServerStateEnvironment (the state's handlers, lock held)
  int64_t NowSeconds() override;
  admin::LocalTime NowLocal() override;
  bool DropClient(int32_t clientId) override;

  bool StartUpdateThread();
  // The port the session is hosted on, in the Server Info frame.
  void ShowSessionPort(int port);
  void ShowConfiguredGame(const std::string& serverName, int32_t gameType, int playerLimit,
                          const std::vector<std::string>& levelItems);
  std::string RunChooser();
  void RefreshRows(const std::vector<admin::ServerState::PlayerRow>& snapshot, bool playersChanged, int64_t now);
  // Keeps the selection on the player (the row's client id) it was on.
  void FollowSelectedPlayer(intptr_t selectedClient);
  void RefreshLevelMark(int currentLevel);
  // Prints texts taken from the state, each as text.
  void PrintLines(const std::vector<std::string>& lines);

  int FirstSelected(const win::ListView* list) const;

  ServerDlgDeps m_deps;

  // Controls, bound by DoDataExchange (owned by the dialog).
  win::Button* m_selectLevelButton = nullptr;
  win::Button* m_kickButton = nullptr;
  win::ListView* m_playerList = nullptr;
  win::ListView* m_levelList = nullptr;
  win::Edit* m_console = nullptr;

  std::string m_serverNameText;
  std::string m_gameTypeText;
  std::string m_runningTimeText;
  std::string m_levelTimeText;
  std::string m_playersText;
  int m_peakPlayers = 0;
  int m_shownTotalPlayers = 0;  // the join count as the last refresh took it
  int m_averagePing = 0;

  // m_lock and m_stopEvent live here, one block per start; "lock ready"
  // is the block's existence.
  std::shared_ptr<engine::UpdateShared> m_shared;
  // What the engine's callbacks write, guarded by m_shared's lock.
  GuardedServerState m_state;
  int m_firstShow = 1;
  int64_t m_startTime = 0;  // seconds since 1970
  int64_t m_shownRunningSpan = 0;
  int64_t m_levelStartTime = 0;
  int64_t m_shownLevelSpan = 0;
  engine::UpdateThread m_updateThread;
  int m_highlightedLevel = -1;
  int m_playerLimit = 0;
  int m_shownPlayerCount = 0;
  int m_askBeforeStop = 1;
  ServerEngine* m_engine = nullptr;
  CGameServerAppHandler m_appHandler;
  std::unique_ptr<win::ImageList> m_stateImages;

  // Rows still to be rewritten from a pass that could not take its snapshot.
  bool m_rowsDirty = false;
  bool m_engineLeaked = false;
  bool m_givenToStuckThread = false;
  bool m_fatalErrorShown = false;
  const win::Icon* m_appIcon = nullptr;
  platform::SystemWallClock m_systemWallClock;
};

}  // namespace ui
