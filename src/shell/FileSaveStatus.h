#pragma once
// The result of saving a file.
namespace shell {

// The stored values are fixed; "FileDoesNotExsist" keeps its historical spelling.
enum class FileSaveStatus { Success = 0, Failed = 1, OperationCancelled = 2, FileDoesNotExsist = 3 };

} // namespace shell
