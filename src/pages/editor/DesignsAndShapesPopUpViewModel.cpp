#include "pages/editor/DesignsAndShapesPopUpViewModel.h"

#include "document/CraftingDocumentRGB.h"
#include "document/PathElement.h"
#include "pages/editor/GalleryThumbnails.h"
#include "editor/packages/DownloadCraftingSamplesShapes.h"
#include "editor/packages/ICraftingSamplesOrShapesService.h"
#include "geometry/pathops/ElementFactoryPaths.h"
#include "shell/II18n.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include "gfx/DetachedWork.h"

#include <QCoro/QCoroFuture>
#include <QFileInfo>

#include <exception>

namespace editor {

namespace {

using EItemType = CraftingSampleOrShapeItem::EItemType;

// Material of the shapes drawn in the gallery (and inserted by the editor).
const document::CraftingDocumentRGB ShapeMaterial{0xaa, 0x81, 0xac};

// The samples-and-shapes list as the worker read it.
struct Listed {
    std::vector<CraftingSampleOrShapeItem> entries;
    std::exception_ptr error;
};

struct Thumbnails {
    std::optional<std::pair<QByteArray, QByteArray>> images; // light, dark
    std::exception_ptr error;
};

// A failure travels back to the UI thread as a value.
template <class Render>
Thumbnails Guarded(const Render& render) {
    Thumbnails result;
    try {
        result.images = render();
    } catch (...) {
        result.error = std::current_exception();
    }
    return result;
}

QString TextForm(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value.toString();
}

QCoro::Task<> GoBack(shell::INavigationService& navigation, shell::NavigationParameters parameters) {
    const shell::NavigationResult result = co_await navigation.GoBackAsync(std::move(parameters));
    Q_UNUSED(result);
}

} // namespace

struct DesignsAndShapesPopUpViewModel::ThumbnailTask {
    DesignAndShapeCategory* item;
    std::function<std::optional<std::pair<QByteArray, QByteArray>>()> render;
};

DesignsAndShapesPopUpViewModel::DesignsAndShapesPopUpViewModel(
    shell::INavigationService& navigation, std::shared_ptr<shell::II18n> i18n,
    std::shared_ptr<shell::IAnalytics> analytics, std::shared_ptr<ICraftingSamplesOrShapesService> service,
    std::function<bool()> isDarkTheme, std::shared_ptr<shell::IPageDialogService> dialogs,
    shell::ClickHandler& clickHandler)
    : shell::ViewModelBaseEx(std::move(analytics), navigation, clickHandler), m_i18n(std::move(i18n)),
      m_service(std::move(service)), m_isDarkTheme(std::move(isDarkTheme)), m_dialogs(std::move(dialogs)),
      m_emptyDesign(std::make_unique<DesignAndShapeCategory>(shell::ImageSource(), shell::ImageSource())),
      m_selectedDesign(m_emptyDesign.get()) {}

DesignsAndShapesPopUpViewModel::~DesignsAndShapesPopUpViewModel() = default;

QByteArray DesignsAndShapesPopUpViewModel::PlaceholderPng() {
    static const QByteArray base64 =
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAAC0lEQVR4nGNgAAIAAAUAAXpeqz8AAAAASUVORK5CYII=";
    return QByteArray::fromBase64(base64);
}

shell::ClickHandler& DesignsAndShapesPopUpViewModel::ApplyClickHandler() {
    static shell::ClickHandler handler;
    return handler;
}

void DesignsAndShapesPopUpViewModel::Initialize(const shell::NavigationParameters& parameters) {
    shell::ViewModelBaseEx::Initialize(parameters);
    shell::FireAndForgetSafeAsync(InitializeAsync(parameters));
}

void DesignsAndShapesPopUpViewModel::SetTopics(bool shapes) {
    const QString kind = shapes ? QStringLiteral("basic_shape") : QStringLiteral("sample_design");
    const auto topic = [&kind](const char* rest) {
        return QStringLiteral("helpid_crafting_machine_") + kind + QLatin1Char('_') + QLatin1String(rest);
    };
    SetProperty(m_titleId, topic("popup_header"), &DesignsAndShapesPopUpViewModel::DesignAndShapeTitileIDChanged);
    SetProperty(m_cancelId, topic("popup_cancel_button"), &DesignsAndShapesPopUpViewModel::DesignAndShapeCancelIDChanged);
    SetProperty(m_applyId, topic("popup_apply_button"), &DesignsAndShapesPopUpViewModel::DesignAndShapeApplylIDChanged);
    SetProperty(m_listItemId, topic("list_empty"), &DesignsAndShapesPopUpViewModel::DesignAndShapeListItemlIDChanged);
}

QCoro::Task<> DesignsAndShapesPopUpViewModel::InitializeAsync(shell::NavigationParameters parameters) {
    if (parameters.ContainsKey(QString::fromLatin1(InsertShapeClickedKey)))
        SetProperty(m_isInsertShapeClicked, TextForm(parameters.Value(QString::fromLatin1(InsertShapeClickedKey))),
                    &DesignsAndShapesPopUpViewModel::IsInsertShapeClickedChanged);
    const bool shapes = m_isInsertShapeClicked == QLatin1String("True");
    SetProperty(m_sampleHeader,
                m_i18n->GetString(shapes ? QStringLiteral("crafting_basic_shapes_header")
                                         : QStringLiteral("crafting_sample_design_header")),
                &DesignsAndShapesPopUpViewModel::SampleHeaderChanged);
    SetTopics(shapes);
    co_await BuildList(shapes ? EItemType::shape : EItemType::sample);
}

QCoro::Task<> DesignsAndShapesPopUpViewModel::BuildList(EItemType mode) {
    std::optional<std::vector<ThumbnailTask>> tasks = co_await ListItems(mode);
    if (tasks)
        co_await RunThumbnails(std::move(*tasks));
}

QCoro::Task<std::optional<std::vector<DesignsAndShapesPopUpViewModel::ThumbnailTask>>>
DesignsAndShapesPopUpViewModel::ListItems(EItemType mode) {
    m_itemType = mode;
    // The list file is read on a worker too; a failure comes back as a value.
    const std::weak_ptr<bool> alive = m_alive;
    QFuture<Listed> listing = gfx::DetachedWork::Run([service = m_service] {
        Listed listed;
        try {
            listed.entries = service->EnumerateItems();
        } catch (...) {
            listed.error = std::current_exception();
        }
        return listed;
    });
    Listed listed = co_await std::move(listing);
    if (alive.expired())
        co_return std::nullopt; // the popup closed meanwhile
    if (listed.error)
        std::rethrow_exception(listed.error);
    std::vector<ThumbnailTask> tasks = SetData(mode, std::move(listed.entries));
    SetProperty(m_nothingInstalled, !m_sampleData || m_sampleData->Count() == 0,
                &DesignsAndShapesPopUpViewModel::NothingInstalledChanged);
    co_return tasks;
}

void DesignsAndShapesPopUpViewModel::DownloadDesignAndShapes() {
    shell::FireAndForgetSafeAsync(DownloadDesignAndShapesAsync());
}

QCoro::Task<> DesignsAndShapesPopUpViewModel::DownloadDesignAndShapesAsync() {
    if (!m_dialogs || m_isDownloading || !m_nothingInstalled)
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    SetProperty(m_isDownloading, true, &DesignsAndShapesPopUpViewModel::IsDownloadingChanged);
    // The same question and alerts as the check after signing in; none of the sign-in pages is below a popup.
    DownloadCraftingSamplesShapes download(m_i18n, m_dialogs, m_service, {});
    QCoro::Task<bool> running = download.DownloadSamplesOrShapes();
    const bool accepted = co_await std::move(running);
    if (alive.expired())
        co_return; // the popup closed meanwhile
    // The download ends once what it installed is listed: until then the
    // popup still says nothing is installed, and Download must stay off.
    std::optional<std::vector<ThumbnailTask>> tasks;
    if (accepted && !(tasks = co_await ListItems(m_itemType)))
        co_return;
    SetProperty(m_isDownloading, false, &DesignsAndShapesPopUpViewModel::IsDownloadingChanged);
    if (tasks)
        co_await RunThumbnails(std::move(*tasks));
}

void DesignsAndShapesPopUpViewModel::AddItem(std::unique_ptr<DesignAndShapeCategory> item) {
    if (!m_sampleData) {
        m_sampleData = std::make_unique<DesignAndShapeCategoryList>();
        emit SampleDataChanged();
    }
    m_sampleData->Append(std::move(item));
}

std::vector<DesignsAndShapesPopUpViewModel::ThumbnailTask>
DesignsAndShapesPopUpViewModel::SetData(EItemType mode, std::vector<CraftingSampleOrShapeItem> entries) {
    m_itemType = mode;
    const QByteArray placeholder = PlaceholderPng();
    const bool dark = m_isDarkTheme && m_isDarkTheme();
    int shapeNumber = 1;
    std::vector<ThumbnailTask> tasks;
    for (CraftingSampleOrShapeItem& entry : entries) {
        if (entry.ItemType != mode)
            continue;
        auto item = std::make_unique<DesignAndShapeCategory>(shell::ImageSource::Publish(placeholder),
                                                             shell::ImageSource::Publish(placeholder));
        item->SetPreviewImage(entry.ItemFilePath.value_or(QString()));
        item->SetItemName(entry.Name);
        item->SamplesPathData = entry.SamplesPathData.value_or(QStringList());
        item->IsUIInDarkMode = dark;
        if (mode == EItemType::sample) {
            SetProperty(m_listItemId, QStringLiteral("helpid_crafting_machine_sample_design_list_items"),
                        &DesignsAndShapesPopUpViewModel::DesignAndShapeListItemlIDChanged);
            if (entry.ItemFilePath && QFileInfo(*entry.ItemFilePath).isFile()) {
                tasks.push_back({item.get(), [path = *entry.ItemFilePath]()
                                                 -> std::optional<std::pair<QByteArray, QByteArray>> {
                                     const std::optional<QByteArray> png = GalleryThumbnails::RenderSample(path);
                                     if (!png)
                                         return std::nullopt;
                                     return std::pair{*png, *png};
                                 }});
            }
        } else {
            SetProperty(m_listItemId, QStringLiteral("helpid_crafting_machine_basic_shape_list_items"),
                        &DesignsAndShapesPopUpViewModel::DesignAndShapeListItemlIDChanged);
            item->SetItemName(QString::number(shapeNumber++));
            // Only the first path of a shape is drawn; its data is read on the worker too.
            if (!item->SamplesPathData.isEmpty() && !item->SamplesPathData.front().isEmpty()) {
                tasks.push_back({item.get(), [first = item->SamplesPathData.front()]()
                                                 -> std::optional<std::pair<QByteArray, QByteArray>> {
                                     const std::string data = first.toStdString();
                                     const std::unique_ptr<document::PathElement> light =
                                         geometry::ElementFactory::CreateCutPathWithSvgPathData(data, ShapeMaterial);
                                     const std::unique_ptr<document::PathElement> dark =
                                         geometry::ElementFactory::CreateCutPathWithSvgPathData(data, ShapeMaterial);
                                     if (!light || !dark)
                                         return std::nullopt;
                                     const std::optional<QByteArray> a = GalleryThumbnails::RenderPath(*light);
                                     const std::optional<QByteArray> b = GalleryThumbnails::RenderPath(*dark);
                                     if (!a || !b)
                                         return std::nullopt;
                                     return std::pair{*a, *b};
                                 }});
            }
        }
        AddItem(std::move(item));
    }
    return tasks;
}

QCoro::Task<> DesignsAndShapesPopUpViewModel::RunThumbnails(std::vector<ThumbnailTask> tasks) {
    const std::weak_ptr<bool> alive = m_alive;
    for (ThumbnailTask& task : tasks) {
        // One rendering at a time, on a thread the program's end does not wait for;
        // the UI thread assigns the result.
        QFuture<Thumbnails> future =
            gfx::DetachedWork::Run([render = std::move(task.render)] { return Guarded(render); });
        const Thumbnails result = co_await future;
        if (alive.expired())
            co_return; // the popup closed meanwhile
        if (result.error)
            std::rethrow_exception(result.error);
        if (!result.images)
            continue;
        task.item->SetImageSourceLight(shell::ImageSource::Publish(result.images->first));
        task.item->SetImageSourceDark(shell::ImageSource::Publish(result.images->second));
    }
}

void DesignsAndShapesPopUpViewModel::SelectShapeCommand(QObject* item) {
    auto* chosen = qobject_cast<DesignAndShapeCategory*>(item);
    if (!chosen)
        return;
    if (m_sampleData) {
        for (int i = 0; i < m_sampleData->Count(); ++i)
            m_sampleData->At(i)->SetItemSelected(m_sampleData->At(i) == chosen);
    }
    m_selectedDesign = chosen;
}

void DesignsAndShapesPopUpViewModel::ApplyDesignAndShapes() {
    if (ApplyClickHandler().IsDoubleClick())
        return;
    const DesignAndShapeResult result{m_selectedDesign->PreviewImage(), m_selectedDesign->ItemName(),
                                      m_selectedDesign->SamplesPathData, m_selectedDesign->ItemSelected()};
    const char* key = m_itemType == EItemType::shape ? ShapesResultKey : DesignsResultKey;
    shell::FireAndForgetSafeAsync(
        GoBack(Navigation(), shell::NavigationParameters{{QString::fromLatin1(key), QVariant::fromValue(result)}}));
}

void DesignsAndShapesPopUpViewModel::CloseDesignAndShapes() {
    shell::FireAndForgetSafeAsync(GoBack(Navigation(), {}));
}

} // namespace editor
