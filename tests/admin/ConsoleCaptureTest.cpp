/*
 * Tests how server console output is watched to learn each joining client's address.
 * ClassifyConsoleLine sorts a line into a connect, a query, a new-client or an ordinary line,
 * taking out the address text or the client id. ParseCapturedAddress splits captured text into
 * four octets and a port, and BindCapturedAddress writes them into a ConnectionSlot.
 * ApplyConsoleLine ties these together: a connect line stores its address in a capture buffer, and
 * a later new-client line moves it into the slot for that id and clears the buffer, so the connect
 * line must come first.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "admin/ConsoleCapture.h"

namespace admin_test {
using namespace admin;
namespace {

// 31 characters of lead-in, then the address.
const std::string kConnectLead = "IP: Received connection from : ";

// One table row: the input line and the expected kind, address text and client id, with the last
// two left empty or zero where the kind carries none.
struct LineCase {
  std::string line;
  ConsoleLineKind kind;
  std::string address;
  int32_t clientId;
};

class ConsoleLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(ConsoleLines, Classify) {
  const LineCase& c = GetParam();
  const ConsoleLine got = ClassifyConsoleLine(c.line.c_str());
  EXPECT_EQ(got.kind, c.kind) << c.line;
  EXPECT_EQ(got.address, c.address) << c.line;
  EXPECT_EQ(got.clientId, c.clientId) << c.line;
}

using K = ConsoleLineKind;
// Kinds are found by a case-folded match of a short stem at the very start of the line, so letters
// after the stem are not checked. The address is taken from character 31 on, whatever the lead-in
// says, up to the end marker or the line end. The client id is read after "id", past spaces and a
// colon, with a sign allowed. It is capped at INT32_MAX and is 0 when no digits follow.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleLines,
    ::testing::Values(
        LineCase{kConnectLead + "10.0.0.7:2000, sending response\n", K::kConnect, "10.0.0.7:2000", 0},
        LineCase{"ip: rECEIVED CONNxxxxxxxxxxxxx 1.2.3.4:5, sending response", K::kConnect, "1.2.3.4:5", 0},
        // The end marker is looked for only from the address on.
        LineCase{"IP: Received conn, sending resp9.9.9.9:1, sending response\n", K::kConnect, "9.9.9.9:1", 0},
        // Without the end marker the rest of the line is taken, without its line end.
        LineCase{kConnectLead + "10.0.0.8:2001\r\n", K::kConnect, "10.0.0.8:2001", 0},
        LineCase{kConnectLead + "10.0.0.8:2001", K::kConnect, "10.0.0.8:2001", 0},
        // Longer text is cut to the 29 characters the capture field holds.
        LineCase{kConnectLead + std::string(40, '1') + ", sending response", K::kConnect, std::string(29, '1'), 0},
        LineCase{"IP: Received conn", K::kConnect, "", 0},
        LineCase{"IP: Received connection from :", K::kConnect, "", 0},
        LineCase{"IP: Received query from 1.2.3.4\n", K::kQuery, "", 0},
        LineCase{"ip: received QUER", K::kQuery, "", 0}, LineCase{"New client, id 3 connected\n", K::kNewClient, "", 3},
        LineCase{"NEW CLIENT, id:   -12 x", K::kNewClient, "", -12},
        LineCase{"new client, id x3", K::kNewClient, "", 0}, LineCase{"New client,", K::kNewClient, "", 0},
        LineCase{"New client, id 99999999999", K::kNewClient, "", INT32_MAX},
        // Only A-Z fold; near misses are ordinary lines.
        LineCase{"IP: Received con", K::kOther, "", 0}, LineCase{"IP:  Received conn", K::kOther, "", 0},
        LineCase{"New client.", K::kOther, "", 0}, LineCase{"", K::kOther, "", 0},
        LineCase{"  New client, id 3", K::kOther, "", 0}));

// A null pointer is treated as an ordinary line rather than read.
TEST(ConsoleLines, NullTextIsAnOrdinaryLine) { EXPECT_EQ(ClassifyConsoleLine(nullptr).kind, K::kOther); }

struct AddressCase {
  std::string text;
  int32_t o0, o1, o2, o3, port;
};

class CapturedAddresses : public ::testing::TestWithParam<AddressCase> {};

TEST_P(CapturedAddresses, Split) {
  const AddressCase& c = GetParam();
  const CapturedAddress a = ParseCapturedAddress(c.text);
  EXPECT_EQ(a.octets[0], c.o0) << c.text;
  EXPECT_EQ(a.octets[1], c.o1) << c.text;
  EXPECT_EQ(a.octets[2], c.o2) << c.text;
  EXPECT_EQ(a.octets[3], c.o3) << c.text;
  EXPECT_EQ(a.port, c.port) << c.text;
}

// Parsing is lenient: spaces before a number are skipped, each number stops at its first
// non-digit, missing parts stay 0 and too-large values are capped at INT32_MAX. The last case
// expects the 2 after the colon to be passed over, so octets continue from the next dot.
INSTANTIATE_TEST_SUITE_P(Cases, CapturedAddresses,
                         ::testing::Values(AddressCase{"10.0.0.7:2000", 10, 0, 0, 7, 2000},
                                           AddressCase{" 192.168. 1.20:27015x", 192, 168, 1, 20, 27015},
                                           AddressCase{"10.0.0.7", 10, 0, 0, 7, 0}, AddressCase{"10.0", 10, 0, 0, 0, 0},
                                           AddressCase{"", 0, 0, 0, 0, 0}, AddressCase{"a.b.c.d:e", 0, 0, 0, 0, 0},
                                           AddressCase{"-1.300.4294967296.7:-5", -1, 300, INT32_MAX, 7, -5},
                                           AddressCase{"1:2.3.4.5", 1, 3, 4, 5, 0}));

// The longest text, four INT32_MIN octets, is cut to 22 characters, the slot's address field less
// its terminator.
TEST(CapturedAddresses, FormatFitsTheSlotField) {
  EXPECT_EQ(FormatAddress({10, 0, 0, 7}), "10.0.0.7");
  EXPECT_EQ(FormatAddress({-1, 300, 0, 255}), "-1.300.0.255");
  const std::string longest = FormatAddress({INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN});
  EXPECT_EQ(longest, "-2147483648.-214748364");
  EXPECT_EQ(longest.size(), sizeof(ConnectionSlot::address) - 1);
}

// Binding sets pendingLog to 1, keeps the dotted address without its port, fills octets and port,
// and stamps the given local time as the connect time.
TEST(CapturedAddresses, NewClientLineFillsItsSlot) {
  ConnectionSlot slot;
  const LocalTime now{2024, 3, 9, 14, 5, 7};
  const ConsoleLine connect = ClassifyConsoleLine((kConnectLead + "10.0.0.7:2000, sending response\n").c_str());
  BindCapturedAddress(slot, connect.address, now);
  EXPECT_EQ(slot.pendingLog, 1);
  EXPECT_EQ(slot.Address(), "10.0.0.7");
  EXPECT_EQ(slot.octets[0], 10);
  EXPECT_EQ(slot.octets[3], 7);
  EXPECT_EQ(slot.port, 2000);
  EXPECT_EQ(slot.connectTime.hour, 14);
  EXPECT_EQ(slot.connectTime.year, 2024);

  // A new-client line with nothing captured still marks the slot: the join
  // is logged, under the address 0.0.0.0.
  ConnectionSlot empty;
  BindCapturedAddress(empty, "", now);
  EXPECT_EQ(empty.pendingLog, 1);
  EXPECT_EQ(empty.Address(), "0.0.0.0");
  EXPECT_EQ(empty.port, 0);
}

// Keeps the state ApplyConsoleLine works on between lines: a capture buffer with room for the
// longest capture plus a terminator, the slot array and a fixed local time.
class ConsoleLineFlow : public ::testing::Test {
 protected:
  ConsoleLineAction Feed(const std::string& line) { return ApplyConsoleLine(line.c_str(), captured, slots, now); }

  char captured[kMaxCapturedAddressChars + 1] = {};
  ConnectionSlots slots{};
  LocalTime now{2024, 3, 9, 14, 5, 7};
};

TEST_F(ConsoleLineFlow, ConnectThenNewClientFillsTheSlotOfThatId) {
  const auto connect = Feed(kConnectLead + "10.0.0.7:2000, sending response\n");
  EXPECT_FALSE(connect.show);
  EXPECT_EQ(FieldText(captured), "10.0.0.7:2000");

  const auto added = Feed("New client, id 3 connected\n");
  EXPECT_TRUE(added.show);
  // Clearing the capture after use keeps one connect line from filling a second slot.
  EXPECT_EQ(FieldText(captured), "");
  // Client id 3 lands in slots[2], because ids count from 1.
  const ConnectionSlot& slot = slots[2];
  EXPECT_EQ(slot.pendingLog, 1);
  EXPECT_EQ(slot.Address(), "10.0.0.7");
  EXPECT_EQ(slot.port, 2000);
  EXPECT_EQ(slot.connectTime.minute, 5);
  // Every other slot must stay untouched.
  for (size_t i = 0; i < kSlotCount; ++i) {
    if (i != 2) {
      EXPECT_EQ(slots[i].pendingLog, 0) << i;
    }
  }
}

TEST_F(ConsoleLineFlow, LaterConnectReplacesTheCapture) {
  Feed(kConnectLead + "10.0.0.7:2000, sending response\n");
  Feed(kConnectLead + "10.0.0.9:2001, sending response\n");
  Feed("New client, id 16\n");
  // Only the latest connect line counts, and id 16 maps to the last index, 15.
  EXPECT_EQ(slots[15].Address(), "10.0.0.9");
}

TEST_F(ConsoleLineFlow, QueryIsHiddenAndOtherLinesShow) {
  const auto query = Feed("IP: Received query from 1.2.3.4\n");
  EXPECT_FALSE(query.show);
  // Query lines are hidden from the console and leave the capture buffer as it was.
  EXPECT_EQ(FieldText(captured), "") << "a query captures nothing";
  const auto other = Feed("Level loaded\n");
  EXPECT_TRUE(other.show);
}

TEST_F(ConsoleLineFlow, IdWithoutASlotTouchesNoSlotButUsesUpTheCapture) {
  // Ids 0 and 17, a negative id and a missing id fall outside the slots, yet each line is shown
  // and still clears the capture.
  for (const char* line : {"New client, id 0\n", "New client, id 17\n", "New client, id -3\n", "New client, x\n"}) {
    Feed(kConnectLead + "10.0.0.7:2000, sending response\n");
    EXPECT_TRUE(Feed(line).show) << line;
    EXPECT_EQ(FieldText(captured), "") << line;
  }
  for (const ConnectionSlot& slot : slots) EXPECT_EQ(slot.pendingLog, 0);
}

}  // namespace
}  // namespace admin_test
