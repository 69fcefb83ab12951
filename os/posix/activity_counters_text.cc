#include "os/posix/activity_counters_text.h"

#include <charconv>
#include <vector>

namespace kestrune {
namespace {

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    const std::size_t start = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t') ++at;
    if (at > start) words.push_back(line.substr(start, at - start));
  }
  return words;
}

std::optional<std::uint64_t> Number(std::string_view word) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Calls `line` for each line of `text` until it returns false.
template <typename Visit>
void ForEachLine(std::string_view text, Visit line) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (!line(text.substr(0, end))) return;
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

// The first `count` words from `from` on as numbers; none when one is
// missing or not a number.
std::optional<std::vector<std::uint64_t>> Numbers(const std::vector<std::string_view>& words,
                                                  std::size_t from, std::size_t count) {
  if (words.size() < from + count) return std::nullopt;
  std::vector<std::uint64_t> values;
  for (std::size_t i = from; i < from + count; ++i) {
    const auto value = Number(words[i]);
    if (!value) return std::nullopt;
    values.push_back(*value);
  }
  return values;
}

}  // namespace

std::optional<ProcessorTicks> ParseProcessorTicks(std::string_view proc_stat) {
  std::optional<ProcessorTicks> ticks;
  ForEachLine(proc_stat, [&](std::string_view line) {
    const auto words = Words(line);
    if (words.empty() || words[0] != "cpu") return true;
    // user nice system idle iowait irq softirq steal; the guests' time that
    // may follow is already in user and nice.
    const auto values = Numbers(words, 1, 8);
    if (values) {
      const auto& v = *values;
      const std::uint64_t total = v[0] + v[1] + v[2] + v[3] + v[4] + v[5] + v[6] + v[7];
      ticks = ProcessorTicks{total - v[3] - v[4], total};
    }
    return false;
  });
  return ticks;
}

std::optional<std::uint64_t> ParseNetworkBytes(std::string_view proc_net_dev) {
  std::optional<std::uint64_t> bytes;
  ForEachLine(proc_net_dev, [&](std::string_view line) {
    // "  eth0: 1234 ..." — a large count may touch the colon.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return true;
    const auto name = Words(line.substr(0, colon));
    const auto values = Numbers(Words(line.substr(colon + 1)), 0, 16);
    if (name.size() != 1 || !values) return true;
    // Received bytes come first, sent bytes after the eight received counts.
    if (!bytes) bytes = 0;
    if (name[0] != "lo") *bytes += (*values)[0] + (*values)[8];
    return true;
  });
  return bytes;
}

std::optional<std::uint64_t> ParseDiskBytes(
    std::string_view proc_diskstats, const std::function<bool(std::string_view)>& is_whole_disk) {
  constexpr std::uint64_t kSectorBytes = 512;
  std::optional<std::uint64_t> bytes;
  ForEachLine(proc_diskstats, [&](std::string_view line) {
    // major minor name, then reads, merged reads, sectors read, time
    // reading, writes, merged writes, sectors written, ...
    const auto words = Words(line);
    const auto device = Numbers(words, 0, 2);
    const auto values = Numbers(words, 3, 7);
    if (!device || !values) return true;
    if (!bytes) bytes = 0;
    if (is_whole_disk(words[2])) *bytes += ((*values)[2] + (*values)[6]) * kSectorBytes;
    return true;
  });
  return bytes;
}

}  // namespace kestrune
