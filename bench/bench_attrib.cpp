// Load throughput of the attribute store against inih's ini_parse on the
// same settings (about 1 MB each, many sections, every value type, comments).
// Prints MB/s for both and the ratio ours/inih; best of several runs, timed
// in process CPU time so that other work on a shared machine does not count.
// inih's handler does nothing with the pairs, so that figure is parsing
// alone; as additional information, a second inih run keeps every pair in
// hash maps of strings, the way an application keeps a loaded INI file (our
// store always keeps everything it parses).
#include <ini.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>

#include "attrib/AttributeFile.h"
#include "attrib/Lexer.h"
#include "platform/os/FileSystem.h"
#include "platform/os/TextFile.h"
#include "tests/support/TempFolder.h"

namespace {

struct Files {
  std::string attrib, ini;
  size_t attribBytes = 0, iniBytes = 0;
};

Files Generate(const std::filesystem::path& dir, size_t targetBytes) {
  std::string a, i;
  std::mt19937 rng(7);
  for (int section = 0; a.size() < targetBytes; ++section) {
    const std::string name = "Section_" + std::to_string(section);
    a += "// Settings of " + name + "\r\n[" + name + "]\r\n";
    i += "; Settings of " + name + "\r\n[" + name + "]\r\n";
    for (int k = 0; k < 12; ++k) {
      const std::string key = "Key" + std::to_string(k) + "_" + std::to_string(rng() % 1000);
      const int n = static_cast<int>(rng() % 100000) - 50000;
      std::string av, iv;
      switch (k) {
        case 0:
          av = iv = std::to_string(n);
          break;
        case 1:
          av = "(DWORD) " + std::to_string(rng());
          iv = std::to_string(rng());
          break;
        case 2:
          av = "(BYTE) " + std::to_string(rng() % 256);
          iv = std::to_string(rng() % 256);
          break;
        case 3:
          av = iv = (n & 1) ? "TRUE" : "FALSE";
          break;
        case 4:
          av = iv = std::to_string(n) + ".25";
          break;
        case 5:
          av = std::to_string(n) + ".5f";
          iv = std::to_string(n) + ".5";
          break;
        case 6:
          av = "\"Player name " + std::to_string(n) + " with some text\"";
          iv = "Player name " + std::to_string(n) + " with some text";
          break;
        case 7:
          av = iv = "(10, 20, " + std::to_string(n) + ", 40)";
          break;
        case 8:
          av = iv = "(" + std::to_string(n) + ", 7)";
          break;
        case 9:
          av = iv = "<1.5, -2.25, " + std::to_string(n) + ".0>";
          break;
        case 10:
          av = iv = "[0.5, " + std::to_string(n) + ".75]";
          break;
        default:
          av = "\"Worlds\\\\Retail\\\\Map" + std::to_string(n) + "\" /* the level */";
          iv = "Worlds\\\\Retail\\\\Map" + std::to_string(n);
      }
      a += key + " = " + av + "\r\n";
      i += key + " = " + iv + "\r\n";
    }
    a += "\r\n";
    i += "\r\n";
  }
  Files f;
  f.attrib = (dir / "bench.txt").string();
  f.ini = (dir / "bench.ini").string();
  std::ofstream(f.attrib, std::ios::binary) << a;
  std::ofstream(f.ini, std::ios::binary) << i;
  f.attribBytes = a.size();
  f.iniBytes = i.size();
  return f;
}

int CountPair(void* user, const char*, const char* name, const char* value) {
  *static_cast<size_t*>(user) += (name != nullptr) + (value != nullptr);
  return 1;
}

using IniSections = std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;

int StorePair(void* user, const char* section, const char* name, const char* value) {
  auto& sections = *static_cast<IniSections*>(user);
  if (name == nullptr) return 1;
  sections[section].emplace(name, value != nullptr ? value : "");
  return 1;
}

// Best of `runs` timings of run(); prepare() and finish() are not timed.
template <class Prepare, class Run, class Finish>
double BestSeconds(int runs, Prepare prepare, Run run, Finish finish) {
  double best = 1e30;
  for (int r = 0; r < runs; ++r) {
    prepare();
    const std::clock_t t0 = std::clock();
    run();
    const std::clock_t t1 = std::clock();
    finish();
    best = std::min(best, static_cast<double>(t1 - t0) / CLOCKS_PER_SEC);
  }
  return best;
}

}  // namespace

int main() {
  const support_test::TempFolder folder;
  const Files files = Generate(folder.Path(), 1 << 20);

  // Only Load is timed: the store is built before and destroyed after.
  bool loaded = true;
  std::unique_ptr<CAttributeFile> store;
  const double ours = BestSeconds(
      25, [&] { store = std::make_unique<CAttributeFile>(); }, [&] { loaded = store->Load(files.attrib) && loaded; },
      [&] { store.reset(); });
  // The scan alone (reading and tokenizing, no store), to tell lexing from
  // building the tables.
  size_t tokens = 0;
  const double scan = BestSeconds(
      25, [] {},
      [&] {
        std::optional<std::string> bytes = platform::FileSystem::Default().ReadFile(files.attrib);
        if (!bytes) return;
        const std::string text = platform::TextFromStored(std::move(*bytes));
        auto lexer = std::make_unique<attrib::AttributeLexer>();
        lexer->Reset();
        lexer->Attach(text);
        lexer->ReadChar();
        while (lexer->NextToken() && lexer->Kind() != attrib::kTokEnd) ++tokens;
      },
      [] {});
  size_t pairs = 0;
  int iniResult = 0;
  const double inih = BestSeconds(
      25, [] {}, [&] { iniResult = ini_parse(files.ini.c_str(), CountPair, &pairs); }, [] {});
  std::unique_ptr<IniSections> kept;
  int keptResult = 0;
  const double inihKept = BestSeconds(
      25, [&] { kept = std::make_unique<IniSections>(); },
      [&] { keptResult = ini_parse(files.ini.c_str(), StorePair, kept.get()); }, [&] { kept.reset(); });

  if (!loaded || iniResult != 0 || keptResult != 0) {
    std::fprintf(stderr, "parse failed (store %d, inih %d, %d)\n", loaded, iniResult, keptResult);
    return 1;
  }
  const double oursMBs = static_cast<double>(files.attribBytes) / ours / 1e6;
  const double inihMBs = static_cast<double>(files.iniBytes) / inih / 1e6;
  std::printf("attribute store Load: %8.1f MB/s (%zu bytes, best %.3f ms)\n", oursMBs, files.attribBytes, ours * 1e3);
  std::printf("  of which the scan:   %8.1f MB/s (%zu bytes, best %.3f ms)\n",
              static_cast<double>(files.attribBytes) / scan / 1e6, files.attribBytes, scan * 1e3);
  std::printf("inih ini_parse:        %8.1f MB/s (%zu bytes, best %.3f ms)\n", inihMBs, files.iniBytes, inih * 1e3);
  std::printf("ratio ours/inih:       %8.2f\n", oursMBs / inihMBs);
  const double keptMBs = static_cast<double>(files.iniBytes) / inihKept / 1e6;
  std::printf("additional information, inih with a handler that keeps the pairs in hash maps of strings:\n");
  std::printf("inih ini_parse + maps: %8.1f MB/s (%zu bytes, best %.3f ms)\n", keptMBs, files.iniBytes, inihKept * 1e3);
  std::printf("ratio ours/(inih+maps):%8.2f\n", oursMBs / keptMBs);
  return 0;
}
