#pragma once
// Prints the pages of a PDF through IPrintDialogs. Each page is rendered at the
// printer's resolution and drawn at its physical size from the paper's corner,
// never fitted to the paper, so print-and-cut marks land where the cutter looks.
// With a size hint the paper is that size, upright; without one it is the
// material size's paper (PrintPaper.h).
#include "shell/IPrintService.h"

#include <QSizeF>
#include <QTemporaryFile>

#include <memory>

class QPdfDocument;
class QPrinter;

namespace shell {

class IPrintDialogs;

class PrintService final : public IPrintService {
public:
    // Pages are never rendered finer than this, whatever the printer offers.
    static constexpr int kMaxRenderDpi = 600;

    explicit PrintService(std::shared_ptr<IPrintDialogs> dialogs);
    ~PrintService() override;

    QCoro::Task<bool> Print(QByteArray pdfBytes, QString fileName, QString jobName, QString materialSize) override;
    void SetPrintingPaperSizeHint(float widthInMm, float heightInMm,
                                  std::optional<std::array<float, 4>> marginInMm = std::nullopt) override;

private:
    void setUpPrinter(QPrinter& printer) const;
    // The page of the size hint, upright.
    void putSheetOn(QPrinter& printer) const;
    void paintPages(QPrinter& printer) const;

    std::shared_ptr<IPrintDialogs> m_dialogs;
    std::unique_ptr<QPdfDocument> _pdfDocument;
    // The renderer reads the PDF from a file while the document is open.
    std::unique_ptr<QTemporaryFile> m_pdfFile;
    int _pageCount = 0;
    QString _fileName;
    QString _materialSize;
    std::optional<QSizeF> m_sheetSizeInMm;
};

} // namespace shell
