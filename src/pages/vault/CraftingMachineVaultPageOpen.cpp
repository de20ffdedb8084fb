// Opening the selected vault file: a picture by its type text, a kyx document
// or an SVG image by its content. In the editor's insert mode the open
// service inserts a kyx document into the editor's design, and an SVG goes
// to the insert-image wizard while that design holds elements. A picture or
// drawing that does not read, or a file of neither kind, is refused first.
// Pictures are decoded and designs read on a worker.
#include "CraftingMachineVaultPageViewModel.h"

#include "cloud/files/EditorInsertMode.h"
#include "cloud/files/InsertImageFileType.h"
#include "cloud/files/InsertablePicture.h"
#include "cloud/files/KyxReading.h"
#include "cloud/files/OpenFileService.h"
#include "cloud/vault/IVault2API.h"
#include "document/kyx/DrawingFileDetection.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/helpers/ScopeGuard.h"
#include "pages/shared/VaultCardFile.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <sstream>

namespace pages {

namespace {

// Literals inside coroutines trip GCC 12: they live out here.
const QString WizardPage = QStringLiteral("InsertImageWizardPage");
const QString FileNameKey = QStringLiteral("FileName");
const QString FileBytesKey = QStringLiteral("FileBytes");
const QString TypeKey = QStringLiteral("Type");

bool IsPictureType(const QString& type) {
    static const QStringList pictures{QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                      QStringLiteral("jfif"), QStringLiteral("jpe"), QStringLiteral("jif")};
    return pictures.contains(type);
}

bool EditorDesignHasElements() {
    const auto& document = cloud::EditorInsertMode::CraftingDocuments;
    if (!document)
        return false;
    auto elements = document->Elements();
    return elements.begin() != elements.end();
}

QString WithoutExtension(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot > 0 ? name.left(dot) : name;
}

QCoro::Task<> Nothing() { co_return; }

} // namespace

void CraftingMachineVaultPageViewModel::OpenInCanvasCommand() {
    shell::FireAndForgetSafeAsync(OnOpenInCanvasCommand());
}

void CraftingMachineVaultPageViewModel::CancelOpening() {
    m_openingCancel->store(true);
    GiveUpOpening();
}

QCoro::Task<> CraftingMachineVaultPageViewModel::OnOpenInCanvasCommand() {
    if (!m_selectedFile || IsFileOpening())
        co_return;
    if (m_openingCancel->load())
        m_openingCancel = std::make_shared<std::atomic<bool>>(false);
    QCoro::Task<> opening =
        OpenWhileShown([this, cancel = Cancel(m_openingCancel)] { return OpenInCanvasRemote(m_selectedFile, cancel); },
                       [this] { return DisplayOpenKYXError(); });
    co_await std::move(opening);
}

QCoro::Task<> CraftingMachineVaultPageViewModel::OpenInCanvasRemote(QPointer<cloud::FileCardViewModel> card,
                                                                    Cancel cancel) {
    if (!card)
        co_return;
    // A failed download after Cancel says nothing either.
    auto fetching = FetchCardFile(m_services.Vault, card->FileId(),
                                  [this, cancel] { return cancel->load() ? Nothing() : DisplayOpenKYXError(); });
    const std::optional<QByteArray> bytes = co_await std::move(fetching);
    if (!bytes || cancel->load())
        co_return;
    QCoro::Task<> opening = OpenDownloaded(card, *bytes, cancel);
    co_await std::move(opening);
}

QCoro::Task<> CraftingMachineVaultPageViewModel::OpenDownloaded(QPointer<cloud::FileCardViewModel> card,
                                                                QByteArray bytes, Cancel cancel) {
    if (!card)
        co_return;
    cloud::OpenFileService opener(m_services.Navigation, m_services.PageDialogs, m_services.LastUsedColors,
                                  m_services.I18n);
    const QString title = card->Title();
    const bool picture = IsPictureType(card->Type());
    std::istringstream stream(bytes.toStdString());
    const document::EVectorFormat format =
        picture ? document::EVectorFormat::none : document::DrawingFileDetection::DetectVectorFormat(stream);
    if (!picture && format == document::EVectorFormat::none) {
        auto telling = cloud::KyxReading::TellCannotOpen(m_services.PageDialogs, m_services.I18n, title,
                                                         cloud::KyxReading::NotKyxReason());
        co_await std::move(telling);
        co_return;
    }
    // A picture is decoded, a drawing read, on a worker (a kyx is read by the opener, also on one).
    cloud::InsertablePicture::Reading reading{format == document::EVectorFormat::kyx, {}, {}};
    if (picture || format == document::EVectorFormat::svg) {
        auto checking = cloud::InsertablePicture::ReadOffThread(
            bytes, picture ? cloud::InsertImageFileType::JPG : cloud::InsertImageFileType::SVG);
        reading = co_await std::move(checking);
        if (!card || cancel->load())
            co_return;
    }
    if (!reading.readable) {
        auto refusing = cloud::InsertablePicture::ShowRefusal(m_services.I18n, m_services.PageDialogs, reading, title);
        co_await std::move(refusing);
        co_return;
    }
    if (picture) {
        auto showing = opener.OpenImageInCanvas(bytes, title, reading.image);
        co_await std::move(showing);
        co_return;
    }
    switch (format) {
    case document::EVectorFormat::kyx: {
        const QString vaultFileId = card->FileId();
        auto opening = opener.OpenKYXInCanvas(stream, title, card->FolderPath(), vaultFileId, cancel);
        co_await std::move(opening);
        break;
    }
    case document::EVectorFormat::svg:
        if (EditorDesignHasElements() && m_services.Navigation) {
            const QString shortTitle = WithoutExtension(title);
            card->SetTitle(shortTitle);
            shell::NavigationParameters parameters;
            parameters.Add(FileNameKey, shortTitle);
            parameters.Add(FileBytesKey, bytes);
            parameters.Add(TypeKey, QVariant::fromValue(cloud::InsertImageFileType::SVG));
            auto navigating = m_services.Navigation->NavigateAsync(WizardPage, std::move(parameters));
            co_await std::move(navigating);
        } else {
            auto opening = opener.OpenSvgInCanvas(bytes, title);
            co_await std::move(opening);
        }
        break;
    case document::EVectorFormat::none: break;
    }
}

QCoro::Task<> CraftingMachineVaultPageViewModel::DisplayOpenKYXError() {
    if (!m_services.PageDialogs || !m_services.I18n)
        co_return;
    cloud::OpenFileService opener(m_services.Navigation, m_services.PageDialogs, m_services.LastUsedColors,
                                  m_services.I18n);
    auto showing = opener.DisplayError(shell::LanguageKeys::crafting_file_is_bad_kyx, QString());
    co_await std::move(showing);
}

} // namespace pages
