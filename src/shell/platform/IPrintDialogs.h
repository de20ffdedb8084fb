#pragma once
// The print preview and print dialog. setUp configures the printer (title,
// paper, orientation); paint draws every page on it and may run more than once.
#include <functional>

class QPrinter;

namespace shell {

class IPrintDialogs {
public:
    virtual ~IPrintDialogs() = default;
    virtual void ShowPrintPreview(const std::function<void(QPrinter&)>& setUp,
                                  const std::function<void(QPrinter&)>& paint) = 0;
};

} // namespace shell
