/*
 * Builds the access rules for the command pipe and checks the owner of an opened one. Both sides
 * rest on CurrentUserSid: PipeSecurity writes that SID as owner, and PipeOwnedByCurrentUser
 * compares against it. If the SID cannot be read, no attributes are handed out and the check
 * answers false.
 */
#include "windows/services/command_pipe_security.h"

#include <aclapi.h>

namespace kestrune {
namespace {

// What a client needs: read, write, and set the pipe's read mode.
constexpr DWORD kClientAccess = FILE_GENERIC_READ | FILE_GENERIC_WRITE;

}  // namespace

std::vector<BYTE> CurrentUserSid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
  DWORD size = 0;
  // This call only asks for the size; it fails by design and leaves `size` at 0 if nothing can be
  // learned.
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  std::vector<BYTE> sid;
  if (size > 0 && GetTokenInformation(token, TokenUser, buffer.data(), size, &size)) {
    PSID user = reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid;
    if (IsValidSid(user)) {
      // The SID lies inside `buffer`, so it is copied out before the buffer goes.
      sid.resize(GetLengthSid(user));
      if (!CopySid(static_cast<DWORD>(sid.size()), sid.data(), user)) sid.clear();
    }
  }
  CloseHandle(token);
  return sid;
}

PipeSecurity::PipeSecurity(std::vector<BYTE> admitted)
    : owner_(CurrentUserSid()), admitted_(std::move(admitted)) {
  if (owner_.empty() || admitted_.empty() || !IsValidSid(admitted_.data())) return;
  // The entry's last DWORD is already the SID's start, so it is subtracted: a 28-byte SID needs 8
  // + 12 - 4 + 28 = 44 bytes.
  acl_.resize(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) - sizeof(DWORD) +
              GetLengthSid(admitted_.data()));
  auto* acl = reinterpret_cast<ACL*>(acl_.data());
  // The descriptor keeps pointers into owner_ and acl_, so neither may be resized after this.
  valid_ = InitializeAcl(acl, static_cast<DWORD>(acl_.size()), ACL_REVISION) &&
           AddAccessAllowedAce(acl, ACL_REVISION, kClientAccess, admitted_.data()) &&
           InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) &&
           SetSecurityDescriptorOwner(&descriptor_, owner_.data(), FALSE) &&
           SetSecurityDescriptorDacl(&descriptor_, TRUE, acl, FALSE);
  attributes_.nLength = sizeof attributes_;
  attributes_.lpSecurityDescriptor = &descriptor_;
  attributes_.bInheritHandle = FALSE;
}

bool PipeOwnedByCurrentUser(HANDLE pipe) {
  const std::vector<BYTE> user = CurrentUserSid();
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (user.empty() || GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner,
                                      nullptr, nullptr, nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  const bool same = owner != nullptr && EqualSid(owner, const_cast<BYTE*>(user.data()));
  // `owner` points into this descriptor, so the comparison has to come first.
  LocalFree(descriptor);
  return same;
}

}  // namespace kestrune
