#pragma once
// Writes that replace a file of the user's whole. The bytes go to a temporary
// beside the file, "<file name>.<six letters or digits>.stitchwork-save",
// listed in the preferences while it may exist, then flushed and renamed over
// the file: a kill leaves the file as it was or as saved and at worst that
// temporary, which the next save or start removes. Only a listed file of that
// form is ever removed.
#include "shell/FileSaveStatus.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace core {
class IPreferences;
}

namespace shell::UserFileWrites {

// The preference listing the temporaries of saves under way, one path a line.
inline constexpr const char* JournalKey = "UnfinishedSaves";

// False when the file could not be written, or may not be (MayReplace); it is
// then as it was. A replaced file keeps its mode bits and, where the system
// lets us hand it back, its owner and group. Without a
// journal the temporary is not listed. beforeRename runs once the temporary
// is whole (tests cut a save short there).
bool Write(const QString& path, const QByteArray& bytes, core::IPreferences* journal,
           const std::function<void()>& beforeRename = {});
// As Write; none when written, else the file and why it was not.
std::optional<SaveFailure> WriteOrSayWhy(const QString& path, const QByteArray& bytes, core::IPreferences* journal,
                                         const std::function<void()>& beforeRename = {});
// The reason a failed call's errno gives.
SaveFailure FailureOf(const QString& path, int error);
// Why what stands at path may not be replaced by a file: NotRegularFile for a
// folder, pipe, socket or device (a pipe is never opened: that would wait for
// a reader), WriteProtected for a file this user may not write: the kernel's
// answer for a user; for root, which may write anything, the mode bits (no
// write bit for anyone means write-protected). None where nothing is in the
// way.
std::optional<SaveFailureReason> RefusalOf(const QString& path);
// True where RefusalOf gives none.
bool MayReplace(const QString& path);
// Removes the listed temporaries that are still there.
void RemoveLeftovers(core::IPreferences& journal);
bool IsTemporaryName(const QString& fileName);

} // namespace shell::UserFileWrites
