/*
 * Runs the program against a settings file that cannot be written and records whether it reports
 * the failure, keeps the old file and carries on. RunFullDisk and RunReadOnly prepare a directory
 * and pick a way to cause the fault. Each scenario starts a FaultRun while the disk still works,
 * plays the list from Changes through Refused under the fault, calls KeepsRunning, and ends with
 * SavesWarningOption once the fault is lifted. Outcomes are gathered in a FaultResult, so a failed
 * case does not stop the ones after it.
 */
#include "tests/reliability/posix/disk_faults.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "core/settings/file_store.h"
#include "tests/reliability/posix/program_on_disk.h"
#include "tests/reliability/posix/settings_model.h"

namespace kestrune::stress {
namespace {

constexpr long kPage = 4096;

// A user's change of one option, and how to tell that the state record took it.
struct Change {
  const char* what;
  std::function<void(MainForm&)> act;
  // Looks at the settings record, not at the file, because the record must take the change even
  // when the save fails.
  std::function<bool(const MainForm&)> taken;
};

// Options in the order a user can reach them from the date mode the first file
// sets: the last three need the countdown mode that the fifth switches to.
std::vector<Change> Changes() {
  return {
      {"warning option", [](MainForm& f) { f.warn_box.UserToggle(); },
       [](const MainForm& f) { return f.settings.warn == f.warn_box.Checked(); }},
      {"action", [](MainForm& f) { f.log_off_button.UserClick(); },
       [](const MainForm& f) { return f.settings.action == ActionKind::kLogOff; }},
      {"time", [](MainForm& f) { f.time_picker.UserSetValue(EncodeTime(21, 15, 0)); },
       [](const MainForm& f) { return f.settings.time_text == "21:15:00"; }},
      {"date", [](MainForm& f) { f.date_picker.UserSetValue(EncodeDate(2027, 2, 3)); },
       [](const MainForm& f) { return f.settings.date_text == "2027/2/3"; }},
      {"timing mode", [](MainForm& f) { f.countdown_mode_button.UserClick(); },
       [](const MainForm& f) { return !f.settings.date_mode; }},
      {"minutes", [](MainForm& f) { f.minutes_edit.UserSetText("45"); },
       [](const MainForm& f) { return f.settings.minutes == 45; }},
      {"repeat option", [](MainForm& f) { f.repeat_box.UserToggle(); },
       [](const MainForm& f) { return f.settings.repeat_daily == f.repeat_box.Checked(); }},
  };
}

int CountTemporaries(const std::string& directory) {
  int count = 0;
  if (DIR* dir = ::opendir(directory.c_str())) {
    while (const dirent* entry = ::readdir(dir)) {
      if (std::string(entry->d_name).rfind(std::string(kSettingsFileName) + ".", 0) == 0) ++count;
    }
    ::closedir(dir);
  }
  return count;
}

class FaultRun {
 public:
  // The first file has to be in place before Start, and any box shown during the start counts as a
  // failure. Callers return when ok() is false, since the other methods act on the form of a
  // started program.
  FaultRun(FaultResult& result, std::string directory, const std::string& first_text)
      : result_(result), directory_(std::move(directory)), program_(directory_) {
    ok_ = SystemFileStore().ReplaceAtomically(directory_ + "/" + kSettingsFileName, first_text);
    if (ok_) program_.Start();
    ok_ = ok_ && program_.dialogs.log.empty();
    Expect(ok_, "the program starts on the first file");
  }

  bool ok() const { return ok_; }
  ProgramOnDisk& program() { return program_; }

  // A change the file system refuses: the error box names the file, the file
  // and the directory stay as they were, the state record takes the change.
  void Refused(const Change& change, const std::function<void()>& before = {},
               const std::function<void()>& after = {}) {
    const std::string path = program_.IniPath();
    const auto old_text = SystemFileStore().Read(path);
    const std::size_t boxes = program_.dialogs.log.size();
    // The old text and the box count are taken before the fault is set, and `after` lifts it
    // before the checks read the disk again.
    if (before) before();
    program_.form->Dispatch([&] { change.act(*program_.form); });
    if (after) after();
    const bool one_box = program_.dialogs.log.size() == boxes + 1 &&
                         program_.LastBox() == "error: Unable to write to " + path + ".";
    Expect(one_box, std::string(change.what) + ": the error box shows \"Unable to write to " +
                        path + ".\" (shown: " + program_.LastBox() + ")");
    Expect(SystemFileStore().Read(path) == old_text,
           std::string(change.what) + ": the file keeps its old contents");
    Expect(CountTemporaries(directory_) == 0,
           std::string(change.what) + ": no temporary file is left behind");
    Expect(change.taken(*program_.form),
           std::string(change.what) + ": the state record holds the new value");
  }

  // Arming, ticking and stopping go on as usual while the file cannot be
  // written; nothing of it touches the file.
  void KeepsRunning() {
    MainForm& form = *program_.form;
    const std::size_t boxes = program_.dialogs.log.size();
    form.Dispatch([&] { form.start_button.UserClick(); });
    // The timer's state is sampled before the stop, because the check below also wants the same
    // timer off afterwards.
    const bool armed = form.GetSchedule().TickTimer().Enabled();
    program_.timers.Advance(3000);
    const bool ticked = form.countdown_label.Caption().find("还有") != std::string::npos;
    form.Dispatch([&] { form.stop_button.UserClick(); });
    Expect(armed && ticked && !form.GetSchedule().TickTimer().Enabled() &&
               program_.dialogs.log.size() == boxes && program_.power.log.empty(),
           "the program arms, ticks and stops as usual");
  }

  // Once the fault is gone the next change is saved: the warning option, whose
  // line the file then holds.
  void SavesWarningOption() {
    const std::size_t boxes = program_.dialogs.log.size();
    program_.form->Dispatch([&] { program_.form->warn_box.UserToggle(); });
    const std::string line = program_.form->settings.warn ? "Warn=1" : "Warn=0";
    const auto text = SystemFileStore().Read(program_.IniPath());
    Expect(program_.dialogs.log.size() == boxes && text &&
               text->find(line + "\r\n") != std::string::npos,
           "saved again once the fault is gone (" + line + ")");
  }

  void Expect(bool condition, const std::string& what) {
    ++result_.cases;
    if (condition) {
      ++result_.passed;
    } else {
      // The prefix is read from `how` at this moment, so callers set it before the scenario runs.
      result_.failures.push_back(result_.how + ": " + what);
    }
  }

 private:
  FaultResult& result_;
  std::string directory_;
  // Built from directory_, so it has to be declared after it: members are initialised in
  // declaration order, and the constructor's parameter has been moved from by then.
  ProgramOnDisk program_;
  bool ok_ = false;
};

// Mounting needs privileges; on false the caller causes the fault another way or leaves the
// scenario out. A size of "64k" makes 16 pages of 4096 bytes, which are quickly filled.
bool MountTmpfs(const std::string& directory, const char* size) {
  const std::string options = std::string("size=") + size + ",mode=0755";
  return ::mount("tmpfs", directory.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
}

// Fills the file system that holds `directory`, then gives back `free_bytes`
// (whole pages), so that a write beyond them fails with ENOSPC.
int FillUp(const std::string& directory, long free_bytes) {
  const std::string filler = directory + "/filler";
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  std::string chunk(kPage, 'f');
  while (::write(fd, chunk.data(), chunk.size()) > 0) {
  }
  struct stat info {};
  ::fstat(fd, &info);
  const long pages = static_cast<long>(info.st_size) / kPage;
  // A filler of 12 pages holds 49152 bytes; with free_bytes at 4096 it is cut to 45056, and one
  // page is free again.
  if (::ftruncate(fd, (pages * kPage) - free_bytes) != 0) {
    ::close(fd);
    return -1;
  }
  // The caller owns the descriptor and must close it as well as unlink the filler: an open file
  // keeps its pages after its name is gone.
  return fd;
}

std::string BigSettingsText() {
  // The text must contain "Note=start", whose 10 characters are swapped for "Note=" and 12288
  // letters; without it find gives npos and replace throws.
  std::string text = InitialSettingsText();
  // Three pages of note, so that a file system with one free page takes only
  // the start of the temporary file.
  text.replace(text.find("Note=start"), 10, "Note=" + std::string(3 * kPage, 'n'));
  return text;
}

void FullDiskOnTmpfs(FaultResult& result, const std::string& directory) {
  std::vector<Change> changes = Changes();
  FaultRun run(result, directory, BigSettingsText());
  if (!run.ok()) return;
  // The disk is filled after the run has started, because putting the first file in place needs
  // room.
  int filler = FillUp(directory, 0);
  run.Expect(filler >= 0, "the file system fills up");
  for (std::size_t i = 0; i < 4; ++i) run.Refused(changes[i]);
  ::close(filler);
  ::unlink((directory + "/filler").c_str());
  // With one page free a save can write 4096 bytes before it fails, so these changes check that a
  // partly written temporary is removed.
  filler = FillUp(directory, kPage);
  for (std::size_t i = 4; i < changes.size(); ++i) run.Refused(changes[i]);
  run.KeepsRunning();
  ::close(filler);
  ::unlink((directory + "/filler").c_str());
  run.SavesWarningOption();
}

// Takes the place of a full disk where no tmpfs can be mounted. Writing past RLIMIT_FSIZE raises
// SIGXFSZ, which ends the process by default; once it is ignored, write fails with EFBIG instead.
void FullDiskByFileSizeLimit(FaultResult& result, const std::string& directory) {
  std::vector<Change> changes = Changes();
  FaultRun run(result, directory, BigSettingsText());
  if (!run.ok()) return;
  ::signal(SIGXFSZ, SIG_IGN);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  auto limit = [&saved](rlim_t bytes) {
    rlimit next = saved;
    // Lowering the soft limit alone lets an unprivileged process raise it again; a lowered hard
    // limit would stay.
    next.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &next);
  };
  auto lift = [&saved] { ::setrlimit(RLIMIT_FSIZE, &saved); };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    // No room at all for the first changes, one page for the others.
    const rlim_t bytes = i < 4 ? 0 : kPage;
    // The limit covers the whole process, so it is in force just while the change is dispatched
    // and is lifted before the checks.
    run.Refused(
        changes[i], [&] { limit(bytes); }, lift);
  }
  run.KeepsRunning();
  run.SavesWarningOption();
}

void ReadOnlyFile(FaultResult& result, const std::string& directory) {
  std::vector<Change> changes = Changes();
  FaultRun run(result, directory, InitialSettingsText());
  if (!run.ok()) return;
  const std::string path = run.program().IniPath();
  // Renaming over a file needs write permission on the directory, not on the file, so this checks
  // that a read-only settings file is honoured even where a replacement could succeed.
  run.Expect(::chmod(path.c_str(), 0444) == 0, "the file is made read-only");
  for (const Change& change : changes) run.Refused(change);
  run.KeepsRunning();
  ::chmod(path.c_str(), 0644);
  run.SavesWarningOption();
}

void ReadOnlyFileSystem(FaultResult& result, const std::string& directory) {
  std::vector<Change> changes = Changes();
  FaultRun run(result, directory, InitialSettingsText());
  if (!run.ok()) return;
  const bool remounted =
      ::mount(nullptr, directory.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  run.Expect(remounted, "the file system is remounted read-only");
  // On a file system that is still writable the changes would be saved, and Refused would report
  // failures that say nothing about the program.
  if (!remounted) return;
  for (const Change& change : changes) run.Refused(change);
  run.KeepsRunning();
  ::mount(nullptr, directory.c_str(), nullptr, MS_REMOUNT, nullptr);
  run.SavesWarningOption();
}

std::string MakeDirectory(const std::string& base, const char* name) {
  const std::string directory = base + "/" + name;
  ::mkdir(directory.c_str(), 0755);
  return directory;
}

}  // namespace

FaultResult RunFullDisk(const std::string& base, bool allow_mount) {
  FaultResult result;
  const std::string directory = MakeDirectory(base, "full-disk");
  if (allow_mount && MountTmpfs(directory, "64k")) {
    result.how = "full tmpfs";
    // The FaultRun is destroyed when this returns, so the program is gone before the unmount,
    // which fails with EBUSY while the directory is in use.
    FullDiskOnTmpfs(result, directory);
    ::umount(directory.c_str());
  } else {
    result.how = "file-size limit";
    FullDiskByFileSizeLimit(result, directory);
  }
  return result;
}

FaultResult RunReadOnly(const std::string& base, bool allow_mount) {
  FaultResult result;
  result.how = "read-only file";
  ReadOnlyFile(result, MakeDirectory(base, "read-only-file"));
  const std::string directory = MakeDirectory(base, "read-only-fs");
  if (allow_mount && MountTmpfs(directory, "64k")) {
    // Failures already recorded keep the prefix "read-only file"; those of the second scenario get
    // the longer one.
    result.how = "read-only file and file system";
    ReadOnlyFileSystem(result, directory);
    ::umount(directory.c_str());
  }
  return result;
}

}  // namespace kestrune::stress
