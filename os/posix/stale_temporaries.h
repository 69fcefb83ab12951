#pragma once

#include <string>

namespace kestrune {

// How long a temporary must have been left alone before it counts as stale:
// a save in progress, by this program or another of its user's sessions,
// finishes within milliseconds.
inline constexpr int kStaleTemporarySeconds = 10;

// Removes what atomic replaces of `target` cut short by a crash or a kill
// left next to it: the files "<target>.XXXXXX" (six letters or digits, as
// mkstemp names them), regular files of this user's not changed for
// `min_age_seconds`. Nothing else in the directory is touched. Returns how
// many went.
int RemoveStaleTemporaries(const std::string& target, int min_age_seconds = kStaleTemporarySeconds);

}  // namespace kestrune
