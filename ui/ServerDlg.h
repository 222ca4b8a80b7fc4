// CServerDlg: the console window (dialog 129) and the whole run-time state of
// a hosted server: engine pointer, update thread, lock, player table,
// connection slots, pending console lines, ban list, flags and texts.
//
// Threads and locks. Everything runs on the window thread except the update
// passes and the engine callbacks made inside them, which run on the update
// thread with m_lock held (the lock of the per-start engine::UpdateShared
// block, which also holds m_stopEvent). The window thread calls the engine
// only with the lock held once the update thread runs. State that the
// callbacks write (table, slots, flags, pending lines, ban list) is touched
// by the window thread only under the lock; m_updateFailed and
// m_levelChanging are atomics because the refresh reads them without it.
//
// Front-end agnostic: every dependency comes in through ServerDlgDeps, so the
// same window runs in a terminal, headless, or in tests with fakes.
// One CServerDlg exists at a time (the engine callbacks reach it through a
// process-wide pointer, see GameServerAppHandler.h).
#pragma once

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "admin/BanList.h"
#include "admin/ConsoleCapture.h"
#include "admin/PlayerInfo.h"
#include "admin/PlayerTable.h"
#include "admin/ShellMessage.h"
#include "engine/EngineProvider.h"
#include "engine/ResourceList.h"
#include "engine/UpdateShared.h"
#include "engine/UpdateThread.h"
#include "platform/os/CriticalSection.h"
#include "platform/os/Sleep.h"
#include "platform/os/TickClock.h"
#include "platform/os/WallClock.h"
#include "platform/window/Button.h"
#include "platform/window/Dialog.h"
#include "platform/window/Edit.h"
#include "platform/window/ImageList.h"
#include "platform/window/ListView.h"
#include "ui/GameServerAppHandler.h"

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
  std::vector<std::string> args;  // the process arguments, args[0] the program
  platform::TickClock* tickClock = nullptr;   // update pacing (null: system clock)
  platform::WallClock* wallClock = nullptr;   // running times, join times, local time (null: system)
  platform::Sleeper* sleeper = nullptr;       // the 5000 ms pauses (null: a real sleep)
  // Where the resource archive list looks (default: the working folder).
  engine::ResourceSources resources = engine::SystemResourceSources();
  // Null: paced passes on tickClock.
  UpdateThreadStarter startUpdateThread;
  std::chrono::milliseconds stopTimeout = engine::kUpdateStopTimeout;
  // How long an operator request waits for the lock before it is given up
  // (see BoundedStateLock).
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

class CServerDlg : public win::Dialog, private engine::UpdateStepHost {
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
  int StopServer();

  // --- console (ServerConsole.cpp) ---
  // Appends `text` as one line; the text is never taken as a format.
  void ConsolePrint(std::string_view text);
  void PrintStatus(int stringId);
  void ShowErrorAndClose(int stringId);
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

  // --- engine callbacks, update thread with m_lock held ---
  void OnShellMessage(const uint8_t* data, uint32_t length);  // ServerPlayers.cpp
  void OnConsoleOutput(const char* text);                     // ServerConnections.cpp
  void LogConnection(int32_t clientId, const admin::CPlayerInfo& record);
  void OnBanPlayers(const std::vector<int32_t>& clientIds);   // ServerBans.cpp
  void OnKickPlayer();

  // --- for the application and front ends ---
  bool FatalErrorShown() const { return m_fatalErrorShown; }
  const win::Icon* AppIcon() const { return m_appIcon; }
  // True while an update thread is recorded (the handle is nonzero).
  bool UpdateThreadRunning() const { return m_updateThread.IsRunning(); }
  bool EngineHeld() const { return m_engine != nullptr; }
  bool EngineLeaked() const { return m_engineLeaked; }

  // Test access to state the window guards; call on the window thread.
  int TotalPlayers() const { return m_totalPlayers.load(); }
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
  bool LevelChanging() const { return m_levelChanging.load() != 0; }

 protected:
  void OnShowWindow(bool show) override;
  void OnCommand(int id) override;
  void OnNotify(int controlId, win::NotifyCode code) override;
  void OnTimer(int id) override;

 private:
  // Holds m_lock for its scope when a lock exists (between InitializeServer
  // and StopServer); keeps the block alive while held.
  class StateLock {
   public:
    explicit StateLock(const std::shared_ptr<engine::UpdateShared>& shared);
    ~StateLock();
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

   private:
    std::shared_ptr<engine::UpdateShared> shared_;
  };

  // Enters m_lock from the window thread, waiting at most `wait`; Held()
  // tells whether it entered. The window thread never waits without bound:
  // an update thread stuck in the engine with the lock held must not freeze
  // it, since it still has to run the stop.
  //  - The refresh waits not at all (a busy lock skips the pass).
  //  - Engine calls for the operator (commands, level requests, kicks, the
  //    start's load-level message) wait ServerDlgDeps::engineCallWait: by
  //    default longer than the update thread's 5000 ms pauses, so a call made
  //    during a join still goes through.
  class BoundedStateLock {
   public:
    BoundedStateLock(const std::shared_ptr<engine::UpdateShared>& shared, std::chrono::milliseconds wait);
    ~BoundedStateLock();
    BoundedStateLock(const BoundedStateLock&) = delete;
    BoundedStateLock& operator=(const BoundedStateLock&) = delete;
    bool Held() const { return held_; }

   private:
    std::shared_ptr<engine::UpdateShared> shared_;
    bool held_ = false;
  };
  static constexpr std::chrono::milliseconds kNoWait{0};

  // An operator request that could not be sent because the engine kept the
  // lock: says so in the console instead of freezing.
  void ReportEngineBusy();
  // Posts an operator's shell message to the engine under the lock, waiting
  // at most engineCallWait for it (ReportEngineBusy when that runs out).
  void PostToEngine(std::span<const uint8_t> block);

  // engine::UpdateStepHost (update thread, lock held, window alive)
  ServerEngine* StepEngine() override { return m_engine; }
  bool StepFailed() override { return m_updateFailed.load() != 0; }
  void RecordStepFailure(std::string engineError) override;

  bool StartUpdateThread();
  void ShowConfiguredGame(const std::string& serverName, int32_t gameType, int playerLimit,
                          const std::vector<std::string>& levelItems);
  std::string RunChooser();
  void RefreshRows(const std::vector<admin::CPlayerInfo>& snapshot,
                   const std::vector<std::string>& addresses, bool playersChanged, int64_t now);
  void RefreshLevelMark(int currentLevel);

  // ServerPlayers.cpp
  void OnPlayerAdded(int32_t clientId);
  void OnPlayerRemoved(int32_t clientId);
  void OnPlayerInfo(const admin::PlayerInfoMessage& message);
  void OnLevelEnding();
  void OnLevelStarted(std::optional<int32_t> levelIndex);

  int64_t NowSeconds();
  admin::LocalTime NowLocal();
  void Pause(uint32_t ms);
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
  std::atomic<int> m_totalPlayers{0};  // written by the join on the update thread
  int m_averagePing = 0;

  // m_lock and m_stopEvent live here, one block per start; "lock ready"
  // is the block's existence.
  std::shared_ptr<engine::UpdateShared> m_shared;
  int m_firstShow = 1;
  int64_t m_startTime = 0;  // seconds since 1970
  int64_t m_shownRunningSpan = 0;
  int64_t m_levelStartTime = 0;
  int64_t m_shownLevelSpan = 0;
  engine::UpdateThread m_updateThread;
  int m_highlightedLevel = -1;
  int m_playerLimit = 0;
  int m_shownPlayerCount = 0;
  int m_currentLevel = -1;
  std::deque<std::string> m_pendingLines;
  std::atomic<int> m_updateFailed{0};
  int m_playersChanged = 0;
  std::atomic<int> m_levelChanging{0};
  int m_levelStarted = 0;
  admin::PlayerTable m_players;
  int m_askBeforeStop = 1;
  ServerEngine* m_engine = nullptr;
  CGameServerAppHandler m_appHandler;
  std::unique_ptr<win::ImageList> m_stateImages;
  admin::CIPControl m_banList;
  admin::ConnectionSlots m_slots{};
  char m_capturedAddress[admin::kMaxCapturedAddressChars + 1] = {};
  std::string m_ipLogPath;
  std::string m_banListPath;

  // Rows still to be rewritten from a pass that could not take its snapshot.
  bool m_rowsDirty = false;
  bool m_engineLeaked = false;
  bool m_fatalErrorShown = false;
  const win::Icon* m_appIcon = nullptr;
  platform::SystemTickClock m_systemTickClock;
  platform::SystemWallClock m_systemWallClock;
  platform::SystemSleeper m_systemSleeper;
};

}  // namespace ui
