/*
 * Forks a writer that saves random settings without pause, kills it with SIGKILL after a random
 * delay, and checks what the settings file then holds. Parent and writer share one SharedState
 * mapping: the writer announces a save, makes it, commits the value and withdraws the
 * announcement, so after the kill the parent knows the last value of each key and which save was
 * cut. The parent then checks the raw text, the reader and a fresh program start, and takes the
 * surviving values over as the base for the next writer. A missing, corrupt or wrong file ends the
 * loop.
 */
#include "tests/reliability/posix/kill_stress.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <random>
#include <thread>
#include <vector>

#include "core/settings/file_store.h"
#include "core/settings/ini_file.h"
#include "tests/reliability/posix/program_on_disk.h"
#include "tests/reliability/posix/settings_model.h"

namespace kestrune::stress {
namespace {

// Counts the terminating zero, so callers must keep a value to 4095 bytes.
constexpr std::size_t kMaxValue = 4096;
// Must match the number of entries in StressKeys() and in the starting values of RunKillStress;
// all three are indexed alike.
constexpr std::size_t kKeyCount = 9;

// What the writer tells the checker, in memory shared across fork. A value is
// never changed in place: the committed one is written into the spare buffer
// and then switched to, so a kill can cut neither of them in half.
struct SharedState {
  // Index of the key being saved, or -1 when inflight_value must not be used.
  std::atomic<int> inflight{-1};
  char inflight_value[kMaxValue];
  struct Committed {
    char value[2][kMaxValue];
    // Which of the two buffers holds the committed value; the other is free to be overwritten.
    std::atomic<int> active{0};
  } committed[kKeyCount];
  // Added up over all writers, since the mapping outlives each of them; the parent's own timing
  // saves are not counted.
  std::atomic<std::uint64_t> writes{0};
  std::atomic<std::uint64_t> write_ns{0};
};

// Copies the terminating zero too, because the buffers are read back as C strings.
void CopyValue(char* destination, const std::string& value) {
  std::memcpy(destination, value.c_str(), value.size() + 1);
}

// The acquire load pairs with the release store in Commit, so the buffer it picks is fully
// written.
std::string CommittedValue(const SharedState& state, std::size_t key) {
  const auto& slot = state.committed[key];
  return slot.value[slot.active.load(std::memory_order_acquire)];
}

// Only one process may commit at a time: the writer while it runs, the parent before the fork and
// after the writer has been reaped. The switch of `active` comes last, so a kill before it leaves
// the old value in force.
void Commit(SharedState& state, std::size_t key, const std::string& value) {
  auto& slot = state.committed[key];
  const int spare = 1 - slot.active.load(std::memory_order_relaxed);
  CopyValue(slot.value[spare], value);
  slot.active.store(spare, std::memory_order_release);
}

std::uint64_t NowNs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

// One save as the program makes it: through Set, which stores and saves.
void Save(ProgramOnDisk& program, std::size_t index, const std::string& value) {
  MainForm& form = *program.form;
  const StressKey& key = StressKeys()[index];
  // A key without a setting is unknown to the program, so it is written straight to the file.
  if (!key.setting) {
    IniFile ini(SystemFileStore(), program.IniPath());
    ini.WriteString(key.section, key.key, value);
    return;
  }
  SettingValue typed;
  switch (SettingsKeyOf(*key.setting).type) {
    case SettingType::kFlag:
      typed = value == "1";
      break;
    case SettingType::kInteger:
      typed = std::int32_t{std::stoi(value)};
      break;
    case SettingType::kAction:
      typed = ActionKind(std::stoi(value));
      break;
    case SettingType::kText:
      typed = value;
      break;
  }
  form.Set(*key.setting, std::move(typed));
}

// Runs in the forked child until it is killed. It must not return, or the child would go on with
// the parent's part of the loop.
[[noreturn]] void WriterLoop(SharedState& state, const std::string& directory, std::uint64_t seed) {
  ProgramOnDisk program(directory);
  program.Start();
  // A box at start means the file did not load quietly. _exit skips the exit handlers and stream
  // buffers inherited from the parent; the parent sees the exit status and counts a writer
  // failure.
  if (!program.dialogs.log.empty()) _exit(3);
  std::mt19937_64 random(seed);
  for (;;) {
    const std::size_t index = random() % kKeyCount;
    const std::string next = NextValue(index, CommittedValue(state, index), random);
    // Withdraw, fill, announce, in this order: a kill while the value is being copied finds -1, so
    // the parent never takes a half-written inflight_value for a real one.
    state.inflight.store(-1, std::memory_order_seq_cst);
    CopyValue(state.inflight_value, next);
    state.inflight.store(static_cast<int>(index), std::memory_order_seq_cst);
    const std::uint64_t started = NowNs();
    try {
      Save(program, index, next);
    } catch (...) {
      _exit(4);
    }
    // Commit before withdrawing the announcement. Were inflight cleared first, a kill in between
    // would leave the new value in the file with only the old one on record, and the parent would
    // count the key as lost.
    Commit(state, index, next);
    state.inflight.store(-1, std::memory_order_seq_cst);
    state.write_ns.fetch_add(NowNs() - started);
    state.writes.fetch_add(1);
  }
}

// What a writer may leave next to the settings file: "Kestrune.ini.*". With
// `age`, each is made a minute old, as it is when the program starts again
// after a crash; with `remove`, each goes.
int Temporaries(const std::string& directory, bool age, bool remove) {
  int count = 0;
  DIR* dir = ::opendir(directory.c_str());
  if (dir == nullptr) return 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    // The dot in the prefix keeps the settings file itself out of the count and away from the
    // unlink.
    if (name.rfind(std::string(kSettingsFileName) + ".", 0) != 0) continue;
    const std::string path = directory + "/" + name;
    if (age) {
      const timespec a_minute_ago[2] = {{::time(nullptr) - 60, 0}, {::time(nullptr) - 60, 0}};
      ::utimensat(AT_FDCWD, path.c_str(), a_minute_ago, 0);
    }
    if (remove) ::unlink(path.c_str());
    ++count;
  }
  ::closedir(dir);
  return count;
}

// Loads the file as the program does at start-up and compares the state record
// with the values the file holds. The load must show nothing and write nothing.
std::string CheckProgramLoad(const std::string& directory, const std::vector<std::string>& values,
                             const std::string& text) {
  ProgramOnDisk program(directory);
  program.Start();
  if (!program.dialogs.log.empty()) return "loading showed: " + program.dialogs.log.front();
  const MainForm& form = *program.form;
  // The indexes follow the order of StressKeys(). The note at index 8 has no field in the
  // settings; CheckReader covers it.
  const bool same = form.settings.start_at_logon == (values[0] == "1") &&
                    form.settings.date_mode == (values[1] == "1") &&
                    form.settings.repeat_daily == (values[2] == "1") &&
                    form.settings.date_text == values[3] && form.settings.time_text == values[4] &&
                    form.settings.minutes == std::stoi(values[5]) &&
                    form.settings.action == ActionKind(std::stoi(values[6])) &&
                    form.settings.warn == (values[7] == "1");
  if (!same) return "the loaded state differs from the file";
  if (SystemFileStore().Read(program.IniPath()) != text) return "loading wrote to the file";
  return "";
}

// Every key through the program's own reader must agree with the line check.
std::string CheckReader(const std::string& text, const std::vector<std::string>& values) {
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    std::string read;
    const StressKey& key = StressKeys()[i];
    // A key that is not found is as much a failure as one with a wrong value.
    if (!FindProfileValue(text, key.section, key.key, read) || read != values[i]) {
      return std::string("the reader sees another value for ") + key.key;
    }
  }
  return "";
}

void Report(int kill, const std::string& problem, const std::string& text,
            const std::string& directory) {
  // Kept beside `directory`, not in it, so that the test directory holds only what the program
  // puts there.
  const std::string copy = directory + "/../bad-settings-after-kill-" + std::to_string(kill);
  if (FILE* out = std::fopen(copy.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }
  std::fprintf(stderr, "kill %d: %s (file kept as %s)\n", kill, problem.c_str(), copy.c_str());
}

}  // namespace

KillStressResult RunKillStress(const std::string& directory, int kills, std::uint64_t seed) {
  KillStressResult result;
  // A shared mapping, so what the child wrote stays readable for the parent after the child is
  // killed.
  void* memory = ::mmap(nullptr, sizeof(SharedState), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    std::perror("mmap");
    result.writer_failures = 1;
    return result;
  }
  auto* state = new (memory) SharedState();

  const std::string path = directory + "/" + kSettingsFileName;
  // In the order of StressKeys(), and equal to what InitialSettingsText() holds: a writer killed
  // before its first save leaves that text to be checked against these values.
  std::vector<std::string> values = {"0", "1", "0", "2027/1/1", "8:30:00", "30", "1", "0", "start"};
  for (std::size_t i = 0; i < kKeyCount; ++i) Commit(*state, i, values[i]);
  if (!SystemFileStore().ReplaceAtomically(path, InitialSettingsText())) {
    std::fprintf(stderr, "cannot create %s\n", path.c_str());
    result.writer_failures = 1;
    return result;
  }

  std::mt19937_64 random(seed);
  // How long a writer takes to start and to save here, so that the kills can
  // be spread over its first few saves.
  std::uint64_t startup_us = 0;
  std::uint64_t save_us = 0;
  {
    const std::uint64_t started = NowNs();
    ProgramOnDisk program(directory);
    program.Start();
    const std::uint64_t ready = NowNs();
    // Saves go to a scratch copy, so `values` and the committed values still describe the initial
    // text, which is put back below.
    std::vector<std::string> scratch = values;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
      scratch[i] = NextValue(i, scratch[i], random);
      Save(program, i, scratch[i]);
    }
    startup_us = (ready - started) / 1000;
    save_us = (NowNs() - ready) / 1000 / kKeyCount;
  }
  if (!SystemFileStore().ReplaceAtomically(path, InitialSettingsText())) {
    result.writer_failures = 1;
    return result;
  }

  for (int kill = 0; kill < kills; ++kill) {
    const pid_t child = ::fork();
    if (child < 0) {
      std::perror("fork");
      ++result.writer_failures;
      break;
    }
    // Multiplying by kill + 1 gives each writer its own sequence, and keeps the first one from
    // repeating the parent's.
    if (child == 0) WriterLoop(*state, directory, seed ^ (0x9E3779B97F4A7C15ull * (kill + 1)));

    // Wide enough to land anywhere in the first few saves, start-up included.
    const std::uint64_t writes = state->writes.load();
    // The measured average is used once 20 saves have finished; before that the timing run above
    // stands in. With a start of 3000 us and an average save of 500 us, the delay lies between 0
    // and 8000 us.
    const std::uint64_t average_us = writes < 20 ? save_us : state->write_ns.load() / writes / 1000;
    std::uniform_int_distribution<std::uint64_t> delay(0, 2 * startup_us + 4 * average_us);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ++result.kills;
    // An exit by the writer itself is counted, but the file is still checked as after a kill.
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      ++result.writer_failures;
      std::fprintf(stderr, "kill %d: the writer ended on its own (status %d)\n", kill, status);
    }

    // The writer has been reaped, so nothing changes the shared state while it is read here.
    const int inflight = state->inflight.load();
    const std::string inflight_value = state->inflight_value;
    if (inflight >= 0) ++result.kills_during_write;
    for (std::size_t i = 0; i < kKeyCount; ++i) values[i] = CommittedValue(*state, i);

    const std::optional<std::string> text = SystemFileStore().Read(path);
    if (!text) {
      ++result.corrupt;
      Report(kill, "the settings file is gone", "", directory);
      break;
    }
    bool took_new = false;
    const std::string problem =
        CheckSettingsText(*text, values, inflight, inflight_value, took_new);
    if (!problem.empty()) {
      // The wording of the problem picks the counter: text containing " holds " counts as lost,
      // any other as corrupt. A change to those messages in CheckSettingsText has to keep this in
      // step.
      ++(problem.find(" holds ") != std::string::npos ? result.lost : result.corrupt);
      Report(kill, problem, *text, directory);
      break;
    }
    if (inflight >= 0) {
      ++(took_new ? result.cut_took_new : result.cut_kept_old);
      // The file took the new value but the writer may have died before committing it. Without
      // this the next writer and the next check would start from the old value.
      if (took_new) {
        Commit(*state, static_cast<std::size_t>(inflight), inflight_value);
        values[static_cast<std::size_t>(inflight)] = inflight_value;
      }
    }
    // The next writer may be killed before it announces anything; a leftover index would then pass
    // for a save of its own.
    state->inflight.store(-1);
    // Ageing has to come before CheckProgramLoad, whose program start is the one expected to clear
    // these files away.
    result.temporaries_left += Temporaries(directory, /*age=*/true, /*remove=*/false);
    std::string load_problem = CheckReader(*text, values);
    if (load_problem.empty()) load_problem = CheckProgramLoad(directory, values, *text);
    if (!load_problem.empty()) {
      ++result.corrupt;
      Report(kill, load_problem, *text, directory);
      break;
    }
    // The next start must have removed every temporary the kill left.
    const int stale = Temporaries(directory, /*age=*/false, /*remove=*/true);
    if (stale > 0)
      std::fprintf(stderr, "kill %d: %d temporaries after the next start\n", kill, stale);
    result.stale_temporaries += stale;
  }
  result.writes = state->writes.load();
  state->~SharedState();
  ::munmap(memory, sizeof(SharedState));
  return result;
}

}  // namespace kestrune::stress
