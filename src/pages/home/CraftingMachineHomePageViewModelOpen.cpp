// Opening a file from the device as a new project: pictures by extension,
// kyx documents and SVG drawings by content. The file is read once into
// memory and never written; reading and decoding it run on a worker.
#include "pages/home/CraftingMachineHomePageViewModel.h"

#include "editor/viewmodel/NavigationKeys.h"
#include "cloud/files/CraftingDocumentParameter.h"
#include "cloud/files/InsertablePicture.h"
#include "cloud/files/KyxReading.h"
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

#include "gfx/DetachedWork.h"

#include <QCoro/QCoroFuture>
#include <QDir>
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

QCoro::Task<QVariant> OpenBytes(cloud::OpenFileService service, QByteArray bytes, QString name, bool picture,
                                gfx::Image image) {
    QCoro::Task<bool> opening =
        picture ? service.OpenImageInCanvas(bytes, name, image) : service.OpenSvgInCanvas(bytes, name);
    const bool opened = co_await std::move(opening);
    co_return QVariant(opened);
}

// What the worker made of the chosen file.
struct HomeFileRead {
    enum class Kind { unreadable, incompatible, kyx, picture, svg } kind = Kind::unreadable;
    // Why an unreadable file cannot be read, where the system says.
    std::optional<QString> reason;
    QByteArray bytes;
    cloud::KyxReading::ReadKyx kyx;
    cloud::InsertablePicture::Reading picture;
};

// On a worker: the file, its kind, and the design read or the picture
// decoded, all before the window sees any of it.
HomeFileRead ReadHomeFile(const QString& path, bool picture) {
    HomeFileRead read;
    // Its kind first, here on the worker: a pipe or a device is never opened.
    read.reason = cloud::KyxReading::FileReason(path);
    if (read.reason)
        return read;
    std::optional<QByteArray> bytes = ReadWhole(path);
    if (!bytes)
        return read;
    read.bytes = std::move(*bytes);
    ByteArrayReadBuffer buffer(read.bytes);
    std::istream stream(&buffer);
    const document::EVectorFormat format =
        picture ? document::EVectorFormat::none : document::DrawingFileDetection::DetectVectorFormat(stream);
    if (format == document::EVectorFormat::kyx) {
        read.kind = HomeFileRead::Kind::kyx;
        read.kyx = cloud::KyxReading::Read(stream);
    } else if (!picture && format != document::EVectorFormat::svg) {
        read.kind = HomeFileRead::Kind::incompatible;
    } else {
        read.kind = picture ? HomeFileRead::Kind::picture : HomeFileRead::Kind::svg;
        read.picture = cloud::InsertablePicture::Read(read.bytes, picture ? cloud::InsertImageFileType::JPG
                                                                          : cloud::InsertImageFileType::SVG);
    }
    return read;
}

// The outcome, or the failure the worker met.
using HomeFileOutcome = std::pair<HomeFileRead, std::exception_ptr>;

HomeFileOutcome ReadHomeFileGuarded(const QString& path, bool picture) {
    try {
        return {ReadHomeFile(path, picture), nullptr};
    } catch (...) {
        return {{}, std::current_exception()};
    }
}

QCoro::Task<QVariant> OpenDocument(std::shared_ptr<shell::INavigationService> navigation, QString name,
                                   QString folder, std::shared_ptr<document::ICraftingDocument> document) {
    shell::NavigationParameters parameters;
    parameters.Add(NewProjectNameKey, name);
    parameters.Add(DocumentKey, QVariant::fromValue(document));
    // The project is that file: its saves go back there.
    parameters.Add(FolderPathKey, folder);
    // Home's busy sign goes with the page: the editor's own shows until the design is drawn.
    parameters.Add(navigation_keys::BusyUntilDrawnKey, true);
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
    // Said as every road that opens a design says it: the file and why.
    const QString shownPath = QDir::toNativeSeparators(*path);
    const auto cannotOpen = [this, &shownPath](const QString& why) {
        return m_services.I18n ? cloud::KyxReading::CannotOpenText(*m_services.I18n, shownPath, why) : why;
    };
    const bool picture = IsPicture(*path);
    // The file is read, and the design read or the picture decoded, on a
    // worker under the busy indicator; the window goes on answering.
    const QPointer<CraftingMachineHomePageViewModel> self(this);
    SetLoadingCanvasPage(true);
    const std::shared_ptr<const std::atomic<bool>> givenUp = OpeningCancel();
    QFuture<HomeFileOutcome> reading =
        gfx::DetachedWork::Run([path = *path, picture] { return ReadHomeFileGuarded(path, picture); }, givenUp);
    HomeFileOutcome outcome = co_await std::move(reading);
    // Cancelled, or the page left: what was read opens nothing and says nothing.
    if (!self || givenUp->load())
        co_return OpenResult::error;
    // Left on when the open goes on: the busy wrapper below takes it over.
    const HomeFileRead& read = outcome.first;
    std::optional<QString> failure;
    bool refused = false;
    try {
        if (outcome.second)
            std::rethrow_exception(outcome.second);
        switch (read.kind) {
        case HomeFileRead::Kind::unreadable:
            failure = cannotOpen(read.reason.value_or(Text("crafting_file_is_bad_kyx")));
            break;
        case HomeFileRead::Kind::incompatible: failure = cannotOpen(cloud::KyxReading::NotKyxReason()); break;
        case HomeFileRead::Kind::kyx: {
            if (!read.kyx.document && !read.kyx.fault && m_services.I18n) {
                failure = cannotOpen(cloud::KyxReading::ReasonOf(*m_services.I18n, read.kyx));
                break;
            }
            QCoro::Task<OpenResult> opening =
                HandleOpenKYX(read.kyx, projectName, QFileInfo(*path).absolutePath(), alert);
            const OpenResult result = co_await std::move(opening);
            co_return result;
        }
        case HomeFileRead::Kind::picture:
        case HomeFileRead::Kind::svg: {
            if (!read.picture.readable) {
                refused = true;
                break;
            }
            const cloud::OpenFileService files(m_services.Navigation, m_services.PageDialogs,
                                               m_services.LastUsedColors, m_services.I18n);
            SpinnerTaskFactory open = [files, bytes = read.bytes, projectName, picture, image = read.picture.image] {
                return OpenBytes(files, bytes, projectName, picture, image);
            };
            QCoro::Task<> wrapped = ShowSpinnerAndRunTask(std::move(open));
            co_await std::move(wrapped);
            co_return OpenResult::ok;
        }
        }
    } catch (const std::exception& error) {
        failure = cannotOpen(QString::fromStdString(error.what()));
    }
    SetLoadingCanvasPage(false);
    if (refused) {
        QCoro::Task<> refusing = cloud::InsertablePicture::ShowRefusal(m_services.I18n, m_services.PageDialogs,
                                                                       read.picture, QFileInfo(*path).fileName());
        co_await std::move(refusing);
        co_return OpenResult::error;
    }
    QCoro::Task<> alerting = alert(failure);
    co_await std::move(alerting);
    co_return OpenResult::error;
}

QCoro::Task<OpenResult> CraftingMachineHomePageViewModel::HandleOpenKYX(cloud::KyxReading::ReadKyx read,
                                                                        QString projectName, QString folder,
                                                                        OpenAlert alert) {
    read.RaiseFault();
    const std::shared_ptr<document::CraftingDocument> opened = read.document;
    if (!opened) {
        SetLoadingCanvasPage(false);
        QCoro::Task<> alerting = alert(Text(read.newerVersion ? "crafting_file_is_newer_kyx" : "crafting_file_is_bad_kyx"));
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
