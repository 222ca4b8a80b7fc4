/*
 * Runs one ncurses session on the given or standard streams. The constructor tries several
 * terminal descriptions; if none loads, it records an error and leaves `screen_` null, and every
 * other method then returns zero, empty or false. A resize can arrive in two ways: through the
 * resize signal, which `TakeResize` consumes, or as a `KEY_RESIZE` key handled by `Resized`. Both
 * ways reapply any fixed test size and force a full repaint. `Pair` hands out colour-pair numbers
 * in order of first request and caches them. `Dump` reads the cells back as text.
 */
#include "platform/frontend/terminal/Screen.h"

#include "platform/frontend/terminal/KeyMap.h"
#include "platform/window/Sanitize.h"

#include <curses.h>
#include <locale.h>
#include <sys/ioctl.h>

#include <climits>
#include <cstdlib>
#include <cwchar>

namespace terminal {
namespace {

// `TERM` when it is set and non-empty, else "xterm"; the environment is read again on each call.
std::string TermName() {
  const char* t = std::getenv("TERM");
  return t && *t ? t : "xterm";
}

}  // namespace

Screen::Screen(const ScreenOptions& options) : fixedCols_(options.fixedCols), fixedRows_(options.fixedRows) {
  // Only the character type: number formats elsewhere keep the C locale.
  setlocale(LC_CTYPE, "");
  utf8_ = window::LocaleCharset() == window::Charset::kUtf8;
  std::FILE* out = options.out ? options.out : stdout;
  std::FILE* in = options.in ? options.in : stdin;
  inputFd_ = fileno(in);
  outputFd_ = fileno(out);

  SCREEN* s = nullptr;
  // True colour needs a terminal description that speaks it.
  const char* colorterm = std::getenv("COLORTERM");
  // The descriptions are tried in order: the direct-colour name if `DirectTermName` gives one,
  // then `TERM`'s own, then "xterm". `newterm` returns null for one it cannot load.
  const std::string direct = DirectTermName(TermName(), colorterm ? colorterm : "");
  if (!direct.empty()) s = newterm(direct.c_str(), out, in);
  if (!s) s = newterm(TermName().c_str(), out, in);
  if (!s) s = newterm("xterm", out, in);
  // `screen_` stays null here, so `IsOpen` is false and `Cols`, `Rows`, `Pair` and `Dump` return 0
  // or empty.
  if (!s) {
    error_ = "cannot set up the terminal " + TermName();
    return;
  }
  screen_ = s;
  set_term(s);
  cbreak();  // Ctrl+C stays a stop signal, handled like one from kill
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // Alt with an arrow comes as the xterm sequence with modifier 3, which
  // not every terminal description lists: taught to ncurses here.
  for (const AltArrow& a : kAltArrows) define_key(a.sequence, a.code);
  set_escdelay(25);  // a lone Escape must feel immediate
  meta(stdscr, TRUE);
  if (options.mouse) {
    mousemask(BUTTON1_CLICKED | BUTTON1_DOUBLE_CLICKED | BUTTON3_CLICKED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
    mouseinterval(250);
  }
  if (fixedCols_ > 0 && fixedRows_ > 0) resize_term(fixedRows_, fixedCols_);
  if (has_colors() && start_color() == OK) {
    use_default_colors();
    depth_ = ChooseDepth(true, COLORS);
    // Pair 0 is ncurses' default pair, so numbers 1 to `COLOR_PAIRS` - 1 are free; 256 pairs give
    // a limit of 255.
    pairLimit_ = COLOR_PAIRS - 1;
  }
  curs_set(0);
}

Screen::~Screen() {
  if (screen_) {
    endwin();
    delscreen(static_cast<SCREEN*>(screen_));
  }
}

int Screen::Cols() const { return screen_ ? COLS : 0; }
int Screen::Rows() const { return screen_ ? LINES : 0; }

bool Screen::TakeResize() {
  if (!screen_ || !resize_.Take()) return false;
  struct winsize size {};
  // The output descriptor is asked first, then the input. If both fail, or a side is 0, the old
  // size is kept but the screen is still repainted.
  if ((ioctl(outputFd_, TIOCGWINSZ, &size) == 0 || ioctl(inputFd_, TIOCGWINSZ, &size) == 0) && size.ws_row > 0 &&
      size.ws_col > 0) {
    resize_term(size.ws_row, size.ws_col);
  }
  // A fixed size (tests) wins over the terminal's, as after ncurses' own resize.
  Resized();
  return true;
}

void Screen::Resized() {
  if (!screen_) return;
  if (fixedCols_ > 0 && fixedRows_ > 0) resize_term(fixedRows_, fixedCols_);
  // The terminal's contents after a resize are unknown, so the next refresh redraws every cell.
  clearok(curscr, TRUE);
}

int Screen::Pair(int fg, int bg) {
  if (depth_ == ColourDepth::kNone || !screen_) return 0;
  const auto key = std::make_pair(fg, bg);
  if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
  if (static_cast<int>(pairs_.size()) < pairLimit_) {
    // Numbers are given out as 1, 2, 3 in request order, so the size plus one is the next free
    // number. A failed `init_extended_pair` stores nothing and falls through to the nearest
    // search.
    const int number = static_cast<int>(pairs_.size()) + 1;
    if (init_extended_pair(number, fg, bg) == OK) {
      pairs_.emplace(key, number);
      return number;
    }
  }
  // Out of pairs: the closest one made so far (default colours count as far).
  int best = 0;
  long bestDistance = LONG_MAX;
  auto dist = [this](int a, int b) -> long {
    // A default colour (-1) matches only itself; against any real colour it costs 3 * 255², the
    // largest possible RGB distance.
    if (a < 0 || b < 0) return a == b ? 0 : 3L * 255 * 255;
    // At direct depth the number is packed as 0xRRGGBB; otherwise its low byte is an xterm palette
    // index.
    const window::Rgb x = depth_ == ColourDepth::kDirect ? window::Rgb{uint8_t(a >> 16), uint8_t(a >> 8), uint8_t(a)}
                                                         : XtermColour(a & 255);
    const window::Rgb y = depth_ == ColourDepth::kDirect ? window::Rgb{uint8_t(b >> 16), uint8_t(b >> 8), uint8_t(b)}
                                                         : XtermColour(b & 255);
    return long(x.r - y.r) * (x.r - y.r) + long(x.g - y.g) * (x.g - y.g) + long(x.b - y.b) * (x.b - y.b);
  };
  // The score is the sum of the foreground and background distances. A tie keeps the earlier map
  // entry, and with no pairs made the result is 0 (no colour).
  for (const auto& [k, number] : pairs_) {
    const long d = dist(k.first, fg) + dist(k.second, bg);
    if (d < bestDistance) {
      bestDistance = d;
      best = number;
    }
  }
  return best;
}

std::vector<std::string> Screen::Dump() const {
  std::vector<std::string> lines;
  if (!screen_) return lines;
  std::mbstate_t state{};
  // Each row covers the full width, so trailing blanks stay. A failed cell read ends that row
  // early.
  for (int y = 0; y < LINES; ++y) {
    std::string line;
    for (int x = 0; x < COLS; ++x) {
      cchar_t cell;
      if (mvwin_wch(stdscr, y, x, &cell) == ERR) break;
      wchar_t wch[CCHARW_MAX + 1] = {};
      attr_t attrs;
      short pair;
      getcchar(&cell, wch, &attrs, &pair, nullptr);
      for (int i = 0; i < CCHARW_MAX && wch[i]; ++i) {
        char buf[MB_LEN_MAX];
        // Every wide character of a cell, combining ones included, is converted. One that cannot
        // be encoded becomes '?'.
        const size_t n = std::wcrtomb(buf, wch[i], &state);
        if (n != static_cast<size_t>(-1))
          line.append(buf, n);
        else
          line.push_back('?');
      }
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace terminal
