// The operator's kick and ban of the selected player.
#include "admin/bans/BanDocument.h"
#include "admin/bans/BanListText.h"
#include "admin/bans/ConsoleCommand.h"
#include "platform/window/MessageBox.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "ui/BanDlg.h"
#include "ui/ServerDlg.h"

namespace ui {

std::optional<uint32_t> CServerDlg::SelectedClient() const {
  const int row = FirstSelected(m_playerList);
  if (row < 0) return std::nullopt;
  // The refresh keeps the selection on its player, so the row's client id is
  // the player the operator chose.
  return static_cast<uint32_t>(m_playerList->GetItemData(row));
}

void CServerDlg::OnKickPlayer() {
  if (!m_session.EngineHeld()) return;
  if (const std::optional<uint32_t> clientId = SelectedClient()) {
    PostToEngine(engine::OperatorAction::Kick(*clientId, OperatorName()));
  }
}

// "Ban...": the dialog asks for the duration and reason; the ban is the
// console's /ban by client id, so it is written, logged and kicked as one
// typed would be, and its answer is printed the same way.
void CServerDlg::OnBanPlayer() {
  const std::optional<uint32_t> clientId = SelectedClient();
  if (!clientId) return;
  std::string target = "client " + std::to_string(*clientId);
  std::string address;
  if (const auto rows = m_session.TryPlayerRows()) {
    for (const admin::ServerState::PlayerRow& row : *rows) {
      if (row.record.clientId != static_cast<int32_t>(*clientId)) continue;
      target += " \"" + std::string(row.record.Name()) + "\"";
      address = row.address;
      if (!address.empty()) target += " " + address;
    }
  }
  CBanDlg dialog(System(), target);
  if (dialog.DoModal() != window::IDOK) return;

  admin::BanTargetCommand ban;
  ban.byClientId = true;
  ban.clientId = static_cast<int32_t>(*clientId);
  ban.seconds = dialog.seconds;
  ban.reason = dialog.reason;
  if (const auto box = admin::ParseAddressText(address); box && admin::HoldsLoopback(*box)) {
    const int answer = window::MessageBox(System(), this, admin::AskLoopbackText(address), res::kAppName,
                                          window::kMbYesNo | window::kMbIconQuestion | window::kMbDefButton2);
    if (answer != window::IDYES) return;
    ban.confirmed = true;
  }
  ConsolePrint(">> Ban... " + target);
  const engine::ConsoleReply reply = m_session.RunConsoleCommand(ban, OperatorName());
  if (reply.result == engine::ActionResult::kBusy) ReportEngineBusy();
  PrintLines(reply.lines);
}

}  // namespace ui
