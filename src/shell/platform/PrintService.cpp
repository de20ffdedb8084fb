#include "shell/platform/PrintService.h"

#include "shell/platform/IPrintDialogs.h"
#include "shell/platform/PrintPaper.h"
#include "shell/platform/UIDispatcher.h"

#include <QDebug>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <cmath>

namespace shell {

PrintService::PrintService(std::shared_ptr<IPrintDialogs> dialogs) : m_dialogs(std::move(dialogs)) {}

PrintService::~PrintService() = default;

QCoro::Task<bool> PrintService::Print(QByteArray pdfBytes, QString fileName, QString, QString materialSize) {
    // A second Print starts clean: the document of the first is closed first.
    _pdfDocument.reset();
    m_pdfFile.reset();
    _pageCount = 0;
    _materialSize = materialSize;
    _fileName = fileName;

    // Readers accept the header anywhere in the first 1024 bytes.
    if (!pdfBytes.left(1024).contains("%PDF-")) {
        qWarning() << "printing" << fileName << ": the data is not a PDF";
        co_return false;
    }
    auto file = std::make_unique<QTemporaryFile>();
    if (!file->open() || file->write(pdfBytes) != pdfBytes.size() || !file->flush()) {
        qWarning() << "printing" << fileName << ": cannot keep the PDF in a temporary file:" << file->errorString();
        co_return false;
    }
    auto document = std::make_unique<QPdfDocument>();
    const QPdfDocument::Error error = document->load(file->fileName());
    if (error != QPdfDocument::Error::None || document->status() != QPdfDocument::Status::Ready) {
        qWarning() << "printing" << fileName << ": not a readable PDF, error" << int(error);
        co_return false;
    }
    m_pdfFile = std::move(file);
    _pageCount = document->pageCount();
    _pdfDocument = std::move(document);
    if (_pageCount == 0) {
        qWarning() << "printing" << fileName << ": the PDF has no pages; nothing to print";
        co_return true;
    }
    UIDispatcher::Execute([this] {
        m_dialogs->ShowPrintPreview([this](QPrinter& printer) { setUpPrinter(printer); },
                                    [this](QPrinter& printer) { paintPages(printer); });
    });
    co_return true;
}

void PrintService::SetPrintingPaperSizeHint(float widthInMm, float heightInMm, std::optional<std::array<float, 4>>) {
    if (std::isfinite(widthInMm) && std::isfinite(heightInMm) && widthInMm > 0 && heightInMm > 0)
        m_sheetSizeInMm = QSizeF(widthInMm, heightInMm);
    else
        m_sheetSizeInMm.reset();
}

void PrintService::setUpPrinter(QPrinter& printer) const {
    printer.setDocName(_fileName);
    // The painter's origin is the paper's corner, not the printable area's.
    printer.setFullPage(true);
    if (m_sheetSizeInMm) {
        putSheetOn(printer);
        return;
    }
    QList<QPageSize> media = QPrinterInfo(printer).supportedPageSizes();
    if (media.isEmpty()) media = AllNamedPageSizes();
    const PrintPaper paper = ChoosePrintPaper(_materialSize, media);
    if (paper.pageSize) printer.setPageSize(*paper.pageSize);
    if (paper.orientation) printer.setPageOrientation(*paper.orientation);
}

void PrintService::putSheetOn(QPrinter& printer) const {
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(*m_sheetSizeInMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch));
    printer.setPageOrientation(QPageLayout::Portrait);
}

void PrintService::paintPages(QPrinter& printer) const {
    if (!_pdfDocument) return;
    // An accepted print dialog puts its own paper on the printer (the printer's
    // default; for a file the first of its list), which would cut off the
    // marks the cutter registers by: the sheet's page is printed as it is.
    if (m_sheetSizeInMm) putSheetOn(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        qWarning() << "printing" << _fileName << ": the printer cannot be painted on";
        return;
    }
    const double deviceDpi = printer.resolution();
    const double renderDpi = std::min<double>(deviceDpi, kMaxRenderDpi);
    for (int page = 0; page < _pageCount; ++page) {
        if (page > 0 && !printer.newPage()) break;
        const QSizeF points = _pdfDocument->pagePointSize(page);
        const QSize pixels(int(std::ceil(points.width() / 72 * renderDpi)),
                           int(std::ceil(points.height() / 72 * renderDpi)));
        const QImage image = _pdfDocument->render(page, pixels);
        if (image.isNull()) {
            qWarning() << "printing" << _fileName << ": page" << page + 1 << "could not be rendered";
            continue;
        }
        painter.drawImage(QRectF(0, 0, points.width() / 72 * deviceDpi, points.height() / 72 * deviceDpi), image);
    }
    painter.end();
}

} // namespace shell
