#pragma once

namespace kestrune {

// Where the running program answers commands on the user's session bus:
// reverse-domain names under the project's home, kestrune.example.org. The
// interface name carries its version; a change that breaks callers gets a
// new one ("...Kestrune2") beside the old.
inline constexpr const char* kCommandBusService = "org.example.kestrune.Kestrune";
inline constexpr const char* kCommandBusPath = "/org/example/kestrune/Kestrune";
inline constexpr const char* kCommandBusInterface = "org.example.kestrune.Kestrune1";
// The program refused a command; the message is its own text.
inline constexpr const char* kCommandBusRefused = "org.example.kestrune.Kestrune1.Error.Refused";
// The program runs but takes no commands yet: its start-up waits for an
// answer to a message box.
inline constexpr const char* kCommandBusBusy = "org.example.kestrune.Kestrune1.Error.Busy";

}  // namespace kestrune
