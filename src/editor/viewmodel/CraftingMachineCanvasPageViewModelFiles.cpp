// Open, Save and Save As of the editor's view model.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "core/IPreferences.h"
#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/kyx/DrawingFileDetection.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "shell/IAppFileService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/platform/IOpenFilePicker.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <sstream>

namespace editor {
namespace {

const QString KyxChoiceName = QStringLiteral("KYX File");
const QString KyxExtension = QStringLiteral(".kyx");
const QStringList KyxChoices{KyxExtension};
// Literals and initializer lists inside a coroutine trip GCC 12: they live out here.
const QString ProjectIdKey = QStringLiteral("CraftingProjectID");
const QString FolderPathKey = QStringLiteral("FolderPath");
const QString NewProjectNameKey = QStringLiteral("SetNewProjectName");
const QString DocumentKey = QStringLiteral("CraftingDocument");
const QString EditorPage = QStringLiteral("/CraftingMachineCanvasPage");

} // namespace

void CraftingMachineCanvasPageViewModel::SaveClickCommand() {
    shell::FireAndForgetSafeAsync(ExecuteIfNotBusy([this] { return OnFileSave(); }));
}

void CraftingMachineCanvasPageViewModel::SaveAsClickCommand() {
    shell::FireAndForgetSafeAsync(ExecuteIfNotBusy([this] { return OnFileSaveAs(); }));
}

void CraftingMachineCanvasPageViewModel::OpenClickCommand() {
    shell::FireAndForgetSafeAsync(ExecuteIfNotBusy([this] { return OnFileOpen(); }));
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::ExecuteIfNotBusy(std::function<QCoro::Task<bool>()> operation) {
    if (m_busy)
        co_return;
    m_busy = true;
    struct Clear {
        QPointer<CraftingMachineCanvasPageViewModel> self;
        ~Clear() {
            if (self)
                self->m_busy = false;
        }
    } clear{this};
    QCoro::Task<bool> running = operation();
    co_await running;
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::OnFileSave() {
    SetIsSaving(true);
    if (m_hasDocumentBeenSaved && !m_savedFilePath.isEmpty()) {
        const bool saved = co_await FileSaveOverChosenFile();
        co_return saved;
    }
    const bool saved = co_await FileSaveAs();
    co_return saved;
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::OnFileSaveAs() {
    SetIsSaving(true);
    const bool saved = co_await FileSaveAs();
    co_return saved;
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::FileSaveAs() {
    if (!m_services.files || !m_document) {
        SetIsSaving(false);
        co_return false;
    }
    const QByteArray bytes =
        QByteArray::fromStdString(document::ICraftingDocumentExtensions::SaveKYX(*m_document, false));
    QPointer<CraftingMachineCanvasPageViewModel> self(this);
    const QString suggestedName = ProjectName();
    shell::IAppFileService& files = *m_services.files;
    const shell::SavedFileLocation location = co_await files.SaveFile(bytes, suggestedName, KyxChoiceName, KyxChoices);
    if (!self)
        co_return false;
    if (!location.first || !location.second) {
        SetIsSaving(false);
        co_return false;
    }
    const QString path = QFileInfo(QDir(*location.second), *location.first).absoluteFilePath();
    if (m_services.preferences) {
        m_services.preferences->Set(ProjectIdKey,
                                    QUuid::createUuid().toString(QUuid::WithoutBraces));
        m_services.preferences->Set(FolderPathKey, *location.second);
    }
    SetProjectName(QFileInfo(*location.first).completeBaseName());
    m_savedFilePath = path;
    m_hasDocumentBeenSaved = true;
    SetIsSaving(false);
    co_return true;
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::FileSaveOverChosenFile() {
    // Every argument a named local: GCC 12 mishandles temporaries in an awaited call.
    const QFileInfo file(m_savedFilePath);
    const QString suffix = file.suffix();
    QString baseName = file.fileName();
    QString extension;
    if (!suffix.isEmpty()) {
        baseName = file.completeBaseName();
        extension = u'.' + suffix;
    }
    const QString folder = file.absolutePath();
    const QString text = QString::fromStdString(document::ICraftingDocumentExtensions::SaveKYX(*m_document, false));
    QPointer<CraftingMachineCanvasPageViewModel> self(this);
    shell::IAppFileService& files = *m_services.files;
    const shell::FileSaveStatus status = co_await files.SaveFile(text, folder, baseName, extension);
    if (!self)
        co_return false;
    // A file that went missing was not written: that is no success.
    if (status == shell::FileSaveStatus::Failed || status == shell::FileSaveStatus::FileDoesNotExsist) {
        co_await SaveError();
        if (self)
            SetIsSaving(false);
        co_return false;
    }
    m_hasDocumentBeenSaved = true;
    SetIsSaving(false);
    co_return true;
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::SaveError() {
    if (!m_services.dialogs)
        co_return;
    const QString title = Text("crafting_save_kyx_error");
    const QString message = Text("common_label_try_again");
    const QString ok = Text("emb_btn_ok");
    co_await m_services.dialogs->DisplayAlertAsync(title, message, ok);
}

QCoro::Task<bool> CraftingMachineCanvasPageViewModel::OnFileOpen() {
    if (!m_services.openPicker || !m_services.navigation)
        co_return false;
    const std::optional<QString> path = m_services.openPicker->PickOpenFile(KyxChoiceName, KyxChoices);
    if (!path)
        co_return false;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) {
        co_await OpenError(false);
        co_return false;
    }
    std::istringstream stream(file.readAll().toStdString());
    if (document::DrawingFileDetection::DetectVectorFormat(stream) != document::EVectorFormat::kyx) {
        co_await OpenError(false);
        co_return false;
    }
    auto opened = std::make_shared<document::CraftingDocument>();
    std::optional<bool> failedAsNewer;
    try {
        opened->OpenKYX(stream);
    } catch (const document::CraftingDocumentOpenSaveException& error) {
        failedAsNewer = error.Cause() == document::CraftingDocumentOpenSaveException::ECause::newerVersion;
    }
    if (failedAsNewer) {
        co_await OpenError(*failedAsNewer);
        co_return false;
    }
    const QFileInfo info(*path);
    shell::NavigationParameters parameters;
    parameters.Add(NewProjectNameKey, info.completeBaseName());
    parameters.Add(DocumentKey,
                   QVariant::fromValue(std::shared_ptr<document::ICraftingDocument>(opened)));
    parameters.Add(FolderPathKey, info.absolutePath());
    // The editor is built anew around the opened document; this view model
    // goes with the old page, so nothing below touches it.
    const std::shared_ptr<shell::INavigationService> navigation = m_services.navigation;
    const shell::NavigationResult result =
        co_await navigation->NavigateAsync(EditorPage, parameters);
    co_return result.Success;
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::OpenError(bool newerVersion) {
    if (!m_services.dialogs)
        co_return;
    const QString title = Text("crafting_open_kyx_error");
    const char* messageKey = "crafting_file_is_not_kyx";
    if (newerVersion)
        messageKey = "crafting_file_is_newer_kyx";
    const QString message = Text(messageKey);
    const QString ok = Text("emb_btn_ok");
    co_await m_services.dialogs->DisplayAlertAsync(title, message, ok);
}

void CraftingMachineCanvasPageViewModel::SetIsSaving(bool value) {
    SetProperty(m_isSaving, value, &CraftingMachineCanvasPageViewModel::IsSavingChanged);
}

} // namespace editor
