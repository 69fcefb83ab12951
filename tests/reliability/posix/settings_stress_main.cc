// Crash and fault safety of the settings file, on the real file system:
//   kill       saves in a child killed with SIGKILL at random moments; after each
//              kill the file must load and hold, for every key, its old value or
//              (for the key being saved) the new one, and that next start must
//              leave none of the temporaries the kill left;
//   full-disk  saves on a full file system;
//   read-only  saves to a read-only file (and file system);
// in the last two the program must show "Unable to write to <path>." and go on.
//
// Usage: settings_stress [--kills N] [--seed S] [--dir DIR] [--no-mount]
//                        [kill] [full-disk] [read-only] [all]   (default: all)

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "tests/reliability/posix/disk_faults.h"
#include "tests/reliability/posix/kill_stress.h"

namespace {

using namespace kestrune::stress;

bool PrintFaults(const char* name, const FaultResult& result) {
  std::printf("STRESS %s (%s): %d/%d checks passed\n", name, result.how.c_str(), result.passed,
              result.cases);
  for (const std::string& failure : result.failures)
    std::printf("    FAILED %s\n", failure.c_str());
  return result.cases > 0 && result.passed == result.cases;
}

int Usage() {
  std::fprintf(stderr,
               "usage: settings_stress [--kills N] [--seed S] [--dir DIR] [--no-mount] "
               "[kill] [full-disk] [read-only] [all]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  int kills = 100;
  std::uint64_t seed = std::random_device()();
  std::string base = std::filesystem::temp_directory_path().string();
  bool allow_mount = true;
  std::set<std::string> what;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--kills" && i + 1 < argc) {
      kills = std::atoi(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (arg == "--dir" && i + 1 < argc) {
      base = argv[++i];
    } else if (arg == "--no-mount") {
      allow_mount = false;
    } else if (arg == "kill" || arg == "full-disk" || arg == "read-only" || arg == "all") {
      what.insert(arg);
    } else {
      return Usage();
    }
  }

  if (what.empty() || what.count("all") != 0) what = {"kill", "full-disk", "read-only"};

  std::string work = base + "/kestrune-settings-stress.XXXXXX";
  if (::mkdtemp(work.data()) == nullptr) {
    std::perror("mkdtemp");
    return 2;
  }
  bool ok = true;

  if (what.count("kill") != 0) {
    const std::string directory = work + "/kill";
    std::filesystem::create_directory(directory);
    const KillStressResult r = RunKillStress(directory, kills, seed);
    std::printf(
        "STRESS kill: kills=%d during-save=%d (old kept %d, new taken %d) saves=%llu "
        "corrupt=%d lost=%d temporaries-left=%d stale-after-next-start=%d writer-failures=%d "
        "seed=%llu\n",
        r.kills, r.kills_during_write, r.cut_kept_old, r.cut_took_new,
        static_cast<unsigned long long>(r.writes), r.corrupt, r.lost, r.temporaries_left,
        r.stale_temporaries, r.writer_failures, static_cast<unsigned long long>(seed));
    const bool landed = r.kills < 50 || r.kills_during_write > 0;
    if (!landed) std::printf("    FAILED no kill landed during a save\n");
    ok = ok && r.kills == kills && r.corrupt == 0 && r.lost == 0 && r.stale_temporaries == 0 &&
         r.writer_failures == 0 && landed;
  }
  if (what.count("full-disk") != 0) {
    ok = PrintFaults("full-disk", RunFullDisk(work, allow_mount)) && ok;
  }
  if (what.count("read-only") != 0) {
    ok = PrintFaults("read-only", RunReadOnly(work, allow_mount)) && ok;
  }

  if (ok) {
    std::filesystem::remove_all(work);
  } else {
    std::printf("    files kept in %s\n", work.c_str());
  }
  return ok ? 0 : 1;
}
