// A stand-in for the user's program: prints each argument it received, as
// the C runtime split its command line, one per line in brackets, in UTF-8,
// and exits with the number of arguments.
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  for (int i = 1; i < argc; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, text.data(), size, nullptr, nullptr);
    std::printf("[%s]\n", text.c_str());
  }
  std::fflush(stdout);
  return argc - 1;
}
