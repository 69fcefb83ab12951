// Starts a program and reports when its window with the given title came on
// screen: "<pid> <mapped ms> <painted ms> <cpu ms>", the times counted from
// just before the start, the CPU time being what the program had used when
// its window was first painted. A window hidden again before any painting
// (a program that goes straight to the tray) reports -1 as its painted time.
// Windows of tray-icon size are not taken for the main window.
// The program keeps running, with its output
// going to <log file>; the caller ends it.
//   window_probe <log file> <title prefix> <program> [arguments...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/select.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

namespace {

double NowMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
}

// A window may be gone before it is looked at; that is no failure here.
int IgnoreErrors(Display*, XErrorEvent*) {
  return 0;
}

std::string WindowTitle(Display* display, Window window) {
  const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  for (Atom property : {net_wm_name, static_cast<Atom>(XA_WM_NAME)}) {
    Atom type;
    int format;
    unsigned long items, rest;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1024, False,
                           property == net_wm_name ? utf8 : AnyPropertyType, &type, &format, &items,
                           &rest, &data) == Success &&
        data) {
      std::string title(reinterpret_cast<char*>(data), items);
      XFree(data);
      if (!title.empty()) return title;
    }
  }
  return "";
}

// A tray icon's window may carry the program's title and be mapped before
// the main window; a main window is never this small.
bool TrayIconSized(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  return attributes.width < 64 && attributes.height < 64;
}

// CPU time of every thread of the process so far, from the scheduler's
// nanosecond counters.
double CpuMs(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(tasks.c_str());
  if (!dir) return -1;
  double total_ns = 0;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    FILE* stat = std::fopen((tasks + "/" + entry->d_name + "/schedstat").c_str(), "r");
    if (!stat) continue;
    unsigned long long ns = 0;
    if (std::fscanf(stat, "%llu", &ns) == 1) total_ns += static_cast<double>(ns);
    std::fclose(stat);
  }
  closedir(dir);
  return total_ns / 1e6;
}

Display* OpenDisplay() {
  // A server busy with other clients may refuse a connection for a moment.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (Display* display = XOpenDisplay(nullptr)) return display;
    usleep(100000);
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s <log file> <title prefix> <program> [arguments...]\n", argv[0]);
    return 2;
  }
  const char* log_path = argv[1];
  const std::string prefix = argv[2];
  Display* display = OpenDisplay();
  if (!display) {
    std::fprintf(stderr, "window_probe: no X display\n");
    return 2;
  }
  int damage_event = 0;
  int damage_error = 0;
  if (!XDamageQueryExtension(display, &damage_event, &damage_error)) {
    std::fprintf(stderr, "window_probe: the X server has no DAMAGE extension\n");
    return 2;
  }
  XSetErrorHandler(IgnoreErrors);
  // Watching before the start, so no window can be missed.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const double started = NowMs();
  const pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(display));
    // Not the caller's output: a shell reading it would wait for the program's end.
    const int log = open(log_path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (log >= 0) {
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
    }
    execvp(argv[3], argv + 3);
    _exit(127);
  }
  if (pid < 0) return 2;

  Window shown = None;
  double mapped_ms = 0;
  std::set<Window> watched;
  const int fd = ConnectionNumber(display);
  while (NowMs() - started < 30000) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == CreateNotify) {
        // Damage is tracked from the window's birth, so its first drawing,
        // which follows the map at once, cannot slip by.
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        watched.insert(event.xcreatewindow.window);
      } else if (event.type == MapNotify && shown == None && watched.count(event.xmap.window) &&
                 !TrayIconSized(display, event.xmap.window) &&
                 WindowTitle(display, event.xmap.window).rfind(prefix, 0) == 0) {
        shown = event.xmap.window;
        mapped_ms = NowMs() - started;
      } else if ((event.type == damage_event + XDamageNotify && shown != None &&
                  reinterpret_cast<XDamageNotifyEvent*>(&event)->drawable == shown) ||
                 (event.type == UnmapNotify && event.xunmap.window == shown)) {
        const double painted_ms = event.type == UnmapNotify ? -1 : NowMs() - started;
        std::printf("%d %.1f %.1f %.1f\n", static_cast<int>(pid), mapped_ms, painted_ms,
                    CpuMs(pid));
        return 0;
      }
    }
    fd_set read;
    FD_ZERO(&read);
    FD_SET(fd, &read);
    timeval wait{0, 100000};
    select(fd + 1, &read, nullptr, nullptr, &wait);
  }
  std::fprintf(stderr, "window_probe: no window titled \"%s...\" painted within 30 s\n",
               prefix.c_str());
  kill(pid, SIGKILL);
  return 1;
}
