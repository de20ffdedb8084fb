#pragma once
// The sidecar <id>.json beside each stored <id>.kyx. Text members that may be
// null are optional; "ownerId" is written only when an account is known,
// "pendingUpload" only while an upload's outcome is not known, "workingCopyOf"
// only in a working pair.
#include "cloud/store/SidecarDateTime.h"

#include <QByteArray>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace cloud {

// A new vault file that was sent but whose reply did not arrive: the vault
// may hold it. What was sent, so that it can be found there again.
struct PendingUpload {
    QString title;      // the project's name when it was sent
    qint64 size = 0;    // bytes sent
    QByteArray sha256;  // of the bytes sent, in lower-case hexadecimal

    friend bool operator==(const PendingUpload&, const PendingUpload&) = default;
};

struct ProjectInformation {
    std::optional<QString> FileUploadId;
    std::optional<QString> Name;
    std::optional<QString> FolderPath;
    SidecarDateTime modifiedDate;
    std::optional<SidecarDateTime> lastSynchronized;
    std::optional<QString> Type;
    bool IsSavedFile = false;
    // The signed-in account the sidecar was written for (User.LarkspurId).
    std::optional<QString> ownerId;
    std::optional<PendingUpload> pendingUpload;
    // A working pair's vault copy (the one its design was opened from or last
    // saved as), kept apart from FileUploadId: a pair that is not reopened
    // reaches the recent projects as work of its own, never as an update of
    // that copy. Only a reopened pair hands it back to the editor.
    std::optional<QString> workingCopyOf;

    // UTF-8 without byte-order mark, two-space indentation, keys in record
    // order, nulls written.
    QByteArray ToJson() const;
    // Keys without regard to case, unknown keys skipped; none (with the reason
    // in error) for text that is not such a record. Dates with an offset are
    // read as wall-clock time in localZone.
    static std::optional<ProjectInformation> FromJson(const QByteArray& text, const QTimeZone& localZone,
                                                      QString* error = nullptr);
    // What of a sidecar that does not read still reads: each member on its
    // own, the others left as a new record has them (an empty or broken text
    // gives a new record).
    static ProjectInformation Salvage(const QByteArray& text, const QTimeZone& localZone);
};

} // namespace cloud
