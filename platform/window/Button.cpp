#include "platform/window/Button.h"

#include <cctype>

namespace win {

char MnemonicOf(std::string_view label) {
  for (size_t i = 0; i + 1 < label.size(); ++i) {
    if (label[i] != '&') continue;
    if (label[i + 1] == '&') {
      ++i;  // a literal ampersand
      continue;
    }
    return static_cast<char>(std::tolower(static_cast<unsigned char>(label[i + 1])));
  }
  return 0;
}

std::string LabelText(std::string_view label) {
  std::string shown;
  shown.reserve(label.size());
  for (size_t i = 0; i < label.size(); ++i) {
    if (label[i] == '&') {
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

}  // namespace win
