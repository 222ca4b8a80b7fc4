#include "ui/SelectConfigDlg.h"

#include "config/ConfigurationTitles.h"
#include "platform/window/WindowSystem.h"
#include "res/ControlIds.h"
#include "res/Resources.h"

namespace ui {
namespace {

win::DialogTemplate ChooserTemplate() {
  const win::DialogTemplate* t = res::LoadDialogTemplate(res::kIddSelectConfig);
  return t != nullptr ? *t : win::DialogTemplate{};
}

}  // namespace

CSelectConfigDlg::CSelectConfigDlg(win::WindowSystem& system, bool operatorPresent, platform::FileSystem& files)
    : win::Dialog(system, ChooserTemplate()), operatorPresent_(operatorPresent), files_(files) {}

void CSelectConfigDlg::DoDataExchange(win::DataExchange& dx) {
  dx.Control(res::kIdOk, m_okButton);
  dx.Control(res::kIdcConfigCombo, m_configCombo);
}

int CSelectConfigDlg::FillConfigList() {
  for (const std::string& title : ConfigurationTitles(files_)) m_configCombo->AddString(title);
  return 1;
}

bool CSelectConfigDlg::OnInitDialog() {
  win::Dialog::OnInitDialog();
  FillConfigList();
  const int count = m_configCombo->GetCount();
  m_okButton->EnableWindow(count > 0);
  if (count == 0) {
    PostMessage(win::Message::Command(win::IDCANCEL));
  } else {
    m_configCombo->SetCurSel(0);
    if (count == 1) {
      PostMessage(win::Message::Command(win::IDOK));
    } else if (!operatorPresent_) {
      PostMessage(win::Message::Command(win::IDCANCEL));
    }
  }
  return true;
}

void CSelectConfigDlg::OnOK() {
  const int sel = m_configCombo->GetCurSel();
  if (sel >= 0) selectedConfig = m_configCombo->GetLBText(sel);
  win::Dialog::OnOK();
}

std::vector<std::string> CSelectConfigDlg::Choices() const {
  std::vector<std::string> items;
  if (m_configCombo == nullptr) return items;
  for (int i = 0; i < m_configCombo->GetCount(); ++i) items.push_back(m_configCombo->GetLBText(i));
  return items;
}

}  // namespace ui
