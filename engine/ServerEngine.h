// The contract with the engine server library: the interface object it hands
// out, the records that cross its boundary, the callback interface it calls,
// and the two entry points the host looks up when it loads the library.
//
// This header is shared by the host (kormserv) and the stand-in engine
// (kormsim/server.so); it includes nothing but the standard library so the
// engine side links only this header and platform/.
//
// Ownership: the library owns the ServerEngine object from obtain until
// release, and the NetServiceNode lists it hands out until they are given back
// with ReleaseNetServices. The host owns the handler it attaches and must
// detach it (AttachHandler(nullptr)) before release.
//
// Threads: once the host's update thread runs, every operation is called with
// the host's state lock held; callbacks made inside an operation run on the
// calling thread.
#pragma once

#include <cstdint>

// Callback interface the engine reports through. The slot order of the
// virtual functions is part of the contract. Every operation returns 0.
class ServerAppHandler {
 public:
  virtual int32_t NotifyShellMessage(const uint8_t* data, uint32_t length) {
    (void)data; (void)length;
    return 0;
  }
  virtual int32_t NotifyConsoleText(const char* text) {
    (void)text;
    return 0;
  }
  virtual int32_t NotifyOutOfMemory() { return 0; }
  // Only the low 16 bits of `d` are meaningful.
  virtual int32_t NotifyRawData(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    (void)a; (void)b; (void)c; (void)d;
    return 0;
  }

 protected:
  ~ServerAppHandler() = default;  // never deleted through the interface
};

// One network service offered by the engine; a list made and freed by it.
struct NetServiceNode {
  uint32_t handle;
  uint32_t flags;          // bit 0: the service to use
  uint8_t unread[144];     // not read by the host
  NetServiceNode* next;    // null at the end
};

// Filled by the host for HostSession.
struct HostSessionInfo {
  uint32_t port;           // 16-bit port, zero-extended
  uint32_t reserved;       // 0
  uint32_t playerLimit;
  char sessionName[4096];  // NUL-terminated within the field
};

// The engine's interface object. The order of the virtual functions is the
// order of its table and part of the contract. Results are non-zero on
// success unless stated otherwise.
class ServerEngine {
 public:
  virtual int32_t AttachHandler(ServerAppHandler* handler) = 0;          // 0 = success
  virtual int32_t PostShellMessage(const uint8_t* bytes, uint32_t length) = 0;  // 0 = delivered
  virtual int32_t LoadResourceArchives(const char* const* paths, int32_t count) = 0;
  virtual int32_t LoadGameCode() = 0;
  virtual int32_t PutGameOptions(const void* record, uint32_t size) = 0;
  virtual int32_t DropClient(uint32_t clientId) = 0;                      // non-zero = removed
  virtual int32_t QueryClientPing(uint32_t clientId, float* seconds) = 0;
  virtual int32_t FetchLastError(char* buffer, int32_t size) = 0;
  virtual int32_t RunFrame(uint32_t flags) = 0;                          // 0 = session failed
  virtual int32_t StartNetworking(int32_t a, int32_t b) = 0;
  virtual int32_t ListNetServices(NetServiceNode** list) = 0;
  virtual int32_t ReleaseNetServices(NetServiceNode* list) = 0;
  virtual int32_t UseNetService(uint32_t handle) = 0;
  virtual int32_t HostSession(const HostSessionInfo* info) = 0;

 protected:
  ~ServerEngine() = default;  // released through entry 2, never deleted by the host
};

// The game identifier {1DFB2BC1-EB40-11D2-B7D2-0060971766C1} in its 16-byte
// in-memory form (first three groups little-endian).
struct EngineGameId {
  uint32_t data1;
  uint16_t data2;
  uint16_t data3;
  uint8_t data4[8];
};
static_assert(sizeof(EngineGameId) == 16);

inline constexpr EngineGameId kKormothGameId = {
    0x1DFB2BC1u, 0xEB40u, 0x11D2u, {0xB7, 0xD2, 0x00, 0x60, 0x97, 0x17, 0x66, 0xC1}};

// The value the host passes as the first argument of entry 1.
inline constexpr int32_t kEngineInterfaceVersion = 2;

// Entry 1 (obtain) and entry 2 (release). On Windows they are imported by
// ordinal; on POSIX they are exported under these names.
extern "C" {
typedef int32_t (*EngineObtainFn)(int32_t version, const EngineGameId* gameId, ServerEngine** out);  // 0 = success
typedef int32_t (*EngineReleaseFn)();
}
inline constexpr const char* kEngineObtainSymbol = "KormEngineObtain";
inline constexpr const char* kEngineReleaseSymbol = "KormEngineRelease";
