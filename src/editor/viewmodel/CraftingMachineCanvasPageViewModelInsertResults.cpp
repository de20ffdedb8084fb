// The answers of the pages opened over the editor, read on its next arrival:
// the home page's file, the prepare-project popup, the add-a-cutter wizard,
// the designs-and-shapes popup, the add-border popup and the image wizard.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "editor/viewmodel/NavigationKeys.h"
#include "cloud/files/InsertImageFileType.h"
#include "cutter/machines/ICraftingMachinesService.h"
#include "document/CraftingExtensions.h"
#include "document/ICraftingDocument.h"
#include "editor/catalogue/CraftingMaterialColorSettings.h"
#include "editor/gallery/DesignAndShapeCategory.h"
#include "editor/gallery/DesignsAndShapesPopUpViewModel.h"
#include "editor/packages/ICraftingSamplesOrShapesService.h"
#include "editor/viewmodel/ConstraintKeys.h"
#include "geometry/pathops/ElementFactoryPaths.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDebug>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace editor {

using VM = CraftingMachineCanvasPageViewModel;

namespace {

const QString ShouldOpenFile = QString::fromLatin1(ConstraintKeys::ShouldOpenFile);
const QString InsertingImageFromHomePage = QString::fromLatin1(ConstraintKeys::InsertingImageFromHomePage);
const QString PrepareProjectResultKey = QStringLiteral("PrepareProjectResultKey");
const QString NewMachineResultKey = QStringLiteral("NewMachineResultKey");
using navigation_keys::InsertImageResultKey;
const QString ProjectPage = QStringLiteral("CraftingProject");
const QString FileNameKey = QStringLiteral("FileName");
const QString FileBytesKey = QStringLiteral("FileBytes");
const QString TypeKey = QStringLiteral("Type");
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

QCoro::Task<bool> VM::HandleNavigationResults(shell::NavigationParameters parameters) {
    const QPointer<VM> self(this);
    if (parameters.ContainsKey(ShouldOpenFile)) {
        // A picture opened on the home page goes through the wizard first.
        QCoro::Task<bool> opening = NavigateToWizard(
            parameters.GetValue<QString>(FileNameKey),
            parameters.GetValue<QByteArray>(FileBytesKey),
            int(parameters.GetValue<shell::ui::InsertImageFileType>(TypeKey,
                                                                     shell::ui::InsertImageFileType::None)),
            true);
        co_await std::move(opening);
        co_return false;
    }
    if (const auto settings = Typed<CraftingMaterialColorSettings>(parameters, PrepareProjectResultKey)) {
        if (m_services.navigation) {
            shell::NavigationParameters project;
            project.Add(OriginalDocumentKey, QVariant::fromValue(m_document));
            project.Add(MaterialSettingsKey, QVariant::fromValue(*settings));
            project.Add(MachineKey, QVariant::fromValue(Machines()->CraftingProjectMachine()));
            const shell::NavigationResult result = co_await m_services.navigation->NavigateAsync(ProjectPage, project);
            if (!self)
                co_return false;
            if (!result.Success)
                qWarning().noquote() << "The project page did not open:" << result.Exception;
        }
    }
    if (const auto machine = Typed<cutter::CraftingMachinesItemPtr>(parameters, NewMachineResultKey)) {
        if (*machine && m_services.machines)
            m_services.machines->SetDefaultMachine(**machine);
    }
    const QString designsKey = QString::fromLatin1(DesignsAndShapesPopUpViewModel::DesignsResultKey);
    if (const auto chosen = Typed<DesignAndShapeResult>(parameters, designsKey)) {
        if (!InsertSampleDesign(*chosen))
            co_return false;
    }
    const QString shapesKey = QString::fromLatin1(DesignsAndShapesPopUpViewModel::ShapesResultKey);
    if (const auto chosen = Typed<DesignAndShapeResult>(parameters, shapesKey)) {
        if (!InsertShape(*chosen))
            co_return false;
    }
    CreateBorderFromResult(parameters);
    const bool fromHome = parameters.GetValue<bool>(InsertingImageFromHomePage, false);
    if (parameters.ContainsKey(InsertImageResultKey)) {
        QCoro::Task<bool> inserting = InsertImageFromResult(parameters, fromHome);
        const bool carryOn = co_await std::move(inserting);
        co_return carryOn && self;
    }
    if (fromHome) {
        // The wizard started on the home page was cancelled.
        shell::FireAndForgetSafeAsync([](QPointer<VM> editor) -> QCoro::Task<> {
            if (editor)
                co_await editor->GoBackToHome();
        }(this));
    }
    co_return true;
}

std::optional<QString> VM::SampleFilePath(const QString& folder, const QString& itemFilePath) {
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

bool VM::InsertSampleDesign(const DesignAndShapeResult& chosen) {
    if (!m_services.samples)
        return false;
    const std::optional<CraftingSampleOrShapeItem> item =
        FirstItem(*m_services.samples, [&](const CraftingSampleOrShapeItem& entry) {
            return entry.ItemFilePath && *entry.ItemFilePath == chosen.PreviewImage;
        });
    const std::optional<QString> path =
        item ? SampleFilePath(m_services.samples->FolderPath(), *item->ItemFilePath) : std::nullopt;
    if (!path)
        return false;
    return EditDocument([&](document::ICraftingDocument&) { return InsertKYXFile(*path); });
}

bool VM::InsertShape(const DesignAndShapeResult& chosen) {
    if (!chosen.ItemSelected || !m_services.samples)
        return false;
    // Matched by the path data's value: the popup hands back a copy.
    const std::optional<CraftingSampleOrShapeItem> item =
        FirstItem(*m_services.samples, [&](const CraftingSampleOrShapeItem& entry) {
            return entry.SamplesPathData && *entry.SamplesPathData == chosen.SamplesPathData;
        });
    if (!item)
        return false;
    std::vector<std::unique_ptr<document::PathElement>> paths;
    for (const QString& data : *item->SamplesPathData) {
        if (auto path = geometry::ElementFactory::CreateCutPathWithSvgPathData(data.toStdString(), ShapeMaterialColor))
            paths.push_back(std::move(path));
    }
    // Path data that does not parse makes no path; nothing to insert is no edit.
    if (paths.empty())
        return false;
    std::vector<document::ICraftingDocumentElement*> elements;
    for (const auto& path : paths)
        elements.push_back(path.get());
    std::optional<gfx::Rect> bounds = document::CraftingExtensions::CalculateTotalTransformedBounds(elements);
    if (bounds && bounds->width() > 0 && bounds->height() > 0) {
        const float scale = std::min(ShapeSquareInMm / bounds->width(), ShapeSquareInMm / bounds->height());
        for (document::ICraftingDocumentElement* element : elements)
            document::CraftingExtensions::TransformElement(element, gfx::Matrix::scale(scale, scale));
        bounds = document::CraftingExtensions::CalculateTotalTransformedBounds(elements);
    }
    std::optional<gfx::Point> centre;
    if (bounds)
        centre = bounds->center();
    EditDocument([&](document::ICraftingDocument& doc) {
        doc.Insert(elements, centre);
        return true;
    });
    return true;
}

} // namespace editor
