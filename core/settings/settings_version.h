#pragma once

#include <cstdint>
#include <span>

namespace kestrune {

class IniFile;

// The settings file's format. Every file so far is format 1 and has no
// "Version" key: this program writes none, so a file it never had to change
// keeps every byte, and its saves give the files they always gave.
//
// A later format that needs a migration adds keys and leaves today's keys as
// they are, written as today, so that an older program still reads the file;
// its migration then writes the new format's number.
inline constexpr std::int32_t kSettingsFormatVersion = 1;

// One step from the format before `to_version` to `to_version`. It may only
// add keys (or give a new key its value from the old ones); it never removes
// or rewrites a key an older program reads.
struct SettingsMigration {
  std::int32_t to_version;
  void (*migrate)(IniFile& file);
};

// The steps up to kSettingsFormatVersion, oldest first: none yet.
std::span<const SettingsMigration> SettingsMigrations();

// Runs the steps that lie above the file's version, in order, each followed
// by writing its number, so that a step interrupted by an error runs again
// at the next start and a finished one never does. A file of this format or a
// newer one is left alone: a newer program's keys are not ours to change.
// Returns the file's version afterwards; raises WriteError as the file does.
std::int32_t MigrateSettings(IniFile& file, std::span<const SettingsMigration> migrations);

}  // namespace kestrune
