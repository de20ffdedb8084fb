#pragma once
// One cutter command: the bytes it sends and how its reply is read.
#include "cutter/commands/KestrelCommandResponse.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

#include <optional>

namespace cutter {

class KestrelCommand {
public:
    virtual ~KestrelCommand() = default;

    // Every command ignores `objects`; callers pass nothing.
    virtual QByteArray FormCommand(const QVariantList& objects = {}) const = 0;
    virtual bool HasResponse() const = 0;
    // nullopt when the reply is not recognised (also for unparsable numbers).
    virtual std::optional<KestrelCommandResponse> ParseResponse(const QByteArray& response) const = 0;

    // 7-bit ASCII, one byte per character; anything else becomes "?".
    static QByteArray AsciiToBytes(const QString& text);
    static QString BytesToAscii(const QByteArray& bytes);
};

} // namespace cutter
