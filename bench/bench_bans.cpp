// The ban list at 100,000 entries (single addresses and box ranges, some
// with records, some of them timed): the time to load it (parse the file's
// bytes into the document and build the join check's index; budget 100 ms)
// and the time of one join check, p50 and p99 (budget 2 µs at p99), beside
// the loader's linear walk over every entry for the ratio. The load
// includes the check of every line for warnings, as a start does it.
#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "admin/BanList.h"
#include "admin/bans/BanDocument.h"
#include "admin/bans/BanIndex.h"
#include "admin/bans/BanRecord.h"
#include "platform/os/MemoryFileSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEntries = 100000;
constexpr int64_t kNow = 1797501600;  // 2026-12-17T10:00:00Z

std::string Dotted(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." + std::to_string(d);
}

// 60% single addresses, 40% ranges: within a /24, over whole /24s of a
// /16, and whole /16s; one entry in five with a record, half of those timed.
std::string MakeList(std::mt19937& rng) {
  std::string bytes;
  for (int i = 0; i < kEntries; ++i) {
    const uint32_t a = 1 + rng() % 223, b = rng() % 256, c = rng() % 256, d = rng() % 256;
    if (rng() % 5 == 0) {
      const bool timed = rng() % 2 == 0;
      bytes += "\r\n" +
               admin::FormatBanRecordLine(
                   {"console", kNow - 60, timed ? std::optional<int64_t>(kNow + 3600) : std::nullopt, "bench"}) +
               "\r\n";
    }
    const uint32_t kind = rng() % 10;
    if (kind < 6) {
      bytes += Dotted(a, b, c, d);
    } else if (kind < 8) {
      bytes += Dotted(a, b, c, d / 2) + "-" + Dotted(a, b, c, d / 2 + rng() % 128);
    } else if (kind < 9) {
      const uint32_t c2 = std::min<uint32_t>(255, c + rng() % 16);
      bytes += Dotted(a, b, c, 0) + "-" + Dotted(a, b, c2, 255);
    } else {
      bytes += Dotted(a, b, 0, 0) + "-" + Dotted(a, b, 255, 255);
    }
    bytes += "\r\n";
  }
  return bytes;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Spread {
  double p50, p99;
};

// Times each call by itself; the figures include one clock read.
template <typename F>
Spread MicrosecondsPerCall(const std::vector<std::array<int32_t, 4>>& probes, F&& check, size_t& hits) {
  std::vector<double> us;
  us.reserve(probes.size());
  for (const auto& p : probes) {
    const int32_t o[4] = {p[0], p[1], p[2], p[3]};
    const auto start = Clock::now();
    hits += check(o);
    us.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::sort(us.begin(), us.end());
  return {us[us.size() / 2], us[us.size() * 99 / 100]};
}

}  // namespace

int main() {
  std::mt19937 rng(19);
  const std::string bytes = MakeList(rng);

  // Load: best of five, as a start or a reload does it.
  // The CPU time is given beside the wall time: on a shared machine the
  // wall time also counts the time other programs had the processor.
  double loadMs = 1e9, loadCpuMs = 1e9;
  admin::BanDocument doc;
  admin::BanIndex index;
  for (int run = 0; run < 5; ++run) {
    const auto start = Clock::now();
    const std::clock_t cpu = std::clock();
    std::vector<config::FileWarning> warnings;
    doc = admin::BanDocument::Parse(bytes, &warnings);
    index = admin::BanIndex(doc.Entries());
    loadCpuMs = std::min(loadCpuMs, 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC);
    loadMs = std::min(loadMs, Ms(Clock::now() - start));
  }
  // The old loader reads the same bytes from memory: the comparison is of
  // the parsing, not of the disk.
  platform::MemoryFileSystem files;
  files.Put("IPBANLIST.txt", bytes);
  admin::CIPControl old;
  double oldLoadMs = 1e9;
  for (int run = 0; run < 5; ++run) {
    const auto start = Clock::now();
    old.LoadBanList(files, "IPBANLIST.txt");
    oldLoadMs = std::min(oldLoadMs, Ms(Clock::now() - start));
  }

  // Joins: half from banned entries' addresses, half anywhere.
  std::vector<std::array<int32_t, 4>> probes;
  const auto& entries = doc.Entries();
  for (int i = 0; i < 200000; ++i) {
    if (i % 2 == 0) {
      const admin::BanEntry& e = entries[rng() % entries.size()].box;
      probes.push_back({e.low[0], e.low[1], e.low[2], e.low[3]});
    } else {
      probes.push_back({static_cast<int32_t>(rng() % 256), static_cast<int32_t>(rng() % 256),
                        static_cast<int32_t>(rng() % 256), static_cast<int32_t>(rng() % 256)});
    }
  }
  size_t hits = 0, oldHits = 0;
  const Spread fast = MicrosecondsPerCall(
      probes, [&](const int32_t(&o)[4]) { return index.IsBanned(o, kNow); }, hits);
  const std::vector<std::array<int32_t, 4>> few(probes.begin(), probes.begin() + 2000);
  size_t fewHits = 0;
  MicrosecondsPerCall(
      few, [&](const int32_t(&o)[4]) { return index.IsBanned(o, 0); }, fewHits);
  const Spread slow = MicrosecondsPerCall(
      few, [&](const int32_t(&o)[4]) { return old.IsBanned(o); }, oldHits);

  std::printf("ban list: %zu entries (%zu boxes in the index), %.1f MB\n", entries.size(), index.Size(),
              static_cast<double>(bytes.size()) / 1e6);
  std::printf("load (parse + index): %.1f ms wall, %.1f ms CPU (budget 100 ms); the loader alone: %.1f ms\n", loadMs,
              loadCpuMs, oldLoadMs);
  std::printf("join check: p50 %.3f us, p99 %.3f us (budget 2 us) over %zu joins, %zu banned\n", fast.p50, fast.p99,
              probes.size(), hits);
  std::printf("linear check: p50 %.1f us, p99 %.1f us over %zu joins; ratio at p99 %.0fx\n", slow.p50, slow.p99,
              few.size(), slow.p99 / fast.p99);
  // Before any end, both must give the same answers on the same joins.
  if (fewHits != oldHits) std::printf("MISMATCH: index %zu banned, loader %zu\n", fewHits, oldHits);
  return fewHits == oldHits ? 0 : 1;
}
