#pragma once
// Paper and orientation for a material size: "<media>-<orientation>" picks
// the first listed media whose name contains <media> (any case);
// "12-inch-by-12-inch" prints on JIS B4 landscape, every other size on A4 portrait.
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <optional>

namespace shell {

struct PrintPaper {
    std::optional<QPageSize> pageSize;
    std::optional<QPageLayout::Orientation> orientation;
};

// Nothing for an empty material size.
PrintPaper ChoosePrintPaper(const QString& materialSize, const QList<QPageSize>& mediaSizes);

// Every named size Qt knows, in its order: the media list of a PDF printer.
QList<QPageSize> AllNamedPageSizes();

} // namespace shell
