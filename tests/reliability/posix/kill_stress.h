#pragma once

#include <cstdint>
#include <string>

namespace kestrune::stress {

struct KillStressResult {
  int kills = 0;
  int kills_during_write = 0;  // the writer was between announcing and finishing a save
  int cut_kept_old = 0;        // ... and the file held the old value of that key
  int cut_took_new = 0;        // ... or already the new one
  std::uint64_t writes = 0;    // saves that finished
  int corrupt = 0;             // file missing, torn or not loading
  int lost = 0;                // a key holding neither its old nor its new value
  int temporaries_left = 0;    // temporary files the killed writers left behind
  int stale_temporaries = 0;   // ... and still there after the next start: a failure
  int writer_failures = 0;     // writers that ended on their own (an error)
};

// Saves settings in a child process, over and over, and kills it with SIGKILL
// at random moments, `kills` times; after each kill loads the file and checks
// it. `directory` must exist and be empty.
KillStressResult RunKillStress(const std::string& directory, int kills, std::uint64_t seed);

}  // namespace kestrune::stress
