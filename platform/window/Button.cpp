/*
 * Parses '&' mnemonics in control labels and lets the operator press a button. FindMnemonic walks
 * the label once, tracking the letter's index both in the raw label and in the shown text, so
 * MnemonicOf, MnemonicIndex and LabelText agree.
 */
#include "platform/window/Button.h"

#include <cctype>

namespace window {

namespace {

// The mnemonic letter's position in the label and in the text as shown.
struct MnemonicPlace {
  size_t label = std::string_view::npos;
  size_t shown = std::string_view::npos;
};

MnemonicPlace FindMnemonic(std::string_view label) {
  size_t shown = 0;
  // The loop stops before the last character, so a trailing '&' marks no letter; for "a&&b&c" it
  // returns label 5, shown 3, the 'c' in "a&bc".
  for (size_t i = 0; i + 1 < label.size(); ++i, ++shown) {
    if (label[i] != '&') continue;
    if (label[i + 1] == '&') {
      ++i;  // a literal ampersand, shown as one character
      continue;
    }
    return {i + 1, shown};
  }
  return {};
}

}  // namespace

char MnemonicOf(std::string_view label) {
  const MnemonicPlace m = FindMnemonic(label);
  return m.label == std::string_view::npos
             ? 0
             : static_cast<char>(std::tolower(static_cast<unsigned char>(label[m.label])));
}

size_t MnemonicIndex(std::string_view label) { return FindMnemonic(label).shown; }

std::string LabelText(std::string_view label) {
  std::string shown;
  shown.reserve(label.size());
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&') {
      // A lone trailing '&' is dropped, not shown.
      if (i + 1 >= label.size()) break;
      ++i;
    }
    shown.push_back(label[i]);
  }
  return shown;
}

bool Button::Click() {
  if (!IsEnabled() || !IsVisible()) return false;
  RaiseCommand();
  return true;
}

}  // namespace window
