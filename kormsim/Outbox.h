// Callbacks waiting for the host. Everything the engine reports is queued
// here and handed over inside RunFrame, so callbacks always arrive on the
// thread in RunFrame and never inside PostShellMessage or DropClient.
// Not locked: the host serialises every engine call.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "kormsim/ShellCodec.h"

namespace kormsim {

struct Callback {
  enum class Kind { kShell, kConsoleLine };
  Kind kind = Kind::kShell;
  Bytes shell;       // Shell
  std::string line;  // ConsoleLine, NUL-free
};

class Outbox {
 public:
  void Shell(Bytes message) { items_.push_back({Callback::Kind::kShell, std::move(message), {}}); }
  // Console output line for NotifyConsoleText (ends with a line feed).
  void Line(std::string_view text);
  // Operator-facing answer sent as a ConsoleText shell message.
  void Reply(std::string_view text) { Shell(EncodeConsoleText(text)); }

  std::optional<Callback> Pop();
  std::size_t Size() const { return items_.size(); }

 private:
  std::deque<Callback> items_;
};

}  // namespace kormsim
