/*
 * Fixed texts for --help and --version, returned as strings for RunCommandLine to print. Nothing
 * ties the help to the parser, so a changed option, range or exit code has to be edited here as
 * well.
 */
#include "core/commands/help_text.h"

namespace kestrune {

std::string HelpText() {
  // A raw literal, so quotes and line breaks print as typed. The text starts right behind the
  // parenthesis to avoid an empty first line, and ends in a line break, so the client adds none.
  return R"(Usage:
  kestrune --at TIME|"DATE TIME" [--action A] [--warn|--no-warn] [--repeat|--no-repeat]
  kestrune --in MINUTES          [--action A] [--warn|--no-warn] [--no-repeat]
  kestrune --postpone MINUTES
  kestrune --stop
  kestrune --status [--json]
  kestrune --help | --version

  --at        arm for a moment: TIME is HH:MM or HH:MM:SS, today or, when
              that has passed, tomorrow; "DATE TIME" is YYYY-MM-DD HH:MM[:SS]
              (or YYYY-MM-DDTHH:MM[:SS]); local time
  --in        arm a countdown of MINUTES, 1 to 10000
  --action    A is shutdown, logoff, restart, force-shutdown, suspend or
              hibernate
  --warn      show the warning window for the last 30 seconds (--no-warn: not)
  --repeat    arm again at TIME every day (--no-repeat: once)
  --postpone  move the armed moment MINUTES later, counted from now or from
              the old moment, whichever is later
  --stop      disarm, like the Stop button
  --status    armed or not, action, target, seconds left, warning, repeat;
              --json prints one line of JSON
Options left out keep what the program has set. --at and --in start the
program armed in the tray when it is not running.

Start options, with or without a command: au (the start at logon),
--minimized (start in the tray), --dry-run (print power requests instead
of sending them).

Exit codes: 0 done, 1 refused by the program (its message is printed),
2 bad input, 3 not running.
)";
}

// Has no line break of its own; the client's Line adds it.
std::string VersionText(std::string_view version) {
  return "Kestrune " + std::string(version);
}

}  // namespace kestrune
