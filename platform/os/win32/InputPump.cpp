#include "platform/os/win32/InputPump.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace platform {

struct InputPump::State {
  HANDLE input = nullptr;
  HANDLE ready = nullptr;  // manual reset; set while buffered is non-empty or ended
  std::mutex mutex;
  std::condition_variable room;  // signalled when Take makes the buffer shorter
  std::string buffered;          // guarded by mutex
  bool ended = false;            // guarded by mutex
};

namespace {

// The read-ahead stays bounded: the reader waits while this much is unread.
constexpr size_t kMaxBuffered = 64 * 1024;

DWORD WINAPI ReadLoop(void* parameter) {
  auto* state = static_cast<InputPump::State*>(parameter);
  char chunk[4096];
  for (;;) {
    {
      std::unique_lock lock(state->mutex);
      state->room.wait(lock, [state] { return state->buffered.size() < kMaxBuffered; });
    }
    DWORD got = 0;
    const BOOL ok = ReadFile(state->input, chunk, sizeof chunk, &got, nullptr);
    std::lock_guard lock(state->mutex);
    // A console read of Ctrl+Z, a closed pipe or a read error: the end.
    if (!ok || got == 0) {
      state->ended = true;
      SetEvent(state->ready);
      return 0;
    }
    state->buffered.append(chunk, got);
    SetEvent(state->ready);
  }
}

}  // namespace

InputPump* InputPump::For(int fd) {
  static std::mutex pumpsMutex;
  // Never destroyed: a reader thread may still be blocked in its read when
  // the process ends.
  static auto* pumps = new std::map<int, InputPump*>();
  std::lock_guard lock(pumpsMutex);
  if (auto it = pumps->find(fd); it != pumps->end()) return it->second;
  const auto input = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (input == INVALID_HANDLE_VALUE || input == nullptr) return nullptr;
  auto* state = new State;
  state->input = input;
  state->ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  if (state->ready == nullptr) {
    delete state;
    return nullptr;
  }
  HANDLE thread = CreateThread(nullptr, 0, ReadLoop, state, 0, nullptr);
  if (thread == nullptr) {
    CloseHandle(state->ready);
    delete state;
    return nullptr;
  }
  CloseHandle(thread);  // runs on unowned until the input or the process ends
  auto* pump = new InputPump(state);
  (*pumps)[fd] = pump;
  return pump;
}

void* InputPump::Ready() const { return state_->ready; }

long InputPump::Take(char* buffer, size_t size) {
  std::lock_guard lock(state_->mutex);
  if (state_->buffered.empty()) {
    if (state_->ended) return 0;
    ResetEvent(state_->ready);
    return -1;
  }
  const size_t n = std::min(size, state_->buffered.size());
  std::memcpy(buffer, state_->buffered.data(), n);
  state_->buffered.erase(0, n);
  state_->room.notify_one();
  if (state_->buffered.empty() && !state_->ended) ResetEvent(state_->ready);
  return static_cast<long>(n);
}

}  // namespace platform
