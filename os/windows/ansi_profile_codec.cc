/*
 * Converts profile text between UTF-8 and the system's ANSI code page, with UTF-16 as the step
 * between because Windows converts a code page only to and from UTF-16. ToFile and FromFile run
 * the same two helpers with the code pages swapped. Under code page 1252, "é" goes from two UTF-8
 * bytes to one wide character to the single byte E9.
 */
#include "os/windows/ansi_profile_codec.h"

#include <windows.h>

namespace kestrune {
namespace {

std::wstring ToWide(UINT code_page, const std::string& bytes) {
  // A zero length makes the API call fail, so empty text is answered here.
  if (bytes.empty()) return std::wstring();
  const int size =
      MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  if (size <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(),
                      size);
  return wide;
}

std::string FromWide(UINT code_page, const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int size = WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  if (size <= 0) return std::string();
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(code_page, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

}  // namespace

// Characters the code page lacks become its default character ("?"), which is
// what writing them through the ANSI functions would store as well.
std::string AnsiProfileCodec::ToFile(const std::string& utf8) const {
  return FromWide(CP_ACP, ToWide(CP_UTF8, utf8));
}

std::string AnsiProfileCodec::FromFile(const std::string& bytes) const {
  return FromWide(CP_UTF8, ToWide(CP_ACP, bytes));
}

}  // namespace kestrune
