// The periodic refresh: ten passes a second bring the window up to date
// with the state the update thread writes.
#include <cmath>
#include <cstdlib>

#include "ui/FormatDuration.h"
#include "ui/ServerDlg.h"

namespace ui {
namespace {

void SetCell(win::ListView& list, int row, int column, const std::string& text) {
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
  if (m_engine == nullptr || !m_updateThread.IsRunning()) return;

  if (m_updateFailed.load() != 0) {
    // The failed thread no longer runs the engine, but it may not have let
    // go of the lock yet; the stop joins it either way.
    std::deque<std::string> lines;
    {
      BoundedStateLock hold(m_shared, kNoWait);
      if (hold.Held()) lines.swap(m_pendingLines);
    }
    for (const std::string& line : lines) ConsolePrint(line);
    StopServer();
    return;
  }
  if (m_levelChanging.load() != 0) return;

  int playersChanged;
  int currentLevel;
  int levelStarted;
  std::deque<std::string> lines;
  {
    // Busy (a join delay, a query pause, a stuck frame): skip this pass;
    // flags and lines stay queued for the next one.
    BoundedStateLock hold(m_shared, kNoWait);
    if (!hold.Held()) return;
    playersChanged = m_playersChanged;
    m_playersChanged = 0;
    currentLevel = m_currentLevel;
    lines.swap(m_pendingLines);
    levelStarted = m_levelStarted;
    m_levelStarted = 0;
  }

  const int64_t now = NowSeconds();
  if (const int64_t span = now - m_startTime; span != m_shownRunningSpan) {
    m_shownRunningSpan = span;
    m_runningTimeText = FormatDuration(span);
  }
  if (levelStarted) {
    m_levelStartTime = now;
    m_levelTimeText = FormatDuration(0);
  }
  if (currentLevel < 0) {
    // Before the first level runs there are no rows or level mark to bring
    // up to date, but the texts taken above (the engine's hosting lines, the
    // answers to commands typed meanwhile) are still shown: dropped here,
    // they would be lost for good.
    for (const std::string& line : lines) ConsolePrint(line);
    return;
  }
  if (const int64_t span = now - m_levelStartTime; span != m_shownLevelSpan) {
    m_shownLevelSpan = span;
    m_levelTimeText = FormatDuration(span);
  }

  std::vector<admin::CPlayerInfo> snapshot;
  std::vector<std::string> addresses;
  {
    BoundedStateLock hold(m_shared, kNoWait);
    if (!hold.Held()) {
      // The flag taken above must not be lost with the skipped rows.
      m_rowsDirty = m_rowsDirty || playersChanged != 0;
      for (const std::string& line : lines) ConsolePrint(line);
      UpdateData(false);
      return;
    }
    snapshot = m_players.Snapshot();
    // The slots are rewritten by the update thread, so their texts are
    // copied under the lock too.
    for (const admin::CPlayerInfo& r : snapshot) {
      const auto slot = admin::SlotIndexForClient(r.clientId);
      addresses.emplace_back(slot ? m_slots[*slot].Address() : std::string_view{});
    }
  }
  RefreshRows(snapshot, addresses, playersChanged != 0 || m_rowsDirty, now);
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
  RefreshLevelMark(currentLevel);

  for (const std::string& line : lines) ConsolePrint(line);
  UpdateData(false);
}

void CServerDlg::RefreshRows(const std::vector<admin::CPlayerInfo>& snapshot,
                             const std::vector<std::string>& addresses, bool playersChanged, int64_t now) {
  win::ListView& list = *m_playerList;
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
    const admin::CPlayerInfo& r = snapshot[static_cast<size_t>(i)];
    if (playersChanged) {
      list.SetItemData(i, r.clientId);
      if (r.clientId == selectedClient) list.SetSelectionMark(i);
      SetCell(list, i, 2, std::to_string(r.kills));
      SetCell(list, i, 3, std::to_string(r.score));
      SetCell(list, i, 4, std::to_string(r.lives));
      list.SetItemStateImage(i, r.dotColour + (r.dotOutlined ? 6 : 2));
      std::string name(r.Name());
      name.append(" - [").append(addresses[static_cast<size_t>(i)]).append("]");
      SetCell(list, i, 0, name);
    }
    const auto clientId = static_cast<uint32_t>(list.GetItemData(i));
    float seconds = 0;
    bool asked = false;
    {
      BoundedStateLock hold(m_shared, kNoWait);
      if (hold.Held() && m_engine != nullptr) {
        m_engine->QueryClientPing(clientId, &seconds);
        asked = true;
      }
    }
    // Without the lock the row keeps the ping it shows.
    const int ping = asked ? PingMs(seconds) : std::atoi(list.GetItemText(i, 1).c_str());
    m_averagePing = static_cast<int>(static_cast<uint32_t>(m_averagePing) + static_cast<uint32_t>(ping));
    SetCell(list, i, 1, std::to_string(ping));
    SetCell(list, i, 5, FormatDuration(now - r.joinTime));
  }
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
