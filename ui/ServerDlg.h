// CServerDlg: the console window (dialog 129), a view of a server session
// (engine::ServerSession): its controls and texts, the start and stop
// sequence as the operator sees it (the chooser, the status lines, the error
// boxes), the refresh, the console and the operator's commands. The session
// holds the engine, its lock, the state and the update thread; the window
// keeps display copies of what it shows.
//
// Threads. Everything runs on the window thread, the session's owner
// thread. The window never waits for the session's lock without bound while
// an update thread runs: the refresh takes what it can get at once, the
// operator's actions wait the session's engineCallWait. The one call from
// another thread is the session's out-of-memory notice, which only posts.
//
// Front-end agnostic: every dependency comes in through ServerDlgDeps and
// the session, so the same window runs in a terminal, headless, or in tests
// with fakes. The session must outlive the window.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/PlayerInfo.h"
#include "admin/ServerState.h"
#include "config/CommandLine.h"
#include "engine/ServerSession.h"
#include "platform/os/FileSystem.h"
#include "platform/window/Button.h"
#include "platform/window/Dialog.h"
#include "platform/window/Edit.h"
#include "platform/window/ImageList.h"
#include "platform/window/ListView.h"

namespace ui {

class CSelectConfigDlg;

// The key that opens "Ban..." for the selected row of the player list.
// Delete: a plain letter in the list finds a row, and Ctrl+B is a terminal
// multiplexer's prefix key.
inline constexpr int kBanPlayerKey = window::kKeyDelete;
inline constexpr int kBanPlayerModifiers = window::kModNone;

// What the window needs from outside besides its session.
struct ServerDlgDeps {
  config::StartOptions options;  // read from the process arguments
  // Where the configurations are read (default: the working folder).
  platform::FileSystem* files = &platform::FileSystem::Default();
  bool splash = true;
  // False when nobody can answer the configuration chooser (headless): a
  // choice among several configurations is then cancelled.
  bool operatorPresent = true;
  // Told the configuration names when the chooser could not decide alone.
  std::function<void(const std::vector<std::string>&)> reportChoices;
  // The folder `files` stands for, as the operator names it (the working
  // folder's path); said when it holds no configuration. Empty: unnamed.
  std::string folderName;
};

class CServerDlg : public window::Dialog {
 public:
  // The longest console command sent to the engine.
  static constexpr int kMaxCommandChars = 119;

  CServerDlg(window::WindowSystem& system, engine::ServerSession& session, ServerDlgDeps deps);
  ~CServerDlg() override;

  // --- window (ServerDlg.cpp) ---
  bool OnInitDialog() override;
  void DoDataExchange(window::DataExchange& dx) override;
  bool PreTranslateMessage(const window::Message& msg) override;
  void OnCancel() override;
  bool ConfirmStop();
  void Destroy() override;  // DestroyWindow: stops the server first
  void OnStartCommand();    // command 1134

  // --- start and stop (ServerStart.cpp) ---
  int InitializeServer();
  int StartServer();
  // `reason` is told what went wrong with the configuration, when known.
  int LoadConfigurationAndHost(std::string& reason);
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
  // Enables `button` while `list` has a selection.
  void FollowSelection(window::Button* button, window::ListView* list);

  // --- the operator's kick and ban (ServerBans.cpp) ---
  void OnKickPlayer();
  // "Ban..." of the selected player (key kBanPlayerKey on the player list).
  void OnBanPlayer();

  // --- for the application and front ends ---
  bool FatalErrorShown() const { return m_fatalErrorShown; }
  const window::Icon* AppIcon() const { return m_appIcon; }
  engine::ServerSession& Session() { return m_session; }

  int PeakPlayers() const { return m_peakPlayers; }
  int AveragePing() const { return m_averagePing; }
  int HighlightedLevel() const { return m_highlightedLevel; }
  const std::string& ServerNameText() const { return m_serverNameText; }
  const std::string& GameTypeText() const { return m_gameTypeText; }
  // The game type's line as shown: with the bans in force once a refresh
  // has counted them ("Deathmatch - bans: 3").
  std::string GameTypeLine() const;
  const std::string& RunningTimeText() const { return m_runningTimeText; }
  const std::string& LevelTimeText() const { return m_levelTimeText; }
  const std::string& PlayersText() const { return m_playersText; }

 protected:
  void OnShowWindow(bool show) override;
  void OnCommand(int id) override;
  void OnNotify(int controlId, window::NotifyCode code) override;
  void OnTimer(int id) override;

 private:
  // An operator request that could not be sent because the engine kept the
  // lock: says so in the console instead of freezing.
  void ReportEngineBusy();
  // Who the admin log names for this view's actions: the window, or the
  // headless program's standard input (no operator at a window).
  std::string_view OperatorName() const;
  // Has the session carry out an operator's action (ReportEngineBusy when
  // the engine kept the lock).
  void PostToEngine(const engine::OperatorAction& action);

  // The port the session is hosted on, in the Server Info frame.
  void ShowSessionPort(int port);
  void ShowConfiguredGame(const std::string& serverName, int32_t gameType, int playerLimit,
                          const std::vector<std::string>& levelItems);
  std::string RunChooser(std::string& reason);
  void RefreshRows(const std::vector<admin::ServerState::PlayerRow>& snapshot, bool playersChanged, int64_t now);
  // Keeps the selection on the player (the row's client id) it was on.
  void FollowSelectedPlayer(intptr_t selectedClient);
  void RefreshLevelMark(int currentLevel);
  // Prints texts taken from the state, each as text.
  void PrintLines(const std::vector<std::string>& lines);

  int FirstSelected(const window::ListView* list) const;
  // The client id of the selected player row.
  std::optional<uint32_t> SelectedClient() const;

  engine::ServerSession& m_session;
  ServerDlgDeps m_deps;

  // Controls, bound by DoDataExchange (owned by the dialog).
  window::Button* m_selectLevelButton = nullptr;
  window::Button* m_kickButton = nullptr;
  window::ListView* m_playerList = nullptr;
  window::ListView* m_levelList = nullptr;
  window::Edit* m_console = nullptr;

  std::string m_serverNameText;
  std::string m_gameTypeText;
  std::string m_runningTimeText;
  std::string m_levelTimeText;
  std::string m_playersText;
  int m_peakPlayers = 0;
  int m_shownTotalPlayers = 0;  // the join count as the last refresh took it
  int m_averagePing = 0;
  std::optional<size_t> m_shownBans;  // as the last refresh counted them

  int m_firstShow = 1;
  int64_t m_startTime = 0;  // seconds since 1970
  int64_t m_shownRunningSpan = 0;
  int64_t m_levelStartTime = 0;
  int64_t m_shownLevelSpan = 0;
  int m_highlightedLevel = -1;
  int m_playerLimit = 0;
  int m_shownPlayerCount = 0;
  int m_askBeforeStop = 1;
  std::unique_ptr<window::ImageList> m_stateImages;

  // Rows still to be rewritten from a pass that could not take its snapshot.
  bool m_rowsDirty = false;
  bool m_fatalErrorShown = false;
  const window::Icon* m_appIcon = nullptr;
};

}  // namespace ui
