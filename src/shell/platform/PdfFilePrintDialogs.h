#pragma once
// Prints straight to a PDF file, without showing anything: the printer is set
// up and painted as the dialog would do it. For tests and benchmarks, where no
// dialog can run.
#include "shell/platform/IPrintDialogs.h"

#include <QPageSize>
#include <QString>

#include <optional>

namespace shell {

class PdfFilePrintDialogs final : public IPrintDialogs {
public:
    explicit PdfFilePrintDialogs(QString outputPath, int dotsPerInch = 300)
        : m_outputPath(std::move(outputPath)), m_dotsPerInch(dotsPerInch) {}

    void ShowPrintPreview(const std::function<void(QPrinter&)>& setUp,
                          const std::function<void(QPrinter&)>& paint) override;

    void SetOutputPath(QString path) { m_outputPath = std::move(path); }
    // Put on the printer, upright, between setting up and painting, as an
    // accepted print dialog puts its own paper on it.
    void SetPaperChosenInDialog(std::optional<QPageSize> paper) { m_chosenPaper = std::move(paper); }
    const QString& OutputPath() const { return m_outputPath; }
    int TimesShown() const { return m_shown; }

private:
    QString m_outputPath;
    int m_dotsPerInch;
    std::optional<QPageSize> m_chosenPaper;
    int m_shown = 0;
};

} // namespace shell
