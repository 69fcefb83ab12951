#pragma once

#include <QFileSystemWatcher>
#include <QTimer>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/settings/policy_source.h"
#include "linux/services/policy_files.h"

namespace kestrune {

// The machine's policy from its files (PolicyPaths), with a watch on their
// folders. Each read writes what it left out to `log`, once per change.
class QtPolicySource : public PolicySource {
 public:
  QtPolicySource(PolicyPaths paths, std::ostream& log);

  std::vector<PolicyValue> Read() override;
  std::unique_ptr<PolicyWatch> WatchChanges(std::function<void()> changed) override;

 private:
  PolicyPaths paths_;
  std::ostream& log_;
  std::vector<std::string> logged_;
};

}  // namespace kestrune
