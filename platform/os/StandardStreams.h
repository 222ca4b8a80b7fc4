// Raw reads and writes of the standard streams by their C descriptor (0 for
// input, 1 and 2 for output), bypassing the C library's buffering and any
// text-mode translation: what is written is what the reader gets.
//
// On Windows, input is read ahead by a thread of its own (pipes and consoles
// cannot be waited on together with events), so ReadInput hands out what that
// thread has read; WaitForEvents (EventWait.h) reports when there is some.
// Used by the one thread that runs the front end's loop.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// Reads what is available on `fd` once a wait has reported input: the
// number of bytes read (> 0), 0 at the end of the input (or after a read
// error), or -1 when nothing can be read just now (try again after the next
// wait).
long ReadInput(int fd, char* buffer, size_t size);

// Writes all of `text` to `fd`. False when the stream is broken.
bool WriteAll(int fd, std::string_view text);

}  // namespace platform
