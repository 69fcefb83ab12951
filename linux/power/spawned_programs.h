#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/power/command_request.h"

namespace kestrune {

// Starts programs with posix_spawn: no shell, standard input from /dev/null,
// standard output and error into one pipe, no descriptor of the program's
// own inherited, every signal at its default. A thread of its own for each
// program reads the pipe to its end and waits for the program; the end is
// handed to `post`, which must bring it to the thread of the program's
// events. A program still running when this is destroyed runs on, and its
// end is dropped.
class SpawnedPrograms : public ProgramStarter {
 public:
  using Post = std::function<void(std::function<void()>)>;
  explicit SpawnedPrograms(Post post);
  ~SpawnedPrograms() override;
  SpawnedPrograms(const SpawnedPrograms&) = delete;
  SpawnedPrograms& operator=(const SpawnedPrograms&) = delete;

  std::optional<std::string> Start(const std::string& path,
                                   const std::vector<std::string>& arguments, Ended ended) override;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

// A path with a slash names the file itself; a bare name is looked for in
// the directories of `search_path` (as $PATH). Only a regular file this user
// may execute counts.
std::optional<std::string> FindExecutable(const std::string& program, const char* search_path);
// The same, on this process's $PATH.
std::optional<std::string> FindExecutableOnPath(const std::string& program);

// "exit status N" or "killed by signal N (name)", from waitpid's status.
std::string WaitStatusText(int status);

}  // namespace kestrune
