#pragma once
// The application's own folder for vault downloads handed to a save dialog:
// "vault-download" under the cache location. The cache location is shared
// with other parts of the application on this platform, so clean-ups empty
// only this folder, never the cache location itself.
#include <QString>

namespace cloud::VaultDownloadFolder {

inline constexpr const char* FolderName = "vault-download";

// <cache location>/vault-download; not created here.
QString Path();

// A file name that is safe to create in the folder: no character that any
// file system the file may travel to forbids, no control character, not "."
// or ".." and no leading dot, at most 255 bytes of UTF-8 (cut between whole
// characters); untitled when nothing is left.
QString SafeFileName(const QString& fileName, const QString& untitled);

// Deletes every file directly in folder (sub-folders stay). Nothing for a
// missing folder; throws StoreFileError for a file that cannot be deleted.
void Clean(const QString& folder);

} // namespace cloud::VaultDownloadFolder
