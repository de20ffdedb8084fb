#include "cloud/files/OpenFileService.h"

#include "cloud/files/EditorInsertMode.h"
#include "cloud/files/InsertImageFileImage.h"
#include "cloud/files/InsertImageFileType.h"
#include "cloud/files/KyxReading.h"
#include "cloud/files/OpenedDocumentInsertion.h"
#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/kyx/DrawingFileDetection.h"
#include "shell/II18n.h"
#include "shell/colours/ICraftingLastUsedColors.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/navigation/INavigationService.h"

#include <QFile>

#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

namespace cloud {
namespace {

// Literals inside coroutines trip GCC 12: they live out here.
const QString NewProjectNameKey = QStringLiteral("SetNewProjectName");
const QString DocumentKey = QStringLiteral("CraftingDocument");
const QString FolderPathKey = QStringLiteral("FolderPath");
const QString VaultFileIdKey = QStringLiteral("FileID");
const QString ProjectIdKey = QStringLiteral("CraftingProjectID");
const QString DontHookKey = QStringLiteral("DontHookLarkspurMessagesInCraftingMachineHome");
// The editor shows its busy sign until the design it opens on is first drawn whole.
const QString BusyUntilDrawnKey = QStringLiteral("BusyUntilDrawn");
const QString ShouldOpenFileKey = QStringLiteral("ShouldOpenFile");
const QString FileNameKey = QStringLiteral("FileName");
const QString FileBytesKey = QStringLiteral("FileBytes");
const QString TypeKey = QStringLiteral("Type");
const QString FileImageKey = QString::fromLatin1(InsertImageFileImage::Key);
const QString HomePage = QStringLiteral("CraftingMachineHomePage");
const QString NotKyxHint = QStringLiteral("File is not in the kyx file format.");

QByteArray RestOf(std::istream& stream) {
    const std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    return QByteArray::fromStdString(bytes);
}

// Clears insert mode when an open that started in it ends, however it ends: a
// stale target would swallow the next file opened from anywhere.
struct InsertModeEnd {
    bool active;
    ~InsertModeEnd() {
        if (active)
            EditorInsertMode::Clear();
    }
};

} // namespace

OpenFileService::OpenFileService(std::shared_ptr<shell::INavigationService> navigation,
                                 std::shared_ptr<shell::IPageDialogService> dialog,
                                 std::shared_ptr<shell::ICraftingLastUsedColors> lastUsedColors,
                                 std::shared_ptr<shell::II18n> i18n)
    : _navigation(std::move(navigation)), _dialog(std::move(dialog)), _lastUsedColors(std::move(lastUsedColors)),
      _i18n(std::move(i18n)) {}

QCoro::Task<> OpenFileService::OpenKYX(QString navigationTarget, std::istream& stream, QString filename,
                                       QString folderPath, QString vaultFileId, QString projectId,
                                       std::shared_ptr<const std::atomic<bool>> cancel) {
    const InsertModeEnd insertModeEnd{EditorInsertMode::IsFromCanvasPage};
    if (document::DrawingFileDetection::DetectVectorFormat(stream) != document::EVectorFormat::kyx) {
        co_await KyxReading::TellCannotOpen(_dialog, _i18n, filename, KyxReading::NotKyxReason());
        co_return;
    }
    // Read on a worker into a document nothing else sees yet.
    const KyxReading::ReadKyx read = co_await KyxReading::ReadOffThread(stream, cancel);
    if (cancel && cancel->load())
        co_return;
    read.RaiseFault();
    if (!read.document) {
        if (_i18n)
            co_await KyxReading::TellCannotOpen(_dialog, _i18n, filename, KyxReading::ReasonOf(*_i18n, read));
        co_return;
    }
    co_await OpenReadKYX(navigationTarget, read.document, filename, folderPath, vaultFileId, projectId);
}

QCoro::Task<> OpenFileService::OpenReadKYX(QString navigationTarget, std::shared_ptr<document::CraftingDocument> opened,
                                           QString filename, QString folderPath, QString vaultFileId,
                                           QString projectId) {
    const InsertModeEnd insertModeEnd{EditorInsertMode::IsFromCanvasPage};
    OpenedDocumentInsertion::AddPathColors(*opened, false, _lastUsedColors.get());
    if (!EditorInsertMode::IsFromCanvasPage) {
        shell::NavigationParameters parameters;
        parameters.Add(NewProjectNameKey, filename);
        parameters.Add(DocumentKey, QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(opened)));
        parameters.Add(FolderPathKey, folderPath);
        parameters.Add(VaultFileIdKey, vaultFileId);
        if (!projectId.isEmpty())
            parameters.Add(ProjectIdKey, projectId);
        parameters.Add(BusyUntilDrawnKey, true);
        if (navigationTarget.contains(HomePage) && navigationTarget.contains(CanvasPage))
            parameters.Add(DontHookKey, true);
        co_await _navigation->NavigateAsync(navigationTarget, parameters);
    } else {
        const std::shared_ptr<document::ICraftingDocument> target = EditorInsertMode::CraftingDocuments;
        shell::NavigationParameters parameters;
        if (target) {
            HandleInsertKYX(*target, *opened);
            parameters.Add(EditorInsertMode::InsertedDocumentKey,
                           QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(opened)));
        }
        parameters.Add(DocumentKey, QVariant::fromValue(target));
        co_await _navigation->NavigateAsync(CanvasPage, parameters, std::nullopt, false);
    }
}

QCoro::Task<> OpenFileService::OpenKYXInCanvas(std::istream& stream, QString filename, QString folderPath,
                                               QString vaultFileId, std::shared_ptr<const std::atomic<bool>> cancel) {
    co_await OpenKYX(CanvasPage, stream, filename, folderPath, vaultFileId, {}, std::move(cancel));
}

QCoro::Task<> OpenFileService::OpenKYXInCanvas(QString filepath, QString filename, QString folderPath) {
    std::ifstream file(QFile::encodeName(filepath).toStdString(), std::ios::binary);
    if (!file)
        throw std::runtime_error("Cannot open " + filepath.toStdString());
    co_await OpenKYX(CanvasPage, file, filename, folderPath);
}

QCoro::Task<> OpenFileService::OpenWithBytes(QString navigationTarget, QByteArray fileBytes, QString filename,
                                             int type, gfx::Image image) {
    shell::NavigationParameters parameters;
    parameters.Add(NewProjectNameKey, filename);
    parameters.Add(ShouldOpenFileKey, true);
    parameters.Add(FileNameKey, filename);
    parameters.Add(FileBytesKey, fileBytes);
    parameters.Add(TypeKey, QVariant::fromValue(static_cast<InsertImageFileType>(type)));
    if (!image.isNull())
        parameters.Add(FileImageKey, QVariant::fromValue(image));
    co_await _navigation->NavigateAsync(navigationTarget, parameters, false, true);
}

QCoro::Task<> OpenFileService::OpenSvg(QString navigationTarget, QByteArray fileBytes, QString filename) {
    co_await OpenWithBytes(navigationTarget, fileBytes, filename, int(InsertImageFileType::SVG));
}

QCoro::Task<> OpenFileService::OpenImage(QString, QByteArray fileBytes, QString filename, gfx::Image image) {
    co_await OpenWithBytes(CanvasPage, fileBytes, filename, int(InsertImageFileType::JPG), image);
}

QCoro::Task<bool> OpenFileService::OpenSvgInCanvas(QByteArray fileBytes, QString filename) {
    co_await OpenSvg(CanvasPage, fileBytes, filename);
    co_return true;
}

QCoro::Task<bool> OpenFileService::OpenSvgInCanvas(std::istream& stream, QString filename) {
    return OpenSvgInCanvas(RestOf(stream), std::move(filename));
}

QCoro::Task<bool> OpenFileService::OpenImageInCanvas(QByteArray fileBytes, QString filename, gfx::Image image) {
    co_await OpenImage(CanvasPage, fileBytes, filename, image);
    co_return true;
}

QCoro::Task<bool> OpenFileService::OpenImageInCanvas(std::istream& stream, QString filename) {
    return OpenImageInCanvas(RestOf(stream), std::move(filename));
}

QCoro::Task<> OpenFileService::DisplayError(shell::LanguageKeys messageKey, QString messageHint) {
    using shell::II18nExtensions::GetString2;
    const QString title = GetString2(*_i18n, shell::LanguageKeys::crafting_open_kyx_error);
    const QString message = GetString2(*_i18n, messageKey, messageHint);
    const QString ok = GetString2(*_i18n, shell::LanguageKeys::emb_btn_ok);
    co_await _dialog->DisplayAlertAsync(title, message, ok);
}

QCoro::Task<> OpenFileService::DisplayError() {
    co_await DisplayError(shell::LanguageKeys::crafting_file_is_not_kyx, NotKyxHint);
}

void OpenFileService::HandleInsertKYX(document::ICraftingDocument& target, document::ICraftingDocument& opened) {
    OpenedDocumentInsertion::HandleInsertKYX(target, opened, _lastUsedColors.get());
}

} // namespace cloud
