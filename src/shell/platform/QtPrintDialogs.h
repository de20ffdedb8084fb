#pragma once
// QPrintPreviewDialog on a high-resolution printer. Needs a QApplication.
#include "shell/platform/IPrintDialogs.h"

namespace shell {

class QtPrintDialogs final : public IPrintDialogs {
public:
    void ShowPrintPreview(const std::function<void(QPrinter&)>& setUp,
                          const std::function<void(QPrinter&)>& paint) override;
};

} // namespace shell
