// A readable listing of a game options record, one field per line, for the
// operator checking a configuration. Passwords are secrets: only whether
// they are set and their length are shown, never their text.
#pragma once

#include <iosfwd>
#include <string>

#include "config/GameOptions.h"

namespace config {

// "(set, N characters)", "(the built-in default)" or "(empty)".
std::string MaskedPassword(const std::string& password);

// Writes every field of the record (map slots and score pairs up to the
// last used one), the game type's name and the level list rows.
void WriteGameOptionsSummary(const GameOptions& record, std::ostream& out);

}  // namespace config
