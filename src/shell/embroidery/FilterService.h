#pragma once
// The conversion presets embedded as "Stitchwork.Resources.filters.json".
#include "shell/embroidery/IFilterService.h"

#include <QString>

namespace shell {

class FilterService final : public IFilterService {
public:
    // The embedded resource; tests may name another file.
    explicit FilterService(QString path = QString::fromLatin1(ResourcePath));

    static constexpr const char* ResourcePath = ":/embroidery/Stitchwork.Resources.filters.json";

    QCoro::Task<std::optional<std::vector<Filter>>> GetFiltersAsync() override;
    // None when the text is no JSON array of presets.
    static std::optional<std::vector<Filter>> ParseFilters(const QByteArray& text);

private:
    QString m_path;
};

} // namespace shell
