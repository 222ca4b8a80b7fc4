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
// the session's lock held (m_lock); callbacks made inside an operation run on the
// calling thread.
//
// Binary form, as the game's library (built with Microsoft's compiler for
// 32-bit x86) expects it: each operation is a virtual member function called
// in the thiscall convention (`this` in ECX, arguments on the stack right to
// left, the callee pops them), one table slot per operation in the order
// declared, no virtual destructor and no other virtual function. The entry
// points are plain C functions in the cdecl convention (the caller pops).
// KORM_THISCALL and KORM_CDECL spell these out for 32-bit x86 Windows
// compilers; everywhere else they are empty and the platform's one C++
// convention applies.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && (defined(__i386__) || defined(_M_IX86))
#define KORM_THISCALL __thiscall
#define KORM_CDECL __cdecl
#else
#define KORM_THISCALL
#define KORM_CDECL
#endif

// Callback interface the engine reports through. The slot order of the
// virtual functions is part of the contract. Every operation returns 0.
class ServerAppHandler {
 public:
  virtual int32_t KORM_THISCALL NotifyShellMessage(const uint8_t* data, uint32_t length) {
    (void)data;
    (void)length;
    return 0;
  }
  virtual int32_t KORM_THISCALL NotifyConsoleText(const char* text) {
    (void)text;
    return 0;
  }
  virtual int32_t KORM_THISCALL NotifyOutOfMemory() { return 0; }
  // Only the low 16 bits of `d` are meaningful.
  virtual int32_t KORM_THISCALL NotifyRawData(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    (void)a;
    (void)b;
    (void)c;
    (void)d;
    return 0;
  }

 protected:
  ~ServerAppHandler() = default;  // never deleted through the interface
};

// One network service offered by the engine; a list made and freed by it.
struct NetServiceNode {
  uint32_t handle;
  uint32_t flags;        // bit 0: the service to use
  uint8_t unread[144];   // not read by the host
  NetServiceNode* next;  // null at the end
};
static_assert(offsetof(NetServiceNode, next) == 152, "the library reads the link at this offset");

// Filled by the host for HostSession.
struct HostSessionInfo {
  uint32_t port;      // 16-bit port, zero-extended
  uint32_t reserved;  // 0
  uint32_t playerLimit;
  char sessionName[4096];  // NUL-terminated within the field
};
static_assert(sizeof(HostSessionInfo) == 4108, "the library reads the record at this size");

// The engine's interface object. The order of the virtual functions is the
// order of its table and part of the contract. Results are non-zero on
// success unless stated otherwise.
class ServerEngine {
 public:
  virtual int32_t KORM_THISCALL AttachHandler(ServerAppHandler* handler) = 0;                 // 0 = success
  virtual int32_t KORM_THISCALL PostShellMessage(const uint8_t* bytes, uint32_t length) = 0;  // 0 = delivered
  virtual int32_t KORM_THISCALL LoadResourceArchives(const char* const* paths, int32_t count) = 0;
  virtual int32_t KORM_THISCALL LoadGameCode() = 0;
  virtual int32_t KORM_THISCALL PutGameOptions(const void* record, uint32_t size) = 0;
  virtual int32_t KORM_THISCALL DropClient(uint32_t clientId) = 0;  // non-zero = removed
  virtual int32_t KORM_THISCALL QueryClientPing(uint32_t clientId, float* seconds) = 0;
  virtual int32_t KORM_THISCALL FetchLastError(char* buffer, int32_t size) = 0;
  virtual int32_t KORM_THISCALL RunFrame(uint32_t flags) = 0;  // 0 = session failed
  virtual int32_t KORM_THISCALL StartNetworking(int32_t a, int32_t b) = 0;
  virtual int32_t KORM_THISCALL ListNetServices(NetServiceNode** list) = 0;
  virtual int32_t KORM_THISCALL ReleaseNetServices(NetServiceNode* list) = 0;
  virtual int32_t KORM_THISCALL UseNetService(uint32_t handle) = 0;
  virtual int32_t KORM_THISCALL HostSession(const HostSessionInfo* info) = 0;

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
// ordinal (the library exports them without names); on POSIX they are
// exported under these names.
extern "C" {
typedef int32_t(KORM_CDECL* EngineObtainFn)(int32_t version, const EngineGameId* gameId,
                                            ServerEngine** out);  // 0 = success
typedef int32_t(KORM_CDECL* EngineReleaseFn)();
}
inline constexpr const char* kEngineObtainSymbol = "KormEngineObtain";
inline constexpr const char* kEngineReleaseSymbol = "KormEngineRelease";
inline constexpr unsigned kEngineObtainOrdinal = 1;
inline constexpr unsigned kEngineReleaseOrdinal = 2;
