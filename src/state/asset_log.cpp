/*
 * Keeps one process-wide record, made at first use, of the asset paths already reported and of an
 * optional sink. Both entry points lock its mutex, so reports from several threads neither repeat
 * a path nor interleave lines.
 */
#include "state/asset_log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace quorbis {

namespace {

struct AssetLog {
  std::mutex mutex;
  std::set<std::string> named;
  std::function<void(const std::string&)> sink;
};

AssetLog& Log() {
  static AssetLog log;
  return log;
}

}  // namespace

void ReportUnreadableAsset(const std::string& path, std::string_view why) {
  AssetLog& log = Log();
  std::lock_guard<std::mutex> lock(log.mutex);
  // A path already in the set makes insert fail, so a repeat returns before any line is built.
  if (!log.named.insert(path).second) return;
  const std::string line =
      "quorbis: cannot use " + path + " (" + std::string(why) + "); going on without it";
  if (log.sink) {
    log.sink(line);
  } else {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
}

void SetAssetLogSink(std::function<void(const std::string& line)> sink) {
  AssetLog& log = Log();
  std::lock_guard<std::mutex> lock(log.mutex);
  log.sink = std::move(sink);
  log.named.clear();
}

}  // namespace quorbis
