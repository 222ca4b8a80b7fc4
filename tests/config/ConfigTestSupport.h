// Shared helpers of the configuration tests: an expected game options
// record built from literal offsets (independently of the record class),
// compared byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "config/ServerOptions.h"

namespace config_test {

// The built-in password of a default build (README: the CMake setting
// KORM_DEFAULT_PASSWORD, default "korm"). Spelled out rather than taken from
// DefaultPassword() so the tests check what the build actually put there.
inline constexpr const char* kDocumentedDefaultPassword = "korm";

// The record as the engine expects it, written field by field at the
// offsets the engine's layout fixes.
struct ExpectedRecord {
  std::array<uint8_t, 2412> b{};

  ExpectedRecord& U8(size_t at, uint8_t v) {
    b.at(at) = v;
    return *this;
  }
  ExpectedRecord& U16(size_t at, uint16_t v) {
    b.at(at) = static_cast<uint8_t>(v);
    b.at(at + 1) = static_cast<uint8_t>(v >> 8);
    return *this;
  }
  ExpectedRecord& I32(size_t at, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (size_t i = 0; i < 4; ++i) b.at(at + i) = static_cast<uint8_t>(u >> (8 * i));
    return *this;
  }
  ExpectedRecord& F32(size_t at, float v) { return I32(at, std::bit_cast<int32_t>(v)); }
  ExpectedRecord& Text(size_t at, size_t fieldSize, std::string_view s) {
    if (s.size() >= fieldSize) ADD_FAILURE() << "test text too long for its field";
    std::fill_n(b.begin() + static_cast<std::ptrdiff_t>(at), fieldSize, uint8_t{0});
    std::memcpy(b.data() + at, s.data(), std::min(s.size(), fieldSize - 1));
    return *this;
  }
  ExpectedRecord& Map(int slot, std::string_view s) { return Text(156 + 64 * static_cast<size_t>(slot), 64, s); }
  ExpectedRecord& Score(int pos, int32_t cls, uint8_t value) {
    I32(2252 + 4 * static_cast<size_t>(pos), cls);
    return U8(2380 + static_cast<size_t>(pos), value);
  }

  // The common part of every filled record with default settings and
  // preferences: name, passwords, type, port, bandwidth, preferences.
  static ExpectedRecord Filled(int32_t gameType) {
    ExpectedRecord e;
    e.Text(0, 64, "Kormoth 2").Text(64, 16, kDocumentedDefaultPassword).Text(80, 16, kDocumentedDefaultPassword);
    e.I32(96, gameType).I32(100, 1).U16(124, 27888).I32(128, 16000);
    e.F32(2216, 1.0f).F32(2220, 1.0f).F32(2224, 1.0f);
    e.I32(2228, 1).I32(2232, 1).I32(2240, 1);
    return e;
  }
};

// Byte-for-byte comparison that names every differing offset.
inline ::testing::AssertionResult SameBytes(const ExpectedRecord& expected, const uint8_t* actual) {
  std::string diff;
  int count = 0;
  for (size_t i = 0; i < expected.b.size(); ++i) {
    if (expected.b[i] != actual[i]) {
      if (++count <= 20) {
        diff += "\n  offset " + std::to_string(i) + ": expected " + std::to_string(expected.b[i]) + ", got " +
                std::to_string(actual[i]);
      }
    }
  }
  if (count == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << count << " bytes differ:" << diff;
}

}  // namespace config_test

// Readable failure output for whole-options comparisons.
inline void PrintTo(const config::ServerOptions& o, std::ostream* os) {
  auto maps = [os](const char* group, const config::MapList& m) {
    *os << ' ' << group << ".maps=[";
    for (const auto& n : m) *os << '"' << n << "\" ";
    *os << ']';
  };
  *os << "{name=\"" << o.serverName << "\" pw=" << o.password.size() << "ch scpw=" << o.scPassword.size()
      << "ch type=" << int(o.gameType) << " port=" << o.portId << " bw=" << o.bandwidth << " locked=" << o.locked
      << " ded=" << o.dedicated << " lan=" << o.lanConnection << " speed=" << o.speed << '/' << o.respawnSpeed << '/'
      << o.damageScale << " prefs=" << o.locationDamage << ',' << o.friendlyFire << ',' << o.friendlyNames << ','
      << o.maskLoss << ',' << o.classWeapons << ',' << int(o.exosuit) << ',' << int(o.queenMolt) << " scores={";
  for (const auto& [c, s] : o.classScores) *os << c << ':' << int(s) << ' ';
  *os << "}";
  for (const config::DeathmatchOptions* d : {&o.deathmatch, &o.teamDeathmatch}) {
    *os << " dm(" << int(d->maxTotalPlayers) << ' ' << int(d->maxPlayers[0]) << ',' << int(d->maxPlayers[1]) << ','
        << int(d->maxPlayers[2]) << ',' << int(d->maxPlayers[3]) << ' ' << int(d->fragLimit) << ' ' << d->scoreLimit
        << ' ' << int(d->timeLimit) << ' ' << int(d->lifecycle) << ')';
  }
  const config::HuntOptions& h = o.hunt;
  *os << " hunt(" << int(h.maxTotalPlayers) << ' ' << int(h.fragLimit) << ' ' << int(h.timeLimit) << ' '
      << int(h.hunterRace) << ' ' << int(h.preyRace) << ' ' << int(h.hunterRatio) << ')';
  const config::SurvivorOptions& s = o.survivor;
  *os << " surv(" << int(s.maxTotalPlayers) << ' ' << s.scoreLimit << ' ' << int(s.roundLimit) << ' '
      << int(s.timeLimit) << ' ' << int(s.survivorRace) << ' ' << int(s.mutateRace) << ')';
  for (const config::OverrunOptions* v : {&o.overrun, &o.evac}) {
    *os << " ovr(" << int(v->maxTotalPlayers) << ' ' << int(v->roundLimit) << ' ' << int(v->timeLimit) << ' '
        << int(v->defenderRace) << ' ' << int(v->defenderLives) << ' ' << int(v->attackerRace) << ' '
        << int(v->attackerLives) << ')';
  }
  maps("dm", o.deathmatch.maps);
  maps("tdm", o.teamDeathmatch.maps);
  maps("hunt", o.hunt.maps);
  maps("surv", o.survivor.maps);
  maps("ovr", o.overrun.maps);
  maps("evac", o.evac.maps);
  *os << '}';
}
