/*
 * Loads server.so once from BinDir() and looks up its obtain and release entry points, which every
 * engine test goes through. The rest records what the engine sends back: RecordingHandler appends
 * each notification as an Event in arrival order, and the fixture's query helpers (Shell,
 * ConsoleLines, ConsoleTexts) filter that list. HostStream and DecodePlayerInfo decode the
 * engine's text messages, and MakeRecord builds the 2412-byte game-options record. The fixture's
 * order is Obtain, Host, PostLoadLevel, then RunFrame or RunUntil; TearDown detaches the handler
 * before releasing the engine.
 */
#include "tests/kormsim/SimHarness.h"

#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/os/DynamicLibrary.h"
#include "platform/os/Process.h"
#include "tests/kormsim/Posix.h"

namespace kormsim_test {
namespace {

// Both function pointers stay null if the library or a symbol could not be found.
struct Library {
  platform::DynamicLibrary lib;
  EngineObtainFn obtain = nullptr;
  EngineReleaseFn release = nullptr;
};

Library& Lib() {
  // Deliberately never closed: see the header.
  static Library* lib = [] {
    auto* l = new Library;
    if (!l->lib.Open(BinDir() + "/server.so")) return l;
    l->obtain = l->lib.Function<EngineObtainFn>(kEngineObtainSymbol);
    l->release = l->lib.Function<EngineReleaseFn>(kEngineReleaseSymbol);
    return l;
  }();
  return *lib;
}

}  // namespace

// A missing library fails the current test and returns -1 instead of calling through null.
int32_t ObtainRaw(int32_t version, const EngineGameId* id, ServerEngine** out) {
  Library& lib = Lib();
  if (lib.obtain == nullptr) {
    ADD_FAILURE() << "server.so not loaded from " << BinDir() << ": " << lib.lib.Error();
    return -1;
  }
  return lib.obtain(version, id, out);
}

// Returns -1 when the release entry point is missing.
int32_t ReleaseRaw() { return Lib().release == nullptr ? -1 : Lib().release(); }

// An empty KORM_BIN_DIR is ignored like an unset one.
std::string BinDir() {
  if (const char* dir = std::getenv("KORM_BIN_DIR"); dir != nullptr && *dir != '\0') return dir;
  return platform::ExecutableDirectory() + "/../bin";
}

// The hook gets the stored copy of the bytes, after the event is recorded.
int32_t RecordingHandler::NotifyShellMessage(const uint8_t* data, uint32_t length) {
  events.push_back({Event::Kind::kShell, std::vector<uint8_t>(data, data + length), {}});
  if (onShell) onShell(events.back().bytes);
  return 0;
}

int32_t RecordingHandler::NotifyConsoleText(const char* text) {
  events.push_back({Event::Kind::kConsole, {}, text});
  return 0;
}

int32_t RecordingHandler::NotifyOutOfMemory() {
  events.push_back({Event::Kind::kOutOfMemory, {}, {}});
  return 0;
}

// The != 0 test is needed because strchr also matches the string's terminating NUL, which would
// otherwise count a NUL byte as space.
void HostStream::SkipSpace() {
  while (pos_ < bytes_.size() && std::strchr(" \t\n\v\f\r", bytes_[pos_]) != nullptr && bytes_[pos_] != 0) ++pos_;
}

std::optional<uint8_t> HostStream::RawChar() {
  if (pos_ >= bytes_.size()) return std::nullopt;
  return bytes_[pos_++];
}

// Skips whitespace first, unlike RawChar.
std::optional<uint8_t> HostStream::Char() {
  SkipSpace();
  return RawChar();
}

// Reads an optional sign and at most 15 digits, then converts with strtol; a longer digit run
// leaves the rest unread. A lone sign gives nullopt but stays consumed.
std::optional<long> HostStream::Number() {
  SkipSpace();
  std::string digits;
  if (pos_ < bytes_.size() && (bytes_[pos_] == '-' || bytes_[pos_] == '+'))
    digits.push_back(static_cast<char>(bytes_[pos_++]));
  while (pos_ < bytes_.size() && bytes_[pos_] >= '0' && bytes_[pos_] <= '9' && digits.size() < 15) {
    digits.push_back(static_cast<char>(bytes_[pos_++]));
  }
  if (digits.empty() || digits == "-" || digits == "+") return std::nullopt;
  return std::strtol(digits.c_str(), nullptr, 10);
}

// Needs a line feed within maxChars bytes; with maxChars 29, a 30-byte name gives nullopt because
// the byte after 29 is not '\n'.
std::optional<std::string> HostStream::Line(std::size_t maxChars) {
  std::string out;
  while (pos_ < bytes_.size() && out.size() < maxChars && bytes_[pos_] != '\n')
    out.push_back(static_cast<char>(bytes_[pos_++]));
  if (pos_ >= bytes_.size() || bytes_[pos_] != '\n') return std::nullopt;
  ++pos_;
  return out;
}

// A code-2 message with up to 17 rows, each an id, one separator byte, a name line of at most 29
// bytes, kills, score, lives, a colour and an outline byte; an id of -1 ends the list. Seventeen
// rows without that terminator give nullopt.
std::optional<std::vector<PlayerRow>> DecodePlayerInfo(const std::vector<uint8_t>& bytes) {
  HostStream in(bytes);
  if (in.Char() != uint8_t{2}) return std::nullopt;
  std::vector<PlayerRow> rows;
  for (int i = 0; i < 17; ++i) {
    const auto id = in.Number();
    if (!id) return std::nullopt;
    if (*id == -1) {
      // The -1 terminator must be the last item.
      if (!in.AtEnd()) return std::nullopt;
      return rows;
    }
    PlayerRow row{*id, {}, 0, 0, 0, 0, 0};
    const auto separator = in.RawChar();
    const auto name = in.Line(29);
    const auto kills = in.Number(), score = in.Number(), lives = in.Number();
    const auto colour = in.Char(), outline = in.Char();
    if (!separator || !name || !kills || !score || !lives || !colour || !outline) return std::nullopt;
    row.name = *name;
    row.kills = *kills;
    row.score = *score;
    row.lives = *lives;
    row.colour = *colour;
    row.outline = *outline;
    rows.push_back(row);
  }
  return std::nullopt;
}

std::vector<uint8_t> MakeRecord(const std::vector<std::string>& maps, uint8_t maxPlayers, float timeLimitSeconds,
                                const std::string& name) {
  // 2412 bytes: name at 0 (63 bytes at most, so a NUL remains), game type at 96, player limit at
  // 133, a native-order float time limit at 144, 64-byte map slots from 156, and the count at
  // 2204. Thirty-two slots end exactly at 156 + 64 * 32 = 2204.
  std::vector<uint8_t> r(2412, 0);
  std::memcpy(r.data(), name.data(), std::min<std::size_t>(name.size(), 63));
  r[96] = 1;  // game type
  r[133] = maxPlayers;
  std::memcpy(r.data() + 144, &timeLimitSeconds, 4);
  for (std::size_t i = 0; i < maps.size() && i < 32; ++i) {
    std::memcpy(r.data() + 156 + 64 * i, maps[i].data(), std::min<std::size_t>(maps[i].size(), 63));
  }
  // The count is the number of maps given, even past the 32 that are stored.
  r[2204] = static_cast<uint8_t>(maps.size());
  return r;
}

// Overwrites any existing value, and the destructor unsets the variable rather than restoring it.
ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name) { ::setenv(name, value.c_str(), 1); }
ScopedEnv::~ScopedEnv() { ::unsetenv(name_); }

// ASSERT returns from here at the first failure, leaving engine_ as the obtain call set it.
void EngineTest::Obtain() {
  ASSERT_EQ(ObtainRaw(kEngineInterfaceVersion, &kKormothGameId, &engine_), 0);
  ASSERT_NE(engine_, nullptr);
  ASSERT_EQ(engine_->AttachHandler(&handler_), 0);
}

// The handler is detached before release so the engine no longer calls into handler_.
void EngineTest::TearDown() {
  if (engine_ != nullptr) {
    engine_->AttachHandler(nullptr);
    ReleaseRaw();
    engine_ = nullptr;
  }
}

// Uses net service 2 and a port free a moment ago, takes the player limit from record byte 133,
// and returns the port. EXPECT lets a failed step carry on to the next.
uint16_t EngineTest::Host(const std::vector<uint8_t>& record) {
  EXPECT_NE(engine_->StartNetworking(0, 0), 0);
  EXPECT_NE(engine_->UseNetService(2), 0);
  EXPECT_NE(engine_->PutGameOptions(record.data(), static_cast<uint32_t>(record.size())), 0);
  HostSessionInfo info{};
  info.port = FreeUdpPort();
  info.playerLimit = record[133];
  std::strcpy(info.sessionName, "Test Server");
  EXPECT_NE(engine_->HostSession(&info), 0) << LastError();
  return static_cast<uint16_t>(info.port);
}

// The zeroed buffer and the 255 limit keep the text NUL-terminated.
std::string EngineTest::LastError() {
  char buffer[256] = {};
  engine_->FetchLastError(buffer, 255);
  return buffer;
}

// A code-0 block of 32 bytes, the load request; it acts on the next frame.
void EngineTest::PostLoadLevel() {
  uint8_t block[32] = {0, '\n'};
  ASSERT_EQ(engine_->PostShellMessage(block, sizeof block), 0);
}

// Runs a frame, checks `done`, sleeps 10 ms, and checks once more after the deadline, so a state
// reached in the last frame still counts.
bool EngineTest::RunUntil(const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (int i = 0; i < 100000 && std::chrono::steady_clock::now() < deadline; ++i) {
    EXPECT_NE(engine_->RunFrame(0), 0);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

void EngineTest::RunFor(double seconds) {
  RunUntil([] { return false; }, seconds);
}

// Messages are picked by their first (code) byte.
std::vector<std::vector<uint8_t>> EngineTest::Shell(uint8_t code) const {
  std::vector<std::vector<uint8_t>> out;
  for (const Event& e : handler_.events) {
    if (e.kind == Event::Kind::kShell && !e.bytes.empty() && e.bytes[0] == code) out.push_back(e.bytes);
  }
  return out;
}

std::vector<std::string> EngineTest::ConsoleLines() const {
  std::vector<std::string> out;
  for (const Event& e : handler_.events) {
    if (e.kind == Event::Kind::kConsole) out.push_back(e.text);
  }
  return out;
}

// Code-5 messages carry NUL-terminated text after the code byte.
std::vector<std::string> EngineTest::ConsoleTexts() const {
  std::vector<std::string> out;
  for (const auto& bytes : Shell(5)) {
    EXPECT_EQ(bytes.back(), 0) << "ConsoleText without its NUL";
    EXPECT_LT(bytes.size(), 1024u);
    out.emplace_back(reinterpret_cast<const char*>(bytes.data() + 1));
  }
  return out;
}

// True if any console line starts with `prefix`.
bool EngineTest::HasConsoleLineStarting(const std::string& prefix) const {
  for (const std::string& line : ConsoleLines()) {
    if (line.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

}  // namespace kormsim_test
