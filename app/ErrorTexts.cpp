#include "app/ErrorTexts.h"

#include "platform/frontend/headless/HeadlessFrontEnd.h"
#include "platform/window/MessageBox.h"

namespace app {

ErrorTextsFrontEnd::ErrorTextsFrontEnd(std::unique_ptr<window::FrontEnd> inner, std::string& texts,
                                       window::Charset charset)
    : inner_(std::move(inner)), texts_(texts), charset_(charset) {}

std::optional<int> ErrorTextsFrontEnd::AnswerMessageBox(const window::MessageBoxModel& box) {
  // Only the error boxes end a run; a question's text says nothing after it.
  if (box.Icon() == window::MessageBoxIcon::kError) texts_ += window::MessageBoxLines(box, charset_) + "\n";
  return inner_->AnswerMessageBox(box);
}

}  // namespace app
