#pragma once
#include <QByteArray>
#include <QString>

namespace cutter {

class TCPIPConnectionBase {
public:
    static constexpr int DefaultSendTimeoutInMs = 5000;
    static constexpr int DefaultRecvTimeoutInMs = 5000;

    // Bytes for a log line: printable ASCII as is, others as "\x{HEX}",
    // prefixed with "|count|" for arrays of more than 10 bytes when asked.
    static QString FriendlyBytes(const QByteArray& bytes, bool showSizeForLargeArrays);
};

} // namespace cutter
