// Replacing a file's whole content so that a crash, a power cut or a failed
// write never leaves it empty or cut short: the new content goes to a file
// beside it ("<name>.new" in the same folder), is flushed to the disk, and
// only then takes the old file's name in one step (POSIX rename followed by a
// flush of the folder; on Windows MoveFileEx with write-through). Whoever
// reads the file afterwards sees either all of the old content or all of the
// new, whenever the program stopped.
//
// Paths may be written the Windows way (see NativePath). Stateless; any
// thread, but two writers of the same file at once must be kept apart by
// their caller (they would share the ".new" file).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The suffix of the file the new content is written to before it replaces
// the old file. A run stopped halfway may leave it behind; the next rewrite
// writes over it.
inline constexpr std::string_view kRewriteSuffix = ".new";

// Makes `bytes` (written exactly, no line-end translation) the content of
// the file at `path`, creating it when missing. Returns "" on success, else
// the reason in the form "<path>: <what failed>: <system's reason>" (a
// read-only folder, a full disk, a file locked by another program); the old
// file is then left as it was.
std::string ReplaceFileContent(std::string_view path, std::string_view bytes);

// The file's bytes exactly as stored (no line-end translation); nullopt when
// it cannot be opened or read. A missing file is nullopt too: FileExists
// tells the two apart.
std::optional<std::string> ReadFileContent(std::string_view path);

}  // namespace platform
