// A scripted ServerEngine for unit tests, with no shared library: it records
// every operation in call order with its arguments, answers each operation
// with a scripted result (a queue of one-off results, then a standing one),
// hands out a scripted network-service list, and runs test hooks inside an
// operation, e.g. to call back into the attached handler during RunFrame as
// the real engine does.
//
// Threads: any thread may call operations and read the record at once (an
// internal mutex guards the record; hooks run without it held, so they may
// call the engine again). FakeEngineProvider plays the library's two entry
// points on top of one FakeEngine.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/EngineProvider.h"
#include "engine/ServerEngine.h"

namespace engine_test {

enum class Op {
  kAttachHandler,
  kPostShellMessage,
  kLoadResourceArchives,
  kLoadGameCode,
  kPutGameOptions,
  kDropClient,
  kQueryClientPing,
  kFetchLastError,
  kRunFrame,
  kStartNetworking,
  kListNetServices,
  kReleaseNetServices,
  kUseNetService,
  kHostSession,
};

// One recorded operation. Only the fields that operation has are filled.
struct Call {
  explicit Call(Op which) : op(which) {}
  Op op;
  ServerAppHandler* handler = nullptr;  // AttachHandler
  std::vector<uint8_t> bytes;           // PostShellMessage, PutGameOptions
  std::vector<std::string> paths;       // LoadResourceArchives
  int64_t a = 0, b = 0;                 // ids, handles, sizes, counts, flags
  const void* list = nullptr;           // ListNetServices (handed out), ReleaseNetServices
  HostSessionInfo session{};            // HostSession
};

struct ServiceEntry {
  uint32_t handle;
  uint32_t flags;
};

class FakeEngine final : public ServerEngine {
 public:
  using Hook = std::function<void(FakeEngine&)>;

  FakeEngine() {
    for (Op op : {Op::kLoadResourceArchives, Op::kLoadGameCode, Op::kPutGameOptions, Op::kDropClient,
                  Op::kQueryClientPing, Op::kFetchLastError, Op::kRunFrame, Op::kStartNetworking, Op::kListNetServices,
                  Op::kReleaseNetServices, Op::kUseNetService, Op::kHostSession}) {
      standing_[op] = 1;
    }
    standing_[Op::kAttachHandler] = 0;
    standing_[Op::kPostShellMessage] = 0;
  }
  ~FakeEngine() = default;
  FakeEngine(const FakeEngine&) = delete;
  FakeEngine& operator=(const FakeEngine&) = delete;

  // --- script ------------------------------------------------------------
  void SetResult(Op op, int32_t result) {
    Locked([&] { standing_[op] = result; });
  }
  void QueueResults(Op op, std::vector<int32_t> results) {
    Locked([&] {
      for (int32_t r : results) queued_[op].push_back(r);
    });
  }
  // Runs inside every call of `op`, after recording it, before answering.
  void SetHook(Op op, Hook hook) {
    Locked([&] { hooks_[op] = std::move(hook); });
  }
  // The list ListNetServices hands out; an empty list makes it hand out null.
  void SetServices(std::vector<ServiceEntry> services) {
    Locked([&] { services_ = std::move(services); });
  }
  void SetLastError(std::string text) {
    Locked([&] { lastError_ = std::move(text); });
  }
  // Makes FetchLastError write exactly these bytes, whatever size it was
  // told and with no NUL added, as a careless engine might.
  void SetErrorBytes(std::string bytes) {
    Locked([&] { errorBytes_ = std::move(bytes); });
  }
  void SetPing(float seconds) {
    Locked([&] { ping_ = seconds; });
  }

  // --- record ------------------------------------------------------------
  std::vector<Call> Calls() const {
    return Locked([&] { return calls_; });
  }
  std::vector<Op> Ops() const {
    return Locked([&] {
      std::vector<Op> ops;
      for (const Call& c : calls_) ops.push_back(c.op);
      return ops;
    });
  }
  int Count(Op op) const {
    return Locked([&] {
      return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [op](const Call& c) { return c.op == op; }));
    });
  }
  // The last recorded call of `op`; a default Call when there was none.
  Call Last(Op op) const {
    return Locked([&] {
      for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->op == op) return *it;
      }
      return Call(op);
    });
  }
  ServerAppHandler* Handler() const {
    return Locked([&] { return handler_; });
  }
  // Service lists handed out and not yet given back.
  int OutstandingServiceLists() const {
    return Locked([&] { return static_cast<int>(lists_.size()); });
  }
  // ReleaseNetServices calls that named no list this engine handed out.
  int ForeignReleases() const {
    return Locked([&] { return foreignReleases_; });
  }
  void ClearCalls() {
    Locked([&] { calls_.clear(); });
  }

  // --- ServerEngine ------------------------------------------------------
  int32_t AttachHandler(ServerAppHandler* handler) override {
    Call c{Op::kAttachHandler};
    c.handler = handler;
    return Answer(std::move(c), [&](int32_t r) {
      if (r == 0) handler_ = handler;
    });
  }
  int32_t PostShellMessage(const uint8_t* bytes, uint32_t length) override {
    Call c{Op::kPostShellMessage};
    c.bytes.assign(bytes, bytes + length);
    c.a = length;
    return Answer(std::move(c));
  }
  int32_t LoadResourceArchives(const char* const* paths, int32_t count) override {
    Call c{Op::kLoadResourceArchives};
    for (int32_t i = 0; i < count; ++i) c.paths.emplace_back(paths[i]);
    c.a = count;
    return Answer(std::move(c));
  }
  int32_t LoadGameCode() override { return Answer(Call{Op::kLoadGameCode}); }
  int32_t PutGameOptions(const void* record, uint32_t size) override {
    Call c{Op::kPutGameOptions};
    const auto* p = static_cast<const uint8_t*>(record);
    c.bytes.assign(p, p + size);
    c.a = size;
    return Answer(std::move(c));
  }
  int32_t DropClient(uint32_t clientId) override {
    Call c{Op::kDropClient};
    c.a = clientId;
    return Answer(std::move(c));
  }
  int32_t QueryClientPing(uint32_t clientId, float* seconds) override {
    Call c{Op::kQueryClientPing};
    c.a = clientId;
    return Answer(std::move(c), [&](int32_t) { *seconds = ping_; });
  }
  int32_t FetchLastError(char* buffer, int32_t size) override {
    Call c{Op::kFetchLastError};
    c.a = size;
    return Answer(std::move(c), [&](int32_t) {
      if (size <= 0) return;
      if (errorBytes_) {
        std::memcpy(buffer, errorBytes_->data(), errorBytes_->size());
        return;
      }
      const size_t n = std::min(lastError_.size(), static_cast<size_t>(size - 1));
      std::memcpy(buffer, lastError_.data(), n);
      buffer[n] = '\0';
    });
  }
  int32_t RunFrame(uint32_t flags) override {
    Call c{Op::kRunFrame};
    c.a = flags;
    return Answer(std::move(c));
  }
  int32_t StartNetworking(int32_t a, int32_t b) override {
    Call c{Op::kStartNetworking};
    c.a = a;
    c.b = b;
    return Answer(std::move(c));
  }
  int32_t ListNetServices(NetServiceNode** list) override {
    return Answer(Call{Op::kListNetServices}, [&](int32_t) {
      *list = nullptr;
      if (services_.empty()) return;
      auto nodes = std::make_unique<std::vector<NetServiceNode>>(services_.size());
      for (size_t i = 0; i < services_.size(); ++i) {
        NetServiceNode& n = (*nodes)[i];
        n.handle = services_[i].handle;
        n.flags = services_[i].flags;
        std::memset(n.unread, 0, sizeof n.unread);
        n.next = i + 1 < services_.size() ? &(*nodes)[i + 1] : nullptr;
      }
      *list = nodes->data();
      // A hook may have recorded further calls behind this one.
      for (auto it = calls_.rbegin(); it != calls_.rend(); ++it) {
        if (it->op == Op::kListNetServices && it->list == nullptr) {
          it->list = *list;
          break;
        }
      }
      lists_.emplace(*list, std::move(nodes));
    });
  }
  int32_t ReleaseNetServices(NetServiceNode* list) override {
    Call c{Op::kReleaseNetServices};
    c.list = list;
    return Answer(std::move(c), [&](int32_t) {
      if (lists_.erase(list) == 0) ++foreignReleases_;
    });
  }
  int32_t UseNetService(uint32_t handle) override {
    Call c{Op::kUseNetService};
    c.a = handle;
    return Answer(std::move(c));
  }
  int32_t HostSession(const HostSessionInfo* info) override {
    Call c{Op::kHostSession};
    c.session = *info;
    return Answer(std::move(c));
  }

 private:
  template <typename F>
  decltype(std::declval<F&>()()) Locked(F&& f) const {
    std::lock_guard<std::mutex> hold(mutex_);
    return f();
  }

  // Records the call, runs the hook unlocked, then picks the result and lets
  // `effect` act on it (locked).
  int32_t Answer(Call call, const std::function<void(int32_t)>& effect = nullptr) {
    const Op op = call.op;
    Hook hook;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      calls_.push_back(std::move(call));
      auto it = hooks_.find(op);
      if (it != hooks_.end()) hook = it->second;
    }
    if (hook) hook(*this);
    std::lock_guard<std::mutex> hold(mutex_);
    int32_t result = standing_[op];
    auto& queue = queued_[op];
    if (!queue.empty()) {
      result = queue.front();
      queue.pop_front();
    }
    if (effect) effect(result);
    return result;
  }

  mutable std::mutex mutex_;
  std::vector<Call> calls_;
  std::map<Op, int32_t> standing_;
  std::map<Op, std::deque<int32_t>> queued_;
  std::map<Op, Hook> hooks_;
  std::vector<ServiceEntry> services_{{1, 1}};
  std::map<const void*, std::unique_ptr<std::vector<NetServiceNode>>> lists_;
  int foreignReleases_ = 0;
  ServerAppHandler* handler_ = nullptr;
  std::string lastError_ = "engine failure";
  std::optional<std::string> errorBytes_;
  float ping_ = 0.05f;
};

// The library's entry points over one FakeEngine: Obtain answers with the
// scripted result (0 = success) and pointer; Release is counted.
class FakeEngineProvider final : public engine::EngineProvider {
 public:
  explicit FakeEngineProvider(FakeEngine& engine) : engine_(&engine) {}

  void SetObtainResult(int32_t result) { obtainResult_ = result; }
  void SetHandsOutNull(bool null) { handsOutNull_ = null; }

  bool Obtain(ServerEngine** engine) override {
    ++obtains_;
    *engine = nullptr;
    if (obtainResult_ != 0 || handsOutNull_) return false;
    *engine = engine_;
    return true;
  }
  void Release() override { ++releases_; }

  int Obtains() const { return obtains_; }
  int Releases() const { return releases_; }

 private:
  FakeEngine* engine_;
  int32_t obtainResult_ = 0;
  bool handsOutNull_ = false;
  int obtains_ = 0;
  int releases_ = 0;
};

}  // namespace engine_test
