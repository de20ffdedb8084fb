#include "cloud/messages/LarkspurFileOpener.h"

#include "cloud/files/KyxReading.h"
#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/navigation/NavigationService.h"
#include "shell/platform/EditorPage.h"
#include "shell/viewmodels/ClickHandler.h"

#include <QCoreApplication>
#include <QDebug>

#include <sstream>

namespace cloud {

namespace {

using shell::LanguageKeys;
namespace Ext = shell::II18nExtensions;

// Literals inside coroutines trip GCC 12: they live out here.
const QString AcceptHint = QStringLiteral("Accept file {0}");
const QString FailedHint = QStringLiteral("Failed to open file {0}");
const QString NewerHint = QStringLiteral("File is a newer version of KYX which cannot be loaded");

} // namespace

std::shared_ptr<LarkspurFileOpener> LarkspurFileOpener::Make(std::shared_ptr<shell::II18n> i18n,
                                                             std::shared_ptr<shell::IPageDialogService> dialogs,
                                                             std::function<Page()> currentPage,
                                                             shell::ClickHandler* clicks, NavigateFn navigate) {
    auto opener = std::make_shared<LarkspurFileOpener>();
    opener->I18n = std::move(i18n);
    opener->PageDialogService = std::move(dialogs);
    opener->CurrentPage = std::move(currentPage);
    opener->Clicks = clicks;
    opener->HandleNavigation = std::move(navigate);
    return opener;
}

std::function<LarkspurFileOpener::Page()>
LarkspurFileOpener::CurrentPageOf(std::shared_ptr<shell::NavigationService> navigation) {
    return [navigation] {
        return Page{navigation->CurrentPageName(), shell::EditorPage::BindingContext(navigation->CurrentPage())};
    };
}

void LarkspurFileOpener::HandleLarkspurDesign(QByteArray data, LarkspurDataType dataType, QString filename,
                                              QString sender) {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self = shared_from_this(), data = std::move(data), dataType, filename = std::move(filename),
         sender = std::move(sender)] {
            // Nobody waits for it: failures end the work quietly.
            auto opening = self->Open(data, dataType, filename, sender);
        },
        Qt::QueuedConnection);
}

QCoro::Task<> LarkspurFileOpener::Open(QByteArray data, LarkspurDataType dataType, QString filename, QString sender) {
    // Kept alive until the work ends, whoever else lets go.
    const std::shared_ptr<LarkspurFileOpener> self = shared_from_this();
    try {
        auto stream = std::make_shared<std::istringstream>(data.toStdString(), std::ios::binary);
        data.clear();
        const QString named = sender.isEmpty() ? filename : QStringLiteral("%1 (%2)").arg(filename, sender);
        auto asking = ShowLarkspurFileAcceptMessage(I18n, PageDialogService, named, Clicks);
        const bool accepted = co_await std::move(asking);
        if (!accepted)
            co_return;
        const Page page = CurrentPage ? CurrentPage() : Page{};
        if (page.name == CanvasPage) {
            if (auto* editor = dynamic_cast<ILarkspurDesignInsertion*>(page.bindingContext)) {
                auto inserting = editor->InsertKYXFileFromStream(stream, filename, dataType);
                co_await std::move(inserting);
                co_return;
            }
        }
        auto building = CreateDocumentFromKyx(stream, filename, dataType);
        const std::shared_ptr<document::ICraftingDocument> document = co_await std::move(building);
        if (document && HandleNavigation) {
            auto navigating = HandleNavigation(document);
            co_await std::move(navigating);
        }
    } catch (const std::exception& error) {
        qWarning() << "A pushed design could not be opened:" << error.what();
    }
}

QCoro::Task<bool> LarkspurFileOpener::ShowLarkspurFileAcceptMessage(std::shared_ptr<shell::II18n> i18n,
                                                                    std::shared_ptr<shell::IPageDialogService> dialog,
                                                                    QString filename, shell::ClickHandler* clicks) {
    if ((clicks ? *clicks : shell::ClickHandler::Instance()).IsDoubleClick())
        co_return false;
    auto asking = AskToAcceptFile(std::move(i18n), std::move(dialog), std::move(filename));
    const bool yes = co_await std::move(asking);
    co_return yes;
}

QCoro::Task<bool> LarkspurFileOpener::AskToAcceptFile(std::shared_ptr<shell::II18n> i18n,
                                                      std::shared_ptr<shell::IPageDialogService> dialog,
                                                      QString filename) {
    const QString message =
        Ext::GetStringFormat(*i18n, LanguageKeys::crafting_larkspur_recv_message_accept_file, AcceptHint, {filename});
    auto asking = dialog->DisplayAlertAsync(QString(), message, Ext::GetString2(*i18n, LanguageKeys::common_btn_yes),
                                            Ext::GetString2(*i18n, LanguageKeys::common_btn_no));
    const bool yes = co_await std::move(asking);
    co_return yes;
}

QCoro::Task<std::shared_ptr<document::ICraftingDocument>>
LarkspurFileOpener::CreateDocumentFromKyx(std::shared_ptr<std::istream> stream, QString filename,
                                          LarkspurDataType dataType) {
    if (dataType != LarkspurDataType::kyx)
        co_return std::shared_ptr<document::ICraftingDocument>();
    // Read on a worker, under the page's busy indicator when it has one; the
    // frame holds the stream until the read ends.
    const std::shared_ptr<LarkspurFileOpener> self = shared_from_this();
    if (ShowBusy)
        ShowBusy(true);
    auto reading = KyxReading::ReadOffThread(*stream);
    const KyxReading::ReadKyx read = co_await std::move(reading);
    if (ShowBusy)
        ShowBusy(false);
    if (read.document)
        co_return read.document;
    std::optional<bool> newerVersion;
    if (read.fault) {
        // A failure that is no std::exception reaches the caller.
        try {
            read.RaiseFault();
        } catch (const std::exception&) {
        }
    } else {
        newerVersion = read.newerVersion;
    }
    auto showing = HandleOpenError(newerVersion, filename);
    co_await std::move(showing);
    co_return std::shared_ptr<document::ICraftingDocument>();
}

QCoro::Task<> LarkspurFileOpener::HandleOpenError(std::optional<bool> newerVersion, QString filename) {
    const QString title =
        Ext::GetStringFormat(*I18n, LanguageKeys::crafting_larkspur_recv_failed_with_file, FailedHint, {filename});
    const QString message =
        newerVersion.value_or(false) ? Ext::GetString2(*I18n, LanguageKeys::crafting_file_is_newer_kyx, NewerHint) : QString();
    auto showing = PageDialogService->DisplayAlertAsync(title, message, Ext::GetString2(*I18n, LanguageKeys::ok_button));
    co_await std::move(showing);
}

} // namespace cloud
