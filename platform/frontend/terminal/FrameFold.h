// A different arrangement of a dialog for terminals too narrow for its
// frames side by side: a frame on the right that stands beside two frames
// stacked on the left is cut down to the height of the upper one, and the
// lower one widens beneath it. A table in the lower frame then gets the
// whole width, which a terminal needs far more than a dialog (it has no
// smaller font to fall back on).
//
// Pure function over values; any thread.
#pragma once

#include <optional>

#include "platform/window/DialogTemplate.h"

namespace term {

// The template folded that way, or nullopt when no frame stands so. Controls
// keep their order; only positions and sizes (dialog units) change.
std::optional<win::DialogTemplate> FoldSideFrame(const win::DialogTemplate& tmpl);

}  // namespace term
