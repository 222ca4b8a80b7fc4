// kormserv-rcgen <absolute output folder>: writes the resource script kormserv.rc and
// the icon and bitmap files it names, all from res/'s data, so the Windows
// program's resources and the built-in ones cannot drift apart. A file is
// rewritten only when its content changed, so an unchanged script does not
// make the resource compiler run again. The script names the pictures by
// absolute path, so the resource compiler finds them from any folder.
#include <array>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "res/ControlIds.h"
#include "res/Resources.h"
#include "res/StringTable.h"
#include "res/rcgen/ResourceFiles.h"

namespace {

bool WriteIfChanged(const std::string& path, const std::string& content) {
  {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::ostringstream old;
      old << in.rdbuf();
      if (old.str() == content) return true;
    }
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  out.close();
  if (!out) {
    std::cerr << __FILE__ << ":" << __LINE__ << ": cannot write " << path << '\n';
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kormserv-rcgen <output folder>\n";
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  bool ok = true;
  std::string rc = "// Generated at build time from res/ by kormserv-rcgen: edit res/, not this file.\n\n";

  // The application icon has the lowest number, so Windows shows it for the
  // executable as well.
  std::array<int, 1 + res::kStateIconOrder.size()> icons{};
  icons[0] = res::kIdiApp;
  for (size_t i = 0; i < res::kStateIconOrder.size(); ++i) icons[i + 1] = res::kStateIconOrder[i];
  for (const int id : icons) {
    const window::Icon* icon = res::LoadIcon(id);
    if (!icon) {
      std::cerr << __FILE__ << ":" << __LINE__ << ": no icon " << id << '\n';
      return 1;
    }
    const std::string file = dir + "icon" + std::to_string(id) + ".ico";
    ok = WriteIfChanged(file, rcgen::EncodeIcoFile(*icon)) && ok;
    rc += std::to_string(id) + " ICON " + rcgen::RcQuote(file) + "\n";
  }

  const window::Bitmap* splash = res::LoadBitmap(res::kIdbSplash);
  if (!splash) {
    std::cerr << __FILE__ << ":" << __LINE__ << ": no bitmap " << res::kIdbSplash << '\n';
    return 1;
  }
  const std::string bmp = dir + "bitmap" + std::to_string(res::kIdbSplash) + ".bmp";
  ok = WriteIfChanged(bmp, rcgen::EncodeBmpFile(*splash)) && ok;
  rc += std::to_string(res::kIdbSplash) + " BITMAP " + rcgen::RcQuote(bmp) + "\n\n";

  for (const int id : {res::kIddServer, res::kIddSelectConfig, res::kIddBan}) {
    const window::DialogTemplate* dialog = res::LoadDialogTemplate(id);
    if (!dialog) {
      std::cerr << __FILE__ << ":" << __LINE__ << ": no dialog " << id << '\n';
      return 1;
    }
    rc += rcgen::DialogStatement(*dialog) + "\n";
  }

  // String ids are 16-bit numbers; every one the table holds is written.
  rc += "STRINGTABLE\nBEGIN\n";
  for (int id = 0; id <= 0xFFFF; ++id) {
    if (const auto text = res::LoadString(id)) rc += "  " + std::to_string(id) + ", " + rcgen::RcQuote(*text) + "\n";
  }
  rc += "END\n";
  ok = WriteIfChanged(dir + "kormserv.rc", rc) && ok;
  return ok ? 0 : 1;
}
