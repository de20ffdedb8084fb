#pragma once
// A command with a fixed text whose reply gives one text group.
#include "cutter/commands/KestrelCommand.h"

#include <QRegularExpression>

namespace cutter::detail {

class KestrelCommandVersionBase : public KestrelCommand {
public:
    QByteArray FormCommand(const QVariantList& objects = {}) const override;
    bool HasResponse() const override { return true; }
    std::optional<KestrelCommandResponse> ParseResponse(const QByteArray& response) const override;
    // Maps the match's groups (whole match first) to a special reply; none here.
    virtual std::optional<KestrelCommandResponseType> SpecialResponseHandler(const QStringList& groups) const;

protected:
    KestrelCommandVersionBase(QString cmd, const QString& pattern);

    QRegularExpression _regex;
    QString _cmd;
};

} // namespace cutter::detail
