// Bringing designs in: a file from this computer, a vault or library design,
// a kyx file placed into the open document as one undo entry, designs pushed
// by the cloud, and the answers of the pages opened over the editor.
#include "editor/viewmodel/CraftingInsert.h"
#include "editor/viewmodel/CraftingToolbars.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "cloud/files/InsertImageFileImage.h"
#include "cloud/files/InsertImageFileType.h"
#include "cloud/files/KyxReading.h"
#include "cloud/files/InsertablePicture.h"
#include "cloud/files/OpenedDocumentInsertion.h"
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/kyx/DrawingFileDetection.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/navigation/INavigationService.h"
#include "shell/platform/IOpenFilePicker.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"
#include "cutter/machines/ICraftingMachinesService.h"
#include "editor/catalogue/CraftingMaterialColorSettings.h"
#include "editor/packages/DesignAndShapeResult.h"
#include "editor/imagewizard/CraftingBorderSettings.h"
#include "editor/imagewizard/InsertImageResult.h"
#include "editor/packages/ICraftingSamplesOrShapesService.h"
#include "editor/viewmodel/ColorText.h"
#include "editor/viewmodel/ConstraintKeys.h"
#include "editor/viewmodel/NavigationKeys.h"
#include "editor/viewmodel/PicturePlaceholders.h"
#include "geometry/border/CraftingBorderAlgorithm.h"
#include "geometry/pathops/ElementFactoryPaths.h"

#include "gfx/DetachedWork.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QDebug>
#include <QLoggingCategory>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string_view>

Q_LOGGING_CATEGORY(lcInsert, "stitchwork.editor.insert")

namespace editor {

using shell::LanguageKeys;
namespace Ext = shell::II18nExtensions;

namespace {

const QString WizardPage = QStringLiteral("InsertImageWizardPage");
const QString VaultPage = QStringLiteral("CraftingMachineVaultPage");
const QString LibraryPage = QStringLiteral("CraftingMachineLibraryPage");
const QString InsertChoiceName = QStringLiteral("Pictures and designs");
const QString DesignsAndShapesPopUp = QStringLiteral("DesignsAndShapesPopUp");
const QString InsertShapeClickedKey = QStringLiteral("InsertShapeClicked");
const QString FromHomeKey = QStringLiteral("InsertingImageFromHomePage");
const QString FileNameKey = QStringLiteral("FileName");
const QString FileBytesKey = QStringLiteral("FileBytes");
const QString TypeKey = QStringLiteral("Type");
const QString FileImageKey = QString::fromLatin1(cloud::InsertImageFileImage::Key);

} // namespace

CraftingInsert::CraftingInsert(CraftingMachineCanvasPageViewModel& page) : m_page(page) {}

CraftingInsert::~CraftingInsert() = default;

const QStringList& CraftingInsert::BitmapFileExtensions() {
    static const QStringList extensions{QStringLiteral(".png"),  QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                        QStringLiteral(".jfif"), QStringLiteral(".jpe"), QStringLiteral(".jif")};
    return extensions;
}

void CraftingInsert::FinishInsertion() {
    m_page.BumpSvgElementCounter();
    m_page.BumpSelectedSvgElementCounter();
    m_page.Update_PopulateFilmstrip_SaveKYX();
}

void CraftingInsert::AddSelectedPathColors(document::ICraftingDocument& document) {
    cloud::OpenedDocumentInsertion::AddPathColors(document, true, m_page.Services().lastUsedColors.get());
}

// ---- from this computer ----

void CraftingInsert::OnInsertSelected() { shell::FireAndForgetSafeAsync(m_page.OnInsertFromDeviceAsync()); }

QCoro::Task<> CraftingInsert::OnInsertFromDeviceAsync() {
    if (!m_page.Services().openPicker)
        co_return;
    // Pictures first (the dialog starts where pictures were last picked); it
    // offers every file too: the content decides, not the name.
    QStringList choices{QStringLiteral(".svg")};
    choices << BitmapFileExtensions() << QStringLiteral(".kyx");
    const std::optional<QString> path = m_page.Services().openPicker->PickOpenFile(InsertChoiceName, choices);
    if (!path)
        co_return;
    co_await InsertFromDevice(*path);
}

namespace {

// What the worker made of a file picked on this computer.
struct DeviceFile {
    enum class Kind { refused, bitmap, svg, kyx } kind = Kind::refused;
    QByteArray bytes;
    gfx::Image image;
    std::shared_ptr<document::CraftingDocument> opened;
    // A refused picture's check, which may say why.
    cloud::InsertablePicture::Reading refusal;
};

// On a worker: the file read, and then decoded as a picture or read as a
// design into a document nothing else sees yet. Touches nothing of the editor.
DeviceFile ReadDeviceFile(const QString& path) {
    DeviceFile read;
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return read;
        read.bytes = file.readAll();
        file.close();
        const QString lowered = path.toLower();
        const QStringList& bitmaps = CraftingInsert::BitmapFileExtensions();
        if (std::any_of(bitmaps.begin(), bitmaps.end(),
                        [&](const QString& extension) { return lowered.endsWith(extension); })) {
            cloud::InsertablePicture::Reading picture =
                cloud::InsertablePicture::Read(read.bytes, shell::ui::InsertImageFileType::JPG);
            if (picture.readable) {
                read.kind = DeviceFile::Kind::bitmap;
                read.image = std::move(picture.image);
            }
            return read;
        }
        std::istringstream stream(read.bytes.toStdString(), std::ios::binary);
        switch (document::DrawingFileDetection::DetectVectorFormat(stream)) {
        case document::EVectorFormat::kyx: {
            cloud::KyxReading::ReadKyx kyx = cloud::KyxReading::Read(stream);
            kyx.RaiseFault();
            if (kyx.document) {
                read.kind = DeviceFile::Kind::kyx;
                read.opened = std::move(kyx.document);
            }
            break;
        }
        case document::EVectorFormat::svg:
            read.refusal = cloud::InsertablePicture::Read(read.bytes, shell::ui::InsertImageFileType::SVG);
            if (read.refusal.readable)
                read.kind = DeviceFile::Kind::svg;
            break;
        case document::EVectorFormat::none: break;
        }
    } catch (const std::exception& error) {
        qCInfo(lcInsert) << "Not inserted:" << error.what();
        read.kind = DeviceFile::Kind::refused;
    }
    return read;
}

} // namespace

class CraftingInsert::ReadingFile {
public:
    explicit ReadingFile(CraftingInsert& insert) : m_insert(&insert) {
        if (m_insert->m_filesBeingRead++ == 0)
            m_insert->RaisePropertyChanged("IsReadingFile");
    }
    ~ReadingFile() {
        if (m_insert && --m_insert->m_filesBeingRead == 0)
            m_insert->RaisePropertyChanged("IsReadingFile");
    }
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;

private:
    QPointer<CraftingInsert> m_insert;
};

void CraftingInsert::AwaitDocument() {
    m_awaitingDocument = true;
    RaisePropertyChanged("IsReadingFile");
}

void CraftingInsert::AwaitFirstDrawing() {
    m_awaitingFirstDrawing = true;
    RaisePropertyChanged("IsReadingFile");
}

void CraftingInsert::ReadingElsewhere(bool reading) {
    const bool before = IsReadingFile();
    m_filesBeingRead += reading ? 1 : -1;
    if (IsReadingFile() != before)
        RaisePropertyChanged("IsReadingFile");
}

void CraftingInsert::FirstDrawingLanded() {
    if (std::exchange(m_awaitingFirstDrawing, false))
        RaisePropertyChanged("IsReadingFile");
}

QCoro::Task<> CraftingInsert::InsertFromDevice(QString path) {
    // One file at a time: a second pick while one is read is dropped.
    if (IsReadingFile())
        co_return;
    const QPointer<CraftingInsert> self(this);
    DeviceFile read;
    {
        const ReadingFile busy(*this);
        QFuture<DeviceFile> reading = gfx::DetachedWork::Run([path] { return ReadDeviceFile(path); });
        read = co_await std::move(reading);
    }
    if (!self)
        co_return;
    const QString fileName = QFileInfo(path).completeBaseName();
    bool failed = false;
    switch (read.kind) {
    case DeviceFile::Kind::bitmap:
    case DeviceFile::Kind::svg: {
        const bool bitmap = read.kind == DeviceFile::Kind::bitmap;
        QCoro::Task<bool> opening = NavigateToWizard(
            fileName, read.bytes,
            int(bitmap ? shell::ui::InsertImageFileType::JPG : shell::ui::InsertImageFileType::SVG), false,
            read.image);
        co_await std::move(opening);
        break;
    }
    case DeviceFile::Kind::kyx:
        try {
            HandleInsertKYX(*m_page.CraftingDocument(), *read.opened);
        } catch (const std::exception& error) {
            qCInfo(lcInsert) << "Not inserted:" << error.what();
            failed = true;
        }
        break;
    case DeviceFile::Kind::refused: failed = true; break;
    }
    if (!self)
        co_return;
    if (failed) {
        co_await cloud::InsertablePicture::ShowRefusal(m_page.Services().i18n, m_page.Services().dialogs,
                                                       std::move(read.refusal), QFileInfo(path).fileName());
        co_return;
    }
    FinishInsertion();
    if (read.kind == DeviceFile::Kind::kyx)
        TellPlaceholders(*read.opened);
}

QCoro::Task<bool> CraftingInsert::NavigateToWizard(QString fileName, QByteArray bytes, int type, bool fromHome,
                                                   gfx::Image image) {
    if (!m_page.Services().navigation)
        co_return false;
    // A flyout left open would stay open under the wizard and after it.
    if (m_page.Toolbars()->SelectedToolbarItem())
        m_page.Toolbars()->ToolbarSelectedItemCommand(nullptr);
    shell::NavigationParameters parameters;
    if (fromHome)
        parameters.Add(FromHomeKey, true);
    parameters.Add(FileNameKey, fileName);
    parameters.Add(FileBytesKey, bytes);
    parameters.Add(TypeKey, QVariant::fromValue(static_cast<shell::ui::InsertImageFileType>(type)));
    if (!image.isNull())
        parameters.Add(FileImageKey, QVariant::fromValue(image));
    const shell::NavigationResult result = co_await m_page.Services().navigation->NavigateAsync(WizardPage, parameters);
    if (!result.Success)
        qCWarning(lcInsert).noquote() << "The insert-image wizard did not open:" << result.Exception;
    co_return result.Success;
}

QCoro::Task<> CraftingInsert::ShowInsertError() {
    return cloud::InsertablePicture::ShowRefusal(m_page.Services().i18n, m_page.Services().dialogs);
}

void CraftingInsert::TellPlaceholders(const document::ICraftingDocument& inserted) {
    PicturePlaceholders::Tell(inserted, this, m_page.Services().i18n, m_page.Services().dialogs);
}

void CraftingInsert::HandleInsertKYX(document::ICraftingDocument& target, document::ICraftingDocument& opened) {
    cloud::OpenedDocumentInsertion::HandleInsertKYX(target, opened, m_page.Services().lastUsedColors.get());
}

bool CraftingInsert::InsertKYXFile(const QString& path) {
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    std::istringstream stream(file.readAll().toStdString(), std::ios::binary);
    return InsertKYXFile(stream);
}

bool CraftingInsert::InsertKYXFile(std::istream& stream) {
    document::CraftingDocument opened;
    try {
        opened.OpenKYX(stream);
    } catch (const std::exception& error) {
        qCInfo(lcInsert) << "A kyx file was not inserted:" << error.what();
        return false;
    }
    return InsertReadKYX(opened);
}

bool CraftingInsert::InsertReadKYX(document::ICraftingDocument& opened) {
    try {
        std::vector<document::ICraftingDocumentElement*> elements;
        for (const auto& child : opened.RootElement()->Children())
            elements.push_back(child.get());
        // An empty design adds nothing (an empty sequence would add an empty group).
        if (!elements.empty()) {
            const std::optional<gfx::Rect> bounds =
                document::CraftingExtensions::CalculateTotalTransformedBounds(elements);
            const gfx::Point centre = bounds ? bounds->center() : gfx::Point{0, 0};
            m_page.CraftingDocument()->Insert(std::move(elements), centre);
            AddSelectedPathColors(*m_page.CraftingDocument());
        }
        return true;
    } catch (const std::exception& error) {
        qCInfo(lcInsert) << "A kyx file was not inserted:" << error.what();
        return false;
    }
}

// ---- from the vault and the library ----

void CraftingInsert::OnInsertFromVault() { shell::FireAndForgetSafeAsync(m_page.OnInsertFromVaultAsync()); }

void CraftingInsert::OnInsertFromLibrary() { shell::FireAndForgetSafeAsync(m_page.OnInsertFromLibraryAsync()); }

QCoro::Task<> CraftingInsert::OnInsertFromVaultAsync() {
    CraftingDocuments = m_page.SharedCraftingDocument();
    IsFromCanvasPage = true;
    if (m_page.Services().navigation)
        co_await m_page.Services().navigation->NavigateAsync(VaultPage);
}

QCoro::Task<> CraftingInsert::OnInsertFromLibraryAsync() {
    CraftingDocuments = m_page.SharedCraftingDocument();
    IsFromCanvasPage = true;
    if (m_page.Services().navigation)
        co_await m_page.Services().navigation->NavigateAsync(LibraryPage);
}

// ---- shapes and sample designs ----

void CraftingInsert::SetIsInsertShapeClicked(bool value) {
    SetProperty(m_isInsertShapeClicked, value, &CraftingInsert::IsInsertShapeClickedChanged);
}

QCoro::Task<> CraftingInsert::OnInsertShape() { return OpenDesignsAndShapes(true); }

QCoro::Task<> CraftingInsert::OnInsertSampleDesign() { return OpenDesignsAndShapes(false); }

QCoro::Task<> CraftingInsert::OpenDesignsAndShapes(bool shapes) {
    SetIsInsertShapeClicked(shapes);
    if (!m_page.Services().navigation)
        co_return;
    shell::NavigationParameters parameters;
    parameters.Add(InsertShapeClickedKey, m_isInsertShapeClicked);
    QCoro::Task<shell::NavigationResult> opening =
        m_page.Services().navigation->NavigateAsync(DesignsAndShapesPopUp, parameters);
    co_await std::move(opening);
}







namespace {

// Literals inside coroutines trip GCC 12: they live out here.
const QString FailedHint = QStringLiteral("Failed to open file {0}");
// The file name and, when known, the sender in parentheses.
const QString NamedBySender = QStringLiteral("%1 (%2)");

} // namespace

QCoro::Task<> CraftingInsert::MsgLarkspurDesignHandler(QByteArray data, cloud::LarkspurDataType type, QString filename,
                                                       QString sender) {
    HandleLarkspurDesign(std::move(data), type, std::move(filename), std::move(sender));
    co_return;
}

void CraftingInsert::HandleLarkspurDesign(QByteArray data, cloud::LarkspurDataType type, QString filename,
                                          QString sender) {
    // Any thread: only the queued call touches this view model; it is dropped
    // with the view model.
    QMetaObject::invokeMethod(
        this,
        [this, design = PushedDesign{std::move(data), type, std::move(filename), std::move(sender)}] {
            m_pushedDesignQueue.push_back(design);
            if (!m_askingPushed)
                shell::FireAndForgetSafeAsync(AskAboutPushedDesigns());
        },
        Qt::QueuedConnection);
}

QCoro::Task<> CraftingInsert::AskAboutPushedDesigns() {
    const QPointer<CraftingInsert> self(this);
    m_askingPushed = true;
    while (self && !m_pushedDesignQueue.empty()) {
        PushedDesign design = std::move(m_pushedDesignQueue.front());
        m_pushedDesignQueue.pop_front();
        try {
            auto stream = std::make_shared<std::istringstream>(design.data.toStdString(), std::ios::binary);
            design.data.clear();
            const QString named =
                design.sender.isEmpty() ? design.filename : NamedBySender.arg(design.filename, design.sender);
            if (!m_page.Services().i18n || !m_page.Services().dialogs)
                break;
            QCoro::Task<bool> asking =
                ShowLarkspurFileAcceptMessage(m_page.Services().i18n, m_page.Services().dialogs, named);
            const bool accepted = co_await std::move(asking);
            if (!self)
                co_return;
            if (!accepted)
                continue;
            QCoro::Task<> inserting = InsertKYXFileFromStream(stream, design.filename, design.type);
            co_await std::move(inserting);
        } catch (const std::exception& error) {
            qWarning() << "A pushed design could not be inserted:" << error.what();
        }
    }
    if (self)
        m_askingPushed = false;
}

QCoro::Task<bool> CraftingInsert::ShowLarkspurFileAcceptMessage(std::shared_ptr<shell::II18n> i18n,
                                                                std::shared_ptr<shell::IPageDialogService> dialog,
                                                                QString filename) {
    // Not behind the application's click guard: a click elsewhere must not
    // drop a design unasked.
    QCoro::Task<bool> asking = cloud::LarkspurFileOpener::AskToAcceptFile(std::move(i18n), std::move(dialog),
                                                                          std::move(filename));
    const bool yes = co_await std::move(asking);
    co_return yes;
}

QCoro::Task<> CraftingInsert::InsertKYXFileFromStream(std::shared_ptr<std::istream> stream, QString filename,
                                                      cloud::LarkspurDataType) {
    // Read on a worker under the busy indicator; the frame holds the stream
    // until the read ends.
    const QPointer<CraftingInsert> self(this);
    cloud::KyxReading::ReadKyx read;
    {
        const ReadingFile busy(*this);
        QCoro::Task<cloud::KyxReading::ReadKyx> reading = cloud::KyxReading::ReadOffThread(*stream);
        read = co_await std::move(reading);
    }
    if (!self)
        co_return;
    bool failed = !read.document;
    try {
        read.RaiseFault();
        if (read.document)
            HandleInsertKYX(*m_page.CraftingDocument(), *read.document);
    } catch (const std::exception& error) {
        qInfo() << "A pushed design could not be opened:" << error.what();
        failed = true;
    }
    if (!failed) {
        FinishInsertion();
        TellPlaceholders(*read.document);
        co_return;
    }
    if (m_page.Services().i18n && m_page.Services().dialogs) {
        QCoro::Task<> showing = ShowLarkspurOpenFailed(m_page.Services().i18n, m_page.Services().dialogs, filename);
        co_await std::move(showing);
    }
}

QCoro::Task<> CraftingInsert::ShowLarkspurOpenFailed(std::shared_ptr<shell::II18n> i18n,
                                                     std::shared_ptr<shell::IPageDialogService> dialog,
                                                     QString filename) {
    const QString message =
        Ext::GetStringFormat(*i18n, LanguageKeys::crafting_larkspur_recv_failed_with_file, FailedHint, {filename});
    QCoro::Task<> showing =
        dialog->DisplayAlertAsync(QString(), message, Ext::GetString2(*i18n, LanguageKeys::ok_button));
    co_await std::move(showing);
}

namespace {

const QString ShouldOpenFile = QString::fromLatin1(ConstraintKeys::ShouldOpenFile);
const QString InsertingImageFromHomePage = QString::fromLatin1(ConstraintKeys::InsertingImageFromHomePage);
const QString PrepareProjectResultKey = QStringLiteral("PrepareProjectResultKey");
const QString NewMachineResultKey = QStringLiteral("NewMachineResultKey");
using navigation_keys::InsertImageResultKey;
const QString ProjectPage = QStringLiteral("CraftingProject");
const QString OriginalDocumentKey = QStringLiteral("OriginalCraftingDocument");
const QString MaterialSettingsKey = QStringLiteral("CraftingMaterialColorSettings");
const QString MachineKey = QStringLiteral("CraftingMachineKey");
const document::CraftingDocumentRGB ShapeMaterialColor{0xAA, 0x81, 0xAC};

// The value under the key only when it holds that type.
template <class T>
std::optional<T> Typed(const shell::NavigationParameters& parameters, const QString& key) {
    const QVariant value = parameters.Value(key);
    if (value.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return value.value<T>();
}

// The first entry of the installed list that matches; none when the list cannot be read.
std::optional<CraftingSampleOrShapeItem> FirstItem(ICraftingSamplesOrShapesService& samples,
                                                   const std::function<bool(const CraftingSampleOrShapeItem&)>& match) {
    try {
        for (CraftingSampleOrShapeItem& item : samples.EnumerateItems()) {
            if (match(item))
                return std::move(item);
        }
    } catch (const std::exception& error) {
        qWarning() << "The samples and shapes list could not be read:" << error.what();
    }
    return std::nullopt;
}

} // namespace

QCoro::Task<bool> CraftingInsert::HandleNavigationResults(shell::NavigationParameters parameters) {
    const QPointer<CraftingInsert> self(this);
    if (parameters.ContainsKey(ShouldOpenFile)) {
        // A picture opened on the home page goes through the wizard first.
        QCoro::Task<bool> opening = NavigateToWizard(
            parameters.GetValue<QString>(FileNameKey),
            parameters.GetValue<QByteArray>(FileBytesKey),
            int(parameters.GetValue<shell::ui::InsertImageFileType>(TypeKey,
                                                                     shell::ui::InsertImageFileType::None)),
            true, parameters.GetValue<gfx::Image>(FileImageKey));
        co_await std::move(opening);
        co_return false;
    }
    if (const auto settings = Typed<CraftingMaterialColorSettings>(parameters, PrepareProjectResultKey)) {
        if (m_page.Services().navigation) {
            shell::NavigationParameters project;
            project.Add(OriginalDocumentKey, QVariant::fromValue(m_page.SharedCraftingDocument()));
            project.Add(MaterialSettingsKey, QVariant::fromValue(*settings));
            project.Add(MachineKey, QVariant::fromValue(m_page.Machines()->CraftingProjectMachine()));
            const shell::NavigationResult result =
                co_await m_page.Services().navigation->NavigateAsync(ProjectPage, project);
            if (!self)
                co_return false;
            if (!result.Success)
                qWarning().noquote() << "The project page did not open:" << result.Exception;
        }
    }
    if (const auto machine = Typed<cutter::CraftingMachinesItemPtr>(parameters, NewMachineResultKey)) {
        if (*machine && m_page.Services().machines)
            m_page.Services().machines->SetDefaultMachine(**machine);
    }
    const QString designsKey = QString::fromLatin1(DesignsResultKey);
    if (const auto chosen = Typed<DesignAndShapeResult>(parameters, designsKey)) {
        QCoro::Task<bool> inserting = InsertSampleDesign(*chosen);
        const bool inserted = co_await std::move(inserting);
        if (!self || !inserted)
            co_return false;
    }
    const QString shapesKey = QString::fromLatin1(ShapesResultKey);
    if (const auto chosen = Typed<DesignAndShapeResult>(parameters, shapesKey)) {
        QCoro::Task<bool> inserting = InsertShape(*chosen);
        const bool inserted = co_await std::move(inserting);
        if (!self || !inserted)
            co_return false;
    }
    // A vault or library design the file pages inserted.
    if (const auto inserted = parameters.GetValue<std::shared_ptr<document::ICraftingDocument>>(
            cloud::EditorInsertMode::InsertedDocumentKey))
        TellPlaceholders(*inserted);
    CreateBorderFromResult(parameters);
    const bool fromHome = parameters.GetValue<bool>(InsertingImageFromHomePage, false);
    if (parameters.ContainsKey(InsertImageResultKey)) {
        QCoro::Task<bool> inserting = InsertImageFromResult(parameters, fromHome);
        const bool carryOn = co_await std::move(inserting);
        co_return carryOn && self;
    }
    if (fromHome) {
        // The wizard started on the home page was cancelled.
        shell::FireAndForgetSafeAsync([](QPointer<CraftingMachineCanvasPageViewModel> editor) -> QCoro::Task<> {
            if (editor)
                co_await editor->Files()->GoBackToHome();
        }(&m_page));
    }
    co_return true;
}

std::optional<QString> CraftingInsert::SampleFilePath(const QString& folder, const QString& itemFilePath) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path base = fs::canonical(fs::path(folder.toStdU16String()), error);
    if (error)
        return std::nullopt;
    // An absolute path replaces the folder when joined; only what ends up
    // inside the folder may be opened.
    const fs::path file = fs::canonical(base / fs::path(itemFilePath.toStdU16String()), error);
    if (error || !fs::is_regular_file(file, error))
        return std::nullopt;
    const auto [baseEnd, fileAt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
    if (baseEnd != base.end() || fileAt == file.end())
        return std::nullopt;
    return QString::fromStdU16String(file.u16string());
}

namespace {

// On a worker: the sample's file read as a design nothing else sees yet; no
// document when the file is gone or does not read.
cloud::KyxReading::ReadKyx ReadSampleFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::istringstream stream(file.readAll().toStdString(), std::ios::binary);
    return cloud::KyxReading::Read(stream);
}

// A shape's cut paths, fitted to the shape square; made on a worker and
// handed to the document on the window's thread.
struct ShapePaths {
    std::vector<std::shared_ptr<document::PathElement>> paths;
    std::optional<gfx::Point> centre;
};

ShapePaths MakeShapePaths(const QStringList& pathData) {
    ShapePaths made;
    for (const QString& data : pathData) {
        if (auto path = geometry::ElementFactory::CreateCutPathWithSvgPathData(data.toStdString(), ShapeMaterialColor))
            made.paths.push_back(std::move(path));
    }
    std::vector<document::ICraftingDocumentElement*> elements;
    for (const auto& path : made.paths)
        elements.push_back(path.get());
    std::optional<gfx::Rect> bounds = document::CraftingExtensions::CalculateTotalTransformedBounds(elements);
    if (bounds && bounds->width() > 0 && bounds->height() > 0) {
        const float scale = std::min(CraftingInsert::ShapeSquareInMm / bounds->width(),
                                     CraftingInsert::ShapeSquareInMm / bounds->height());
        for (document::ICraftingDocumentElement* element : elements)
            document::CraftingExtensions::TransformElement(element, gfx::Matrix::scale(scale, scale));
        bounds = document::CraftingExtensions::CalculateTotalTransformedBounds(elements);
    }
    if (bounds)
        made.centre = bounds->center();
    return made;
}

} // namespace

QCoro::Task<bool> CraftingInsert::InsertSampleDesign(DesignAndShapeResult chosen) {
    if (!m_page.Services().samples)
        co_return false;
    const std::optional<CraftingSampleOrShapeItem> item =
        FirstItem(*m_page.Services().samples, [&](const CraftingSampleOrShapeItem& entry) {
            return entry.ItemFilePath && *entry.ItemFilePath == chosen.PreviewImage;
        });
    const std::optional<QString> path =
        item ? SampleFilePath(m_page.Services().samples->FolderPath(), *item->ItemFilePath) : std::nullopt;
    if (!path)
        co_return false;
    const QPointer<CraftingInsert> self(this);
    cloud::KyxReading::ReadKyx read;
    {
        const ReadingFile busy(*this);
        QFuture<cloud::KyxReading::ReadKyx> reading = gfx::DetachedWork::Run([path = *path] { return ReadSampleFile(path); });
        read = co_await std::move(reading);
    }
    if (!self)
        co_return false;
    if (!read.document) {
        qCInfo(lcInsert).noquote() << "The sample design did not read:" << *path;
        co_return false;
    }
    const bool inserted =
        m_page.EditDocument([&](document::ICraftingDocument&) { return InsertReadKYX(*read.document); });
    if (inserted)
        TellPlaceholders(*read.document);
    co_return inserted;
}

QCoro::Task<bool> CraftingInsert::InsertShape(DesignAndShapeResult chosen) {
    if (!chosen.ItemSelected || !m_page.Services().samples)
        co_return false;
    // Matched by the path data's value: the popup hands back a copy.
    const std::optional<CraftingSampleOrShapeItem> item =
        FirstItem(*m_page.Services().samples, [&](const CraftingSampleOrShapeItem& entry) {
            return entry.SamplesPathData && *entry.SamplesPathData == chosen.SamplesPathData;
        });
    if (!item)
        co_return false;
    const QPointer<CraftingInsert> self(this);
    ShapePaths shape;
    {
        const ReadingFile busy(*this);
        QFuture<ShapePaths> making = gfx::DetachedWork::Run([data = *item->SamplesPathData] { return MakeShapePaths(data); });
        shape = co_await std::move(making);
    }
    if (!self)
        co_return false;
    // Path data that does not parse makes no path; nothing to insert is no edit.
    if (shape.paths.empty())
        co_return false;
    std::vector<document::ICraftingDocumentElement*> elements;
    for (const auto& path : shape.paths)
        elements.push_back(path.get());
    m_page.EditDocument([&](document::ICraftingDocument& doc) {
        doc.Insert(elements, shape.centre);
        return true;
    });
    co_return true;
}







namespace {

const QString BorderSettingsKey = QStringLiteral("BorderSettings");
const QString UntitledKey = QStringLiteral("common_filename_untitled");
using navigation_keys::DocumentKey;

} // namespace

bool CraftingInsert::CreateBorder(const CraftingBorderSettings& settings,
                                  const std::function<void(std::pair<std::function<void()>, bool>)>& finish) {
    geometry::CraftingBorderAlgorithm algorithm;
    algorithm.MaterialColorAsHexString = ColorText::ToArgbText(settings.MaterialColor).toStdString();
    algorithm.AddBorderMarginInMm = settings.AddBorderMarginInMm;
    algorithm.ExcludeHolesSwitch = settings.ExcludeHolesSwitch;
    algorithm.IsAddBorderGroupedToggled = settings.IsAddborderGroupedToggled;
    algorithm.IsRoundCorner = settings.IsRoundCornerSelected;
    algorithm.Document = m_page.CraftingDocument();
    return algorithm.CreateBorder(finish);
}

void CraftingInsert::CreateBorderFromResult(const shell::NavigationParameters& parameters) {
    const QVariant value = parameters.Value(BorderSettingsKey);
    if (value.metaType() != QMetaType::fromType<CraftingBorderSettings>() || !m_page.SharedCraftingDocument())
        return;
    CreateBorder(value.value<CraftingBorderSettings>(), [this](std::pair<std::function<void()>, bool> outcome) {
        // A border that could not be made leaves no empty undo entry.
        if (!outcome.second)
            return;
        outcome.first();
        FinishInsertion();
    });
}

QCoro::Task<bool> CraftingInsert::InsertImageFromResult(const shell::NavigationParameters& parameters, bool fromHome) {
    const QVariant value = parameters.Value(InsertImageResultKey);
    if (value.metaType() != QMetaType::fromType<InsertImageResult>())
        co_return true;
    const InsertImageResult result = value.value<InsertImageResult>();
    const QPointer<CraftingInsert> self(this);
    // A bitmap enters encoded and decoded anew: that runs on a worker, under
    // the page's busy indicator, before anything of the document changes.
    CraftingMachineCanvasPageViewModel::PreparedPicture prepared;
    if (result.Type == shell::ui::InsertImageFileType::PNG || result.Type == shell::ui::InsertImageFileType::JPG ||
        result.Type == shell::ui::InsertImageFileType::RASTERIMAGE) {
        {
            const ReadingFile busy(*this);
            QFuture<CraftingMachineCanvasPageViewModel::PreparedPicture> preparing = gfx::DetachedWork::Run(
                [result] { return CraftingMachineCanvasPageViewModel::PreparePicture(result); });
            prepared = co_await std::move(preparing);
        }
        if (!self)
            co_return false;
    }
    if (fromHome)
        m_page.SetCraftingDocument(std::make_shared<document::CraftingDocument>());
    else if (const auto held = parameters.GetValue<std::shared_ptr<document::ICraftingDocument>>(DocumentKey))
        m_page.SetCraftingDocument(held);
    const std::shared_ptr<document::ICraftingDocument> document = m_page.SharedCraftingDocument();
    const std::function<void()> addUndo = document->MakeAddPreUndoFunction();
    const auto [restore, unused] = document->CloneElementsBeforeMutation();
    // A picture that cannot become what was chosen leaves the document as it
    // was; only a project just started from home loses its name with it.
    const auto giveUp = [&] {
        restore();
        if (fromHome)
            m_page.SetProjectName(m_page.Services().i18n ? m_page.Services().i18n->GetString(UntitledKey)
                                                         : UntitledKey);
        FinishInsertion();
    };
    if (result.InsertImage == SelectedInsertImageEnum::RemoveBackground) {
        m_page.EditImage(result, prepared);
        addUndo();
        FinishInsertion();
        co_return true;
    }
    // A picture the wizard could not hand on whole is refused like a file.
    bool unreadable = false;
    try {
        m_page.InsertImage(result, prepared);
    } catch (const std::exception& error) {
        qWarning() << "The wizard's picture was not inserted:" << error.what();
        unreadable = true;
    }
    if (unreadable) {
        giveUp();
        co_await ShowInsertError();
        co_return false;
    }
    m_page.SetSvgCanvasWidth(document->WidthInMm());
    m_page.SetSvgCanvasHeight(document->HeightInMm());
    switch (result.InsertImage) {
    case SelectedInsertImageEnum::PrintAndCut:
        if (!CreateBorder(result.BorderSettings, [](std::pair<std::function<void()>, bool>) {})) {
            giveUp();
            co_return false;
        }
        break;
    case SelectedInsertImageEnum::BackgroudnGuide:
        document->SetSelectedImageElementsType(document::CraftingUsage::guide);
        break;
    case SelectedInsertImageEnum::CutToPaths:
    case SelectedInsertImageEnum::PenToPaths: {
        // Pens, their colours and the no-paths alert are the image panel's conversion.
        QCoro::Task<bool> converting = result.InsertImage == SelectedInsertImageEnum::CutToPaths
                                           ? m_page.ConvertSelectedEmbeddedSvgsToCuttingPaths()
                                           : m_page.ConvertSelectedEmbeddedSvgsToPens();
        const bool converted = co_await std::move(converting);
        if (!self || m_page.SharedCraftingDocument() != document)
            co_return false;
        if (!converted) {
            giveUp();
            co_return false;
        }
        break;
    }
    default:
        break;
    }
    addUndo();
    FinishInsertion();
    co_return true;
}


} // namespace editor
