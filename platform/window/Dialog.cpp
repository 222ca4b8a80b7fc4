/*
 * Builds a dialog's controls from its template, runs the dialog modally, and turns keyboard and
 * control events into commands. The constructor creates one control per template entry through
 * MakeControl and parents each to the dialog. The destructor detaches them again. DoModal creates
 * the window and lets OnInitDialog load the controls through UpdateData and DoDataExchange. It
 * then picks a default focus, shows the window and hands over to the window system's modal loop.
 * Focus is held only as a control id, so every focus query goes back through GetDlgItem.
 */
#include "platform/window/Dialog.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

#include "platform/window/Button.h"
#include "platform/window/ComboBox.h"
#include "platform/window/Edit.h"
#include "platform/window/ListView.h"
#include "platform/window/WindowSystem.h"

namespace window {
namespace {

std::unique_ptr<Control> MakeControl(const ControlTemplate& t) {
  switch (t.kind) {
    case ControlKind::kGroupBox:
      return std::make_unique<GroupBox>(t);
    case ControlKind::kStatic:
      return std::make_unique<Static>(t);
    case ControlKind::kEdit:
      return std::make_unique<Edit>(t);
    case ControlKind::kListView:
      return std::make_unique<ListView>(t);
    case ControlKind::kButton:
      return std::make_unique<Button>(t);
    case ControlKind::kComboBox:
      return std::make_unique<ComboBox>(t);
  }
  // A kind outside the listed enumerators still yields a plain static control, so callers never
  // receive null.
  return std::make_unique<Static>(t);
}

}  // namespace

// --- DataExchange ---

window::Control& DataExchange::Need(int id) {
  // A missing id throws std::out_of_range naming both the dialog's template id and the control id,
  // so a binding to a wrong id stops the exchange instead of being skipped.
  window::Control* c = dialog_.GetDlgItem(id);
  if (!c) {
    throw std::out_of_range("dialog " + std::to_string(dialog_.Template().id) + ": no control " + std::to_string(id));
  }
  return *c;
}

void DataExchange::Text(int id, std::string& value) {
  window::Control& c = Need(id);
  if (save_)
    value = c.GetWindowText();
  else
    c.SetWindowText(value);
}

void DataExchange::Int(int id, int& value) {
  window::Control& c = Need(id);
  if (!save_) {
    c.SetWindowText(std::to_string(value));
    return;
  }
  // Saving trims spaces and tabs and allows one leading plus sign, and the digits must fill the
  // rest exactly. For example " +42\t" stores 42, while "4 2" or an empty text leaves `value`
  // unchanged and clears ok_.
  const std::string& text = c.GetWindowText();
  size_t b = text.find_first_not_of(" \t");
  size_t e = text.find_last_not_of(" \t");
  int parsed = 0;
  if (b == std::string::npos) {
    ok_ = false;
    return;
  }
  const char* first = text.data() + b;
  const char* last = text.data() + e + 1;
  // std::from_chars accepts a minus sign but not a plus, so the plus is stepped over here.
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, parsed);
  // ec covers text with no digits and numbers outside int's range; ptr != last covers trailing
  // characters.
  if (ec != std::errc() || ptr != last) {
    ok_ = false;
    return;
  }
  value = parsed;
}

// --- Dialog ---

Dialog::Dialog(WindowSystem& system, DialogTemplate tmpl)
    : Window(system, WindowKind::kDialog), template_(std::move(tmpl)) {
  Window::SetWindowText(template_.caption);
  Window::SetSizePixels(DialogUnitsToPixelsX(template_.cx), DialogUnitsToPixelsY(template_.cy));
  controls_.reserve(template_.controls.size());
  for (const ControlTemplate& t : template_.controls) {
    controls_.push_back(MakeControl(t));
    // Parenting routes each control's change, command and notify callbacks to this dialog's
    // ControlParent overrides.
    controls_.back()->SetParent(this);
  }
}

Dialog::~Dialog() {
  // Clears each control's parent pointer before the vector destroys the controls.
  for (auto& c : controls_) c->SetParent(nullptr);
}

int Dialog::DoModal() {
  // Reset so a dialog object can be run again.
  endRequested_ = false;
  // On failed creation no loop runs and the caller gets -1.
  if (!Create()) return -1;
  // The default focus is set only when OnInitDialog returns true and left the focus empty. It goes
  // to the first control in tab order that CanTakeFocus.
  if (OnInitDialog() && GetFocus() == nullptr) {
    for (const auto& c : controls_) {
      if (c->CanTakeFocus()) {
        SetFocus(c->Id());
        break;
      }
    }
  }
  // Stay hidden when OnInitDialog already ended the dialog.
  if (!endRequested_) ShowWindow(true);
  // The window is destroyed after the loop, but the object and its controls remain, so members can
  // still be read.
  const int result = System().RunModal(*this);
  Destroy();
  return result;
}

void Dialog::EndDialog(int result) {
  // DoModal reads this to skip ShowWindow when EndDialog already ran inside OnInitDialog.
  endRequested_ = true;
  System().EndModal(*this, result);
}

bool Dialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

bool Dialog::UpdateData(bool saveAndValidate) {
  DataExchange dx(*this, saveAndValidate);
  DoDataExchange(dx);
  // DoDataExchange keeps running after a failed binding, so bindings that parsed still store their
  // values even when this returns false.
  return dx.Ok();
}

Control* Dialog::GetDlgItem(int id) const {
  // kNoId never matches a control, so GetFocus returns null while nothing has focus.
  if (id == kNoId) return nullptr;
  for (const auto& c : controls_) {
    if (c->Id() == id) return c.get();
  }
  return nullptr;
}

bool Dialog::SetFocus(int id) {
  Control* c = GetDlgItem(id);
  // Unknown ids, hidden controls and disabled controls are refused, and focusId_ stays as it was.
  if (!c || !c->IsVisible() || !c->IsEnabled()) return false;
  if (focusId_ != id) {
    focusId_ = id;
    Invalidate();
  }
  return true;
}

void Dialog::NextFocus(bool backwards) {
  const int n = static_cast<int>(controls_.size());
  if (n == 0) return;
  int at = -1;
  for (int i = 0; i < n; ++i) {
    // When no control has focus, `at` stays -1 and the scan starts at the first control, or at the
    // last when going backwards.
    if (controls_[static_cast<size_t>(i)]->Id() == focusId_ && focusId_ != kNoId) at = i;
  }
  for (int step = 1; step <= n; ++step) {
    // Adding n before the second modulo keeps negative steps in range. For example n = 4, at = 1,
    // backwards, step 2 gives ((1 - 2) % 4 + 4) % 4 = 3. The n steps visit the focused control
    // last, so a lone focusable control keeps the focus.
    int i = at < 0 ? (backwards ? n - step : step - 1) : ((at + (backwards ? -step : step)) % n + n) % n;
    Control& c = *controls_[static_cast<size_t>(i)];
    if (c.CanTakeFocus()) {
      SetFocus(c.Id());
      return;
    }
  }
}

int Dialog::GetDefaultButtonId() const {
  for (const auto& c : controls_) {
    if (c->Kind() == ControlKind::kButton && c->HasStyle(kStyleDefaultButton)) return c->Id();
  }
  return kNoId;
}

bool Dialog::FocusWantsCharacters() const {
  const Control* focus = GetFocus();
  if (!focus) return false;
  switch (focus->Kind()) {
    case ControlKind::kEdit:
    case ControlKind::kListView:
    case ControlKind::kComboBox:
      return true;
    default:
      return false;
  }
}

Button* Dialog::MnemonicButton(int key, int modifiers) const {
  // Only printable ASCII keys count, and never with Ctrl held.
  if (key < 32 || key >= 127 || (modifiers & kModCtrl) != 0) return nullptr;
  if ((modifiers & kModAlt) == 0 && FocusWantsCharacters()) return nullptr;
  const char letter = static_cast<char>(std::tolower(key));
  for (const auto& c : controls_) {
    // Visibility is checked here but the enabled state is not.
    auto* b = dynamic_cast<Button*>(c.get());
    if (b && b->IsVisible() && b->Mnemonic() == letter) return b;
  }
  return nullptr;
}

bool Dialog::PreTranslateMessage(const Message& msg) {
  // Key-downs with Ctrl or Alt are not consumed and return false.
  if (msg.type != MessageType::kKeyDown || (msg.code & (kModCtrl | kModAlt)) != 0) return false;
  if (msg.id == kKeyEscape) {
    // Escape becomes IDCANCEL whatever control has focus.
    OnCommand(IDCANCEL);
    return true;
  }
  if (msg.id != kKeyEnter) return false;
  Control* focus = GetFocus();
  if (focus && focus->Kind() == ControlKind::kButton) {
    static_cast<Button*>(focus)->Click();
    return true;
  }
  // With no default button this looks up kNoId, which gives null.
  Control* def = GetDlgItem(GetDefaultButtonId());
  // Enter still reaches a hidden default button; a disabled one ignores it.
  if (def && def->IsEnabled()) OnCommand(def->Id());
  // Enter is consumed even when nothing acts on it, so it never reaches the focused control.
  return true;
}

void Dialog::HandleMessage(const Message& msg) { Window::HandleMessage(msg); }

void Dialog::OnCommand(int id) {
  // Other ids are ignored here, and control commands arrive through OnControlCommand too.
  if (id == IDOK)
    OnOK();
  else if (id == IDCANCEL)
    OnCancel();
}

// Any control change invalidates the whole dialog.
void Dialog::OnControlChanged(Control&) { Invalidate(); }

void Dialog::OnControlCommand(int controlId) { OnCommand(controlId); }

void Dialog::OnControlNotify(int controlId, NotifyCode code) { OnNotify(controlId, code); }

}  // namespace window
