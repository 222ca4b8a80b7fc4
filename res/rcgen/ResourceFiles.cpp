/*
 * Turns the built-in resources into Windows file and script forms. EncodeIcoFile and EncodeBmpFile
 * build ICO and BMP bytes in a std::string, written least significant byte first through Put16 and
 * Put32, and both share the 40-byte info header from PutInfoHeader. DialogStyle, DialogExStyle and
 * ControlClassOf map the platform-neutral style bits from window:: onto Windows styles and class
 * names. DialogStatement combines those results with RcQuote to write one DIALOGEX statement, with
 * a CONTROL line for each control.
 */
#include "res/rcgen/ResourceFiles.h"

#include <cstdio>

namespace rcgen {
namespace {

// Window, dialog and control styles as Windows defines them.
constexpr uint32_t kWsPopup = 0x80000000, kWsChild = 0x40000000, kWsVisible = 0x10000000;
constexpr uint32_t kWsDisabled = 0x08000000, kWsCaption = 0x00C00000, kWsBorder = 0x00800000;
constexpr uint32_t kWsVScroll = 0x00200000, kWsSysMenu = 0x00080000, kWsThickFrame = 0x00040000;
// kWsMaximizeBox and kWsTabStop share one bit, which Windows reads by window kind: here dialogs
// only ever set the first and controls only the second.
constexpr uint32_t kWsMinimizeBox = 0x00020000, kWsMaximizeBox = 0x00010000, kWsTabStop = 0x00010000;
constexpr uint32_t kDsModalFrame = 0x80, kDsSetFont = 0x40;
constexpr uint32_t kWsExClientEdge = 0x200;
constexpr uint32_t kBsDefPushButton = 0x1, kBsGroupBox = 0x7, kBsMultiLine = 0x2000;
constexpr uint32_t kEsMultiLine = 0x4, kEsAutoVScroll = 0x40, kEsAutoHScroll = 0x80, kEsReadOnly = 0x800;
constexpr uint32_t kLvsReport = 0x1, kLvsSingleSel = 0x4, kLvsShowSelAlways = 0x8, kLvsNoLabelWrap = 0x80;
constexpr uint32_t kLvsNoColumnHeader = 0x4000, kLvsNoSortHeader = 0x8000;
constexpr uint32_t kCbsDropDownList = 0x3, kCbsSort = 0x100;

// A closed combo box is one line high, but its template height is that of
// the dropped list: room for about eight items.
constexpr int kComboDropRows = 8;

// Writes only the low 16 bits, low byte first.
void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
// The low half goes first, so 40 becomes the bytes 28 00 00 00.
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// The positive height declares bottom-up rows, which is why both encoders emit rows from y = h - 1
// down to 0. The final two zeros are the colour-used and colour-important counts.
void PutInfoHeader(std::string& out, int width, int height, int bits, uint32_t imageSize) {
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bits));
  Put32(out, 0);  // no compression
  Put32(out, imageSize);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, 0);
  Put32(out, 0);
}
bool Has(uint32_t style, uint32_t bit) { return (style & bit) != 0; }

// Always ten characters: 0x, then eight upper-case hex digits.
std::string Hex(uint32_t v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(v));
  return buf;
}

}  // namespace

// Produces an ICO file holding a single 32-bit image: a 6-byte header, one 16-byte directory
// entry, the info header, BGRA pixels and then the 1-bit mask.
std::string EncodeIcoFile(const window::Icon& icon) {
  const int w = icon.image.width, h = icon.image.height;
  // Mask rows are padded to a multiple of 4 bytes: 16 pixels need (16 + 31) / 32 * 4 = 4 bytes,
  // and 48 pixels need 8.
  const uint32_t maskStride = static_cast<uint32_t>((w + 31) / 32 * 4);
  // For a 16 x 16 icon, this is 1024 colour bytes plus 64 mask bytes, 1088 in all.
  const uint32_t imageSize = static_cast<uint32_t>(w * h * 4) + maskStride * static_cast<uint32_t>(h);
  std::string out;
  Put16(out, 0);
  Put16(out, 1);  // icon
  Put16(out, 1);  // one image
  // The directory byte can only hold sizes up to 255, so a size of 256 or more is written as 0.
  out.push_back(static_cast<char>(w >= 256 ? 0 : w));
  out.push_back(static_cast<char>(h >= 256 ? 0 : h));
  out.push_back(0);  // no palette
  out.push_back(0);
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 40 + imageSize);
  // 22 is the 6 header bytes plus the 16 bytes of the directory entry.
  Put32(out, 22);                               // the image follows this directory
  PutInfoHeader(out, w, h * 2, 32, imageSize);  // the height counts colour and mask
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) {
      const window::Rgb c = icon.image.At(x, y);
      const bool opaque = icon.IsOpaque(x, y);
      // Transparent pixels get zero colour and zero alpha, so the alpha channel agrees with the
      // mask.
      out.push_back(static_cast<char>(opaque ? c.b : 0));
      out.push_back(static_cast<char>(opaque ? c.g : 0));
      out.push_back(static_cast<char>(opaque ? c.r : 0));
      out.push_back(static_cast<char>(opaque ? 0xFF : 0));
    }
  }
  for (int y = h - 1; y >= 0; --y) {
    std::string row(maskStride, '\0');
    for (int x = 0; x < w; ++x) {
      // A set mask bit marks a transparent pixel, and the leftmost pixel takes the byte's high
      // bit: x = 9 goes to byte 1, bit 0x40.
      if (!icon.IsOpaque(x, y)) row[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
    }
    out += row;
  }
  return out;
}

// Produces a 24-bit BMP: the 14-byte file header, the info header, then BGR rows from the bottom
// up.
std::string EncodeBmpFile(const window::Bitmap& bitmap) {
  const int w = bitmap.width, h = bitmap.height;
  // Rows are padded to 4 bytes: a width of 5 gives 15 bytes, rounded up to 16, while a width of
  // 640 gives exactly 1920.
  const uint32_t stride = static_cast<uint32_t>((w * 3 + 3) / 4 * 4);
  const uint32_t imageSize = stride * static_cast<uint32_t>(h);
  std::string out = "BM";
  // For 640 x 480, this is 54 + 1920 * 480 = 921654 bytes.
  Put32(out, 14 + 40 + imageSize);
  Put32(out, 0);
  Put32(out, 14 + 40);
  PutInfoHeader(out, w, h, 24, imageSize);
  for (int y = h - 1; y >= 0; --y) {
    // The row starts zeroed, so its padding bytes are written as zeros.
    std::string row(stride, '\0');
    for (int x = 0; x < w; ++x) {
      const window::Rgb c = bitmap.At(x, y);
      row[static_cast<size_t>(x) * 3] = static_cast<char>(c.b);
      row[static_cast<size_t>(x) * 3 + 1] = static_cast<char>(c.g);
      row[static_cast<size_t>(x) * 3 + 2] = static_cast<char>(c.r);
    }
    out += row;
  }
  return out;
}

// Doubles each quote and backslash, and writes control bytes as three-digit octal escapes: a
// newline (10) becomes \012. Bytes from 128 up are copied unchanged.
std::string RcQuote(std::string_view text) {
  std::string out = "\"";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"') {
      out += "\"\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c < 32 || c == 127) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\%03o", c);
      out += buf;
    } else {
      out.push_back(ch);
    }
  }
  return out + "\"";
}

// DS_SETFONT is always set, because DialogStatement always writes a FONT line.
uint32_t DialogStyle(const window::DialogTemplate& d) {
  uint32_t s = kDsSetFont;
  if (Has(d.style, window::kDlgPopup)) s |= kWsPopup;
  if (Has(d.style, window::kDlgCaption)) s |= kWsCaption;
  if (Has(d.style, window::kDlgSysMenu)) s |= kWsSysMenu;
  if (Has(d.style, window::kDlgSizingBorder)) s |= kWsThickFrame;
  if (Has(d.style, window::kDlgMinimizeBox)) s |= kWsMinimizeBox;
  if (Has(d.style, window::kDlgMaximizeBox)) s |= kWsMaximizeBox;
  if (Has(d.style, window::kDlgModalFrame)) s |= kDsModalFrame;
  return s;
}

uint32_t DialogExStyle(const window::DialogTemplate& d) {
  return Has(d.style, window::kDlgClientEdge) ? kWsExClientEdge : 0;
}

// Sets the bits common to every kind first, then adds the bits specific to each kind.
ControlClass ControlClassOf(const window::ControlTemplate& c) {
  const uint32_t m = c.style;
  uint32_t s = 0;
  if (Has(m, window::kStyleDisabled)) s |= kWsDisabled;
  if (Has(m, window::kStyleTabStop)) s |= kWsTabStop;
  if (Has(m, window::kStyleVScroll)) s |= kWsVScroll;
  switch (c.kind) {
    case window::ControlKind::kGroupBox:
      return {"Button", s | kBsGroupBox};
    case window::ControlKind::kStatic:
      return {"Static", s};
    case window::ControlKind::kButton:
      if (Has(m, window::kStyleDefaultButton)) s |= kBsDefPushButton;
      if (Has(m, window::kStyleMultiLine)) s |= kBsMultiLine;
      return {"Button", s};
    case window::ControlKind::kEdit:
      // Edits are framed unless the template says otherwise.
      if (!Has(m, window::kStyleNoBorder)) s |= kWsBorder;
      if (Has(m, window::kStyleMultiLine)) s |= kEsMultiLine;
      if (Has(m, window::kStyleReadOnly)) s |= kEsReadOnly;
      if (Has(m, window::kStyleAutoVScroll)) s |= kEsAutoVScroll;
      if (Has(m, window::kStyleAutoHScroll)) s |= kEsAutoHScroll;
      return {"Edit", s};
    case window::ControlKind::kListView:
      // List views are always framed, whatever the template says.
      s |= kWsBorder;
      if (Has(m, window::kStyleReportView)) s |= kLvsReport;
      if (Has(m, window::kStyleSingleSel)) s |= kLvsSingleSel;
      if (Has(m, window::kStyleShowSelAlways)) s |= kLvsShowSelAlways;
      if (Has(m, window::kStyleNoLabelWrap)) s |= kLvsNoLabelWrap;
      if (Has(m, window::kStyleNoColumnHeader)) s |= kLvsNoColumnHeader;
      if (Has(m, window::kStyleNoSortHeader)) s |= kLvsNoSortHeader;
      return {"SysListView32", s};
    case window::ControlKind::kComboBox:
      if (Has(m, window::kStyleDropDownList)) s |= kCbsDropDownList;
      if (Has(m, window::kStyleSort)) s |= kCbsSort;
      return {"ComboBox", s};
  }
  // Only reached for a kind value outside the listed cases, which gets a plain Static with the
  // common bits.
  return {"Static", s};
}

std::string DialogStatement(const window::DialogTemplate& d) {
  using std::to_string;
  std::string out = to_string(d.id) + " DIALOGEX 0, 0, " + to_string(d.cx) + ", " + to_string(d.cy) + "\n";
  out += "STYLE " + Hex(DialogStyle(d)) + "\n";
  // The EXSTYLE line is written only when some extended style is set.
  if (const uint32_t ex = DialogExStyle(d)) out += "EXSTYLE " + Hex(ex) + "\n";
  out += "CAPTION " + RcQuote(d.caption) + "\n";
  out += "FONT " + to_string(d.fontSize) + ", " + RcQuote(d.fontName) + "\n";
  out += "BEGIN\n";
  for (const window::ControlTemplate& c : d.controls) {
    const ControlClass cls = ControlClassOf(c);
    const bool hidden = Has(c.style, window::kStyleHidden);
    // The statement's default style includes WS_VISIBLE; NOT takes it away.
    const uint32_t style = cls.style | kWsChild | (hidden ? 0 : kWsVisible);
    // A combo box with cy 12, for example, is written as 96 tall, the height of its dropped list.
    const int cy = c.kind == window::ControlKind::kComboBox ? c.cy * kComboDropRows : c.cy;
    out += "  CONTROL " + RcQuote(c.text) + ", " + to_string(c.id) + ", " + RcQuote(cls.className) + ", " + Hex(style) +
           (hidden ? " | NOT 0x10000000" : "") + ", " + to_string(c.x) + ", " + to_string(c.y) + ", " +
           to_string(c.cx) + ", " + to_string(cy) + "\n";
  }
  out += "END\n";
  return out;
}

}  // namespace rcgen
