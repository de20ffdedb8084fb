#include "app/HandedOverFiles.h"

#include "app/CommandLineFile.h"
#include "gfx/DetachedWork.h"
#include "shell/ICloseProjectPrompt.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoro/QCoroFuture>
#include <QPointer>

#include <memory>

namespace app {

HandedOverFiles::HandedOverFiles(shell::ServiceRegistry& registry, QObject* parent)
    : QObject(parent), m_registry(registry) {}

void HandedOverFiles::Open(const QString& path) {
    m_pending << path;
    if (!m_opening)
        shell::FireAndForgetSafeAsync(OpenInTurn());
}

QString HandedOverFiles::FailureText(const std::string& commandLineFailure) {
    QString text = QString::fromLocal8Bit(commandLineFailure.c_str()).trimmed();
    if (const QString program = QStringLiteral("stitchwork: "); text.startsWith(program))
        text.remove(0, program.size());
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QCoro::Task<> HandedOverFiles::OpenInTurn() {
    const QPointer<HandedOverFiles> self(this);
    m_opening = true;
    while (self && !m_pending.isEmpty()) {
        const QString path = m_pending.takeFirst();
        if (const auto prompt = m_registry.tryResolve<shell::ICloseProjectPrompt>()) {
            auto asking = prompt->ShowClosePopup();
            const shell::SelectedActionForCloseProject answer = co_await std::move(asking);
            if (!self)
                co_return;
            if (answer == shell::SelectedActionForCloseProject::None)
                continue;
        }
        // Opened here as it would be on a command line (regular file, size, no wait for a writer), read on a worker.
        auto opened = std::make_shared<OpenedCommandLineFile>(path);
        CommandLineFile read{nullptr, opened->Failure(), {}};
        if (read.failure.empty()) {
            QFuture<CommandLineFile> reading = gfx::DetachedWork::Run([opened] { return opened->Read(); });
            read = co_await std::move(reading);
            if (!self)
                co_return;
        }
        if (!read.document) {
            co_await Say(FailureText(read.failure));
            continue;
        }
        const auto navigation = m_registry.tryResolve<shell::INavigationService>();
        shell::NavigationParameters parameters;
        AddCommandLineDocument(path, std::move(read), parameters);
        if (!navigation)
            continue;
        // The only page, as when the program starts on a file.
        auto navigating = navigation->NavigateAsync(QLatin1Char('/') + CommandLineFilePage, parameters);
        const shell::NavigationResult result = co_await std::move(navigating);
        if (!self)
            co_return;
        if (!result.Success)
            co_await Say(QStringLiteral("Cannot open %1: %2").arg(path, result.Exception));
    }
    if (self)
        m_opening = false;
}

QCoro::Task<> HandedOverFiles::Say(QString message) {
    const auto dialogs = m_registry.tryResolve<shell::IPageDialogService>();
    const auto i18n = m_registry.tryResolve<shell::II18n>();
    if (!dialogs || !i18n)
        co_return;
    auto alert = dialogs->DisplayAlertAsync(i18n->GetString(QStringLiteral("crafting_open_kyx_error")), message,
                                            i18n->GetString(QStringLiteral("emb_btn_ok")));
    co_await std::move(alert);
}

} // namespace app
