#include "app/ErrorTexts.h"

#include "platform/frontend/headless/HeadlessFrontEnd.h"
#include "platform/window/MessageBox.h"

namespace app {

ErrorTextsFrontEnd::ErrorTextsFrontEnd(std::unique_ptr<win::FrontEnd> inner, std::string& texts,
                                       win::Charset charset)
    : inner_(std::move(inner)), texts_(texts), charset_(charset) {}

std::optional<int> ErrorTextsFrontEnd::AnswerMessageBox(const win::MessageBoxModel& box) {
  // Only the error boxes end a run; a question's text says nothing after it.
  if (box.Icon() == win::MessageBoxIcon::Error) texts_ += win::MessageBoxLines(box, charset_) + "\n";
  return inner_->AnswerMessageBox(box);
}

}  // namespace app
