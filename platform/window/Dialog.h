// A dialog built from a DialogTemplate: it owns one control per template
// entry (created in tab order), runs modally, moves values between members
// and controls (DoDataExchange), keeps the keyboard focus and the default
// push button, and turns Escape and Enter into commands.
//
// Window thread only. Controls live as long as the dialog; pointers from
// GetDlgItem stay valid until it is destroyed as an object.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window/Control.h"
#include "platform/window/DialogTemplate.h"
#include "platform/window/Window.h"

namespace window {

class Button;
class Dialog;

// Moves values between a dialog's members and its controls, one binding at
// a time, in either direction.
class DataExchange {
 public:
  DataExchange(Dialog& dialog, bool saveAndValidate) : dialog_(dialog), save_(saveAndValidate) {}

  bool SaveAndValidate() const { return save_; }
  // False after a value could not be taken from a control (not a number).
  bool Ok() const { return ok_; }

  // The control's text <-> `value`.
  void Text(int id, std::string& value);
  // The control's text as a decimal number <-> `value`.
  void Int(int id, int& value);
  // Binds `member` to the control with `id` (of type T).
  template <class T>
  void Control(int id, T*& member);

 private:
  window::Control& Need(int id);

  Dialog& dialog_;
  bool save_;
  bool ok_ = true;
};

class Dialog : public Window, public ControlParent {
 public:
  Dialog(WindowSystem& system, DialogTemplate tmpl);
  ~Dialog() override;

  const DialogTemplate& Template() const { return template_; }

  // Creates the window, runs OnInitDialog, sets the default focus when it
  // returns true, shows the window and runs a modal loop; destroys the
  // window afterwards. Returns the EndDialog result (or the quit code).
  int DoModal();
  // Ends the modal loop with `result`.
  void EndDialog(int result);

  // Members -> controls (false) or controls -> members (true). False when a
  // value could not be taken.
  bool UpdateData(bool saveAndValidate = true);

  // --- controls ---
  window::Control* GetDlgItem(int id) const;
  template <class T>
  T* GetDlgItem(int id) const {
    return dynamic_cast<T*>(GetDlgItem(id));
  }
  // In tab order.
  const std::vector<std::unique_ptr<window::Control>>& Controls() const { return controls_; }

  // --- focus and default button ---
  int GetFocusId() const { return focusId_; }
  window::Control* GetFocus() const { return GetDlgItem(focusId_); }
  // Focus on control `id` when it can take it; false otherwise.
  bool SetFocus(int id);
  // Moves the focus to the next (or previous) control that can take it, in
  // tab order, wrapping around.
  void NextFocus(bool backwards = false);
  // The first push button with the default style, or kNoId.
  int GetDefaultButtonId() const;

  // --- mnemonics ---
  // Whether the focused control takes characters of its own: edit fields
  // type them, lists and combo boxes find rows by them.
  bool FocusWantsCharacters() const;
  // The visible button a key with `modifiers` presses as its mnemonic, or
  // null. Alt+letter always counts; a plain letter only while the focused
  // control does not want characters, so letters typed into a list never
  // press a button.
  Button* MnemonicButton(int key, int modifiers) const;

  // Escape -> Cancel command; Enter -> the focused push button's command,
  // or the default button's (hidden ones too, not disabled ones).
  bool PreTranslateMessage(const Message& msg) override;
  void HandleMessage(const Message& msg) override;

 protected:
  // Default: members -> controls, then true (set the default focus).
  virtual bool OnInitDialog();
  virtual void DoDataExchange(DataExchange& /*dx*/) {}
  // Default: IDOK -> OnOK, IDCANCEL -> OnCancel.
  void OnCommand(int id) override;
  virtual void OnOK() { EndDialog(IDOK); }
  virtual void OnCancel() { EndDialog(IDCANCEL); }
  // The dialog manager turns a close request into Cancel.
  void OnClose() override { OnCommand(IDCANCEL); }

  // ControlParent
  void OnControlChanged(window::Control& control) override;
  void OnControlCommand(int controlId) override;
  void OnControlNotify(int controlId, NotifyCode code) override;

 private:
  friend class DataExchange;

  DialogTemplate template_;
  std::vector<std::unique_ptr<window::Control>> controls_;
  int focusId_ = kNoId;
  bool endRequested_ = false;  // EndDialog ran during this DoModal
};

template <class T>
void DataExchange::Control(int id, T*& member) {
  member = dynamic_cast<T*>(&Need(id));
}

}  // namespace window
