// Bringing designs in: a file from this computer, a vault or library design,
// and a kyx file placed into the open document as one undo entry.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "cloud/files/InsertImageFileType.h"
#include "cloud/files/OpenedDocumentInsertion.h"
#include "document/CraftingDocument.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "document/image/RasterImageElement.h"
#include "document/kyx/DrawingFileDetection.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/navigation/INavigationService.h"
#include "shell/platform/IOpenFilePicker.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <span>
#include <sstream>
#include <string_view>

Q_LOGGING_CATEGORY(lcInsert, "stitchwork.editor.insert")

namespace editor {

using VM = CraftingMachineCanvasPageViewModel;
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

// Whether the wizard could make its picture of these bytes: they decode as a
// bitmap, or read as a drawing. Checked before the wizard opens, so that a
// damaged file is refused at once, as a damaged kyx is.
bool DecodesAsPicture(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    return document::RasterImageElement::CreateFromImageFileBytes(std::span(data, size_t(bytes.size()))) != nullptr;
}

bool ReadsAsDrawing(const QByteArray& bytes) {
    return geometry::EmbeddedSvgElement::Create(std::string_view(bytes.constData(), size_t(bytes.size()))) != nullptr;
}

} // namespace

const QStringList& VM::BitmapFileExtensions() {
    static const QStringList extensions{QStringLiteral(".png"),  QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                        QStringLiteral(".jfif"), QStringLiteral(".jpe"), QStringLiteral(".jif")};
    return extensions;
}

shell::ClickHandler& VM::Clicks() const {
    return m_services.clicks ? *m_services.clicks : shell::ClickHandler::Instance();
}

void VM::FinishInsertion() {
    BumpSvgElementCounter();
    BumpSelectedSvgElementCounter();
    Update_PopulateFilmstrip_SaveKYX();
}

void VM::AddSelectedPathColors(document::ICraftingDocument& document) {
    cloud::OpenedDocumentInsertion::AddPathColors(document, true, m_services.lastUsedColors.get());
}

// ---- from this computer ----

void VM::OnInsertSelected() { shell::FireAndForgetSafeAsync(OnInsertFromDeviceAsync()); }

QCoro::Task<> VM::OnInsertFromDeviceAsync() {
    if (!m_services.openPicker)
        co_return;
    // Pictures first (the dialog starts where pictures were last picked); it
    // offers every file too: the content decides, not the name.
    QStringList choices{QStringLiteral(".svg")};
    choices << BitmapFileExtensions() << QStringLiteral(".kyx");
    const std::optional<QString> path = m_services.openPicker->PickOpenFile(InsertChoiceName, choices);
    if (!path)
        co_return;
    co_await InsertFromDevice(*path);
}

QCoro::Task<> VM::InsertFromDevice(QString path) {
    const QPointer<VM> self(this);
    QFile file(path);
    bool failed = !file.open(QIODevice::ReadOnly);
    QByteArray bytes;
    if (!failed)
        bytes = file.readAll();
    file.close();
    const QString fileName = QFileInfo(path).completeBaseName();
    const QString lowered = path.toLower();
    const bool bitmap = std::any_of(BitmapFileExtensions().begin(), BitmapFileExtensions().end(),
                                    [&](const QString& extension) { return lowered.endsWith(extension); });
    if (!failed && bitmap) {
        failed = !DecodesAsPicture(bytes);
        if (!failed) {
            QCoro::Task<bool> opening =
                NavigateToWizard(fileName, bytes, int(shell::ui::InsertImageFileType::JPG), false);
            co_await std::move(opening);
        }
    } else if (!failed) {
        std::istringstream stream(bytes.toStdString(), std::ios::binary);
        switch (document::DrawingFileDetection::DetectVectorFormat(stream)) {
        case document::EVectorFormat::kyx:
            try {
                document::CraftingDocument opened;
                opened.OpenKYX(stream);
                HandleInsertKYX(*m_document, opened);
            } catch (const std::exception& error) {
                qCInfo(lcInsert) << "Not inserted:" << error.what();
                failed = true;
            }
            break;
        case document::EVectorFormat::svg: {
            failed = !ReadsAsDrawing(bytes);
            if (failed)
                break;
            QCoro::Task<bool> opening = NavigateToWizard(fileName, bytes, int(shell::ui::InsertImageFileType::SVG), false);
            co_await std::move(opening);
            break;
        }
        case document::EVectorFormat::none:
            failed = true;
            break;
        }
    }
    if (!self)
        co_return;
    if (failed) {
        co_await ShowInsertError();
        co_return;
    }
    FinishInsertion();
}

QCoro::Task<bool> VM::NavigateToWizard(QString fileName, QByteArray bytes, int type, bool fromHome) {
    if (!m_services.navigation)
        co_return false;
    shell::NavigationParameters parameters;
    if (fromHome)
        parameters.Add(FromHomeKey, true);
    parameters.Add(FileNameKey, fileName);
    parameters.Add(FileBytesKey, bytes);
    parameters.Add(TypeKey, QVariant::fromValue(static_cast<shell::ui::InsertImageFileType>(type)));
    const shell::NavigationResult result = co_await m_services.navigation->NavigateAsync(WizardPage, parameters);
    if (!result.Success)
        qCWarning(lcInsert).noquote() << "The insert-image wizard did not open:" << result.Exception;
    co_return result.Success;
}

QCoro::Task<> VM::ShowInsertError() {
    if (!m_services.dialogs || !m_services.i18n)
        co_return;
    const shell::II18n& i18n = *m_services.i18n;
    co_await m_services.dialogs->DisplayAlertAsync(Ext::GetString2(i18n, LanguageKeys::crafting_insert_error),
                                                   Ext::GetString2(i18n, LanguageKeys::crafting_file_is_not_kyx_or_svg),
                                                   Ext::GetString2(i18n, LanguageKeys::emb_btn_ok));
}

void VM::HandleInsertKYX(document::ICraftingDocument& target, document::ICraftingDocument& opened) {
    cloud::OpenedDocumentInsertion::HandleInsertKYX(target, opened, m_services.lastUsedColors.get());
}

bool VM::InsertKYXFile(const QString& path) {
    QFile file(path);
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    std::istringstream stream(file.readAll().toStdString(), std::ios::binary);
    return InsertKYXFile(stream);
}

bool VM::InsertKYXFile(std::istream& stream) {
    try {
        document::CraftingDocument opened;
        opened.OpenKYX(stream);
        std::vector<document::ICraftingDocumentElement*> elements;
        for (const auto& child : opened.RootElement()->Children())
            elements.push_back(child.get());
        // An empty design adds nothing (an empty sequence would add an empty group).
        if (!elements.empty()) {
            const std::optional<gfx::Rect> bounds = document::CraftingExtensions::CalculateTotalTransformedBounds(elements);
            const gfx::Point centre = bounds ? bounds->center() : gfx::Point{0, 0};
            m_document->Insert(std::move(elements), centre);
            AddSelectedPathColors(*m_document);
        }
        return true;
    } catch (const std::exception& error) {
        qCInfo(lcInsert) << "A kyx file was not inserted:" << error.what();
        return false;
    }
}

// ---- from the vault and the library ----

void VM::OnInsertFromVault() { shell::FireAndForgetSafeAsync(OnInsertFromVaultAsync()); }

void VM::OnInsertFromLibrary() { shell::FireAndForgetSafeAsync(OnInsertFromLibraryAsync()); }

QCoro::Task<> VM::OnInsertFromVaultAsync() {
    CraftingDocuments = m_document;
    IsFromCanvasPage = true;
    if (m_services.navigation)
        co_await m_services.navigation->NavigateAsync(VaultPage);
}

QCoro::Task<> VM::OnInsertFromLibraryAsync() {
    CraftingDocuments = m_document;
    IsFromCanvasPage = true;
    if (m_services.navigation)
        co_await m_services.navigation->NavigateAsync(LibraryPage);
}

// ---- shapes and sample designs ----

void VM::SetIsInsertShapeClicked(bool value) {
    SetProperty(m_isInsertShapeClicked, value, &VM::IsInsertShapeClickedChanged);
}

QCoro::Task<> VM::OnInsertShape() { return OpenDesignsAndShapes(true); }

QCoro::Task<> VM::OnInsertSampleDesign() { return OpenDesignsAndShapes(false); }

QCoro::Task<> VM::OpenDesignsAndShapes(bool shapes) {
    SetIsInsertShapeClicked(shapes);
    if (!m_services.navigation)
        co_return;
    shell::NavigationParameters parameters;
    parameters.Add(InsertShapeClickedKey, m_isInsertShapeClicked);
    QCoro::Task<shell::NavigationResult> opening = m_services.navigation->NavigateAsync(DesignsAndShapesPopUp, parameters);
    co_await std::move(opening);
}

} // namespace editor
