// kormserv-probe: looks at and works another process's dialogs from outside,
// as an operator would, for the end-to-end run of the Windows dialog. Every
// wait is bounded; a failure prints why and exits 1.
//
//   wait <title> <seconds>                      a top-level window with that title exists
//   gone <title> <seconds>                      ... no longer exists
//   controls <title>                            id and class of each control
//   wait-text <title> <id> <text> <seconds>     the control's text contains <text>
//   wait-row <title> <id> <text> <seconds>      a row of list view <id> contains <text>
//   rows <title> <id>                           the rows of list view <id>, cells tab-separated
//   items <title> <id>                          the items of combo box <id>
//   choose <title> <id> <index>                 picks item <index> of combo box <id>, then OK
//   key <title> escape                          posts the Escape key to the window
//   size <title> [<width> <height>]             sets the window's outer size (moved back onto the
//                                               work area where it would reach past it), prints it
//   columns <title> <id>                        list view <id>'s outer width, then its columns' widths
//   whole <title> <id>                          every first cell of list view <id> fits its column
//   answer <caption> <text> yes|no|ok <seconds> answers the message box showing <text>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "kormserv-probe: %s\n", why.c_str());
  std::exit(1);
}

template <class F>
bool WaitUntil(double seconds, F ready) {
  const auto end = Clock::now() + std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  while (true) {
    if (ready()) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

HWND Find(const std::string& title) { return FindWindowA(nullptr, title.c_str()); }

HWND Need(const std::string& title) {
  HWND w = Find(title);
  if (!w) Fail("no window \"" + title + "\"");
  return w;
}

HWND NeedItem(HWND dialog, int id) {
  HWND c = GetDlgItem(dialog, id);
  if (!c) Fail("no control " + std::to_string(id));
  return c;
}

std::string Text(HWND w) {
  const auto n = SendMessageA(w, WM_GETTEXTLENGTH, 0, 0);
  std::string s(static_cast<size_t>(n) + 1, '\0');
  const auto got = SendMessageA(w, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data()));
  s.resize(static_cast<size_t>(got));
  return s;
}

// Memory in the process of a window, for the messages whose arguments point
// at memory: what they read and write lives in that process.
class RemoteBuffer {
 public:
  RemoteBuffer(HWND window, size_t size) {
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process_) Fail("cannot open the dialog's process");
    at_ = static_cast<char*>(VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!at_) Fail("cannot allocate in the dialog's process");
  }
  ~RemoteBuffer() {
    VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
    CloseHandle(process_);
  }
  RemoteBuffer(const RemoteBuffer&) = delete;
  RemoteBuffer& operator=(const RemoteBuffer&) = delete;

  char* At(size_t offset) const { return at_ + offset; }
  void Write(size_t offset, const void* data, size_t size) const {
    SIZE_T done = 0;
    WriteProcessMemory(process_, at_ + offset, data, size, &done);
  }
  void Read(size_t offset, void* data, size_t size) const {
    SIZE_T done = 0;
    ReadProcessMemory(process_, at_ + offset, data, size, &done);
  }

 private:
  HANDLE process_ = nullptr;
  char* at_ = nullptr;
};

constexpr size_t kCellText = 512;

// One cell's text of a list view; `remote` holds an LVITEMA and the text after it.
std::string CellText(HWND list, const RemoteBuffer& remote, int row, int column) {
  LVITEMA item{};
  item.iSubItem = column;
  item.cchTextMax = kCellText;
  item.pszText = remote.At(sizeof(LVITEMA));
  remote.Write(0, &item, sizeof item);
  SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote.At(0)));
  char text[kCellText] = {};
  remote.Read(sizeof(LVITEMA), text, kCellText - 1);
  return text;
}

std::vector<std::string> Rows(HWND list) {
  const RemoteBuffer remote(list, sizeof(LVITEMA) + kCellText);
  HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
  const int columns = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 1;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  std::vector<std::string> rows;
  for (int r = 0; r < count; ++r) {
    std::string row;
    for (int c = 0; c < (columns > 0 ? columns : 1); ++c) {
      if (c > 0) row += '\t';
      row += CellText(list, remote, r, c);
    }
    rows.push_back(row);
  }
  return rows;
}

// The rows of a list view whose first cell is wider, in the list's font,
// than the room its column gives the text, each with the two widths.
std::vector<std::string> CutRows(HWND list) {
  const RemoteBuffer remote(list, sizeof(LVITEMA) + kCellText);
  std::vector<std::string> cut;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < count; ++r) {
    const std::string text = CellText(list, remote, r, 0);
    remote.Write(sizeof(LVITEMA), text.c_str(), text.size() + 1);
    const auto need = SendMessageA(list, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(remote.At(sizeof(LVITEMA))));
    RECT label{};
    label.left = LVIR_LABEL;
    remote.Write(0, &label, sizeof label);
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(remote.At(0)));
    remote.Read(0, &label, sizeof label);
    if (need > label.right - label.left) {
      cut.push_back(text + " (" + std::to_string(need) + " pixels wide, room for " +
                    std::to_string(label.right - label.left) + ")");
    }
  }
  return cut;
}

std::vector<std::string> Items(HWND combo) {
  std::vector<std::string> items;
  const auto n = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    // Asked in UTF-16: wine hands an item of another process over in the
    // wide form whichever form was asked for. The names are ASCII.
    const auto len = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
    std::vector<wchar_t> text(static_cast<size_t>(len > 0 ? len : 0) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    text.back() = L'\0';
    std::string item;
    for (const wchar_t* p = text.data(); *p; ++p) item.push_back(*p < 128 ? static_cast<char>(*p) : '?');
    items.push_back(item);
  }
  return items;
}

struct BoxSearch {
  std::string caption, text;
  HWND found = nullptr;
};

BOOL CALLBACK FindBoxText(HWND child, LPARAM param) {
  auto* search = reinterpret_cast<BoxSearch*>(param);
  if (Text(child).find(search->text) != std::string::npos) {
    search->found = GetParent(child);
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK FindBox(HWND top, LPARAM param) {
  auto* search = reinterpret_cast<BoxSearch*>(param);
  char cls[64] = {};
  GetClassNameA(top, cls, sizeof cls);
  if (std::string(cls) != "#32770" || Text(top) != search->caption || !IsWindowVisible(top)) return TRUE;
  EnumChildWindows(top, FindBoxText, param);
  return search->found ? FALSE : TRUE;
}

double Seconds(const char* s) { return std::atof(s); }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> a(argv + 1, argv + argc);
  auto need = [&](size_t n) {
    if (a.size() < n) Fail("usage: see the head of WinProbe.cpp");
  };
  need(2);
  const std::string& cmd = a[0];
  const std::string& title = a[1];
  if (cmd == "wait") {
    need(3);
    if (!WaitUntil(Seconds(argv[3]), [&] { return Find(title) && IsWindowVisible(Find(title)); }))
      Fail("no window \"" + title + "\" within " + a[2] + " s");
  } else if (cmd == "gone") {
    need(3);
    if (!WaitUntil(Seconds(argv[3]), [&] { return Find(title) == nullptr; }))
      Fail("window \"" + title + "\" still there after " + a[2] + " s");
  } else if (cmd == "controls") {
    HWND dialog = Need(title);
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      char cls[64] = {};
      GetClassNameA(c, cls, sizeof cls);
      std::printf("%d\t%s\t%s\t%s\n", GetDlgCtrlID(c), cls, IsWindowVisible(c) ? "visible" : "hidden",
                  IsWindowEnabled(c) ? "enabled" : "disabled");
    }
  } else if (cmd == "wait-text") {
    need(5);
    const int id = std::atoi(argv[3]);
    std::string last;
    if (!WaitUntil(Seconds(argv[5]), [&] {
          HWND d = Find(title);
          last = d && GetDlgItem(d, id) ? Text(GetDlgItem(d, id)) : "";
          return last.find(a[3]) != std::string::npos;
        }))
      Fail("control " + a[2] + " does not show \"" + a[3] + "\"; it shows:\n" + last);
  } else if (cmd == "wait-row" || cmd == "rows") {
    need(3);
    const int id = std::atoi(argv[3]);
    if (cmd == "rows") {
      for (const auto& r : Rows(NeedItem(Need(title), id))) std::printf("%s\n", r.c_str());
      return 0;
    }
    need(5);
    std::vector<std::string> rows;
    if (!WaitUntil(Seconds(argv[5]), [&] {
          HWND d = Find(title);
          rows = d && GetDlgItem(d, id) ? Rows(GetDlgItem(d, id)) : std::vector<std::string>{};
          for (const auto& r : rows) {
            if (r.find(a[3]) != std::string::npos) return true;
          }
          return false;
        }))
      Fail("no row of list " + a[2] + " shows \"" + a[3] + "\" (" + std::to_string(rows.size()) + " rows)");
  } else if (cmd == "items") {
    need(3);
    for (const auto& i : Items(NeedItem(Need(title), std::atoi(argv[3])))) std::printf("%s\n", i.c_str());
  } else if (cmd == "choose") {
    need(4);
    HWND dialog = Need(title);
    const int id = std::atoi(argv[3]);
    HWND combo = NeedItem(dialog, id);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(std::atoi(argv[4])), 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
    SendMessageA(NeedItem(dialog, IDOK), BM_CLICK, 0, 0);
  } else if (cmd == "key") {
    need(3);
    if (a[2] != "escape") Fail("only the escape key is known");
    HWND dialog = Need(title);
    PostMessageA(dialog, WM_KEYDOWN, VK_ESCAPE, 1);
    PostMessageA(dialog, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0000001u));
  } else if (cmd == "size") {
    HWND dialog = Need(title);
    RECT r{};
    if (a.size() == 3) Fail("size takes a width and a height, or neither");
    if (a.size() >= 4) {
      const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
      RECT area{};
      SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
      GetWindowRect(dialog, &r);
      const long x = (std::max)(area.left, (std::min)(r.left, area.right - width));
      const long y = (std::max)(area.top, (std::min)(r.top, area.bottom - height));
      if (!SetWindowPos(dialog, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE))
        Fail("the window could not be sized");
      // The window's own thread sizes it: wait until it has.
      if (!WaitUntil(10, [&] {
            GetWindowRect(dialog, &r);
            return r.right - r.left == width && r.bottom - r.top == height;
          }))
        Fail("the window is " + std::to_string(r.right - r.left) + " x " + std::to_string(r.bottom - r.top) + ", not " +
             a[2] + " x " + a[3]);
    }
    GetWindowRect(dialog, &r);
    std::printf("%ld\t%ld\n", static_cast<long>(r.right - r.left), static_cast<long>(r.bottom - r.top));
  } else if (cmd == "columns") {
    need(3);
    HWND list = NeedItem(Need(title), std::atoi(argv[3]));
    HWND header = reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0));
    const int columns = header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    RECT r{};
    GetWindowRect(list, &r);
    std::printf("%ld", static_cast<long>(r.right - r.left));
    for (int c = 0; c < columns; ++c) {
      std::printf("\t%ld", static_cast<long>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0)));
    }
    std::printf("\n");
  } else if (cmd == "whole") {
    need(3);
    const std::vector<std::string> cut = CutRows(NeedItem(Need(title), std::atoi(argv[3])));
    std::string why;
    for (const auto& c : cut) why += "\n  " + c;
    if (!cut.empty()) Fail("list " + a[2] + " cuts the first cell of these rows:" + why);
  } else if (cmd == "answer") {
    need(5);
    BoxSearch search{title, a[2]};
    if (!WaitUntil(Seconds(argv[5]), [&] {
          search.found = nullptr;
          EnumWindows(FindBox, reinterpret_cast<LPARAM>(&search));
          return search.found != nullptr;
        }))
      Fail("no message box \"" + title + "\" showing \"" + a[2] + "\"");
    const int button = a[3] == "yes" ? IDYES : a[3] == "no" ? IDNO : IDOK;
    SendMessageA(NeedItem(search.found, button), BM_CLICK, 0, 0);
  } else {
    Fail("unknown command " + cmd);
  }
  return 0;
}
