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

window::DialogTemplate BanTemplate() {
  const window::DialogTemplate* t = res::LoadDialogTemplate(res::kIddBan);
  return t != nullptr ? *t : window::DialogTemplate{};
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

CBanDlg::CBanDlg(window::WindowSystem& system, std::string target)
    : window::Dialog(system, BanTemplate()), target_(std::move(target)) {}

void CBanDlg::DoDataExchange(window::DataExchange& dx) {
  dx.Control(res::kIdcBanDuration, duration_);
  dx.Control(res::kIdcBanReason, reason_);
}

bool CBanDlg::OnInitDialog() {
  window::Dialog::OnInitDialog();
  if (window::Control* line = GetDlgItem(res::kIdcBanTarget)) line->SetWindowText("Ban " + target_);
  if (reason_ != nullptr) reason_->SetLimitText(static_cast<int>(kMaxReasonChars));
  if (duration_ != nullptr) duration_->SetLimitText(static_cast<int>(kMaxDurationChars));
  SetFocus(res::kIdcBanDuration);
  return true;
}

void CBanDlg::OnOK() {
  const std::string typed = duration_ != nullptr ? duration_->GetWindowText() : std::string();
  const std::optional<int64_t> parsed = BanDialogSeconds(typed);
  if (!parsed) {
    if (window::Control* line = GetDlgItem(res::kIdcBanTarget)) {
      line->SetWindowText("\"" + std::string(Trim(typed).substr(0, kMaxDurationChars)) +
                          "\" is no duration: 90s, 30m, 2h, 7d, or 0 for ever");
    }
    SetFocus(res::kIdcBanDuration);
    return;
  }
  seconds = *parsed;
  reason = reason_ != nullptr ? std::string(Trim(reason_->GetText(kMaxReasonChars))) : std::string();
  window::Dialog::OnOK();
}

}  // namespace ui
