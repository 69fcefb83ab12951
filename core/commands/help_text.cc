/*
 * Builds the texts that the help and version options print. The help is two fixed blocks with one
 * computed entry between them, the list of actions, which comes from the action table and is
 * wrapped to fit the hand-made layout around it.
 */
#include "core/commands/help_text.h"

#include "core/commands/values.h"

namespace kestrune {
namespace {

constexpr std::size_t kHelpWidth = 76;
// As wide as the head HelpText passes to Described (14 characters), so wrapped lines start right
// under the first word of the description.
constexpr std::string_view kOptionIndent = "              ";

// `text` after `head`, its words wrapped at kHelpWidth under the options'
// descriptions.
std::string Described(std::string_view head, std::string_view text) {
  std::string lines(head);
  // The head must be a single line, since its characters count towards the width of the first
  // line.
  std::size_t line_start = 0;
  bool first_word = true;
  while (!text.empty()) {
    const std::size_t blank = text.find(' ');
    const std::string_view word = text.substr(0, blank);
    // The last word has no blank after it. Without the test for npos, blank + 1 would wrap to 0,
    // the whole rest would be taken again and the loop would not end.
    text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
    // The 1 is the blank before the word: on a line of 70 characters a word of 5 makes 76 and
    // still fits, one of 6 goes to the next line. A word too long for any line is not cut.
    if (!first_word && lines.size() - line_start + 1 + word.size() > kHelpWidth) {
      lines += "\n";
      line_start = lines.size();
      lines += kOptionIndent;
    } else if (!first_word) {
      lines += ' ';
    }
    lines += word;
    first_word = false;
  }
  return lines + "\n";
}

}  // namespace

// The raw strings are printed as they stand, line breaks included, so their layout here is the
// layout on the screen. The first block ends with a line break, which lets Described begin at the
// start of a line, and Described adds its own before the second block.
std::string HelpText() {
  return R"(Usage:
  kestrune --at TIME|"DATE TIME" [--action A] [--warn|--no-warn] [--repeat|--no-repeat]
  kestrune --at TIME --repeat --days DAYS [--action A] [--warn|--no-warn]
  kestrune --in MINUTES          [--action A] [--warn|--no-warn] [--no-repeat]
  kestrune [--when-exits PID|NAME] [--when-idle MINUTES] [--when-playback-ends]
           [--when-quiet MINUTES [--cpu P] [--net KBPS] [--disk MBPS]]
           [--action A] [--warn|--no-warn]
  kestrune --postpone MINUTES
  kestrune --stop
  kestrune --status [--json]
  kestrune --help | --version

  --at        arm for a moment: TIME is HH:MM or HH:MM:SS, today or, when
              that has passed, tomorrow; "DATE TIME" is YYYY-MM-DD HH:MM[:SS]
              (or YYYY-MM-DDTHH:MM[:SS]); local time
  --in        arm a countdown of MINUTES, 1 to 10000
  --when-exits PID|NAME
              arm for the end of a process, or of every process whose
              executable is NAME; it must run now
  --when-idle MINUTES
              arm for MINUTES (1 to 1440) without keyboard or mouse input
  --when-quiet MINUTES
              arm for MINUTES (1 to 1440) of a quiet computer: processor
              below P percent (--cpu), network below KBPS KB/s (--net), disk
              below MBPS MB/s (--disk); one or more of the three
  --when-playback-ends
              arm for the end of the media playing now
              The --when options combine: all must hold at once, then the
              plan goes on as at its moment, once.
)" + Described("  --action    ", "A is " + ActionNames(", ", " or ")) +
         R"(  --warn      show the warning window for the last 30 seconds (--no-warn: not)
  --repeat    arm again at TIME every day (--no-repeat: once)
  --days      with --repeat, only on these days: mon-fri, or a list such as
              mon,wed,fri (day names mon ... sun; a range may wrap: fri-mon)
  --postpone  move the armed moment MINUTES later, counted from now or from
              the old moment, whichever is later
  --stop      disarm, like the Stop button
  --status    armed or not, action, target, seconds left, warning, repeat,
              the last outcome; --json prints one line of JSON
Options left out keep what the program has set. --at and --in start the
program armed in the tray when it is not running.

Start options, with or without a command: au (the start at logon),
--minimized (start in the tray), --dry-run (print power requests instead
of sending them).

Exit codes: 0 done, 1 refused by the program (its message is printed),
2 bad input, 3 not running, 4 busy (the program is starting and waits for
an answer to its message).
)";
}

// The view is made a string first because a string and a string_view do not join with + in C++20.
std::string VersionText(std::string_view version) {
  return "Kestrune " + std::string(version);
}

}  // namespace kestrune
