// CBanDlg: "Ban..." (dialog 145), the ban of one player chosen in the
// player list: shows who, takes a duration ("90s", "30m", "2h", "7d"; empty
// or "0" for ever) and a reason. OK with a duration that cannot be read
// keeps the dialog open and says what is wrong in place of the player's
// line. The ban itself is the caller's (the console's /ban by client id).
//
// Run modally on the window thread; after OK, seconds and reason hold the
// operator's answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window/Dialog.h"
#include "platform/window/Edit.h"

namespace ui {

// The seconds of a duration typed in the dialog (blanks around ignored;
// empty or "0": 0, for ever); nullopt when it cannot be read.
std::optional<int64_t> BanDialogSeconds(std::string_view text);

class CBanDlg : public window::Dialog {
 public:
  // `target` names the player ("client 3 \"Bob\" 10.0.0.7").
  CBanDlg(window::WindowSystem& system, std::string target);

  bool OnInitDialog() override;
  void DoDataExchange(window::DataExchange& dx) override;
  void OnOK() override;

  int64_t seconds = 0;  // 0: for ever
  std::string reason;

 private:
  std::string target_;
  window::Edit* duration_ = nullptr;
  window::Edit* reason_ = nullptr;
};

}  // namespace ui
