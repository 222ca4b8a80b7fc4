/*
 * Builds the server window from its dialog template, binds its controls and texts, lays out the
 * player and level lists, and routes commands, notifications and timer ticks to the handlers in
 * the other CServerDlg files. The start runs once: the first show posts kIdcStart, and
 * OnStartCommand runs InitializeServer and then StartServer. StartServer's 100 ms timer drives
 * RefreshWindow. Every way out (cancel, terminate, Destroy, the destructor) goes through
 * StopServer. The constructor registers the session's out-of-memory notice, and the destructor
 * clears it only after the stop.
 */
#include "ui/ServerDlg.h"

#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"
#include "res/ControlIds.h"
#include "res/Resources.h"
#include "res/StringTable.h"
#include "ui/FormatDuration.h"
#include "ui/SplashWnd.h"

namespace ui {
namespace {

window::DialogTemplate ServerTemplate() {
  const window::DialogTemplate* t = res::LoadDialogTemplate(res::kIddServer);
  // With no template resource, the dialog is built from an empty default template.
  return t != nullptr ? *t : window::DialogTemplate{};
}

// Player list column shares of the list's width (less room for the state
// icon and the scroll bar).
constexpr double kColumnShares[] = {0.35, 0.11, 0.11, 0.13, 0.12, 0.18};
// Same order as kColumnShares, and the column indices 0 to 5 match the cells RefreshRows writes: 0
// name, 1 ping, 2 kills, 3 score, 4 lives, 5 time.
constexpr int kColumnHeadings[] = {res::kIdsColName,  res::kIdsColPing,  res::kIdsColKills,
                                   res::kIdsColScore, res::kIdsColLives, res::kIdsColTime};
constexpr int kListWidthAllowance = 22;

}  // namespace

void CServerDlg::ReportEngineBusy() { ConsolePrint("The server is not responding; the request was not sent."); }

void CServerDlg::PostToEngine(const engine::OperatorAction& action) {
  if (m_session.PostAction(action) == engine::ActionResult::kBusy) ReportEngineBusy();
}

CServerDlg::CServerDlg(window::WindowSystem& system, engine::ServerSession& session, ServerDlgDeps deps)
    : window::Dialog(system, ServerTemplate()), m_session(session), m_deps(std::move(deps)) {
  // The notice may come from another thread, so it only posts, and ShowErrorAndClose runs later on
  // the window thread.
  m_session.SetOutOfMemoryNotice([this] { PostErrorAndClose(res::kIdsOutOfMemory); });
}

CServerDlg::~CServerDlg() {
  StopServer();
  // Cleared after the stop, so a notice raised while stopping still has a live window to post to.
  m_session.SetOutOfMemoryNotice(nullptr);
}

void CServerDlg::DoDataExchange(window::DataExchange& dx) {
  dx.Control(res::kIdcSelectLevel, m_selectLevelButton);
  dx.Control(res::kIdcKick, m_kickButton);
  dx.Control(res::kIdcPlayerList, m_playerList);
  dx.Control(res::kIdcLevelList, m_levelList);
  dx.Control(res::kIdcConsole, m_console);
  dx.Text(res::kIdcServerName, m_serverNameText);
  // The bans in force share the game type's line: the template has no
  // field of their own.
  std::string gameTypeLine = GameTypeLine();
  // Rebuilt from m_gameTypeText and m_shownBans on each exchange, so the control always shows the
  // latest ban count without a field of its own.
  dx.Text(res::kIdcGameType, gameTypeLine);
  dx.Text(res::kIdcRunningTime, m_runningTimeText);
  dx.Text(res::kIdcLevelTime, m_levelTimeText);
  dx.Text(res::kIdcPlayers, m_playersText);
  dx.Int(res::kIdcPeak, m_peakPlayers);
  dx.Int(res::kIdcTotal, m_shownTotalPlayers);
  dx.Int(res::kIdcAvgPing, m_averagePing);
}

bool CServerDlg::OnInitDialog() {
  SetWindowText(res::LoadStringOrEmpty(res::kIdsWindowTitle));
  CSplashWnd::AllowSplash(m_deps.splash);
  CSplashWnd::ShowSplash(*this);
  window::Dialog::OnInitDialog();

  m_runningTimeText = FormatDuration(0);
  m_playerLimit = 0;
  m_shownPlayerCount = 0;
  m_levelTimeText = FormatDuration(0);
  // Both clocks start at the same instant; StartServer resets m_startTime once the update thread
  // runs.
  m_levelStartTime = m_session.NowSeconds();
  m_startTime = m_levelStartTime;

  m_stateImages = std::make_unique<window::ImageList>(16, 16, 9);
  // Icons that fail to load are skipped, so the state image indices come from the order of
  // kStateIconOrder.
  for (int id : res::kStateIconOrder) {
    if (const window::Icon* icon = res::LoadIcon(id)) m_stateImages->Add(*icon);
  }
  m_playerList->SetStateImageList(m_stateImages.get());
  for (int i = 0; i < 6; ++i) {
    m_playerList->InsertColumn(i, res::LoadStringOrEmpty(kColumnHeadings[i]), window::Alignment::kLeft);
  }
  // For a list 522 pixels wide, width is 500: the name column gets 175 pixels and ping 55.
  const int width = m_playerList->WidthPixels() - kListWidthAllowance;
  for (int i = 0; i < 6; ++i) {
    m_playerList->SetColumnWidth(i, static_cast<int>(width * kColumnShares[i]));
  }
  // Each row's item data is its client number, which `kick` and `ban` take.
  m_playerList->ShowItemData("Id");
  // Both buttons stay disabled until FollowSelection finds a selected row in their list.
  m_kickButton->EnableWindow(false);
  m_selectLevelButton->EnableWindow(false);
  m_levelList->SetStateImageList(m_stateImages.get());
  m_levelList->InsertColumn(0, res::LoadStringOrEmpty(res::kIdsColWorld), window::Alignment::kLeft);
  m_levelList->SetColumnWidth(0, window::kAutoSizeUseHeader);
  // The model has no title-bar icons; front ends that draw one ask AppIcon().
  m_appIcon = res::LoadIcon(res::kIdiApp);

  // A command reaches the engine with at most kMaxCommandChars characters:
  // typing stops there rather than losing the rest when it is sent.
  if (auto* input = GetDlgItem<window::Edit>(res::kIdcConsoleInput)) input->SetLimitText(kMaxCommandChars);
  // The operator types commands at once, so the input line gets the focus.
  SetFocus(res::kIdcConsoleInput);
  // Returns false because the focus was already set by hand above.
  return false;
}

bool CServerDlg::PreTranslateMessage(const window::Message& msg) {
  // The splash screen gets first look at input, so a key that closes the splash goes no further.
  if (CSplashWnd::FilterSplashInput(msg)) return true;
  // Delete with no modifiers opens Ban only while the player list has both the focus and a
  // selected row; the key is consumed here, so the list never sees it.
  if (msg.type == window::MessageType::kKeyDown && msg.id == kBanPlayerKey && msg.code == kBanPlayerModifiers &&
      GetFocusId() == res::kIdcPlayerList && FirstSelected(m_playerList) >= 0) {
    OnBanPlayer();
    return true;
  }
  return window::Dialog::PreTranslateMessage(msg);
}

void CServerDlg::OnShowWindow(bool show) {
  if (show && m_firstShow) {
    // Cleared before posting, so later shows never start the server again; posting lets the start
    // run after the window appears.
    m_firstShow = 0;
    PostMessage(window::Message::Command(res::kIdcStart));
  }
}

void CServerDlg::OnStartCommand() {
  // StartServer runs only if InitializeServer succeeded; UpdateData(false) then pushes the new
  // texts to the controls.
  if (InitializeServer() && StartServer()) {
    UpdateData(false);
    return;
  }
  ShowErrorAndClose(res::kIdsStartFailed);
}

void CServerDlg::OnCommand(int id) {
  switch (id) {
    case res::kIdcSend:
      OnSend();
      break;
    case res::kIdcClearConsole:
      OnClearConsole();
      break;
    case res::kIdcNextLevel:
      OnNextLevel();
      break;
    case res::kIdcSelectLevel:
      OnSelectLevel();
      break;
    case res::kIdcKick:
      OnKickPlayer();
      break;
    case res::kIdcTerminate:
      OnCancel();
      break;
    case res::kIdcStart:
      OnStartCommand();
      break;
    case window::IDCANCEL:
      OnCancel();
      break;
    default:
      break;  // no OK button: nothing may end the window unasked
  }
}

void CServerDlg::OnNotify(int controlId, window::NotifyCode code) {
  if (controlId == res::kIdcLevelList && code == window::NotifyCode::kDoubleClick)
    OnLevelDoubleClick();
  else if (controlId == res::kIdcLevelList && code == window::NotifyCode::kItemChanged)
    OnLevelItemChanged();
  else if (controlId == res::kIdcPlayerList && code == window::NotifyCode::kItemChanged)
    OnPlayerItemChanged();
}

// Only one timer is set, so its id is ignored.
void CServerDlg::OnTimer(int) { RefreshWindow(); }

void CServerDlg::OnCancel() {
  // After a fatal error m_askBeforeStop is 0, so the window closes without asking.
  if (m_askBeforeStop == 0 || ConfirmStop()) {
    StopServer();
    window::Dialog::OnCancel();
  }
}

bool CServerDlg::ConfirmStop() {
  // With no engine held there is nothing to stop, so no question is asked.
  if (!m_session.EngineHeld()) return true;
  // DefButton2 makes No the default answer, so pressing Enter keeps the server running.
  return window::MessageBox(System(), this, res::LoadStringOrEmpty(res::kIdsConfirmStop),
                            res::LoadStringOrEmpty(res::kIdsStopCaption),
                            window::kMbYesNo | window::kMbIconQuestion | window::kMbDefButton2) == window::IDYES;
}

void CServerDlg::Destroy() {
  // Stops the server before the base class tears the controls down.
  StopServer();
  window::Dialog::Destroy();
}

int CServerDlg::FirstSelected(const window::ListView* list) const {
  // GetNextSelected(-1) gives the first selected row, or -1 when nothing is selected or the list
  // is null.
  return list != nullptr ? list->GetNextSelected(-1) : -1;
}

}  // namespace ui
