#include "windows/services/win32_activity_counters.h"

// The sockets header before windows.h, the IP helper's after both.
#include <winsock2.h>
// After winsock2.h.
#include <windows.h>
// After windows.h.
#include <ws2ipdef.h>
// After both.
#include <iphlpapi.h>
#include <winioctl.h>

#include <string>

#include "windows/services/late_bound_function.h"

namespace kestrune {
namespace {

// iphlpapi and what it brings load only once a condition reads the network.
const LateBoundFunction<decltype(&::GetIfTable2)> kGetIfTable2(L"iphlpapi.dll", "GetIfTable2");
const LateBoundFunction<decltype(&::FreeMibTable)> kFreeMibTable(L"iphlpapi.dll", "FreeMibTable");

// Physical drives are numbered from 0 without gaps while none is removed;
// the look stops at the first number with no drive.
constexpr int kMostDisks = 32;

std::uint64_t FromFileTime(const FILETIME& time) {
  return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

}  // namespace

std::optional<ActivityReading> Win32ActivityCounters::Read() {
  FILETIME idle;
  FILETIME kernel;
  FILETIME user;
  if (!GetSystemTimes(&idle, &kernel, &user)) return std::nullopt;
  ActivityReading reading;
  // Kernel time includes the idle time.
  reading.cpu_total = FromFileTime(kernel) + FromFileTime(user);
  const std::uint64_t idle_time = FromFileTime(idle);
  reading.cpu_busy = reading.cpu_total > idle_time ? reading.cpu_total - idle_time : 0;
  reading.network_bytes = NetworkBytes();
  reading.disk_bytes = DiskBytes();
  return reading;
}

std::optional<std::uint64_t> Win32ActivityCounters::NetworkBytes() {
  const auto get_table = kGetIfTable2.get();
  const auto free_table = kFreeMibTable.get();
  if (get_table == nullptr || free_table == nullptr) return std::nullopt;
  MIB_IF_TABLE2* table = nullptr;
  if (get_table(&table) != NO_ERROR || table == nullptr) return std::nullopt;
  CounterTotal::Counters counters;
  for (ULONG i = 0; i < table->NumEntries; ++i) {
    const MIB_IF_ROW2& row = table->Table[i];
    // A filter interface is a layer over an adapter that repeats its counts.
    if (row.Type == IF_TYPE_SOFTWARE_LOOPBACK || row.InterfaceAndOperStatusFlags.FilterInterface) {
      continue;
    }
    counters.emplace_back(row.InterfaceLuid.Value, row.InOctets + row.OutOctets);
  }
  free_table(table);
  return network_.Add(counters);
}

std::optional<std::uint64_t> Win32ActivityCounters::DiskBytes() {
  CounterTotal::Counters counters;
  for (int number = 0; number < kMostDisks; ++number) {
    const std::wstring path = L"\\\\.\\PhysicalDrive" + std::to_wstring(number);
    // No access asked: the counters need none, so no administrator either.
    const HANDLE drive = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
    if (drive == INVALID_HANDLE_VALUE) break;
    DISK_PERFORMANCE performance = {};
    DWORD returned = 0;
    const BOOL answered = DeviceIoControl(drive, IOCTL_DISK_PERFORMANCE, nullptr, 0, &performance,
                                          sizeof performance, &returned, nullptr);
    CloseHandle(drive);
    if (!answered) continue;
    counters.emplace_back(number,
                          static_cast<std::uint64_t>(performance.BytesRead.QuadPart) +
                              static_cast<std::uint64_t>(performance.BytesWritten.QuadPart));
  }
  // No drive that counts: the system does not say, which is not "quiet".
  if (counters.empty()) return std::nullopt;
  return disks_.Add(counters);
}

}  // namespace kestrune
