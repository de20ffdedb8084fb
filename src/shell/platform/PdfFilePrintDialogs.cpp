#include "shell/platform/PdfFilePrintDialogs.h"

#include <QPrinter>

namespace shell {

void PdfFilePrintDialogs::ShowPrintPreview(const std::function<void(QPrinter&)>& setUp,
                                           const std::function<void(QPrinter&)>& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_outputPath);
    printer.setResolution(m_dotsPerInch);
    setUp(printer);
    if (m_chosenPaper) {
        printer.setPageSize(*m_chosenPaper);
        printer.setPageOrientation(QPageLayout::Portrait);
    }
    paint(printer);
    ++m_shown;
}

} // namespace shell
