#pragma once
// The store's file primitives. Writes go through a temporary file in the same
// folder that is flushed to disk and renamed over the target; moves replace
// their target in one rename(2). A kill at any moment leaves either the old or
// the new file, never a part of one. Failures throw StoreFileError.
#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace cloud {

class StoreFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace StoreFiles {

void WriteAtomically(const QString& path, const QByteArray& bytes);
QByteArray ReadAll(const QString& path);
// Replaces to when it exists.
void MoveReplacing(const QString& from, const QString& to);
// Nothing when the file does not exist.
void RemoveIfExists(const QString& path);
bool Exists(const QString& path);
void EnsureFolder(const QString& path);
// Whether a file name is a temporary that WriteAtomically leaves when killed
// while writing one of these names.
bool IsLeftoverTemporary(const QString& fileName);

} // namespace StoreFiles

} // namespace cloud
