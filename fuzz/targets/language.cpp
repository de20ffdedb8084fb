// Language tables and the composite formats of their texts.
#include "FuzzTarget.h"

#include "shell/localisation/CompositeFormat.h"
#include "shell/localisation/I18n.h"

STITCHWORK_FUZZ_TARGET(language) {
    const auto table = shell::I18n::ParseTable(
        QString::fromUtf8(reinterpret_cast<const char*>(input.data()), qsizetype(input.size())));
    if (!table)
        return;
    const shell::FormatArgument args[] = {QStringLiteral("text"), 42, -7.25, 3u};
    const QLocale locale(QLocale::German);
    for (const QString& text : *table) {
        shell::CompositeFormat::Format(text, args, locale);
        shell::CompositeFormat::HasAllPlaceholders(text, std::size(args));
    }
}
