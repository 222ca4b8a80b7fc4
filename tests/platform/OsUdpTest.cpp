/*
 * Tests the IPv4 text helpers and the UDP socket wrapper over loopback. BindOrFail turns a failed
 * Bind into an exception carrying the error text, so each socket test starts from a port the
 * system picked. The tests send from one bound socket to another and read back with Receive, whose
 * second argument bounds the wait in milliseconds; called without it on an empty queue, it yields
 * nothing. They check the sender and arrival time, truncation to the requested size, empty
 * datagrams, the port-in-use error, and that a moved socket stays open.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/os/UdpSocket.h"

namespace platform_test {

namespace {

using platform::kLoopbackIp;
using platform::UdpEndpoint;
using platform::UdpSocket;
using platform::UdpSocketError;
using Clock = std::chrono::steady_clock;

// Upper bound on each wait for a datagram that should arrive, so a lost one fails the test after
// five seconds instead of hanging it.
constexpr int kPatienceMs = 5000;

// Port 0 lets the system choose a free port, which the tests then read back with Port().
UdpSocket BindOrFail(uint32_t ip, uint16_t port = 0) {
  UdpSocketError error;
  std::optional<UdpSocket> socket = UdpSocket::Bind({ip, port}, error);
  // gtest reports the thrown exception as a failure of the test that called this.
  if (!socket) throw std::runtime_error(error.Text());
  return std::move(*socket);
}

TEST(Ipv4, ParsesDottedDecimalOnly) {
  struct Case {
    const char* text;
    std::optional<uint32_t> ip;
  };
  const Case cases[] = {
      {"127.0.0.1", 0x7F000001u},
      {"0.0.0.0", 0u},
      {"255.255.255.255", 0xFFFFFFFFu},
      {"10.1.20.255", 0x0A0114FFu},
      {"127.0.0.256", std::nullopt},  // a part over 255
      {"127.0.0.01", std::nullopt},   // a leading zero
      {"127.0.0", std::nullopt},      // three parts
      {"127.0.0.1.5", std::nullopt},  // five parts
      {"127.0.0.", std::nullopt},
      {".127.0.0.1", std::nullopt},
      {"127..0.1", std::nullopt},
      {" 127.0.0.1", std::nullopt},
      {"127.0.0.1 ", std::nullopt},
      {"127.0.0.+1", std::nullopt},
      {"1270.0.0.1", std::nullopt},
      {"localhost", std::nullopt},
      {"", std::nullopt},
  };
  // The text is streamed in quotes so a failing case shows any leading or trailing space.
  for (const Case& c : cases) EXPECT_EQ(platform::ParseIpv4(c.text), c.ip) << '"' << c.text << '"';
}

TEST(Ipv4, TextRoundTrips) {
  EXPECT_EQ(platform::Ipv4Text(0x7F000009u), "127.0.0.9");
  EXPECT_EQ((UdpEndpoint{0xC0A80001u, 27888}).Text(), "192.168.0.1:27888");
  EXPECT_EQ((UdpEndpoint{0, 0}).Text(), "0.0.0.0:0");
  for (const uint32_t ip : {0u, 0x7F000001u, 0x0A0B0C0Du, 0xFFFFFFFFu}) {
    EXPECT_EQ(platform::ParseIpv4(platform::Ipv4Text(ip)), ip);
  }
}

TEST(UdpSocket, DatagramsTravelWithTheirSenderAndArrival) {
  // Both on 127.0.0.1: wine sends from there whatever loopback address a
  // socket is bound to (the stand-in engine's tests cover 127.0.0.5).
  const UdpSocket server = BindOrFail(kLoopbackIp);
  const UdpSocket client = BindOrFail(kLoopbackIp);
  ASSERT_NE(server.Port(), 0);
  ASSERT_NE(client.Port(), 0);
  EXPECT_FALSE(server.Receive(64).has_value()) << "nothing was sent yet";

  client.Send({kLoopbackIp, server.Port()}, "JOIN 0 0 3 Alpha");
  const std::optional<platform::Datagram> got = server.Receive(64, kPatienceMs);
  const Clock::time_point afterRead = Clock::now();
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->data, "JOIN 0 0 3 Alpha");
  EXPECT_EQ(got->from, (UdpEndpoint{kLoopbackIp, client.Port()}));
  // The arrival time must fall within the wait itself: no later than the end of the read and no
  // more than kPatienceMs before it.
  EXPECT_LE(got->arrived, afterRead);
  EXPECT_GT(got->arrived, afterRead - std::chrono::milliseconds(kPatienceMs));

  // The answer goes back to where the datagram came from.
  server.Send(got->from, "ACCEPT 1");
  const std::optional<platform::Datagram> answer = client.Receive(64, kPatienceMs);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->data, "ACCEPT 1");
  EXPECT_EQ(answer->from, (UdpEndpoint{kLoopbackIp, server.Port()}));
  EXPECT_FALSE(server.Receive(64).has_value()) << "each datagram is read once";
}

TEST(UdpSocket, LongDatagramsAreCutAndEmptyOnesKept) {
  const UdpSocket server = BindOrFail(kLoopbackIp);
  const UdpSocket client = BindOrFail(kLoopbackIp);
  const UdpEndpoint to{kLoopbackIp, server.Port()};
  // The reads below rely on loopback keeping these three datagrams in send order.
  client.Send(to, std::string(600, 'x'));
  client.Send(to, "");
  client.Send(to, "after");

  // A limit of 513 keeps the first 513 of the 600 bytes; the third read shows the other 87 are
  // dropped rather than left queued.
  const std::optional<platform::Datagram> cut = server.Receive(513, kPatienceMs);
  ASSERT_TRUE(cut.has_value());
  EXPECT_EQ(cut->data, std::string(513, 'x'));
  const std::optional<platform::Datagram> empty = server.Receive(513, kPatienceMs);
  ASSERT_TRUE(empty.has_value());
  EXPECT_EQ(empty->data, "");
  const std::optional<platform::Datagram> after = server.Receive(513, kPatienceMs);
  ASSERT_TRUE(after.has_value()) << "the rest of a cut datagram is not read as another";
  EXPECT_EQ(after->data, "after");
}

TEST(UdpSocket, WaitingEndsAfterItsTimeWithNothing) {
  const UdpSocket socket = BindOrFail(kLoopbackIp);
  const Clock::time_point start = Clock::now();
  EXPECT_FALSE(socket.Receive(64, 50).has_value());
  // The check allows 10 ms less than the 50 asked for.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(40));
}

TEST(UdpSocket, ABoundPortIsReportedInUse) {
  const UdpSocket holder = BindOrFail(kLoopbackIp);
  UdpSocketError error;
  EXPECT_FALSE(UdpSocket::Bind({kLoopbackIp, holder.Port()}, error).has_value());
  EXPECT_TRUE(error.addressInUse);
  EXPECT_EQ(error.step, "cannot bind 127.0.0.1:" + std::to_string(holder.Port()));
  EXPECT_FALSE(error.reason.empty());
  // rfind with position 0 returns 0 only when Text() begins with step.
  EXPECT_EQ(error.Text().rfind(error.step, 0), 0u) << error.Text();
  EXPECT_NE(error.Text().find(error.reason), std::string::npos) << error.Text();
}

TEST(UdpSocket, MovingKeepsTheSocketOpenAndItsPort) {
  std::optional<UdpSocket> first(BindOrFail(kLoopbackIp));
  const uint16_t port = first->Port();
  const UdpSocket moved(std::move(*first));
  // The send and receive that follow show the descriptor outlived the moved-from object's
  // destruction.
  first.reset();  // the moved-from object closes nothing
  EXPECT_EQ(moved.Port(), port);

  const UdpSocket client = BindOrFail(kLoopbackIp);
  client.Send({kLoopbackIp, port}, "still here");
  const std::optional<platform::Datagram> got = moved.Receive(64, kPatienceMs);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->data, "still here");
}

}  // namespace

}  // namespace platform_test
