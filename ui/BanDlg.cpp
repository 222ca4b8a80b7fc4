#include "ui/BanDlg.h"

#include "admin/bans/BanDuration.h"
#include "res/ControlIds.h"
#include "res/Resources.h"

namespace ui {
namespace {

// A reason longer than this would not fit the record line the file keeps.
constexpr size_t kMaxReasonChars = 200;
// The longest duration that can be read ("99999999999d" and the like): the
// field takes no more, and its refusal quotes no more, so it fits the line.
constexpr size_t kMaxDurationChars = 12;

win::DialogTemplate BanTemplate() {
  const win::DialogTemplate* t = res::LoadDialogTemplate(res::kIddBan);
  return t != nullptr ? *t : win::DialogTemplate{};
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<int64_t> BanDialogSeconds(std::string_view text) {
  const std::string_view typed = Trim(text);
  if (typed.empty()) return 0;
  return admin::ParseBanDuration(typed);
}

CBanDlg::CBanDlg(win::WindowSystem& system, std::string target)
    : win::Dialog(system, BanTemplate()), target_(std::move(target)) {}

void CBanDlg::DoDataExchange(win::DataExchange& dx) {
  dx.Control(res::kIdcBanDuration, m_duration);
  dx.Control(res::kIdcBanReason, m_reason);
}

bool CBanDlg::OnInitDialog() {
  win::Dialog::OnInitDialog();
  if (win::Control* line = GetDlgItem(res::kIdcBanTarget)) line->SetWindowText("Ban " + target_);
  if (m_reason != nullptr) m_reason->SetLimitText(static_cast<int>(kMaxReasonChars));
  if (m_duration != nullptr) m_duration->SetLimitText(static_cast<int>(kMaxDurationChars));
  SetFocus(res::kIdcBanDuration);
  return true;
}

void CBanDlg::OnOK() {
  const std::string typed = m_duration != nullptr ? m_duration->GetWindowText() : std::string();
  const std::optional<int64_t> parsed = BanDialogSeconds(typed);
  if (!parsed) {
    if (win::Control* line = GetDlgItem(res::kIdcBanTarget)) {
      line->SetWindowText("\"" + std::string(Trim(typed).substr(0, kMaxDurationChars)) +
                          "\" is no duration: 90s, 30m, 2h, 7d, or 0 for ever");
    }
    SetFocus(res::kIdcBanDuration);
    return;
  }
  seconds = *parsed;
  reason = m_reason != nullptr ? std::string(Trim(m_reason->GetText(kMaxReasonChars))) : std::string();
  win::Dialog::OnOK();
}

}  // namespace ui
