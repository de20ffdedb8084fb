#include "app/HandedOverFiles.h"

#include "cloud/files/KyxReading.h"

#include "app/CommandLineFile.h"
#include "editor/viewmodel/CraftingInsert.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/NavigationKeys.h"
#include "gfx/DetachedWork.h"
#include "pages/home/CraftingMachineHomePageViewModel.h"
#include "shell/ICloseProjectPrompt.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/ioc/ServiceRegistry.h"
#include "shell/navigation/NavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoro/QCoroFuture>
#include <QPointer>

#include <memory>

namespace app {

namespace {

// The busy sign of the page on screen while a handed-over file is read, the
// one that page shows for an open of its own: Home's, whose Cancel gives the
// read up, or the editor's.
class BusySign {
public:
    explicit BusySign(QObject* page) {
        if (auto* home = qobject_cast<editor::CraftingMachineHomePageViewModel*>(page)) {
            home->SetLoadingCanvasPage(true);
            m_home = home;
            m_cancel = home->OpeningCancel();
        } else if (auto* canvas = qobject_cast<editor::CraftingMachineCanvasPageViewModel*>(page)) {
            m_insert = canvas->Insert();
            m_insert->ReadingElsewhere(true);
        }
    }
    ~BusySign() { ReadingDone(); }
    BusySign(const BusySign&) = delete;
    BusySign& operator=(const BusySign&) = delete;

    std::shared_ptr<const std::atomic<bool>> Cancel() const { return m_cancel; }
    // Cancel pressed, or Home gone.
    bool GivenUp() const { return m_cancel && m_cancel->load(); }
    // The editor's sign ends with the read: the question about its work comes over the editor as it is.
    void ReadingDone() {
        if (m_insert)
            m_insert->ReadingElsewhere(false);
        m_insert = nullptr;
    }
    // Home's sign stays up on the way to the editor, which shows its own until the design is drawn.
    void Drop() {
        if (m_home)
            m_home->SetLoadingCanvasPage(false);
    }

private:
    QPointer<editor::CraftingMachineHomePageViewModel> m_home;
    QPointer<editor::CraftingInsert> m_insert;
    std::shared_ptr<const std::atomic<bool>> m_cancel;
};

} // namespace

HandedOverFiles::HandedOverFiles(shell::ServiceRegistry& registry, QObject* parent)
    : QObject(parent), m_registry(registry) {}

void HandedOverFiles::Open(const QString& path) {
    m_pending << path;
    if (!m_opening)
        shell::FireAndForgetSafeAsync(OpenInTurn());
}

QCoro::Task<> HandedOverFiles::OpenInTurn() {
    const QPointer<HandedOverFiles> self(this);
    m_opening = true;
    while (self && !m_pending.isEmpty()) {
        const QString path = m_pending.takeFirst();
        const auto navigation = m_registry.tryResolve<shell::INavigationService>();
        const auto pages = std::dynamic_pointer_cast<shell::NavigationService>(navigation);
        BusySign busy(pages ? pages->TopViewModel() : nullptr);
        // Opened here as it would be on a command line (regular file, size, no wait for a writer), read on a worker.
        auto opened = std::make_shared<OpenedCommandLineFile>(path);
        CommandLineFile read{nullptr, opened->Failure(), opened->Reason()};
        if (read.failure.empty()) {
            QFuture<CommandLineFile> reading = gfx::DetachedWork::Run([opened] { return opened->Read(); }, busy.Cancel());
            read = co_await std::move(reading);
            if (!self)
                co_return;
        }
        // Cancelled: what was read opens nothing and says nothing.
        if (busy.GivenUp())
            continue;
        // Asked about the work on screen only for a file that opened: one that
        // does not is said with the work as it was.
        if (!read.document) {
            busy.Drop();
            co_await cloud::KyxReading::TellCannotOpen(m_registry.tryResolve<shell::IPageDialogService>(),
                                                       m_registry.tryResolve<shell::II18n>(), path, read.reason);
            continue;
        }
        if (!navigation)
            continue;
        busy.ReadingDone();
        if (const auto prompt = m_registry.tryResolve<shell::ICloseProjectPrompt>()) {
            auto asking = prompt->ShowClosePopup();
            const shell::SelectedActionForCloseProject answer = co_await std::move(asking);
            if (!self)
                co_return;
            // Cancel: the work stays and the file read is dropped.
            if (answer == shell::SelectedActionForCloseProject::None || busy.GivenUp()) {
                busy.Drop();
                continue;
            }
        }
        shell::NavigationParameters parameters;
        AddCommandLineDocument(path, std::move(read), parameters);
        parameters.Add(editor::navigation_keys::BusyUntilDrawnKey, true);
        // The only page, as when the program starts on a file.
        auto navigating = navigation->NavigateAsync(QLatin1Char('/') + CommandLineFilePage, parameters);
        const shell::NavigationResult result = co_await std::move(navigating);
        if (!self)
            co_return;
        if (!result.Success) {
            busy.Drop();
            co_await cloud::KyxReading::TellCannotOpen(m_registry.tryResolve<shell::IPageDialogService>(),
                                                       m_registry.tryResolve<shell::II18n>(), path, result.Exception);
        }
    }
    if (self)
        m_opening = false;
}

} // namespace app
