#pragma once
// Turns a file the user chose into an open editor: a kyx document is read and
// opened as a new project (or, in the editor's insert mode, inserted into the
// open design); SVG and image bytes go to the editor, which opens the
// insert-image wizard with them. Failures to read a kyx document are shown as
// an alert; other failures reach the caller. Not a container service: each
// caller makes its own, so navigation runs on the caller's navigation service.
#include "gfx/Image.h"
#include "shell/localisation/LanguageKeys.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

#include <atomic>
#include <istream>
#include <memory>

namespace document {
class CraftingDocument;
class ICraftingDocument;
}

namespace shell {
class II18n;
class ICraftingLastUsedColors;
class INavigationService;
class IPageDialogService;
} // namespace shell

namespace cloud {

class OpenFileService {
public:
    static inline const QString CanvasPage = QStringLiteral("CraftingMachineCanvasPage");

    OpenFileService(std::shared_ptr<shell::INavigationService> navigation,
                    std::shared_ptr<shell::IPageDialogService> dialog,
                    std::shared_ptr<shell::ICraftingLastUsedColors> lastUsedColors,
                    std::shared_ptr<shell::II18n> i18n);

    // The stream must be seekable and stays the caller's, open; the design is
    // read from it on a worker while the task runs. vaultFileId:
    // the vault copy the project comes from, which its save replaces.
    // projectId: the store's working pair the document is recovered from,
    // which the editor goes on writing (none: a new one). cancel: gives the
    // read up; what it read then opens nothing and says nothing.
    QCoro::Task<> OpenKYX(QString navigationTarget, std::istream& stream, QString filename, QString folderPath,
                          QString vaultFileId = {}, QString projectId = {},
                          std::shared_ptr<const std::atomic<bool>> cancel = {});
    // A document already read (on a worker, by KyxReading), opened or inserted as OpenKYX does.
    QCoro::Task<> OpenReadKYX(QString navigationTarget, std::shared_ptr<document::CraftingDocument> opened,
                              QString filename, QString folderPath, QString vaultFileId = {},
                              QString projectId = {});
    QCoro::Task<> OpenKYXInCanvas(std::istream& stream, QString filename, QString folderPath,
                                  QString vaultFileId = {}, std::shared_ptr<const std::atomic<bool>> cancel = {});
    // Opens the file for reading; a missing or unreadable file fails the task.
    QCoro::Task<> OpenKYXInCanvas(QString filepath, QString filename, QString folderPath);

    QCoro::Task<> OpenSvg(QString navigationTarget, QByteArray fileBytes, QString filename);
    // Always to the editor page, whatever the target; PNG files pass as JPG.
    // image: the bytes decoded already (on a worker), which the wizard then
    // shows without decoding them again; null when not decoded yet.
    QCoro::Task<> OpenImage(QString navigationTarget, QByteArray fileBytes, QString filename, gfx::Image image = {});
    QCoro::Task<bool> OpenSvgInCanvas(QByteArray fileBytes, QString filename);
    // The bytes from the stream's position to its end.
    QCoro::Task<bool> OpenSvgInCanvas(std::istream& stream, QString filename);
    QCoro::Task<bool> OpenImageInCanvas(QByteArray fileBytes, QString filename, gfx::Image image = {});
    QCoro::Task<bool> OpenImageInCanvas(std::istream& stream, QString filename);

    QCoro::Task<> DisplayError(shell::LanguageKeys messageKey, QString messageHint);
    QCoro::Task<> DisplayError();

    // Adds the opened document's elements to target with one undo state.
    void HandleInsertKYX(document::ICraftingDocument& target, document::ICraftingDocument& opened);

private:
    QCoro::Task<> OpenWithBytes(QString navigationTarget, QByteArray fileBytes, QString filename, int type,
                                gfx::Image image = {});

    std::shared_ptr<shell::INavigationService> _navigation;
    std::shared_ptr<shell::IPageDialogService> _dialog;
    std::shared_ptr<shell::ICraftingLastUsedColors> _lastUsedColors;
    std::shared_ptr<shell::II18n> _i18n;
};

} // namespace cloud
