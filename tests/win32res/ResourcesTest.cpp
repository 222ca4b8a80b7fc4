// The Windows program's resources, read back from kormserv.exe itself, hold
// what res/ holds: every text of the string table, dialogs 129 and 144 with
// their controls at their places, the splash bitmap and the icons pixel for
// pixel.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "res/ControlIds.h"
#include "res/Resources.h"
#include "res/StringTable.h"

#include <windows.h>  // after the window model, whose names it would take over
#undef LoadString
#undef LoadIcon
#undef LoadBitmap

#include "tests/win32res/ProgramModule.h"

namespace win32res_test {

namespace {

// Each test fails at once when the program could not be opened, so the tests below can call
// Module() without checking it for null.
class ProgramResources : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(Module(), nullptr) << win32res_test::kProgramNotOpened; }
  static HMODULE Module() { return win32res_test::ProgramModule::Get(); }

  // Copies the raw bytes of resource `id` of the given type; a missing resource or failed lock
  // gives an empty vector, which the callers' size assertions then catch.
  static std::vector<unsigned char> Bytes(const char* type, int id) {
    HRSRC found = FindResourceA(Module(), MAKEINTRESOURCEA(id), type);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(Module(), found);
    const auto* p = static_cast<const unsigned char*>(LockResource(loaded));
    return p ? std::vector<unsigned char>(p, p + SizeofResource(Module(), found)) : std::vector<unsigned char>{};
  }
};

TEST_F(ProgramResources, StringTableHoldsEveryTextAndNoOther) {
  int compared = 0;
  // Walks every 16-bit id, so a string present in the program but absent from res::LoadString
  // fails as well as a wrong text; LoadStringA returns 0 where no string exists.
  for (int id = 0; id <= 0xFFFF; ++id) {
    char buffer[1024] = {};
    const int n = LoadStringA(Module(), static_cast<UINT>(id), buffer, sizeof buffer);
    const auto want = res::LoadString(id);
    if (want) {
      EXPECT_EQ(std::string(buffer, static_cast<size_t>(n)), *want) << "string " << id;
      ++compared;
    } else {
      EXPECT_EQ(n, 0) << "string " << id << " is not one of the program's";
    }
  }
  // Pins one known text of res itself, so the comparison cannot pass on a table that is wrong on
  // both sides.
  EXPECT_EQ(res::LoadString(res::kIdsRunning), std::optional<std::string>("Server is running."));
  EXPECT_GT(compared, 0);
}

// Reads a DLGTEMPLATEEX as the resource compiler wrote it.
struct Reader {
  // Little-endian cursor over the resource bytes; a read past the end yields 0 but still advances
  // `at`.
  const std::vector<unsigned char>& b;
  size_t at = 0;
  unsigned Word() {
    // Low byte first: the bytes 0x34, 0x12 give 0x1234.
    const unsigned v = at + 2 <= b.size() ? b[at] | (b[at + 1] << 8) : 0;
    at += 2;
    return v;
  }
  uint32_t Dword() { return Word() | (static_cast<uint32_t>(Word()) << 16); }
  int Short() { return static_cast<int16_t>(Word()); }
  std::string Str() {
    std::string s;
    // UTF-16 up to a zero word, keeping only the low byte of each unit; the `at` test stops the
    // loop once the bytes run out.
    for (unsigned c; (c = Word()) != 0 && at <= b.size();) s.push_back(static_cast<char>(c));
    return s;
  }
  // A name or an ordinal; ordinals of the standard classes become their names.
  std::string NameOrOrdinal() {
    // A 0xFFFF word marks an ordinal: 0xFFFF followed by 0x0080 reads as "button".
    if (at + 2 <= b.size() && b[at] == 0xFF && b[at + 1] == 0xFF) {
      at += 2;
      switch (Word()) {
        case 0x80:
          return "button";
        case 0x81:
          return "edit";
        case 0x82:
          return "static";
        case 0x85:
          return "combobox";
        default:
          return "#ordinal";
      }
    }
    return Str();
  }
  // Rounds up to a multiple of four: 5 becomes 8, 8 stays 8.
  void AlignDword() { at = (at + 3) & ~size_t{3}; }
};

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The window class the resource compiler gives each kind, in lower case; a group box is a
// button-class control.
std::string ClassOf(window::ControlKind kind) {
  switch (kind) {
    case window::ControlKind::kGroupBox:
    case window::ControlKind::kButton:
      return "button";
    case window::ControlKind::kStatic:
      return "static";
    case window::ControlKind::kEdit:
      return "edit";
    case window::ControlKind::kListView:
      return "syslistview32";
    case window::ControlKind::kComboBox:
      return "combobox";
  }
  return "";
}

TEST_F(ProgramResources, DialogsMatchTheirTemplates) {
  for (const int id : {res::kIddServer, res::kIddSelectConfig, res::kIddBan}) {
    SCOPED_TRACE("dialog " + std::to_string(id));
    const window::DialogTemplate& want = *res::LoadDialogTemplate(id);
    const std::vector<unsigned char> bytes = Bytes(MAKEINTRESOURCEA(5), id);  // RT_DIALOG
    ASSERT_FALSE(bytes.empty());
    Reader r{bytes};
    // Version 1 and signature 0xFFFF; then help id and extended style are skipped, the style is
    // kept for the font check, and x and y are skipped before the size is compared.
    ASSERT_EQ(r.Word(), 1u);
    ASSERT_EQ(r.Word(), 0xFFFFu);  // the extended form
    r.Dword();
    r.Dword();
    const uint32_t style = r.Dword();
    const unsigned count = r.Word();
    r.Short();
    r.Short();
    EXPECT_EQ(r.Short(), want.cx);
    EXPECT_EQ(r.Short(), want.cy);
    r.NameOrOrdinal();  // menu
    r.NameOrOrdinal();  // class
    EXPECT_EQ(r.Str(), want.caption);
    // The font fields exist only with DS_SETFONT: point size, weight, then italic and charset
    // packed into one word, then the face name.
    ASSERT_TRUE(style & DS_SETFONT);
    EXPECT_EQ(static_cast<int>(r.Word()), want.fontSize);
    r.Word();
    r.Word();
    EXPECT_EQ(r.Str(), want.fontName);
    ASSERT_EQ(count, want.controls.size());
    for (const window::ControlTemplate& c : want.controls) {
      SCOPED_TRACE("control " + std::to_string(c.id) + " \"" + c.text + "\"");
      // Each item starts on a DWORD boundary and opens with its help id and extended style, which
      // are skipped.
      r.AlignDword();
      r.Dword();
      r.Dword();
      const uint32_t cstyle = r.Dword();
      EXPECT_EQ(r.Short(), c.x);
      EXPECT_EQ(r.Short(), c.y);
      EXPECT_EQ(r.Short(), c.cx);
      const int cy = r.Short();
      // A combo box's height in a template is that of its dropped list.
      if (c.kind == window::ControlKind::kComboBox)
        EXPECT_GT(cy, c.cy);
      else
        EXPECT_EQ(cy, c.cy);
      EXPECT_EQ(static_cast<int32_t>(r.Dword()), c.id);
      EXPECT_EQ(Lower(r.NameOrOrdinal()), ClassOf(c.kind));
      EXPECT_EQ(r.NameOrOrdinal(), c.text);
      // A word counting the bytes of creation data, which are skipped unread.
      r.at += r.Word();  // creation data
      // Hidden in the model corresponds to the absence of WS_VISIBLE, while disabled and tab stop
      // map straight to their flags.
      EXPECT_EQ((cstyle & WS_VISIBLE) == 0, (c.style & window::kStyleHidden) != 0);
      EXPECT_EQ((cstyle & WS_DISABLED) != 0, (c.style & window::kStyleDisabled) != 0);
      EXPECT_EQ((cstyle & WS_TABSTOP) != 0, (c.style & window::kStyleTabStop) != 0);
    }
  }
}

TEST_F(ProgramResources, SplashBitmapIsThePictureOfRes) {
  const std::vector<unsigned char> bytes = Bytes(MAKEINTRESOURCEA(2), res::kIdbSplash);  // RT_BITMAP
  ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
  BITMAPINFOHEADER h;
  std::memcpy(&h, bytes.data(), sizeof h);
  const window::Bitmap& want = *res::LoadBitmap(res::kIdbSplash);
  ASSERT_EQ(h.biWidth, 640);
  ASSERT_EQ(h.biHeight, 480);  // bottom-up
  ASSERT_EQ(h.biBitCount, 24);
  // 24-bit rows are padded to four bytes: 640 * 3 = 1920 already is, while a width of 641 would
  // give 1923, rounded to 1924.
  const size_t stride = (static_cast<size_t>(h.biWidth) * 3 + 3) / 4 * 4;
  ASSERT_GE(bytes.size(), h.biSize + stride * 480);
  int differing = 0;
  for (int y = 0; y < 480; ++y) {
    // Bottom-up, so picture row 0 is the last stored row, 479.
    const unsigned char* row = bytes.data() + h.biSize + stride * static_cast<size_t>(479 - y);
    for (int x = 0; x < 640; ++x) {
      const window::Rgb c = want.At(x, y);
      // Stored pixels run blue, green, red.
      if (row[x * 3] != c.b || row[x * 3 + 1] != c.g || row[x * 3 + 2] != c.r) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(ProgramResources, IconsAreThePicturesOfRes) {
  // Every state icon and the application icon.
  std::vector<int> ids(res::kStateIconOrder.begin(), res::kStateIconOrder.end());
  ids.push_back(res::kIdiApp);
  for (const int id : ids) {
    SCOPED_TRACE("icon " + std::to_string(id));
    const std::vector<unsigned char> group = Bytes(MAKEINTRESOURCEA(14), id);  // RT_GROUP_ICON
    // A 6-byte group header, then at least one 14-byte entry whose first two bytes are width and
    // height and whose last two are the id of the RT_ICON image.
    ASSERT_GE(group.size(), 6u + 14u);
    const window::Icon& want = *res::LoadIcon(id);
    const int w = want.image.width, h = want.image.height;
    EXPECT_EQ(group[6], w);
    EXPECT_EQ(group[7], h);
    // The one image of the group: 32-bit colour rows, then the AND mask,
    // both bottom-up.
    const int image = group[6 + 12] | (group[6 + 13] << 8);
    const std::vector<unsigned char> bytes = Bytes(MAKEINTRESOURCEA(3), image);  // RT_ICON
    // Mask rows hold one bit per pixel padded to 32 bits: a width of 16 or 32 gives 4 bytes, 33
    // gives 8.
    const size_t maskStride = static_cast<size_t>((w + 31) / 32 * 4);
    // The exact size rules out a palette or any other image data: a 40-byte header, 4 bytes per
    // pixel, then the mask.
    ASSERT_EQ(bytes.size(), 40 + static_cast<size_t>(w * h * 4) + maskStride * static_cast<size_t>(h));
    int differing = 0;
    for (int y = 0; y < h; ++y) {
      const unsigned char* colour = bytes.data() + 40 + static_cast<size_t>((h - 1 - y) * w * 4);
      const unsigned char* mask =
          bytes.data() + 40 + static_cast<size_t>(w * h * 4) + maskStride * static_cast<size_t>(h - 1 - y);
      for (int x = 0; x < w; ++x) {
        const bool opaque = want.IsOpaque(x, y);
        // The most significant bit is the leftmost pixel; a set bit marks a transparent pixel, so
        // it must be the opposite of opaque.
        const bool masked = (mask[x / 8] & (0x80 >> (x % 8))) != 0;
        const unsigned char* p = colour + x * 4;
        const window::Rgb c = want.image.At(x, y);
        // A pixel differs when the mask or the alpha (0xFF only for opaque) disagrees with res, or
        // an opaque pixel's colour differs.
        if (masked == opaque || (p[3] == 0xFF) != opaque || (opaque && (p[0] != c.b || p[1] != c.g || p[2] != c.r))) {
          ++differing;
        }
      }
    }
    EXPECT_EQ(differing, 0);
    // Windows must also build an icon from the resource at that size.
    HICON icon = static_cast<HICON>(LoadImageA(Module(), MAKEINTRESOURCEA(id), IMAGE_ICON, w, h, 0));
    EXPECT_NE(icon, nullptr);
    if (icon) DestroyIcon(icon);
  }
}

}  // namespace

}  // namespace win32res_test
