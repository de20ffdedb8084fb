// A test-only child that saves over a file as Save does, with the preferences
// of the given file, and kills itself with SIGKILL once the save's temporary
// is whole, before it replaces the file:
//   save-kill-child <file> <preferences file> <size in bytes>
#include "shell/platform/AppFileService.h"
#include "shell/platform/ISaveFilePicker.h"
#include "shell/preferences/SettingsPreferences.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QFileInfo>

#include <csignal>
#include <cstdio>

namespace {

struct NoPicker final : shell::ISaveFilePicker {
    std::optional<QString> PickSaveFile(const QString&, const QString&, const QStringList&) override {
        return std::nullopt;
    }
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: save-kill-child <file> <preferences file> <size in bytes>\n");
        return 2;
    }
    const QFileInfo file(QString::fromLocal8Bit(argv[1]));
    shell::AppFileService service(std::make_shared<NoPicker>(),
                                  std::make_shared<shell::SettingsPreferences>(QString::fromLocal8Bit(argv[2])));
    service.SetBeforeRename([] { std::raise(SIGKILL); });
    const QString text(QString::fromLocal8Bit(argv[3]).toInt(), QLatin1Char('k'));
    QCoro::waitFor(service.SaveFile(text, file.absolutePath(), file.completeBaseName(), QStringLiteral(".kyx")));
    return 1; // not reached: the save kills this process
}
