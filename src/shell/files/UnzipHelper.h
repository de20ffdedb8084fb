#pragma once
// Extracts zip archives embedded in the application (resource paths such as
// ":/packages/fonts.zip") into folders, only where the archive holds newer
// files. Extracted files take their entry's time, so a second run finds them
// current. Entries whose names would land outside the folder are refused, and
// sizes are capped.
#include "shell/files/ZipReader.h"

#include <QString>

#include <utility>

namespace shell::UnzipHelper {

enum class UnzipResult { noUnzipNeeded = 0, unzippedNew = 1, unzippedUpdated = 2, couldntDelete = 3 };
enum class UnzipFilesResult { ok_something_unzipped = 0, ok_no_unzip_needed = 1, error = 2 };

using UnzipException = ZipException;

// The defaults are far beyond any package the application ships; a damaged or
// hostile archive must not fill the disk.
using UnzipLimits = ZipLimits;

// The archive's single entry as folder/fileName, written when the file is
// missing or older than the entry. Returns the file's path and what was done.
// Throws UnzipException ("Zip file should contain only 1 entry." for an
// archive of another size) and on any failure to read or write.
std::pair<QString, UnzipResult> UnzipFileUpdatingIfNewer(const QString& resourceName, const QString& folder,
                                                         const QString& fileName, const UnzipLimits& limits = {});

// Every file entry under folder (paths as in the archive), skipping files at
// least as new as their entry. Never throws: any failure gives error.
UnzipFilesResult UnzipFilesUpdatingIfNewer(const QString& resourceName, const QString& folder,
                                           const UnzipLimits& limits = {});

} // namespace shell::UnzipHelper
