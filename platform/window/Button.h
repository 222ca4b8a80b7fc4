// Push buttons, static texts and group boxes. Window thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/window/Control.h"

namespace window {

// The mnemonic letter of a label ("Select &Level" -> 'l', lower case), or 0.
// "&&" is a literal ampersand.
char MnemonicOf(std::string_view label);
// Where the mnemonic letter stands in LabelText(label), or npos.
size_t MnemonicIndex(std::string_view label);
// The label as shown: single '&' removed, "&&" shown as '&'.
std::string LabelText(std::string_view label);

class Button : public Control {
 public:
  explicit Button(const ControlTemplate& tmpl) : Control(tmpl) {}

  bool IsDefault() const { return HasStyle(kStyleDefaultButton); }
  char Mnemonic() const { return MnemonicOf(GetWindowText()); }

  // The operator pressed it: raises its command unless it is disabled or
  // hidden. Returns whether the command was raised.
  bool Click();
};

class Static : public Control {
 public:
  explicit Static(const ControlTemplate& tmpl) : Control(tmpl) {}
};

class GroupBox : public Control {
 public:
  explicit GroupBox(const ControlTemplate& tmpl) : Control(tmpl) {}
};

}  // namespace window
