#include "TestPaths.h"
#include "shell/dialogs/HelpWebEngine.h"
#include "core/FreedMemory.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <vector>

namespace benchsupport {

// Set by NeedsKeyring.h in the benchmarks that include it.
bool& KeyringNeeded();
bool& KeyringNeeded() {
    static bool needed = false;
    return needed;
}

} // namespace benchsupport

namespace {

// scripts/with-keyring marks what runs inside it.
void RunInsideKeyringIfNeeded(char** argv) {
    if (!benchsupport::KeyringNeeded() || !qEnvironmentVariableIsEmpty("STITCHWORK_KEYRING_RUN"))
        return;
    QByteArray script = testing_support::SourcePath(QStringLiteral("/scripts/with-keyring")).toLocal8Bit();
    std::vector<char*> args{script.data()};
    for (char** arg = argv; *arg; ++arg)
        args.push_back(*arg);
    args.push_back(nullptr);
    execv(script.constData(), args.data());
    std::perror("with-keyring");
}

} // namespace

// Shared main of every benchmark: some measure Qt GUI classes (raster, fonts)
// or Qt event loops, so a QGuiApplication exists, offscreen unless told otherwise.
// Memory is kept as the application keeps it.
int main(int argc, char** argv) {
    RunInsideKeyringIfNeeded(argv);
    core::KeepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Benchmarks of web views run with the engine only when asked, as the tests do.
    if (qEnvironmentVariableIsSet("STITCHWORK_TEST_WEB_ENGINE")) {
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--proxy-server=http://127.0.0.1:9");
        shell::PrepareHelpWebEngine();
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
