#pragma once
// The secure storage could not be reached, read or written.
#include <QString>

#include <stdexcept>

namespace cloud {

class SecureStorageException : public std::runtime_error {
public:
    explicit SecureStorageException(const QString& message) : std::runtime_error(message.toStdString()) {}
};

} // namespace cloud
