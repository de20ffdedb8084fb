// What every fuzz program shares: a GUI application for the readers that need
// one (fonts, colours), quiet Qt messages, and failures that stop the run.
#include "FuzzTarget.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace fuzzing {

bool Register(const char*, Body) { return true; }

void Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz property failed: %s\n", what.c_str());
    std::abort();
}

} // namespace fuzzing

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Readers warn about every bad input; at thousands of inputs a second that is noise.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    static QGuiApplication application(*argc, *argv);
    return 0;
}
