/*
 * Fills the combo box with configuration titles from the given file system when the dialog opens,
 * then decides the outcome from the item count: Cancel for none, OK for one, and Cancel for
 * several when no operator is present. OnOK copies the selected title into selectedConfig before
 * closing. OnInitDialog and OnOK use the combo box and button directly, so they need both bound by
 * DoDataExchange.
 */
#include "ui/SelectConfigDlg.h"

#include "config/ConfigurationTitles.h"
#include "platform/window/WindowSystem.h"
#include "res/ControlIds.h"
#include "res/Resources.h"

namespace ui {
namespace {

window::DialogTemplate ChooserTemplate() {
  const window::DialogTemplate* t = res::LoadDialogTemplate(res::kIddSelectConfig);
  return t != nullptr ? *t : window::DialogTemplate{};
}

}  // namespace

CSelectConfigDlg::CSelectConfigDlg(window::WindowSystem& system, bool operatorPresent, platform::FileSystem& files)
    : window::Dialog(system, ChooserTemplate()), operatorPresent_(operatorPresent), files_(files) {}

void CSelectConfigDlg::DoDataExchange(window::DataExchange& dx) {
  dx.Control(res::kIdOk, okButton_);
  dx.Control(res::kIdcConfigCombo, configCombo_);
}

int CSelectConfigDlg::FillConfigList() {
  for (const std::string& title : config::ConfigurationTitles(files_)) configCombo_->AddString(title);
  return 1;
}

bool CSelectConfigDlg::OnInitDialog() {
  window::Dialog::OnInitDialog();
  FillConfigList();
  const int count = configCombo_->GetCount();
  okButton_->EnableWindow(count > 0);
  if (count == 0) {
    // Posted, not called, so the command is handled after initialisation has returned.
    PostMessage(window::Message::Command(window::IDCANCEL));
  } else {
    configCombo_->SetCurSel(0);
    if (count == 1) {
      PostMessage(window::Message::Command(window::IDOK));
    } else if (!operatorPresent_) {
      PostMessage(window::Message::Command(window::IDCANCEL));
    }
  }
  return true;
}

void CSelectConfigDlg::OnOK() {
  const int sel = configCombo_->GetCurSel();
  // A negative selection, meaning none, leaves selectedConfig unchanged.
  if (sel >= 0) selectedConfig = configCombo_->GetLBText(sel);
  window::Dialog::OnOK();
}

std::vector<std::string> CSelectConfigDlg::Choices() const {
  std::vector<std::string> items;
  if (configCombo_ == nullptr) return items;
  for (int i = 0; i < configCombo_->GetCount(); ++i) items.push_back(configCombo_->GetLBText(i));
  return items;
}

}  // namespace ui
