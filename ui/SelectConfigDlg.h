// CSelectConfigDlg: the configuration chooser (dialog 144). Lists the titles
// of the "ServerData\*.txt" files of its file system (by default the
// working folder) in its sorted combo box and decides by itself when there is nothing to choose: no files ->
// Cancel at once, exactly one -> OK at once with it. With several it waits
// for the operator, or cancels when told that nobody can answer.
//
// Run modally on the window thread; after OK, selectedConfig holds the title.
#pragma once

#include <string>
#include <vector>

#include "platform/os/FileSystem.h"
#include "platform/window/Button.h"
#include "platform/window/ComboBox.h"
#include "platform/window/Dialog.h"

namespace ui {

class CSelectConfigDlg : public window::Dialog {
 public:
  // `operatorPresent` false: a choice among several is cancelled. `files`
  // is not owned and must outlive the dialog.
  explicit CSelectConfigDlg(window::WindowSystem& system, bool operatorPresent = true,
                            platform::FileSystem& files = platform::FileSystem::Default());

  bool OnInitDialog() override;
  void DoDataExchange(window::DataExchange& dx) override;
  void OnOK() override;
  int FillConfigList();

  // The combo box's items in their shown order.
  std::vector<std::string> Choices() const;

  std::string selectedConfig;

 private:
  bool operatorPresent_;
  platform::FileSystem& files_;
  window::Button* okButton_ = nullptr;
  window::ComboBox* configCombo_ = nullptr;
};

}  // namespace ui
