/*
 * Gathers settings from ini files into one flat list whose order carries precedence.
 * SystemPolicyPaths turns two optional strings into the paths to look at, and ReadPolicyFiles
 * walks them: first the mandatory files, then the defaults. Both kinds are parsed by
 * ProfileEntries and differ only in the level put on their entries. A mandatory file that fails
 * the owner and mode checks, or cannot be read, adds a warning instead of values, and the rest are
 * still read.
 */
#include "linux/services/policy_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

namespace kestrune {
namespace {

// The "\r" lets lines with Windows endings give the same keys and values; a blank line comes back
// as "".
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// An empty file gives "", not nullopt, so callers can tell it from one that cannot be opened.
std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// "/etc/kestrune/policy.ini" gives "/etc/kestrune", "/policy.ini" gives "/", and a bare
// "policy.ini" gives ".".
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Why `path` may not be trusted, or "" when only the owner could write it.
std::string Untrusted(const std::string& path, uid_t owner) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return "cannot be read";
  const std::string who = owner == 0 ? "root" : "uid " + std::to_string(owner);
  if (info.st_uid != owner) return "not owned by " + who;
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "writable by others than " + who;
  return "";
}

std::vector<std::string> DropIns(const std::string& dir) {
  std::vector<std::string> files;
  DIR* stream = ::opendir(dir.c_str());
  if (stream == nullptr) return files;
  while (const dirent* entry = ::readdir(stream)) {
    const std::string name = entry->d_name;
    // The length test comes first: it keeps the subtraction from wrapping on short names.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".ini") == 0 && name[0] != '.') {
      files.push_back(dir + "/" + name);
    }
  }
  ::closedir(stream);
  // readdir promises no order. The sort is by bytes, so "10-a.ini" comes before "9-b.ini".
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

PolicyPaths SystemPolicyPaths(const char* xdg_config_dirs, const char* policy_dir) {
  PolicyPaths paths;
  std::string dirs =
      xdg_config_dirs != nullptr && xdg_config_dirs[0] != '\0' ? xdg_config_dirs : "/etc/xdg";
  std::istringstream list(dirs);
  // "/a::b:/c" yields two files, under /a and /c, in that order.
  for (std::string dir; std::getline(list, dir, ':');) {
    // Relative entries are not honoured, as the XDG rules say.
    if (!dir.empty() && dir[0] == '/')
      paths.defaults_files.push_back(dir + "/Kestrune/Kestrune.ini");
  }
  const std::string root =
      policy_dir != nullptr && policy_dir[0] != '\0' ? policy_dir : "/etc/kestrune";
  paths.policy_file = root + "/policy.ini";
  paths.drop_in_dir = root + "/policy.d";
  return paths;
}

// Section headers are skipped, so keys of all sections share one list. Repeated keys are all kept,
// in file order.
std::vector<std::pair<std::string, std::string>> ProfileEntries(const std::string& text) {
  std::vector<std::pair<std::string, std::string>> entries;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed[0] == ';' || trimmed[0] == '#' || trimmed[0] == '[') continue;
    // Only the first "=" splits: "a = b=c" gives key "a" and value "b=c". "a=" is kept with an
    // empty value, "=b" is dropped.
    const auto equals = trimmed.find('=');
    if (equals == std::string::npos) continue;
    const std::string key = Trimmed(trimmed.substr(0, equals));
    if (!key.empty()) entries.emplace_back(key, Trimmed(trimmed.substr(equals + 1)));
  }
  return entries;
}

PolicyFiles ReadPolicyFiles(const PolicyPaths& paths) {
  PolicyFiles result;
  // Mandatory files from the last to the first, so the winner comes first.
  std::vector<std::string> mandatory;
  if (Exists(paths.policy_file)) mandatory.push_back(paths.policy_file);
  for (const std::string& file : DropIns(paths.drop_in_dir)) mandatory.push_back(file);
  // With policy.ini, 10-a.ini and 20-b.ini the reading order becomes 20-b.ini, 10-a.ini,
  // policy.ini. Within one file the order stays as written.
  std::reverse(mandatory.begin(), mandatory.end());
  for (const std::string& file : mandatory) {
    // A drop-in's folder, and the policy's own folder above it, could be
    // swapped by whoever may write them.
    std::string why = Untrusted(file, paths.trusted_owner);
    std::vector<std::string> folders = {FolderOf(file)};
    if (folders[0] != FolderOf(paths.policy_file)) folders.push_back(FolderOf(paths.policy_file));
    for (const std::string& folder : folders) {
      // The first problem found is the one reported.
      if (!why.empty()) break;
      if (const std::string folder_why = Untrusted(folder, paths.trusted_owner);
          !folder_why.empty())
        why = "its folder " + folder + " is " + folder_why;
    }
    const std::optional<std::string> text = why.empty() ? ReadWhole(file) : std::nullopt;
    if (!why.empty() || !text) {
      result.warnings.push_back("policy file " + file +
                                " ignored: " + (why.empty() ? "cannot be read" : why));
      continue;
    }
    for (auto& [key, value] : ProfileEntries(*text)) {
      result.values.push_back({key, value, PolicyLevel::kMandatory});
    }
  }
  // The first defaults file that opens ends the search, even when it holds no entries; later ones
  // are not merged in. Missing ones are passed over without a warning.
  for (const std::string& file : paths.defaults_files) {
    const std::optional<std::string> text = ReadWhole(file);
    if (!text) continue;
    for (auto& [key, value] : ProfileEntries(*text)) {
      result.values.push_back({key, value, PolicyLevel::kRecommended});
    }
    break;
  }
  return result;
}

}  // namespace kestrune
