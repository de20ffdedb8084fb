#include "shell/platform/PrintPaper.h"

namespace shell {

PrintPaper ChoosePrintPaper(const QString& materialSize, const QList<QPageSize>& mediaSizes) {
    PrintPaper paper;
    if (materialSize.isEmpty()) return paper;
    const QStringList parts = materialSize.split(u'-');
    if (parts.size() == 2) {
        const QString media = parts[0].toLower();
        for (const QPageSize& size : mediaSizes) {
            const QString name = size.name();
            if (!name.trimmed().isEmpty() && name.toLower().contains(media)) {
                paper.pageSize = size;
                break;
            }
        }
        if (!parts[1].trimmed().isEmpty())
            paper.orientation = parts[1].toLower() == u"landscape" ? QPageLayout::Landscape : QPageLayout::Portrait;
    } else if (materialSize == u"12-inch-by-12-inch") {
        paper.pageSize = QPageSize(QPageSize::JisB4);
        paper.orientation = QPageLayout::Landscape;
    } else {
        paper.pageSize = QPageSize(QPageSize::A4);
        paper.orientation = QPageLayout::Portrait;
    }
    return paper;
}

QList<QPageSize> AllNamedPageSizes() {
    QList<QPageSize> sizes;
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id)
        if (id != int(QPageSize::Custom)) sizes.append(QPageSize(QPageSize::PageSizeId(id)));
    return sizes;
}

} // namespace shell
