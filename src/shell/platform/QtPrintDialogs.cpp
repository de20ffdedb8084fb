#include "shell/platform/QtPrintDialogs.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace shell {

void QtPrintDialogs::ShowPrintPreview(const std::function<void(QPrinter&)>& setUp,
                                      const std::function<void(QPrinter&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    setUp(printer);
    QPrintPreviewDialog dialog(&printer);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&](QPrinter* target) { paint(*target); });
    dialog.exec();
}

} // namespace shell
