#include "linux/services/qt_policy_source.h"

#include <QDir>
#include <QFileInfo>

#include "core/settings/policy.h"

namespace kestrune {
namespace {

// A file is replaced or a drop-in added by a rename or a new name in its
// folder, so the folders are watched; a folder that does not exist yet is
// watched through the nearest one above it that does.
QStringList WatchedPaths(const PolicyPaths& paths) {
  QStringList watched;
  auto add_existing_or_above = [&watched](const std::string& path) {
    QString at = QString::fromStdString(path);
    while (!QFileInfo::exists(at) && at != QStringLiteral("/")) at = QFileInfo(at).path();
    if (!watched.contains(at)) watched.append(at);
  };
  add_existing_or_above(paths.drop_in_dir);
  add_existing_or_above(QFileInfo(QString::fromStdString(paths.policy_file)).path().toStdString());
  for (const std::string& file : paths.defaults_files) {
    add_existing_or_above(QFileInfo(QString::fromStdString(file)).path().toStdString());
  }
  // Edited in place, a file changes without its folder.
  auto add_file = [&watched](const std::string& file) {
    const QString path = QString::fromStdString(file);
    if (QFileInfo::exists(path) && !watched.contains(path)) watched.append(path);
  };
  add_file(paths.policy_file);
  for (const std::string& file : paths.defaults_files) add_file(file);
  const QDir drop_ins(QString::fromStdString(paths.drop_in_dir));
  for (const QString& name : drop_ins.entryList({QStringLiteral("*.ini")}, QDir::Files)) {
    add_file(drop_ins.filePath(name).toStdString());
  }
  return watched;
}

class FolderWatch : public PolicyWatch {
 public:
  FolderWatch(const PolicyPaths& paths, std::function<void()> changed)
      : paths_(paths), changed_(std::move(changed)) {
    // A change comes as a burst of events (a package writes, renames, sets
    // the mode); the policy is read once after it.
    settle_.setSingleShot(true);
    settle_.setInterval(200);
    QObject::connect(&settle_, &QTimer::timeout, [this] {
      Rewatch();
      changed_();
    });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, [this] { settle_.start(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, [this] { settle_.start(); });
    Rewatch();
  }

 private:
  void Rewatch() {
    const QStringList now = WatchedPaths(paths_);
    const QStringList before = watcher_.files() + watcher_.directories();
    for (const QString& path : before) {
      if (!now.contains(path)) watcher_.removePath(path);
    }
    for (const QString& path : now) {
      if (!before.contains(path)) watcher_.addPath(path);
    }
  }

  PolicyPaths paths_;
  std::function<void()> changed_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
};

}  // namespace

QtPolicySource::QtPolicySource(PolicyPaths paths, std::ostream& log)
    : paths_(std::move(paths)), log_(log) {}

std::vector<PolicyValue> QtPolicySource::Read() {
  PolicyFiles files = ReadPolicyFiles(paths_);
  std::vector<std::string> warnings = files.warnings;
  const Policy policy(files.values);
  for (const std::string& ignored : policy.Ignored()) {
    warnings.push_back("policy value ignored: " + ignored);
  }
  if (warnings != logged_) {
    for (const std::string& warning : warnings) log_ << "kestrune: " << warning << std::endl;
    logged_ = warnings;
  }
  return files.values;
}

std::unique_ptr<PolicyWatch> QtPolicySource::WatchChanges(std::function<void()> changed) {
  return std::make_unique<FolderWatch>(paths_, std::move(changed));
}

}  // namespace kestrune
