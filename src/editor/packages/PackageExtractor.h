#pragma once
// Unpacks a downloaded package into its folder without ever leaving it half
// done: every entry is written under the last part of its name into a staging
// folder beside the target, the folder's other entries join them, and only
// when all were written and the list file is among them is the staging folder
// exchanged with the target in one rename. A package file may not replace a
// folder. Names that are empty, "." or "..", or hold control characters fail
// the install.
#include "shell/files/ZipReader.h"

#include <QString>

#include <functional>

namespace editor {

struct ExtractResult {
    bool installed = false;
    bool listFileFound = false;
    QString error;
};

namespace PackageExtractor {

// Whether an entry's file name counts as the package's list file.
using ListFileRule = std::function<bool(const QString& fileName)>;

ExtractResult Extract(const QString& packageFile, const QString& folder, const ListFileRule& isListFile,
                      const shell::ZipLimits& limits);

// The file name an entry is written under, or none when it is refused.
std::optional<QString> TargetName(const QString& rawEntryName);

} // namespace PackageExtractor

} // namespace editor
