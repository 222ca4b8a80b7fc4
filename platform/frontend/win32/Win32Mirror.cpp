// Model -> real controls. Each control is looked at only when its change
// counter moved, and only what differs from the last write is written.
#include "platform/frontend/win32/Win32Native.h"

namespace window {
namespace {

// A 32-bit colour bitmap and a monochrome mask (1 = transparent) of an icon.
HBITMAP ColourOf(const Icon& icon) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = icon.image.width;
  bi.bmiHeader.biHeight = -icon.image.height;  // top-down, as the model's rows
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bmp) return nullptr;
  auto* px = static_cast<uint8_t*>(bits);
  for (int y = 0; y < icon.image.height; ++y) {
    for (int x = 0; x < icon.image.width; ++x) {
      const Rgb c = icon.image.At(x, y);
      const bool on = icon.IsOpaque(x, y);
      uint8_t* p = px + (static_cast<size_t>(y) * icon.image.width + x) * 4;
      p[0] = on ? c.b : 0;
      p[1] = on ? c.g : 0;
      p[2] = on ? c.r : 0;
      p[3] = 0;
    }
  }
  return bmp;
}

HBITMAP MaskOf(const Icon& icon) {
  const int stride = (icon.image.width + 15) / 16 * 2;  // rows of a bitmap are WORD aligned
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * icon.image.height, 0);
  for (int y = 0; y < icon.image.height; ++y) {
    for (int x = 0; x < icon.image.width; ++x) {
      if (!icon.IsOpaque(x, y)) bits[static_cast<size_t>(y) * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    }
  }
  return CreateBitmap(icon.image.width, icon.image.height, 1, 1, bits.data());
}

// A real image list with the model's icons; the list view that gets it
// destroys it with itself.
HIMAGELIST RealImageList(const ImageList& model) {
  HIMAGELIST himl = ImageList_Create(model.Width(), model.Height(), ILC_COLOR24 | ILC_MASK, model.GetImageCount(), 1);
  if (!himl) return nullptr;
  for (int i = 0; i < model.GetImageCount(); ++i) {
    HBITMAP colour = ColourOf(*model.Get(i));
    HBITMAP mask = MaskOf(*model.Get(i));
    if (colour && mask) ImageList_Add(himl, colour, mask);
    if (colour) DeleteObject(colour);
    if (mask) DeleteObject(mask);
  }
  return himl;
}

int RealAlign(Alignment a) {
  switch (a) {
    case Alignment::kRight:
      return LVCFMT_RIGHT;
    case Alignment::kCenter:
      return LVCFMT_CENTER;
    case Alignment::kLeft:
      break;
  }
  return LVCFMT_LEFT;
}

// Whether the last column was sized to fill the rest of the model's list.
bool FillsTheRest(const ListView& model, int column) {
  if (column != model.GetColumnCount() - 1) return false;
  int others = 0;
  for (int c = 0; c < column; ++c) others += model.Column(c).width;
  return model.Column(column).width == model.WidthPixels() - others;
}

void MirrorColumns(HWND list, const ListView& model, ControlMirror& m) {
  std::vector<int> widths;
  for (int c = 0; c < model.GetColumnCount(); ++c) widths.push_back(model.Column(c).width);
  // A list already wider than its template shows its first column wider.
  const std::vector<int> shown = GrowColumns(widths, m.templateWidth, m.width);
  for (int c = 0; c < model.GetColumnCount(); ++c) {
    const ListColumn& want = model.Column(c);
    std::string text = want.text;
    LVCOLUMNA col{};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    col.pszText = text.data();
    col.cx = shown[static_cast<size_t>(c)];
    col.fmt = RealAlign(want.align);
    col.iSubItem = c;
    if (c >= static_cast<int>(m.columns.size())) {
      SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
      m.columns.push_back(want);
    } else if (m.columns[static_cast<size_t>(c)].text != want.text ||
               m.columns[static_cast<size_t>(c)].width != want.width ||
               m.columns[static_cast<size_t>(c)].align != want.align) {
      SendMessageA(list, LVM_SETCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&col));
      m.columns[static_cast<size_t>(c)] = want;
    } else {
      continue;
    }
    // The model knows the list's outer width only; the real list fills what
    // lies inside its border and scroll bar.
    if (FillsTheRest(model, c))
      SendMessageA(list, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(c), LVSCW_AUTOSIZE_USEHEADER);
  }
}

void SetState(HWND list, int row, UINT mask, UINT state) {
  LVITEMA item{};
  item.stateMask = mask;
  item.state = state;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void MirrorRows(HWND list, const ListView& model, ControlMirror& m) {
  const int want = model.GetItemCount();
  while (static_cast<int>(m.rows.size()) < want) {
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = static_cast<int>(m.rows.size());
    char empty[1] = {'\0'};
    item.pszText = empty;
    if (SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)) < 0) break;
    m.rows.emplace_back();
  }
  while (static_cast<int>(m.rows.size()) > want) {
    SendMessageA(list, LVM_DELETEITEM, m.rows.size() - 1, 0);
    m.rows.pop_back();
  }
  for (int r = 0; r < static_cast<int>(m.rows.size()); ++r) {
    const ListRow& row = model.Row(r);
    ControlMirror::Row& shown = m.rows[static_cast<size_t>(r)];
    shown.cells.resize(static_cast<size_t>(model.GetColumnCount()));
    for (int c = 0; c < model.GetColumnCount(); ++c) {
      std::string text = model.GetItemText(r, c);
      if (shown.cells[static_cast<size_t>(c)] == text) continue;
      LVITEMA item{};
      item.iSubItem = c;
      item.pszText = text.data();
      SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
      shown.cells[static_cast<size_t>(c)] = std::move(text);
    }
    if (shown.stateImage != row.stateImage) {
      SetState(list, r, LVIS_STATEIMAGEMASK, INDEXTOSTATEIMAGEMASK(static_cast<UINT>(row.stateImage)));
      shown.stateImage = row.stateImage;
    }
    if (shown.selected != row.selected) {
      SetState(list, r, LVIS_SELECTED, row.selected ? LVIS_SELECTED : 0);
      shown.selected = row.selected;
    }
  }
  SendMessageA(list, LVM_SETSELECTIONMARK, 0, model.GetSelectionMark());
}

void MirrorList(HWND list, const ListView& model, ControlMirror& m) {
  if (model.GetStateImageList() != m.images) {
    m.images = model.GetStateImageList();
    HIMAGELIST himl = m.images ? RealImageList(*m.images) : nullptr;
    HIMAGELIST old =
        reinterpret_cast<HIMAGELIST>(SendMessageA(list, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(himl)));
    if (old && old != himl) ImageList_Destroy(old);
  }
  MirrorColumns(list, model, m);
  MirrorRows(list, model, m);
}

void MirrorCombo(HWND combo, const ComboBox& model, ControlMirror& m) {
  std::vector<std::string> items;
  for (int i = 0; i < model.GetCount(); ++i) items.push_back(model.GetLBText(i));
  if (items != m.items) {
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    // Inserted at their index: the model has sorted them already, and the
    // real box must keep the model's indexes.
    for (size_t i = 0; i < items.size(); ++i) {
      SendMessageA(combo, CB_INSERTSTRING, i, reinterpret_cast<LPARAM>(items[i].c_str()));
    }
    m.items = std::move(items);
    m.current = -2;
  }
  if (m.current != model.GetCurSel()) {
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(model.GetCurSel()), 0);
    m.current = model.GetCurSel();
  }
}

// The console output: appended text is added at the end and scrolled into
// view; anything else replaces the text.
void MirrorMultiLine(HWND edit, const Edit& model, ControlMirror& m) {
  const std::string& text = model.GetWindowText();
  if (text == m.text) return;
  if (!m.text.empty() && text.size() > m.text.size() && text.compare(0, m.text.size(), m.text) == 0) {
    const int end = GetWindowTextLengthA(edit);
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
    SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str() + m.text.size()));
  } else {
    SetWindowTextA(edit, text.c_str());
    const int end = GetWindowTextLengthA(edit);
    SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(end), end);
  }
  SendMessageA(edit, EM_SCROLLCARET, 0, 0);
  m.text = text;
}

void MirrorControl(HWND real, Control& c, ControlMirror& m) {
  const bool first = m.drawnChanges == UINT64_MAX;  // nothing written yet
  if (first || m.enabled != c.IsEnabled()) EnableWindow(real, c.IsEnabled() ? TRUE : FALSE);
  if (first || m.visible != c.IsVisible()) ShowWindow(real, c.IsVisible() ? SW_SHOWNA : SW_HIDE);
  m.enabled = c.IsEnabled();
  m.visible = c.IsVisible();
  switch (c.Kind()) {
    case ControlKind::kListView:
      MirrorList(real, static_cast<ListView&>(c), m);
      return;
    case ControlKind::kComboBox:
      MirrorCombo(real, static_cast<ComboBox&>(c), m);
      return;
    case ControlKind::kEdit:
      // A real edit takes about 32000 characters unless told otherwise, and
      // text added past that is dropped without a word: the console would
      // stop showing new lines while the model holds them.
      if (m.limit != static_cast<Edit&>(c).GetLimitText()) {
        m.limit = static_cast<Edit&>(c).GetLimitText();
        SendMessageA(real, EM_SETLIMITTEXT, static_cast<WPARAM>(m.limit), 0);  // 0: as much as it can
      }
      if (static_cast<Edit&>(c).IsMultiLine()) {
        MirrorMultiLine(real, static_cast<Edit&>(c), m);
        return;
      }
      // The operator's typing already reached the model; write only when
      // the model's text is another (the line was sent and emptied).
      if (RealText(real) != c.GetWindowText()) {
        SetWindowTextA(real, c.GetWindowText().c_str());
        // Typing goes on after the text written (a recalled command).
        const int end = GetWindowTextLengthA(real);
        SendMessageA(real, EM_SETSEL, static_cast<WPARAM>(end), end);
      }
      m.text = c.GetWindowText();
      return;
    case ControlKind::kStatic:
    case ControlKind::kButton:
    case ControlKind::kGroupBox:
      if (first || m.text != c.GetWindowText()) {
        SetWindowTextA(real, c.GetWindowText().c_str());
        m.text = c.GetWindowText();
      }
      return;
  }
}

}  // namespace

void MirrorControls(Win32FrontEnd::Native& native, Dialog& dialog) {
  native.mirroring = true;
  for (const auto& control : dialog.Controls()) {
    if (control->Id() == kNoId) continue;  // labels and frames never change
    ControlMirror& m = native.controls[control->Id()];
    if (m.drawnChanges == control->ChangeCount()) continue;
    HWND real = GetDlgItem(native.hwnd, control->Id());
    if (!real) continue;
    MirrorControl(real, *control, m);
    m.drawnChanges = control->ChangeCount();
  }
  native.mirroring = false;
}

}  // namespace window
