// Opening a file from the device as a new project: pictures by extension,
// kyx documents and SVG drawings by content. The file is read once into
// memory and never written.
#include "pages/home/CraftingMachineHomePageViewModel.h"

#include "editor/viewmodel/NavigationKeys.h"
#include "cloud/files/CraftingDocumentParameter.h"
#include "cloud/files/InsertablePicture.h"
#include "cloud/files/OpenFileService.h"
#include "document/CraftingDocument.h"
#include "document/CraftingDocumentOpenSaveException.h"
#include "document/ICraftingDocumentPathElement.h"
#include "document/kyx/DrawingFileDetection.h"
#include "document/kyx/KyxDocumentReader.h"
#include "pages/home/ByteArrayReadBuffer.h"
#include "shell/II18n.h"
#include "shell/colours/ICraftingLastUsedColors.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/platform/IOpenFilePicker.h"

#include <QFile>

#include <algorithm>
#include <QFileInfo>
#include <QPointer>

namespace editor {
namespace {

using navigation_keys::CanvasPage;
using navigation_keys::DocumentKey;
using navigation_keys::NewProjectNameKey;
const QString NotKyxKey = QStringLiteral("crafting_file_is_not_kyx");
const QString FolderPathKey = QStringLiteral("FolderPath");
const QString AlertTitleKey = QStringLiteral("crafting_open_kyx_error");
const QString OkKey = QStringLiteral("emb_btn_ok");

// Compared with the end of the lower-cased full path.
const QStringList PictureExtensions{QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                    QStringLiteral(".jfif"), QStringLiteral(".jpe"), QStringLiteral(".jif")};

bool IsPicture(const QString& path) {
    const QString lower = path.toLower();
    return std::any_of(PictureExtensions.begin(), PictureExtensions.end(),
                       [&](const QString& extension) { return lower.endsWith(extension); });
}

// The whole file, or none when it cannot be read or is larger than any
// document this program opens.
std::optional<QByteArray> ReadWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > qint64(document::KyxDocumentReader::kMaxFileBytes))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

QCoro::Task<> ShowOpenAlert(std::shared_ptr<shell::II18n> i18n, std::shared_ptr<shell::IPageDialogService> dialogs,
                            std::optional<QString> message) {
    if (!dialogs || !i18n)
        co_return;
    const QString text = message ? *message : i18n->GetString(NotKyxKey);
    QCoro::Task<> alert = dialogs->DisplayAlertAsync(i18n->GetString(AlertTitleKey), text, i18n->GetString(OkKey));
    co_await std::move(alert);
}

QCoro::Task<QVariant> OpenBytes(cloud::OpenFileService service, QByteArray bytes, QString name, bool picture) {
    QCoro::Task<bool> opening = picture ? service.OpenImageInCanvas(bytes, name) : service.OpenSvgInCanvas(bytes, name);
    const bool opened = co_await std::move(opening);
    co_return QVariant(opened);
}

QCoro::Task<QVariant> OpenDocument(std::shared_ptr<shell::INavigationService> navigation, QString name,
                                   QString folder, std::shared_ptr<document::ICraftingDocument> document) {
    shell::NavigationParameters parameters;
    parameters.Add(NewProjectNameKey, name);
    parameters.Add(DocumentKey, QVariant::fromValue(document));
    // The project is that file: its saves go back there.
    parameters.Add(FolderPathKey, folder);
    auto navigating = navigation->NavigateAsync(CanvasPage, parameters);
    const shell::NavigationResult result = co_await std::move(navigating);
    co_return QVariant(result.Success);
}

} // namespace

CraftingMachineHomePageViewModel::OpenAlert CraftingMachineHomePageViewModel::AlertOfOpen() {
    return [i18n = m_services.I18n, dialogs = m_services.PageDialogs](std::optional<QString> message) {
        return ShowOpenAlert(i18n, dialogs, std::move(message));
    };
}

QCoro::Task<OpenResult> CraftingMachineHomePageViewModel::Open() {
    if (!m_services.FilePicker || !m_services.Navigation)
        co_return OpenResult::error;
    std::optional<QString> path;
    try {
        // Projects first (the dialog starts where projects were last opened); every file is offered too.
        path = m_services.FilePicker->PickOpenFile(
            QStringLiteral("Designs and pictures"),
            {QStringLiteral(".kyx"), QStringLiteral(".svg"), QStringLiteral(".png"), QStringLiteral(".jpg"),
             QStringLiteral(".jpeg")});
    } catch (const std::exception&) {
        co_return OpenResult::error; // a failing picker counts as a cancel
    }
    if (!path || path->isEmpty())
        co_return OpenResult::error;
    const QString projectName = QFileInfo(*path).completeBaseName();
    const OpenAlert alert = AlertOfOpen();
    const QString unreadable = Text("crafting_file_is_bad_kyx");
    const QString incompatible = Text("crafting_file_is_not_kyx_or_svg");
    const std::optional<QByteArray> bytes = ReadWhole(*path);
    if (!bytes) {
        QCoro::Task<> alerting = alert(unreadable);
        co_await std::move(alerting);
        co_return OpenResult::error;
    }
    const cloud::OpenFileService files(m_services.Navigation, m_services.PageDialogs, m_services.LastUsedColors,
                                       m_services.I18n);
    std::optional<QString> failure;
    bool refused = false;
    try {
        const bool picture = IsPicture(*path);
        ByteArrayReadBuffer buffer(*bytes);
        std::istream stream(&buffer);
        const document::EVectorFormat format =
            picture ? document::EVectorFormat::none : document::DrawingFileDetection::DetectVectorFormat(stream);
        if (format == document::EVectorFormat::kyx) {
            QCoro::Task<OpenResult> opening =
                HandleOpenKYX(stream, projectName, QFileInfo(*path).absolutePath(), alert);
            const OpenResult result = co_await std::move(opening);
            co_return result;
        }
        if (!picture && format != document::EVectorFormat::svg) {
            failure = incompatible;
        } else if (!cloud::InsertablePicture::Reads(*bytes, picture ? cloud::InsertImageFileType::JPG
                                                                     : cloud::InsertImageFileType::SVG)) {
            refused = true;
        } else {
            SpinnerTaskFactory open = [files, bytes = *bytes, projectName, picture] {
                return OpenBytes(files, bytes, projectName, picture);
            };
            QCoro::Task<> wrapped = ShowSpinnerAndRunTask(std::move(open));
            co_await std::move(wrapped);
            co_return OpenResult::ok;
        }
    } catch (const std::exception&) {
        failure = unreadable;
    }
    if (refused) {
        QCoro::Task<> refusing = cloud::InsertablePicture::ShowRefusal(m_services.I18n, m_services.PageDialogs);
        co_await std::move(refusing);
        co_return OpenResult::error;
    }
    QCoro::Task<> alerting = alert(failure);
    co_await std::move(alerting);
    co_return OpenResult::error;
}

QCoro::Task<OpenResult> CraftingMachineHomePageViewModel::HandleOpenKYX(std::istream& stream, QString projectName,
                                                                        QString folder, OpenAlert alert) {
    std::optional<QString> failure;
    auto opened = std::make_shared<document::CraftingDocument>();
    try {
        opened->OpenKYX(stream);
    } catch (const document::CraftingDocumentOpenSaveException& error) {
        const bool newer = error.Cause() == document::CraftingDocumentOpenSaveException::ECause::newerVersion;
        failure = Text(newer ? "crafting_file_is_newer_kyx" : "crafting_file_is_bad_kyx");
    }
    if (failure) {
        QCoro::Task<> alerting = alert(failure);
        co_await std::move(alerting);
        co_return OpenResult::error;
    }
    // The colours of an opened project count as recently used.
    if (m_services.LastUsedColors) {
        for (document::ICraftingDocumentElement* element : opened->Elements()) {
            if (const auto* path = dynamic_cast<const document::ICraftingDocumentPathElement*>(element)) {
                const document::CraftingDocumentRGB color = path->MaterialColor();
                m_services.LastUsedColors->AddColor({color.r, color.g, color.b});
            }
        }
    }
    SpinnerTaskFactory open = [navigation = m_services.Navigation, projectName, folder,
                               document = std::shared_ptr<document::ICraftingDocument>(opened)] {
        return OpenDocument(navigation, projectName, folder, document);
    };
    QCoro::Task<> wrapped = ShowSpinnerAndRunTask(std::move(open));
    co_await std::move(wrapped);
    co_return OpenResult::ok;
}

} // namespace editor
