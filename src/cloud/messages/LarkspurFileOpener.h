#pragma once
// Opens one pushed design: on the UI thread it asks the user, then inserts the
// design into the editor's document when the editor is on screen, else builds
// a new document and hands it to the owner's navigation. Lives for one design.
#include "cloud/messages/ILarkspurMessageReceiver.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <istream>
#include <memory>
#include <optional>

namespace document {
class CraftingDocumentOpenSaveException;
class ICraftingDocument;
} // namespace document

namespace shell {
class ClickHandler;
class II18n;
class IPageDialogService;
class NavigationService;
} // namespace shell

namespace cloud {

// The editor's view model as pushed designs reach it.
class ILarkspurDesignInsertion {
public:
    virtual ~ILarkspurDesignInsertion() = default;
    // Opens the stream into a second document and inserts its elements into
    // the open one; shows its own message when it cannot be read.
    virtual QCoro::Task<> InsertKYXFileFromStream(std::shared_ptr<std::istream> stream, QString filename,
                                                  LarkspurDataType dataType) = 0;
};

class LarkspurFileOpener : public std::enable_shared_from_this<LarkspurFileOpener> {
public:
    static inline const QString CanvasPage = QStringLiteral("CraftingMachineCanvasPage");

    // The page on screen: its navigation name and its binding context.
    struct Page {
        QString name;
        QObject* bindingContext = nullptr;
    };

    std::function<QCoro::Task<>(std::shared_ptr<document::ICraftingDocument>)> HandleNavigation;
    std::shared_ptr<shell::II18n> I18n;
    std::shared_ptr<shell::IPageDialogService> PageDialogService;
    // Read on the UI thread.
    std::function<Page()> CurrentPage;
    // The shared double-tap guard unless set.
    shell::ClickHandler* Clicks = nullptr;
    // Shows the page's busy indicator (true) while a design to open is read,
    // and hides it (false) when the read ends; none: the page shows nothing.
    std::function<void(bool)> ShowBusy;

    using NavigateFn = std::function<QCoro::Task<>(std::shared_ptr<document::ICraftingDocument>)>;
    // An opener for one design, from the services every receiving page holds.
    static std::shared_ptr<LarkspurFileOpener> Make(std::shared_ptr<shell::II18n> i18n,
                                                    std::shared_ptr<shell::IPageDialogService> dialogs,
                                                    std::function<Page()> currentPage, shell::ClickHandler* clicks,
                                                    NavigateFn navigate);

    // The top page of the application's main stack.
    static std::function<Page()> CurrentPageOf(std::shared_ptr<shell::NavigationService> navigation);

    // From any thread: the work goes to the UI thread; returns at once. The
    // question names the sender after the file name, when there is one.
    void HandleLarkspurDesign(QByteArray data, LarkspurDataType dataType, QString filename, QString sender = {});

    // "Accept file {0}" with Yes and No; false at once for a repeated click.
    static QCoro::Task<bool> ShowLarkspurFileAcceptMessage(std::shared_ptr<shell::II18n> i18n,
                                                           std::shared_ptr<shell::IPageDialogService> dialog,
                                                           QString filename, shell::ClickHandler* clicks = nullptr);
    // The same question, always asked.
    static QCoro::Task<bool> AskToAcceptFile(std::shared_ptr<shell::II18n> i18n,
                                             std::shared_ptr<shell::IPageDialogService> dialog, QString filename);

    QCoro::Task<std::shared_ptr<document::ICraftingDocument>>
    CreateDocumentFromKyx(std::shared_ptr<std::istream> stream, QString filename, LarkspurDataType dataType);
    // newerVersion: the document came from a newer format version; none: the cause is unknown.
    QCoro::Task<> HandleOpenError(std::optional<bool> newerVersion, QString filename);

private:
    QCoro::Task<> Open(QByteArray data, LarkspurDataType dataType, QString filename, QString sender);
};

} // namespace cloud
