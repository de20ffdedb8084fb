#include "CraftingMachineLibraryPageViewModel.h"

#include "cloud/files/EditorInsertMode.h"
#include "cloud/files/FileCardViewModel.h"
#include "cloud/files/ILibraryFileService.h"
#include "cloud/files/KyxReading.h"
#include "cloud/files/OpenFileService.h"
#include "controls/tree/AppTreeNode.h"
#include "core/IPreferences.h"
#include "document/CraftingDocument.h"
#include "document/kyx/DrawingFileDetection.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/helpers/OpenUrl.h"
#include "shell/helpers/ScopeGuard.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/navigation/INavigationService.h"
#include "shell/preferences/PreferencesKeys.h"
#include "shell/text/StringHelpers.h"
#include "shell/viewmodels/Command.h"
#include "shell/viewmodels/FireAndForget.h"

#include <sstream>
#include <stdexcept>

namespace pages {

using cloud::LibraryFileModel;
using namespace cloud::models::library;
using VM = CraftingMachineLibraryPageViewModel;

namespace {

// Literals inside coroutines trip GCC 12: they live out here.
const QString CategoriesRootId = QStringLiteral("Categories");
const char* const BackGlyph = "\ue94a";
const char* const CancelGlyph = "\ue9ae";

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

} // namespace

VM::CraftingMachineLibraryPageViewModel(LibraryPageServices services, QObject* parent)
    : CloudBrowsePageViewModel(parent), m_services(std::move(services)),
      m_libraryFiles(std::make_unique<LibraryFileCollection>()) {
    m_isPreviewVisible = true; // until the first Initialize
    m_treeNodeSelectedCommand = new shell::Command(
        [this](const QVariant& node) {
            shell::FireAndForgetSafeAsync(
                OnSelectedTreeNodeCommand(qobject_cast<controls::AppTreeNode*>(node.value<QObject*>())));
        },
        {}, this);
    m_searchTextChangedCommand = new shell::Command([this](const QVariant&) { TextChangedCommand(); }, {}, this);
    m_searchCloseCommand = new shell::Command([this](const QVariant&) { HideSearchCommand(); }, {}, this);
}

VM::~CraftingMachineLibraryPageViewModel() = default;

QString VM::Text(const char* key) const {
    return m_services.I18n ? shell::II18nExtensions::GetString2(*m_services.I18n, QString::fromLatin1(key))
                           : QString::fromLatin1(key);
}

void VM::Initialize(const shell::NavigationParameters&) { ResetBrowseState(Text("common_library_categories")); }

void VM::OnNavigatedTo(const shell::NavigationParameters&) { shell::FireAndForgetSafeAsync(OnNavigatedToAsync()); }

QCoro::Task<> VM::OnNavigatedToAsync() {
    const QPointer<VM> self(this);
    bool failed = false;
    try {
        auto fetching = m_services.LibraryFileService->GetAllCategories();
        const auto categories = co_await std::move(fetching);
        if (!self)
            co_return;
        SetLibraryTreeNode(BuildAlbumTree(categories));
        SetIsMenuExpanded(true);
    } catch (...) {
        failed = true;
    }
    if (failed && self && m_services.Dialog) {
        auto showing = m_services.Dialog->DisplayAlertAsync(Text("dialog_error_title"),
                                                            Text("crafting_new_connection_button_try_searching_again"),
                                                            Text("emb_btn_ok"));
        co_await std::move(showing);
    }
}

void VM::OnNavigatedFrom(const shell::NavigationParameters&) {
    if (m_libraryFiles)
        m_libraryFiles->Clear();
    SetSelectedFile(nullptr);
}

// ---- the category tree ----

std::unique_ptr<controls::AppTreeNode> VM::BuildAlbumTree(const std::optional<std::vector<Category>>& categories) const {
    if (!categories || categories->empty())
        return nullptr;
    auto root = std::make_unique<controls::AppTreeNode>();
    root->SetTitle(Text("common_library_all_designs"));
    root->SetItemClassId(CategoriesRootId);
    root->SetIsExpanded(true);
    root->SetShouldDisplay(true);
    root->SetItemTypeIcon(QString());
    // Top-level categories start open, every deeper level folded.
    // The root owns every node of its tree.
    controls::AppTreeNode* owner = root.get();
    const auto populate = [owner](const auto& self, const std::vector<Category>& list, controls::AppTreeNode* parent,
                                  bool expanded) -> void {
        for (const Category& category : list) {
            auto* node = new controls::AppTreeNode(owner);
            const bool hasChildren = category.categories && !category.categories->empty();
            node->SetHasChildren(hasChildren);
            node->SetTitle(category.name);
            node->SetIsExpanded(expanded);
            node->SetItemClassId(QString::number(category.id));
            node->SetShouldDisplay(true);
            node->SetParent(parent, true);
            if (hasChildren)
                self(self, *category.categories, node, false);
        }
    };
    populate(populate, *categories, root.get(), true);
    return root;
}

int VM::CategoryIdOf(const controls::AppTreeNode* node) {
    if (!node)
        return 0;
    bool parsed = false;
    const int id = node->ItemClassId().toInt(&parsed);
    return parsed ? id : 0;
}

std::vector<int> VM::GetCategoryIds(int categoryId, controls::AppTreeNode* node) {
    std::vector<int> ids{categoryId};
    const std::vector<int> children = GetChildCategoryIds(node);
    ids.insert(ids.end(), children.begin(), children.end());
    return ids;
}

std::vector<int> VM::GetChildCategoryIds(controls::AppTreeNode* node) {
    std::vector<int> ids;
    if (!node)
        return ids;
    for (core::tree::ITreeNode* item : node->ChildNodes()) {
        auto* child = dynamic_cast<controls::AppTreeNode*>(item);
        if (!child)
            continue;
        ids.push_back(CategoryIdOf(child));
        const std::vector<int> below = GetChildCategoryIds(child);
        ids.insert(ids.end(), below.begin(), below.end());
    }
    return ids;
}

void VM::SetLibraryTreeNode(std::unique_ptr<controls::AppTreeNode> root) {
    // The node selected last may belong to the tree shown before: it stays for its id.
    if (m_libraryTreeNode)
        m_formerTrees.push_back(std::move(m_libraryTreeNode));
    m_libraryTreeNode = std::move(root);
    emit LibraryTreeNodeChanged();
}

// ---- queries ----

VM::ListQuery VM::QueryFor(controls::AppTreeNode* node) const {
    const int id = CategoryIdOf(node);
    const bool blank = IsBlank(m_searchText);
    if (id == 0 && blank)
        return {ListQuery::Kind::All, {}, {}};
    if (id > 0)
        return {ListQuery::Kind::Categories, blank ? QString() : m_searchText, GetCategoryIds(id, node)};
    return {ListQuery::Kind::ByName, m_searchText, {}};
}

QCoro::Task<std::optional<LibrarySearchResult>> VM::Fetch(ListQuery query, int page) {
    cloud::ILibraryFileService& files = *m_services.LibraryFileService;
    auto fetching = query.kind == ListQuery::Kind::All      ? files.SearchDesigns(page)
                    : query.kind == ListQuery::Kind::ByName ? files.SearchDesignsByName(query.text, page)
                                                            : files.FilterDesignsByName(query.text, query.categoryIds, page);
    co_return co_await std::move(fetching);
}

void VM::EndQuery(int generation) {
    // A newer query owns the busy state until it ends itself.
    if (IsLatest(generation))
        EndListing();
}

QCoro::Task<> VM::OnSelectedTreeNodeCommand(controls::AppTreeNode* node) {
    if (!node || (m_prevSelectedNode && m_prevSelectedNode->ItemClassId() == node->ItemClassId()))
        co_return;
    node->SetIsActive(true);
    if (m_prevSelectedNode)
        m_prevSelectedNode->SetIsActive(false);
    SetPrevSelectedNode(node);
    m_pageIndexToLoad = 1;
    SetIsBusy(true);
    UnselectPreviousFileAndHidePreview();
    DeleteDesigns();
    const int generation = BeginListQuery();
    m_listQuery = QueryFor(node);
    const QPointer<VM> self(this);
    auto fetching = FetchPage(m_listQuery, 1, generation, false);
    const auto result = co_await std::move(fetching);
    if (self && result)
        PopulateDesigns(*result);
}

QCoro::Task<std::optional<std::optional<LibrarySearchResult>>> VM::FetchPage(ListQuery query, int page, int generation,
                                                                             bool initialize) {
    const QPointer<VM> self(this);
    shell::ScopeGuard end([self, generation] {
        if (self)
            self->EndQuery(generation);
    });
    if (initialize) {
        auto initializing = m_services.LibraryAPI->InitializeAsync();
        co_await std::move(initializing);
        if (!self || !IsLatest(generation))
            co_return std::nullopt;
    }
    auto fetching = Fetch(std::move(query), page);
    auto result = co_await std::move(fetching);
    if (!self || !IsLatest(generation))
        co_return std::nullopt;
    co_return std::optional<std::optional<LibrarySearchResult>>(std::move(result));
}

void VM::Search() { PostSearch(); }

QCoro::Task<> VM::SearchAsync() {
    m_pageIndexToLoad = 1;
    SetIsBusy(true);
    UnselectPreviousFileAndHidePreview();
    DeleteDesigns();
    const int generation = BeginListQuery();
    m_listQuery = {ListQuery::Kind::ByName, m_searchText, {}};
    const QPointer<VM> self(this);
    auto fetching = FetchPage(m_listQuery, 1, generation, true);
    const auto result = co_await std::move(fetching);
    if (!self || !result)
        co_return;
    PopulateDesigns(*result);
    UpdateSearchTextResults();
}

void VM::LoadMoreFiles() {
    QMetaObject::invokeMethod(
        this, [this] { shell::FireAndForgetSafeAsync(LoadMoreFilesAsync()); }, Qt::QueuedConnection);
}

QCoro::Task<> VM::LoadMoreFilesAsync() {
    if (m_isBusy)
        co_return;
    ++m_pageIndexToLoad;
    SetIsShowingDownloadMoreFilesSpinner(true);
    SetIsBusy(true);
    UnselectPreviousFileAndHidePreview();
    // Before any list query the page follows the tree and the text as they are.
    const ListQuery query = m_generation > 0 ? m_listQuery : QueryFor(m_prevSelectedNode);
    const QPointer<VM> self(this);
    auto fetching = FetchPage(query, m_pageIndexToLoad, m_generation, true);
    const auto result = co_await std::move(fetching);
    if (!self || !result)
        co_return;
    AddMoreDesigns(*result);
    UpdateSearchTextResults();
}

void VM::UpdateSearchTextResults() {
    const int count = m_libraryFiles ? m_libraryFiles->Count() : 0;
    SetSearchTextResults(m_services.I18n ? shell::II18nExtensions::GetStringFormat(
                                               *m_services.I18n,
                                               shell::LanguageKeys::crafting_machine_vault_page_search_text_results,
                                               QStringLiteral("Search Result ({0})"), {count})
                                         : QStringLiteral("Search Result (%1)").arg(count));
}

// ---- the list ----

bool VM::UnitIsMillimetres() const {
    const QString units = m_services.Preferences
                              ? m_services.Preferences->Get(QString::fromLatin1(shell::PreferencesKeys::Units),
                                                            QString::fromLatin1(shell::Units::Millimeters))
                              : QString::fromLatin1(shell::Units::Millimeters);
    return units == QLatin1String(shell::Units::Millimeters);
}

QVariantList VM::GetCraftingTechniques() {
    // Cut, perforated cut, pen and score: every library design shows all four.
    QVariantList techniques;
    for (const char16_t glyph : {u'\uea0a', u'\uea0b', u'\uea13', u'\uea14'})
        techniques << QVariant::fromValue(cloud::CraftingTechniques{QString(QChar(glyph))});
    return techniques;
}

std::unique_ptr<LibraryFileModel> VM::MakeCard(const Design& design, bool inMillimetres) const {
    using shell::StringHelpers::FormatNumberAsMmOrInch;
    using shell::StringHelpers::MmOrInchPrecision;
    auto card = std::make_unique<LibraryFileModel>();
    card->SetTitle(design.name);
    card->SetSku(design.sku);
    card->SetThumbnailUrl(design.thumbnail);
    card->SetImageSourceOrURI(design.image);
    card->SetWidthMm(FormatNumberAsMmOrInch(design.widthInMm.value_or(0), MmOrInchPrecision::high, inMillimetres));
    card->SetHeightMm(FormatNumberAsMmOrInch(design.heightInMm.value_or(0), MmOrInchPrecision::high, inMillimetres));
    card->SetLayersNumber(QStringLiteral("1"));
    card->SetTechniques(GetCraftingTechniques());
    card->SetIsCraftingFile(false);
    card->SetIsFavorite(design.isFavorite);
    card->ColorBlockCount = design.colorBlockCount;
    card->StitchCount = design.stitchCount;
    card->DesignType = design.designtype;
    card->DesignPageUrl = design.designPageUrl;
    card->DesignFileUrl = design.designFileUrl;
    return card;
}

void VM::PopulateDesigns(const std::optional<LibrarySearchResult>& result) {
    DeleteDesigns();
    if (!result || !result->designs || result->designs->empty())
        return;
    const bool inMillimetres = UnitIsMillimetres();
    auto files = std::make_unique<LibraryFileCollection>();
    for (const Design& design : *result->designs)
        files->Add(MakeCard(design, inMillimetres));
    SetLibraryFiles(std::move(files));
}

void VM::AddMoreDesigns(const std::optional<LibrarySearchResult>& result) {
    if (!result || !result->designs || result->designs->empty())
        return;
    // A page after an empty one starts the list again.
    if (!m_libraryFiles)
        SetLibraryFiles(std::make_unique<LibraryFileCollection>());
    const bool inMillimetres = UnitIsMillimetres();
    for (const Design& design : *result->designs)
        m_libraryFiles->Add(MakeCard(design, inMillimetres));
}

void VM::DeleteDesigns() {
    if (m_libraryFiles)
        m_libraryFiles->Clear();
    SetLibraryFiles(nullptr);
}

void VM::SetLibraryFiles(std::unique_ptr<LibraryFileCollection> files) {
    if (!files && !m_libraryFiles)
        return;
    std::unique_ptr<LibraryFileCollection> old = std::exchange(m_libraryFiles, std::move(files));
    emit LibraryFilesChanged();
    // Views let go of the old list on the signal; it goes once they have.
    if (old)
        old.release()->deleteLater();
}

// ---- selection and preview ----

void VM::DeselectAllItems() {
    SetSelectedFile(nullptr);
    if (!m_libraryFiles)
        return;
    for (int i = 0; i < m_libraryFiles->Count(); ++i)
        m_libraryFiles->At(i)->SetIsSelected(false);
}

void VM::UnselectPreviousFileAndHidePreview() {
    DeselectAllItems();
    SetIsPreviewVisible(false);
}

void VM::SelectedItemCommand(LibraryFileModel* card) {
    DeselectAllItems();
    if (!card)
        return;
    SetSelectedFile(card);
    card->SetIsSelected(true);
    SetIsPreviewVisible(true);
}

void VM::OnSelectItemCommand(LibraryFileModel* card) {
    if (!card)
        return;
    if (m_selectedFile)
        m_selectedFile->SetIsSelected(false);
    SetSelectedFile(card);
    card->SetIsSelected(true);
    SetIsPreviewVisible(true);
}

void VM::OnClosePreviewCommand() {
    SetIsPreviewVisible(false);
    DeselectAllItems();
}

// ---- leaving the page ----

void VM::NavigateBackCommand() {
    if (m_services.Navigation)
        shell::FireAndForgetSafeAsync([](std::shared_ptr<shell::INavigationService> navigation) -> QCoro::Task<> {
            co_await navigation->GoBackAsync();
        }(m_services.Navigation));
}

void VM::BrowseToLibraryCommand() {
    if (!m_services.LibraryAPI)
        return;
    shell::FireAndForgetSafeAsync(
        shell::OpenUrl::OpenOrTell(m_services.LibraryAPI->BrowseLibraryUrl(), m_services.Dialog, m_services.I18n));
}

QString VM::IconForBack() const {
    return QString::fromUtf8(cloud::EditorInsertMode::IsFromCanvasPage ? CancelGlyph : BackGlyph);
}

QString VM::TextForBack() const {
    return Text(cloud::EditorInsertMode::IsFromCanvasPage ? "emb_btn_cancel" : "common_label_back");
}

// ---- opening ----

void VM::OpenInCanvasCommand() { shell::FireAndForgetSafeAsync(OnOpenInCanvasCommand()); }

QCoro::Task<> VM::OnOpenInCanvasCommand() {
    if (!m_selectedFile)
        co_return;
    QCoro::Task<> opening =
        OpenWhileShown([this] { return OpenDesign(m_selectedFile->Sku(), m_selectedFile->Title()); },
                       [this] { return ReportBadDesign(); });
    co_await std::move(opening);
}

QCoro::Task<> VM::ReportBadDesign() {
    if (!m_services.Dialog)
        co_return;
    auto showing = m_services.Dialog->DisplayAlertAsync(Text("dialog_error_title"), Text("crafting_file_is_bad_kyx"),
                                                        Text("emb_btn_ok"));
    co_await std::move(showing);
}

QCoro::Task<> VM::OpenDesign(QString sku, QString title) {
    auto fetching = m_services.LibraryAPI->GetDesignKyx(sku);
    const std::optional<QByteArray> bytes = co_await std::move(fetching);
    if (!bytes)
        throw std::runtime_error("The library sent no file for the design");
    const QString name = title.isEmpty() ? sku : title;
    std::istringstream check(bytes->toStdString());
    if (document::DrawingFileDetection::DetectVectorFormat(check) != document::EVectorFormat::kyx) {
        auto telling = cloud::KyxReading::TellCannotOpen(m_services.Dialog, m_services.I18n, name,
                                                         cloud::KyxReading::NotKyxReason());
        co_await std::move(telling);
        co_return;
    }
    // Read once, on a worker, so that a broken file fails the open before anything changes.
    const QPointer<VM> self(this);
    auto reading = cloud::KyxReading::ReadOffThread(*bytes);
    const cloud::KyxReading::ReadKyx read = co_await std::move(reading);
    if (!self)
        co_return;
    read.RaiseFault();
    if (!read.document) {
        if (!m_services.I18n)
            co_return;
        // Said as every road that opens a design says it.
        auto telling = cloud::KyxReading::TellCannotOpen(m_services.Dialog, m_services.I18n, name,
                                                         cloud::KyxReading::ReasonOf(*m_services.I18n, read));
        co_await std::move(telling);
        co_return;
    }
    cloud::OpenFileService opener(m_services.Navigation, m_services.Dialog, m_services.LastUsedColors, m_services.I18n);
    auto opening = opener.OpenReadKYX(cloud::OpenFileService::CanvasPage, read.document, name, QString());
    co_await std::move(opening);
}

// ---- notifying setters ----

void VM::SetSelectedFile(LibraryFileModel* file) {
    if (m_selectedFile == file)
        return;
    m_selectedFile = file;
    emit SelectedFileChanged();
}

void VM::SetPrevSelectedNode(controls::AppTreeNode* node) {
    if (m_prevSelectedNode == node)
        return;
    m_prevSelectedNode = node;
    emit PrevSelectedNodeChanged();
}

} // namespace pages
