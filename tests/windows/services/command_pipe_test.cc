/*
 * Tests the command pipe from client to server and back inside one process. Requests have to be
 * carried out on the thread that built the fixture, so the tests send from a second thread while
 * the first keeps dispatching messages; the recording target notes what arrived and on which
 * thread. The later tests look at who may use the pipe: its owner and access list, the refusal of
 * a user it does not admit, and a client that sends nothing to a pipe someone else owns.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

#include "core/commands/wire_format.h"
#include "tests/support/fake_clock.h"
#include "tests/support/recording_command_target.h"
#include "windows/services/command_pipe_client.h"
#include "windows/services/command_pipe_name.h"
#include "windows/services/command_pipe_security.h"
#include "windows/services/command_pipe_server.h"

namespace kestrune {
namespace {

// A pipe name of this test process alone, in the form the program uses.
std::wstring TestPipeName(const wchar_t* purpose) {
  // The process id keeps test runs side by side apart, and the purpose keeps the tests of one run
  // from meeting on the same name.
  return CommandPipeName(CurrentSessionId()) + L"-test-" + std::to_wstring(GetCurrentProcessId()) +
         L"-" + purpose;
}

// Runs `call` on a thread of its own, as a second process would, while this
// thread goes on dispatching messages the way the program's GUI thread does.
template <typename Call>
auto FromAnotherProcess(Call call) {
  // The launch policy matters: a deferred call would never become ready in the loop below, and
  // would not run on a second thread.
  auto result = std::async(std::launch::async, call);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    if (std::chrono::steady_clock::now() > give_up) ADD_FAILURE() << "no answer in 30 s";
    // Wakes for a message or after 10 ms. The timeout is needed because the end of the call does
    // not itself post a message to this thread.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  return result.get();
}

// The buffer starts at the largest size a SID can have and is cut to the length the call reports.
// An empty vector means that the call failed.
std::vector<BYTE> WellKnownSid(WELL_KNOWN_SID_TYPE type) {
  std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
  DWORD size = static_cast<DWORD>(sid.size());
  if (!CreateWellKnownSid(type, nullptr, sid.data(), &size)) return {};
  sid.resize(size);
  return sid;
}

class CommandPipeTest : public ::testing::Test {
 protected:
  CommandPipeTest() {
    target_.on_call = [this] {
      // Combined with the old value, so one call on a wrong thread is not forgotten when later
      // ones are right.
      on_gui_thread_ = on_gui_thread_ && GetCurrentThreadId() == gui_thread_;
    };
  }

  RecordingCommandTarget target_;
  // Whether every call reached the target on the thread that made it.
  const DWORD gui_thread_ = GetCurrentThreadId();
  // Also true when no call arrived at all, so a test has to check the recorded calls beside it.
  bool on_gui_thread_ = true;
  FakeClock clock_{2026, 12, 16, 22, 0, 0};
};

TEST_F(CommandPipeTest, CommandsGoThroughThePipeAndAreCarriedOutOnTheGuiThread) {
  const std::wstring name = TestPipeName(L"round-trip");
  PipeSecurity security(CurrentUserSid());
  CommandPipeServer server(name, security, target_, clock_);
  ASSERT_TRUE(server.Start());
  CommandPipeClient client(name);

  EXPECT_EQ(
      FromAnotherProcess([&] {
        return client.Send(ArmCommand{MomentRequest{std::nullopt, 23, 30, 0}, ActionKind::kSuspend,
                                      true, true, WeekdaySet::FromBits(0x15)});
      }),
      CommandReply::Ok("armed"));
  // Text outside ASCII, which must come back through the wire format unchanged.
  target_.arm_reply = CommandReply::Refused("设定的时间已经过去");
  EXPECT_EQ(FromAnotherProcess([&] {
              return client.Send(ArmCommand{CountdownRequest{10000}, {}, {}, {}});
            }),
            target_.arm_reply);
  ASSERT_EQ(target_.arms.size(), 2u);
  // The clock stands at 22:00 on the 16th, so 23:30 asked for without a date becomes 23:30 that
  // same day.
  EXPECT_EQ(target_.arms[0],
            (ArmOrder{EncodeDateTime(2026, 12, 16, 23, 30, 0), std::nullopt, ActionKind::kSuspend,
                      true, true, WeekdaySet::FromBits(0x15)}));
  EXPECT_EQ(target_.arms[1], (ArmOrder{std::nullopt, 10000, {}, {}, {}}));
  EXPECT_TRUE(on_gui_thread_);

  Condition program;
  program.program_name = "render.exe";
  Condition away;
  away.kind = ConditionKind::kUserAway;
  away.minutes = 15;
  target_.arm_reply = CommandReply::Ok("armed");
  EXPECT_EQ(FromAnotherProcess([&] {
              return client.Send(ArmCommand{ConditionRequest{{program, away}}, {}, true, {}});
            }),
            CommandReply::Ok("armed"));
  ASSERT_EQ(target_.arms.size(), 3u);
  EXPECT_EQ(target_.arms[2].conditions, (Conditions{program, away}));
  EXPECT_EQ(target_.arms[2].warn, true);

  EXPECT_EQ(FromAnotherProcess([&] { return client.Send(PostponeCommand{5}); }),
            CommandReply::Refused("not armed"));
  EXPECT_EQ(FromAnotherProcess([&] { return client.Send(StopCommand{}); }), CommandReply::Ok(""));
  target_.status.armed = true;
  target_.status.action = ActionKind::kLogOff;
  target_.status.seconds_left = 7;
  const auto status = FromAnotherProcess([&] { return client.Send(StatusCommand{true}); });
  ASSERT_TRUE(status.has_value());
  // rfind from position 0 compares the beginning only, so fields further on may change without
  // breaking this.
  EXPECT_EQ(status->text.rfind("{\"armed\":true,\"action\":\"logoff\"", 0), 0u) << status->text;
  EXPECT_EQ(target_.postpones, std::vector<int>{5});
  EXPECT_EQ(target_.stops, 1);
}

TEST_F(CommandPipeTest, NoPipeIsNotRunningAndTheFirstServerKeepsTheName) {
  const std::wstring name = TestPipeName(L"one-server");
  // With no server there is no answer to wait for, so this one may run on the test's own thread.
  // No value, unlike a refusal, means that nobody is there.
  EXPECT_EQ(CommandPipeClient(name).Send(StopCommand{}), std::nullopt);

  PipeSecurity security(CurrentUserSid());
  CommandPipeServer first(name, security, target_, clock_);
  ASSERT_TRUE(first.Start());
  RecordingCommandTarget other;
  CommandPipeServer second(name, security, other, clock_);
  EXPECT_FALSE(second.Start());
  CommandPipeClient client(name);
  // Sent after the second server failed to start, to show that the attempt took nothing away from
  // the first.
  EXPECT_TRUE(FromAnotherProcess([&] { return client.Send(StopCommand{}); }).has_value());
  EXPECT_EQ(target_.stops, 1);
  EXPECT_EQ(other.stops, 0);
}

TEST_F(CommandPipeTest, AnOverlongRequestIsBadInputAndChangesNothing) {
  const std::wstring name = TestPipeName(L"too-long");
  PipeSecurity security(CurrentUserSid());
  CommandPipeServer server(name, security, target_, clock_);
  ASSERT_TRUE(server.Start());
  const std::string reply = FromAnotherProcess([&] {
    HANDLE pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE | FILE_WRITE_ATTRIBUTES, 0,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    if (pipe == INVALID_HANDLE_VALUE) return std::string("no pipe");
    DWORD mode = PIPE_READMODE_MESSAGE;
    // A client handle starts out reading bytes; in message mode one read returns one whole reply.
    SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
    // A valid stop request with kMaxWireBytes characters behind it is over the limit however short
    // the request is. Its beginning still reads as a stop, so the count at the end shows whether
    // the server acted on a part of it.
    const std::string request = EncodeRequest(StopCommand{}) + std::string(kMaxWireBytes, 'x');
    DWORD count = 0;
    WriteFile(pipe, request.data(), static_cast<DWORD>(request.size()), &count, nullptr);
    std::string answer(kMaxWireBytes, '\0');
    // A reply longer than the buffer makes the read fail too; the answer is then left empty and
    // does not pass for a reply.
    if (!ReadFile(pipe, answer.data(), static_cast<DWORD>(answer.size()), &count, nullptr))
      count = 0;
    CloseHandle(pipe);
    answer.resize(count);
    return answer;
  });
  EXPECT_EQ(DecodeReply(reply), CommandReply::BadInput("request too long"));
  EXPECT_EQ(target_.stops, 0);
}

// What the pipe's descriptor says, read back through a client's handle: the
// owner is this user, and the DACL has one entry, allowing this user read and
// write; no Everyone, no anonymous logon, no other account.
TEST_F(CommandPipeTest, TheDescriptorAdmitsOnlyTheCurrentUser) {
  const std::wstring name = TestPipeName(L"descriptor");
  PipeSecurity security(CurrentUserSid());
  CommandPipeServer server(name, security, target_, clock_);
  ASSERT_TRUE(server.Start());
  // READ_CONTROL is enough to read the owner and the DACL, so the handle asks for no right to send
  // or receive.
  HANDLE pipe = CreateFileW(name.c_str(), READ_CONTROL, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(pipe, INVALID_HANDLE_VALUE) << GetLastError();
  PSID owner = nullptr;
  ACL* dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_EQ(GetSecurityInfo(pipe, SE_KERNEL_OBJECT,
                            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                            &dacl, nullptr, &descriptor),
            static_cast<DWORD>(ERROR_SUCCESS));
  std::vector<BYTE> user = CurrentUserSid();
  ASSERT_FALSE(user.empty());
  EXPECT_TRUE(EqualSid(owner, user.data()));
  // A null DACL would admit everyone, so it must be ruled out before the entries are counted.
  ASSERT_NE(dacl, nullptr);
  ASSERT_EQ(dacl->AceCount, 1);
  void* entry = nullptr;
  ASSERT_TRUE(GetAce(dacl, 0, &entry));
  const auto* ace = static_cast<ACCESS_ALLOWED_ACE*>(entry);
  EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
  // The SID begins at SidStart and runs on past the end of the struct, so it is used by address
  // and not copied as a field.
  PSID admitted = const_cast<DWORD*>(&ace->SidStart);
  EXPECT_TRUE(EqualSid(admitted, user.data()));
  // Compared for equality, so a right too many fails the test just like one too few.
  EXPECT_EQ(ace->Mask, static_cast<DWORD>(FILE_GENERIC_READ | FILE_GENERIC_WRITE));
  for (WELL_KNOWN_SID_TYPE other :
       {WinWorldSid, WinAnonymousSid, WinAuthenticatedUserSid, WinBuiltinUsersSid, WinNetworkSid}) {
    std::vector<BYTE> sid = WellKnownSid(other);
    ASSERT_FALSE(sid.empty());
    EXPECT_FALSE(EqualSid(admitted, sid.data()));
  }
  // The owner and the DACL point into this block: it is the one thing to free, and neither may be
  // used afterwards.
  LocalFree(descriptor);
  CloseHandle(pipe);
}

// Whether opening a pipe checks its DACL here: Windows does; Wine (8.0)
// opens a pipe whose DACL is empty, which admits nobody.
bool OpeningAPipeChecksItsDacl() {
  const std::wstring name = TestPipeName(L"empty-dacl");
  ACL acl;
  SECURITY_DESCRIPTOR descriptor;
  InitializeAcl(&acl, sizeof acl, ACL_REVISION);
  InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
  // The first TRUE says that a DACL is present. Without it the empty list would be ignored, and
  // the probe would no longer test a pipe that admits nobody.
  SetSecurityDescriptorDacl(&descriptor, TRUE, &acl, FALSE);
  SECURITY_ATTRIBUTES attributes = {sizeof attributes, &descriptor, FALSE};
  HANDLE server = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE, 1, 64, 64,
                                   0, &attributes);
  HANDLE client = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
  // Read before the handles are closed, as closing may change the last error. A failure for
  // another reason, such as a pipe that was never made, does not count as a check.
  const bool refused = client == INVALID_HANDLE_VALUE && GetLastError() == ERROR_ACCESS_DENIED;
  if (client != INVALID_HANDLE_VALUE) CloseHandle(client);
  if (server != INVALID_HANDLE_VALUE) CloseHandle(server);
  return refused;
}

// Wine has one user, so no second user can knock. What stands in for one: a
// pipe whose one entry admits someone else refuses this process, as the real
// pipe refuses every other user. Only where opening a pipe checks its DACL.
TEST_F(CommandPipeTest, APipeThatAdmitsSomeoneElseRefusesThisUser) {
  if (!OpeningAPipeChecksItsDacl()) {
    GTEST_SKIP() << "this system opens pipes without checking their DACL (Wine does); the "
                    "descriptor's content is checked instead";
  }
  const std::wstring name = TestPipeName(L"someone-else");
  std::vector<BYTE> stranger(SECURITY_MAX_SID_SIZE);
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID built = nullptr;
  // Builds S-1-5-21-11-22-33-1001, which has the form of an ordinary account's SID but made-up
  // numbers.
  ASSERT_TRUE(
      AllocateAndInitializeSid(&nt, 5, SECURITY_NT_NON_UNIQUE, 11, 22, 33, 1001, 0, 0, 0, &built));
  // Copied out first, because FreeSid releases the memory the SID was built in.
  stranger.assign(static_cast<BYTE*>(built), static_cast<BYTE*>(built) + GetLengthSid(built));
  FreeSid(built);
  PipeSecurity security(stranger);
  CommandPipeServer server(name, security, target_, clock_);
  ASSERT_TRUE(server.Start());
  const auto reply =
      FromAnotherProcess([&] { return CommandPipeClient(name).Send(StopCommand{}); });
  // A refused open still yields a reply, while a pipe that does not exist yields none.
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(reply->exit_code, kExitRefused);
  EXPECT_NE(reply->text.find("(error 5)"), std::string::npos) << reply->text;  // access denied
  EXPECT_EQ(target_.stops, 0);
}

// Someone who made the pipe first cannot give it this user as owner; the
// client sees that and sends nothing. Stood in for by a pipe this process
// makes with the Administrators group as owner.
TEST_F(CommandPipeTest, AClientSendsNothingToAPipeThisUserDoesNotOwn) {
  const std::wstring name = TestPipeName(L"squatter");
  std::vector<BYTE> administrators = WellKnownSid(WinBuiltinAdministratorsSid);
  std::vector<BYTE> user = CurrentUserSid();
  // Holds the list's header and its one entry. The descriptor only points here, so the buffer has
  // to live until the pipe is made.
  std::vector<BYTE> acl(1024);
  SECURITY_DESCRIPTOR descriptor;
  ASSERT_TRUE(InitializeAcl(reinterpret_cast<ACL*>(acl.data()), static_cast<DWORD>(acl.size()),
                            ACL_REVISION));
  // This user gets full access, so the DACL cannot be what stops the client; only the owner is
  // wrong.
  ASSERT_TRUE(AddAccessAllowedAce(reinterpret_cast<ACL*>(acl.data()), ACL_REVISION, GENERIC_ALL,
                                  user.data()));
  ASSERT_TRUE(InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION));
  ASSERT_TRUE(SetSecurityDescriptorOwner(&descriptor, administrators.data(), FALSE));
  ASSERT_TRUE(
      SetSecurityDescriptorDacl(&descriptor, TRUE, reinterpret_cast<ACL*>(acl.data()), FALSE));
  SECURITY_ATTRIBUTES attributes = {sizeof attributes, &descriptor, FALSE};
  HANDLE squatter = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX,
                                     PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 4096,
                                     4096, 0, &attributes);
  if (squatter == INVALID_HANDLE_VALUE) {
    GTEST_SKIP() << "this system lets no process give a pipe another owner (error "
                 << GetLastError() << ")";
  }
  const auto reply =
      FromAnotherProcess([&] { return CommandPipeClient(name).Send(StopCommand{}); });
  ASSERT_TRUE(reply.has_value());
  EXPECT_EQ(*reply, CommandReply::Refused("the command pipe is not this user's; not sent"));
  DWORD waiting = 0;
  // Looks for unread bytes without taking them. The client may have closed its end by now, and the
  // peek then fails with ERROR_BROKEN_PIPE, which is accepted too.
  const BOOL peeked = PeekNamedPipe(squatter, nullptr, 0, nullptr, &waiting, nullptr);
  EXPECT_TRUE(peeked || GetLastError() == ERROR_BROKEN_PIPE);
  EXPECT_EQ(waiting, 0u);
  CloseHandle(squatter);
}

}  // namespace
}  // namespace kestrune
