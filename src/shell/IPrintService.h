#pragma once
// Prints the pages of a PDF (print-and-cut sheets) at their true size on the
// paper that suits the project's material.
#include <QByteArray>
#include <QString>
#include <QCoro/QCoroTask>

#include <array>
#include <optional>

namespace shell {

class IPrintService {
public:
    virtual ~IPrintService() = default;

    // Shows the preview and print dialog for the PDF. False, without a dialog,
    // when the bytes are not a PDF. jobName is not used.
    virtual QCoro::Task<bool> Print(QByteArray pdfBytes, QString fileName, QString jobName, QString materialSize) = 0;
    // The sheet's size: the paper is that size, upright, whatever the printer
    // offers first. The margins are not used.
    virtual void SetPrintingPaperSizeHint(float widthInMm, float heightInMm,
                                          std::optional<std::array<float, 4>> marginInMm = std::nullopt) = 0;
};

} // namespace shell
