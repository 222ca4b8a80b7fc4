// The periodic refresh: ten passes a second bring the window up to date
// with the state the update thread writes.
#include <cmath>
#include <cstdlib>

#include "ui/FormatDuration.h"
#include "ui/PlayerNameCell.h"
#include "ui/ServerDlg.h"

namespace ui {
namespace {

void SetCell(window::ListView& list, int row, int column, const std::string& text) {
  // Unchanged cells are not rewritten, so they are not redrawn.
  if (list.GetItemText(row, column) != text) list.SetItemText(row, column, text);
}

// Milliseconds cut toward zero. The value comes from the engine: anything
// that is no number or does not fit shows as 0 instead of being converted
// into an undefined value.
int PingMs(float seconds) {
  const double ms = static_cast<double>(seconds) * 1000.0;
  if (!std::isfinite(ms) || ms <= -2147483648.0 || ms >= 2147483648.0) return 0;
  return static_cast<int>(ms);
}

}  // namespace

void CServerDlg::RefreshWindow() {
  if (!m_session.Running()) return;

  if (m_session.StepFailedUnlocked()) {
    // The failed thread may not have let go of the lock yet, so the texts
    // are not taken here: the stop ends the thread first and then shows
    // everything still queued, the engine's failure text among it.
    StopServer();
    return;
  }
  if (m_session.LevelChangingUnlocked()) return;

  // Busy (a stuck frame, a long engine call): skip this pass; flags and
  // lines stay queued for the next one.
  const std::optional<admin::ServerState::RefreshInput> taken = m_session.TryTakeRefreshInput();
  if (!taken) return;
  const admin::ServerState::RefreshInput& in = *taken;
  m_shownTotalPlayers = in.totalPlayers;
  m_shownBans = in.bans;

  const int64_t now = m_session.NowSeconds();
  if (const int64_t span = now - m_startTime; span != m_shownRunningSpan) {
    m_shownRunningSpan = span;
    m_runningTimeText = FormatDuration(span);
  }
  if (in.levelStarted) {
    m_levelStartTime = now;
    m_levelTimeText = FormatDuration(0);
  }
  if (in.currentLevel < 0) {
    // Before the first level runs there are no rows or level mark to bring
    // up to date, but the texts taken above (the engine's hosting lines, the
    // answers to commands typed meanwhile) are still shown: dropped here,
    // they would be lost for good.
    PrintLines(in.lines);
    return;
  }
  if (const int64_t span = now - m_levelStartTime; span != m_shownLevelSpan) {
    m_shownLevelSpan = span;
    m_levelTimeText = FormatDuration(span);
  }

  const std::optional<std::vector<admin::ServerState::PlayerRow>> snapshot = m_session.TryPlayerRows();
  if (!snapshot) {
    // The flag taken above must not be lost with the skipped rows.
    m_rowsDirty = m_rowsDirty || in.playersChanged;
    PrintLines(in.lines);
    UpdateData(false);
    return;
  }
  RefreshRows(*snapshot, in.playersChanged || m_rowsDirty, now);
  m_rowsDirty = false;

  const int rows = m_playerList->GetItemCount();
  if (rows != m_shownPlayerCount) {
    m_shownPlayerCount = rows;
    m_playersText = std::to_string(rows) + "/" + std::to_string(m_playerLimit);
    if (rows > m_peakPlayers) m_peakPlayers = rows;
  }
  if (m_shownPlayerCount > 0) {
    const uint32_t sum = static_cast<uint32_t>(m_averagePing);
    m_averagePing = static_cast<int>(static_cast<double>(sum) / m_shownPlayerCount + 0.5);
  }
  RefreshLevelMark(in.currentLevel);

  PrintLines(in.lines);
  UpdateData(false);
}

std::string CServerDlg::GameTypeLine() const {
  if (!m_shownBans) return m_gameTypeText;
  return m_gameTypeText + (m_gameTypeText.empty() ? "" : " - ") + "bans: " + std::to_string(*m_shownBans);
}

void CServerDlg::PrintLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) ConsolePrint(line);
}

void CServerDlg::RefreshRows(const std::vector<admin::ServerState::PlayerRow>& snapshot, bool playersChanged,
                             int64_t now) {
  window::ListView& list = *m_playerList;
  const int selectedRow = FirstSelected(&list);
  const intptr_t selectedClient = selectedRow >= 0 ? list.GetItemData(selectedRow) : -1;

  const int records = static_cast<int>(snapshot.size());
  while (list.GetItemCount() < records) {
    const int row = list.InsertItem(list.GetItemCount(), "");
    if (row < 0) break;
    list.SetItemData(row, 0);
  }
  while (list.GetItemCount() > records) {
    if (!list.DeleteItem(list.GetItemCount() - 1)) break;
  }

  m_averagePing = 0;  // collects the sum of the pings first
  const int rows = std::min(list.GetItemCount(), records);
  for (int i = 0; i < rows; ++i) {
    const admin::CPlayerInfo& r = snapshot[static_cast<size_t>(i)].record;
    if (playersChanged) {
      list.SetItemData(i, r.clientId);
      if (r.clientId == selectedClient) list.SetSelectionMark(i);
      SetCell(list, i, 2, std::to_string(r.kills));
      SetCell(list, i, 3, std::to_string(r.score));
      SetCell(list, i, 4, std::to_string(r.lives));
      list.SetItemStateImage(i, r.dotColour + (r.dotOutlined ? 6 : 2));
      SetCell(list, i, 0, PlayerNameCell(r.Name(), snapshot[static_cast<size_t>(i)].address));
    }
    const auto clientId = static_cast<uint32_t>(list.GetItemData(i));
    // Without the lock the row keeps the ping it shows.
    const std::optional<float> seconds = m_session.TryClientPing(clientId);
    const int ping = seconds ? PingMs(*seconds) : std::atoi(list.GetItemText(i, 1).c_str());
    m_averagePing = static_cast<int>(static_cast<uint32_t>(m_averagePing) + static_cast<uint32_t>(ping));
    SetCell(list, i, 1, std::to_string(ping));
    SetCell(list, i, 5, FormatDuration(now - r.joinTime));
  }
  if (playersChanged) FollowSelectedPlayer(selectedRow >= 0 ? selectedClient : -1);
}

void CServerDlg::FollowSelectedPlayer(intptr_t selectedClient) {
  // Rows move when players come and go; a selection left on its row would
  // point Kick Player at whoever moved there.
  window::ListView& list = *m_playerList;
  int target = -1;
  if (selectedClient >= 0) {
    for (int i = 0; i < list.GetItemCount() && target < 0; ++i) {
      if (list.GetItemData(i) == selectedClient) target = i;
    }
  }
  if (target >= 0) {
    list.SetItemSelected(target, true);
  } else if (const int row = FirstSelected(&list); row >= 0) {
    list.SetItemSelected(row, false);
  }
  // A deleted row takes its selection without a notification: the button
  // is brought in step here as well.
  OnPlayerItemChanged();
}

void CServerDlg::RefreshLevelMark(int currentLevel) {
  if (currentLevel == m_highlightedLevel) return;
  const int rows = m_levelList->GetItemCount();
  if (m_highlightedLevel >= 0 && m_highlightedLevel < rows) {
    m_levelList->SetItemStateImage(m_highlightedLevel, 0);
    m_levelList->RedrawItems(m_highlightedLevel, m_highlightedLevel);
    m_highlightedLevel = -1;
  }
  if (currentLevel >= 0 && currentLevel < rows) {
    m_levelList->SetItemStateImage(currentLevel, 1);
    m_levelList->RedrawItems(currentLevel, currentLevel);
    m_highlightedLevel = currentLevel;
  }
}

}  // namespace ui
