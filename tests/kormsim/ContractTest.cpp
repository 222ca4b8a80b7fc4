// The engine contract as the host's start and stop sequence uses it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/kormsim/Posix.h"
#include "tests/kormsim/SimHarness.h"

namespace kormsim_test {
namespace {

// Info fills a session with the given port, a limit of 8 and a fixed name. PrepareToHost runs
// networking, selects service 2 and stores a 2412-byte options record, the steps HostSession needs
// first.
class ContractTest : public EngineTest {
 protected:
  HostSessionInfo Info(uint16_t port) {
    HostSessionInfo info{};
    info.port = port;
    info.playerLimit = 8;
    std::strcpy(info.sessionName, "Contract");
    return info;
  }
  void PrepareToHost() {
    ASSERT_NE(engine_->StartNetworking(0, 0), 0);
    ASSERT_NE(engine_->UseNetService(2), 0);
    const auto record = MakeRecord({"Worlds\\Multi\\DM\\Tower"});
    ASSERT_NE(engine_->PutGameOptions(record.data(), 2412), 0);
  }
};

TEST_F(ContractTest, ObtainRefusesAWrongVersionOrGameIdAndASecondEngine) {
  EngineGameId otherId = kKormothGameId;
  // Flipping one bit in data4, or bumping data1, gives an id that differs from the right one in a
  // single field.
  otherId.data4[7] ^= 1;
  EngineGameId otherData1 = kKormothGameId;
  otherData1.data1 += 1;
  const struct {
    int32_t version;
    const EngineGameId* id;
  } cases[] = {{1, &kKormothGameId}, {3, &kKormothGameId}, {2, &otherId}, {2, &otherData1}, {2, nullptr}};
  for (const auto& c : cases) {
    // The fixture's own address is only a nonnull marker, so a failed obtain that leaves the out
    // pointer alone would show. Each case must overwrite it with null.
    auto* engine = reinterpret_cast<ServerEngine*>(this);
    EXPECT_NE(ObtainRaw(c.version, c.id, &engine), 0) << "version " << c.version;
    EXPECT_EQ(engine, nullptr);
  }
  // A null out pointer fails, and once an engine is obtained a second obtain fails and yields
  // null.
  EXPECT_NE(ObtainRaw(2, &kKormothGameId, nullptr), 0);

  Obtain();
  ServerEngine* second = nullptr;
  EXPECT_NE(ObtainRaw(2, &kKormothGameId, &second), 0);
  EXPECT_EQ(second, nullptr);
}

// Listing fails before StartNetworking. After it the list has exactly two nodes, and only the
// second has flag bit 1 set and a nonzero handle. Releasing the same list a second time fails.
TEST_F(ContractTest, ServiceListOffersOnlyTheSecondNodeForUse) {
  Obtain();
  NetServiceNode* list = nullptr;
  EXPECT_EQ(engine_->ListNetServices(&list), 0) << "listing before StartNetworking";
  ASSERT_NE(engine_->StartNetworking(0, 0), 0);
  ASSERT_NE(engine_->ListNetServices(&list), 0);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->flags & 1u, 0u);
  ASSERT_NE(list->next, nullptr);
  EXPECT_EQ(list->next->flags & 1u, 1u);
  EXPECT_NE(list->next->handle, 0u);
  EXPECT_EQ(list->next->next, nullptr);
  const uint32_t first = list->handle, second = list->next->handle;
  EXPECT_NE(engine_->ReleaseNetServices(list), 0);
  EXPECT_EQ(engine_->ReleaseNetServices(list), 0) << "a list is given back once";

  // Only the second node's handle is accepted. The first handle and 0 are refused.
  EXPECT_EQ(engine_->UseNetService(first), 0);
  EXPECT_EQ(engine_->UseNetService(0), 0);
  EXPECT_NE(engine_->UseNetService(second), 0);

  // A list never given back is freed by the release (ASan would report it).
  NetServiceNode* kept = nullptr;
  EXPECT_NE(engine_->ListNetServices(&kept), 0);
}

// Both 2411 and 2413 bytes are refused, as is a null record, and the error text names the wrong
// size.
TEST_F(ContractTest, GameOptionsMustBeExactly2412Bytes) {
  Obtain();
  const auto record = MakeRecord({"Worlds\\Multi\\DM\\Tower"});
  std::vector<uint8_t> longer(record);
  longer.push_back(0);
  EXPECT_EQ(engine_->PutGameOptions(record.data(), 2411), 0);
  EXPECT_NE(LastError().find("2411"), std::string::npos) << LastError();
  EXPECT_EQ(engine_->PutGameOptions(longer.data(), 2413), 0);
  EXPECT_EQ(engine_->PutGameOptions(nullptr, 2412), 0);
  EXPECT_NE(engine_->PutGameOptions(record.data(), 2412), 0);
}

TEST_F(ContractTest, HostsOnAFreePortAndReportsAPortInUse) {
  Obtain();
  PrepareToHost();
  // The squatter peer already holds a port, so HostSession fails with this exact text, and
  // LoadGameCode then refuses for want of a session.
  const UdpPeer squatter;
  HostSessionInfo busy = Info(squatter.Port());
  EXPECT_EQ(engine_->HostSession(&busy), 0);
  const std::string error = LastError();
  EXPECT_EQ(error, "UDP port " + std::to_string(squatter.Port()) + " on 127.0.0.1 is already in use");
  EXPECT_EQ(engine_->LoadGameCode(), 0) << "game code needs a hosted session";

  HostSessionInfo free = Info(FreeUdpPort());
  EXPECT_NE(engine_->HostSession(&free), 0) << LastError();
  EXPECT_NE(engine_->LoadGameCode(), 0);
  // The port is really ours now.
  const UdpPeer probe("127.0.0.1", static_cast<uint16_t>(free.port));
  // Binding the probe to the hosted port must fail, which the peer shows as port 0.
  EXPECT_EQ(probe.Port(), 0);
}

TEST_F(ContractTest, HostingNeedsTheServiceAndTheOptionsFirst) {
  Obtain();
  HostSessionInfo info = Info(FreeUdpPort());
  EXPECT_EQ(engine_->HostSession(&info), 0);
  ASSERT_NE(engine_->StartNetworking(0, 0), 0);
  ASSERT_NE(engine_->UseNetService(2), 0);
  EXPECT_EQ(engine_->HostSession(&info), 0);
  EXPECT_NE(LastError().find("PutGameOptions"), std::string::npos) << LastError();
  EXPECT_EQ(engine_->HostSession(nullptr), 0);
}

// Size 5 copies four characters plus a terminator and returns 4, leaving byte 5 as it was. Size 0
// and a null buffer both return 0.
TEST_F(ContractTest, FetchLastErrorNeverWritesPastTheGivenSize) {
  Obtain();
  EXPECT_EQ(engine_->PutGameOptions(nullptr, 7), 0);
  const std::string full = LastError();
  ASSERT_GT(full.size(), 8u);
  char buffer[16];
  std::memset(buffer, 'X', sizeof buffer);
  EXPECT_EQ(engine_->FetchLastError(buffer, 5), 4);
  EXPECT_EQ(std::string(buffer), full.substr(0, 4));
  EXPECT_EQ(buffer[5], 'X');
  EXPECT_EQ(engine_->FetchLastError(buffer, 0), 0);
  EXPECT_EQ(buffer[0], full[0]) << "size 0 writes nothing";
  EXPECT_EQ(engine_->FetchLastError(nullptr, 10), 0);
}

// A count of 0, a null array or a null entry each fail; two real paths succeed.
TEST_F(ContractTest, ResourceArchivesNeedAtLeastOneNonNullPath) {
  Obtain();
  const char* good[] = {"kormoth2.rez", "custom.rez"};
  const char* withNull[] = {"kormoth2.rez", nullptr};
  EXPECT_EQ(engine_->LoadResourceArchives(good, 0), 0);
  EXPECT_EQ(engine_->LoadResourceArchives(nullptr, 1), 0);
  EXPECT_EQ(engine_->LoadResourceArchives(withNull, 2), 0);
  EXPECT_NE(engine_->LoadResourceArchives(good, 2), 0);
}

// Callbacks arrive only during RunFrame. After AttachHandler(nullptr), a frame still runs but
// nothing reaches the handler.
TEST_F(ContractTest, CallbacksWaitForTheNextFrameAndStopWhenDetached) {
  Obtain();
  Host();
  PostLoadLevel();
  EXPECT_TRUE(handler_.events.empty()) << "nothing is called back inside PostShellMessage";
  ASSERT_NE(engine_->RunFrame(0), 0);
  EXPECT_FALSE(handler_.events.empty());

  handler_.events.clear();
  ASSERT_EQ(engine_->AttachHandler(nullptr), 0);
  uint8_t next[128] = {1, '\n'};
  EXPECT_EQ(engine_->PostShellMessage(next, sizeof next), 0);
  EXPECT_NE(engine_->RunFrame(0), 0);
  EXPECT_TRUE(handler_.events.empty());
}

// For an id no client holds, QueryClientPing fails and sets the ping to 0. A null ping pointer
// fails too, and DropClient fails both before and after hosting.
TEST_F(ContractTest, PingAndDropOfUnknownClients) {
  Obtain();
  float seconds = -1;
  EXPECT_EQ(engine_->QueryClientPing(3, &seconds), 0);
  EXPECT_EQ(seconds, 0.0f);
  EXPECT_EQ(engine_->QueryClientPing(3, nullptr), 0);
  EXPECT_EQ(engine_->DropClient(3), 0);
  Host();
  EXPECT_EQ(engine_->DropClient(3), 0);
}

}  // namespace
}  // namespace kormsim_test
