#pragma once

#include <windows.h>

#include <vector>

namespace kestrune {

// The user this process runs as, from its own token (never a fixed SID
// string): a copy of the token's user SID, empty when the token cannot be read.
std::vector<BYTE> CurrentUserSid();

// The security of the command pipe: owned by the current user, and one
// access-allowed entry in the DACL, for `admitted`. Everyone else, other
// users, other sessions' users and anonymous callers alike, is denied by
// omission; administrators too, short of taking ownership.
class PipeSecurity {
 public:
  explicit PipeSecurity(std::vector<BYTE> admitted);
  PipeSecurity(const PipeSecurity&) = delete;
  PipeSecurity& operator=(const PipeSecurity&) = delete;

  // Null when the descriptor could not be built; then no pipe may be made.
  SECURITY_ATTRIBUTES* Attributes() { return valid_ ? &attributes_ : nullptr; }

 private:
  std::vector<BYTE> owner_;
  std::vector<BYTE> admitted_;
  std::vector<BYTE> acl_;
  SECURITY_DESCRIPTOR descriptor_ = {};
  SECURITY_ATTRIBUTES attributes_ = {};
  bool valid_ = false;
};

// True when the pipe behind `pipe` is owned by the current user: a pipe of
// the same name made first by someone else cannot carry this user's SID as
// its owner, so a client checks this before it sends anything.
bool PipeOwnedByCurrentUser(HANDLE pipe);

}  // namespace kestrune
