// One line on the standard error for every picture, sound or music file the
// program could not read (missing, empty or damaged). The program goes on
// without it (a drawn stand-in, silence); the line tells the user which file
// to restore. Each file is named once per run, however often it is asked for.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace quorbis {

// Reports that `path` could not be used and why ("missing", "unreadable").
void ReportUnreadableAsset(const std::string& path, std::string_view why);

// Where the lines go instead of the standard error (tests); an empty
// function restores the standard error. Also forgets the files already
// named.
void SetAssetLogSink(std::function<void(const std::string& line)> sink);

}  // namespace quorbis
