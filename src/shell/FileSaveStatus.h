#pragma once
// The result of saving a file.
#include <QString>

namespace shell {

// The stored values are fixed; "FileDoesNotExsist" keeps its historical spelling.
enum class FileSaveStatus { Success = 0, Failed = 1, OperationCancelled = 2, FileDoesNotExsist = 3 };

// Why a file was not written, for the message that says so.
enum class SaveFailureReason {
    FolderNotWritable, // the folder refuses new files (permissions, a read-only disk)
    DiskFull,
    FolderGone,
    WriteProtected,    // the file itself may not be replaced
    NotRegularFile,    // a folder, pipe, socket or device stands where the file would go
    FileGone,          // the file to write over is no longer there (its folder is)
    Other,             // the system's own words in systemText
};

struct SaveFailure {
    QString path;
    SaveFailureReason reason = SaveFailureReason::Other;
    QString systemText;
};

} // namespace shell
