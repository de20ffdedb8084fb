#include "pages/project/CraftingProjectViewModel.h"

#include "cloud/files/CraftingDocumentParameter.h"
#include "document/ICraftingDocument.h"
#include "editor/catalogue/CatalogueTexts.h"
#include "editor/catalogue/CraftingMatItem.h"
#include "editor/catalogue/ICraftingMaterialsService.h"
#include "editor/catalogue/MaterialSizeItem.h"
#include "editor/prepare/CraftingMaterialItem.h"
#include "editor/prepare/CraftingProjectMatItem.h"
#include "editor/prepare/ObjectListModel.h"
#include "pages/project/CraftingProjectMaterialElement.h"
#include "editor/viewmodel/ToolbarItems.h"
#include "shell/IWindowPointerListenerService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QLoggingCategory>
#include <QPointer>

#include <stdexcept>

namespace editor {

Q_LOGGING_CATEGORY(lcProject, "stitchwork.project")

namespace {

const QString kCustom = QString::fromLatin1(MaterialSizeItem::CustomKey);
constexpr float k12Inches = 304.8f;
constexpr float k24Inches = 609.6f;

struct ZoomRow {
    char16_t glyph;
    const char* classId;
};
constexpr ZoomRow kZoomToolbar[] = {{u'\uE9F5', "ZoomOut"}, {u'\uE9F4', "ZoomIn"}, {u'\uE9A7', "ZoomToCanvas"}};

const QString kSendToCutterDialogResultKey = QStringLiteral("SendToCutterDialogResultKey");
const QString kPrepareMatResultKey = QStringLiteral("PrepareMatResultKey");
const QString kPrepareMaterialResultKey = QStringLiteral("PrepareMaterialResultKey");
const QString kPrepareMaterialSizeResultKey = QStringLiteral("PrepareMaterialSizeResultKey");

} // namespace

CraftingProjectViewModel::CraftingProjectViewModel(CraftingProjectServices services, QObject* parent)
    : ViewModelBaseEx(services.Analytics, *services.Navigation, *services.Clicks, parent),
      m_services(std::move(services)),
      _defaultCraftingMaterialSettings(QString::fromLatin1(CraftingMatItem::keyMat12InchBy12Inch)),
      m_materials(new ObjectListModel(CraftingProjectMaterialItem::staticMetaObject, this)),
      m_matItems(new ObjectListModel(CraftingProjectMatItem::staticMetaObject, this)),
      m_materialItems(new ObjectListModel(CraftingMaterialItem::staticMetaObject, this)),
      m_materialSizeItems(new ObjectListModel(MaterialSizeItem::staticMetaObject, this)),
      m_zoomToolbar(new ObjectListModel(ToolbarItems::staticMetaObject, this)) {
    BuildMats();
    BuildMaterialSizes();
    BuildZoomToolbar();
}

// The navigation calls OnNavigatedFrom before it lets a page go; at window
// teardown the listener may already be gone, and its callbacks hold this weakly.
CraftingProjectViewModel::~CraftingProjectViewModel() = default;

QString CraftingProjectViewModel::Text(const char* key) const {
    return CatalogueTexts::Lookup(m_services.I18n.get(), QString::fromLatin1(key));
}

void CraftingProjectViewModel::BuildMats() {
    for (const CraftingMatItem::Definition& mat : CraftingMatItem::Definitions()) {
        m_matItems->append(std::make_shared<CraftingProjectMatItem>(
            QString::fromLatin1(mat.key), mat.heightInMm, mat.widthInMm, QString(mat.icon),
            QString::fromLatin1(mat.image), Text(mat.textKey), QString()));
    }
}

void CraftingProjectViewModel::BuildMaterialSizes() {
    for (const MaterialSizeItem::Preset& preset : MaterialSizeItem::Presets()) {
        auto item = std::make_shared<MaterialSizeItem>(QString::fromLatin1(preset.key), preset.heightInMm,
                                                       preset.widthInMm, Text(preset.textKey));
        if (item->Key() == kCustom)
            m_customMaterialSize = item.get();
        m_materialSizeItems->append(std::move(item));
    }
}

void CraftingProjectViewModel::BuildZoomToolbar() {
    for (const ZoomRow& row : kZoomToolbar) {
        auto item = std::make_shared<ToolbarItems>();
        item->SetItemIcon(QString(QChar(row.glyph)));
        item->SetItemClassID(QString::fromLatin1(row.classId));
        m_zoomToolbar->append(std::move(item));
    }
}

void CraftingProjectViewModel::BuildMaterialItems() {
    const std::vector<CraftingMaterialSettings> entries =
        m_services.Catalogue ? m_services.Catalogue->GetCraftingMaterialSettings() : std::vector<CraftingMaterialSettings>{};
    for (const CraftingMaterialSettings& entry : entries) {
        auto item = std::make_shared<CraftingMaterialItem>();
        item->SetKey(entry.NameKey);
        item->SetText(entry.Name());
        static_cast<MaterialToolSettings&>(*item) = entry;
        m_materialItems->append(std::move(item));
    }
}

// ---- navigation in ----

void CraftingProjectViewModel::Initialize(const shell::NavigationParameters& parameters) {
    ViewModelBaseEx::Initialize(parameters);
    const auto original = parameters.GetValue<std::shared_ptr<document::ICraftingDocument>>(
        QString::fromLatin1(OriginalCraftingDocumentKey));
    if (!original)
        return;
    _originalCraftingDocument = original->Clone();

    m_craftingMachine = parameters.GetValue<cutter::CraftingMachinesItemPtr>(QString::fromLatin1(CraftingMachineKey));
    if (!m_craftingMachine)
        throw std::invalid_argument(MissingMachineMessage);

    if (parameters.ContainsKey(QString::fromLatin1(CraftingMaterialColorSettingsKey))) {
        const auto chosen = parameters.GetValue<CraftingMaterialColorSettings>(
            QString::fromLatin1(CraftingMaterialColorSettingsKey));
        _defaultCraftingMaterialSettings.CraftingMat = chosen.CraftingMat;
        _defaultCraftingMaterialSettings.MaterialKey = chosen.MaterialKey;
        _defaultCraftingMaterialSettings.MaterialSize = chosen.MaterialSize;
        _defaultCraftingMaterialSettings.MaterialSizeWidthInMm = chosen.MaterialSizeWidthInMm;
        _defaultCraftingMaterialSettings.MaterialSizeHeightInMm = chosen.MaterialSizeHeightInMm;
    }

    const CraftingProjectMatItem* mat = nullptr;
    for (const auto& item : m_matItems->items()) {
        auto* candidate = static_cast<CraftingProjectMatItem*>(item.get());
        if (candidate->CraftingMat().Key() == _defaultCraftingMaterialSettings.CraftingMat) {
            mat = candidate;
            break;
        }
    }
    if (!_defaultCraftingMaterialSettings.MaterialFitsInCraftingMat(mat ? &mat->CraftingMat() : nullptr,
                                                                    CraftingMachineSize()))
        FitDefaultSizeToMat(mat);

    BuildMaterialItems();
    PopulateMaterials();
    SelectNextMaterial();
    BumpRedraw();
    BumpPrintElements();
    BumpRedraw();
}

void CraftingProjectViewModel::FitDefaultSizeToMat(const CraftingProjectMatItem* mat) {
    CraftingMaterialColorSettings& record = _defaultCraftingMaterialSettings;
    record.MaterialSize = kCustom;
    if (!mat || mat->CraftingMat().IsNoMat()) {
        record.MaterialSizeWidthInMm =
            CraftingMachineSize() == cutter::CraftingMachineSize::_24inch ? k24Inches : k12Inches;
        return;
    }
    record.MaterialSizeWidthInMm = mat->CraftingMat().WidthInMm();
    record.MaterialSizeHeightInMm = mat->CraftingMat().HeightInMm();
    for (const MaterialSizeItem::Preset& preset : MaterialSizeItem::Presets()) {
        if (preset.widthInMm == record.MaterialSizeWidthInMm && preset.heightInMm == record.MaterialSizeHeightInMm) {
            record.MaterialSize = QString::fromLatin1(preset.key);
            break;
        }
    }
}

void CraftingProjectViewModel::OnNavigatedTo(const shell::NavigationParameters& parameters) {
    if (parameters.GetValue<bool>(kSendToCutterDialogResultKey, false)) {
        SelectNextMaterial();
        BumpZoom();
    }
    if (parameters.ContainsKey(kPrepareMatResultKey)) {
        const auto mat = parameters.GetValue<CraftingMatItem>(kPrepareMatResultKey);
        SetSelectedCraftingMat(FindMat(mat.Key()));
        BumpZoom();
    }
    if (parameters.ContainsKey(kPrepareMaterialResultKey)) {
        if (const auto material = parameters.GetValue<CraftingMaterialItemPtr>(kPrepareMaterialResultKey)) {
            SetSelectedCraftingMaterial(FindMaterial(material->Key()));
            UpdateAutomaticallyFlipForReverseCutting();
        }
    }
    if (parameters.ContainsKey(kPrepareMaterialSizeResultKey)) {
        const auto size = parameters.GetValue<CraftingMaterialColorSettings>(kPrepareMaterialSizeResultKey);
        SetMaterialSize(size.MaterialSizeWidthInMm, size.MaterialSizeHeightInMm);
        MaterialSizeItem* preset = nullptr;
        for (const auto& item : m_materialSizeItems->items()) {
            if (static_cast<MaterialSizeItem*>(item.get())->Key() == size.MaterialSize)
                preset = static_cast<MaterialSizeItem*>(item.get());
        }
        OnMaterialSizeChanged(preset);
    }
    if (m_services.PointerListener && !m_wheelZoomObserved) {
        QPointer<CraftingProjectViewModel> self(this);
        m_services.PointerListener->StartObserving(
            [self] {
                if (self)
                    self->SetZoomByPercentage(110.0f);
            },
            [self] {
                if (self)
                    self->SetZoomByPercentage(100.0f / 1.1f);
            });
        m_wheelZoomObserved = true;
    }
}

void CraftingProjectViewModel::OnNavigatedFrom(const shell::NavigationParameters&) { StopWheelZoom(); }

void CraftingProjectViewModel::StopWheelZoom() {
    if (!m_wheelZoomObserved)
        return;
    m_wheelZoomObserved = false;
    if (m_services.PointerListener)
        m_services.PointerListener->StopObserving();
}

// ---- lists ----

CraftingProjectMatItem* CraftingProjectViewModel::FindMat(const QString& key) const {
    for (const auto& item : m_matItems->items()) {
        auto* mat = static_cast<CraftingProjectMatItem*>(item.get());
        if (mat->CraftingMat().Key() == key)
            return mat;
    }
    qCWarning(lcProject) << "No mat" << key << "; the first is taken";
    return m_matItems->itemAt<CraftingProjectMatItem>(0);
}

std::shared_ptr<CraftingMaterialItem> CraftingProjectViewModel::FindMaterial(const QString& key) const {
    const auto& items = m_materialItems->items();
    for (const auto& item : items) {
        if (static_cast<CraftingMaterialItem*>(item.get())->Key() == key)
            return std::static_pointer_cast<CraftingMaterialItem>(item);
    }
    if (items.empty())
        return nullptr;
    qCWarning(lcProject) << "No material" << key << "; the first is taken";
    return std::static_pointer_cast<CraftingMaterialItem>(items.front());
}

MaterialSizeItem* CraftingProjectViewModel::FindMaterialSize(const QString& key) const {
    for (const auto& item : m_materialSizeItems->items()) {
        auto* size = static_cast<MaterialSizeItem*>(item.get());
        if (size->Key() == key)
            return size;
    }
    qCWarning(lcProject) << "No material size" << key << "; the first is taken";
    return m_customMaterialSize;
}

cutter::CraftingMachineSize CraftingProjectViewModel::CraftingMachineSize() const {
    const auto size = m_craftingMachine ? m_craftingMachine->MachineSize() : std::nullopt;
    return size.value_or(cutter::CraftingMachineSize::_12inch);
}

float CraftingProjectViewModel::CraftingMatWidthInMm() const {
    if (!m_selectedCraftingMat || m_selectedCraftingMat->CraftingMat().IsNoMat())
        return m_materialSizeWidthInMm;
    return m_selectedCraftingMat->CraftingMat().WidthInMm();
}

float CraftingProjectViewModel::CraftingMatHeightInMm() const {
    if (!m_selectedCraftingMat || m_selectedCraftingMat->CraftingMat().IsNoMat())
        return m_materialSizeHeightInMm;
    return m_selectedCraftingMat->CraftingMat().HeightInMm();
}

bool CraftingProjectViewModel::IsLandscape() const {
    const QString key = m_selectedMaterialSize ? m_selectedMaterialSize->Key() : kCustom;
    return key.endsWith(QLatin1String("-landscape"));
}

// ---- selecting a material ----

CraftingProjectMaterialItem* CraftingProjectViewModel::GetSelectedMaterialItem() const {
    for (const auto& item : m_materials->items()) {
        auto* material = static_cast<CraftingProjectMaterialItem*>(item.get());
        if (material->IsSelected())
            return material;
    }
    return nullptr;
}

void CraftingProjectViewModel::SelectItemCommand(CraftingProjectMaterialItem* item) {
    if (!item)
        return;
    SelectMaterialItem(item);
    BumpZoom();
}

void CraftingProjectViewModel::SelectNextMaterial() {
    const auto& items = m_materials->items();
    if (items.empty())
        return;
    std::size_t next = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (static_cast<CraftingProjectMaterialItem*>(items[i].get())->IsSelected())
            next = (i + 1) % items.size();
    }
    SelectMaterialItem(m_materials->itemAt<CraftingProjectMaterialItem>(next));
}

void CraftingProjectViewModel::SelectMaterialItem(CraftingProjectMaterialItem* item) {
    SetSelectedMaterialSettings(GetSelectedMaterialItem());
    for (const auto& entry : m_materials->items())
        static_cast<CraftingProjectMaterialItem*>(entry.get())->SetIsSelected(entry.get() == item);
    SetSelectedMaterialColor(item->MaterialColor());
    SetCanPrint(item->ContainsPathsToPrint);
    SetCanFlipForReverseCutting(!item->ContainsPathsToPrint);
    SetCanSendToCutter(item->ContainsPathsToSendToCutter);
    GetSelectedMaterialSettings(item);
    UpdateAutomaticallyFlipForReverseCutting();
    BumpResetSelection();
    BumpPrintElements();
}

void CraftingProjectViewModel::SetSelectedMaterialSettings(const CraftingProjectMaterialItem* item) {
    if (!item)
        return;
    CraftingMaterialColorSettings record(m_selectedMaterialSize ? m_selectedMaterialSize->Key() : QString());
    record.CraftingMat = m_selectedCraftingMat ? m_selectedCraftingMat->CraftingMat().Key() : QString();
    record.MaterialKey = m_selectedCraftingMaterial ? m_selectedCraftingMaterial->Key() : QString();
    record.ArrangeCutPieces = m_arrangeCutPieces;
    record.ArrangeManually = m_manualSwitch;
    record.QuickWeld = m_quickWeld;
    record.FlipForReverseCutting = m_flipForReverseCutting;
    record.MaterialSizeWidthInMm = m_materialSizeWidthInMm;
    record.MaterialSizeHeightInMm = m_materialSizeHeightInMm;
    _materialColorSettings.insert_or_assign(item->MaterialColor().rgb(), record);
}

void CraftingProjectViewModel::GetSelectedMaterialSettings(const CraftingProjectMaterialItem* item) {
    const auto remembered = _materialColorSettings.find(item->MaterialColor().rgb());
    const bool ownRecord = remembered != _materialColorSettings.end();
    const CraftingMaterialColorSettings& record = ownRecord ? remembered->second : _defaultCraftingMaterialSettings;
    SetSelectedCraftingMat(FindMat(record.CraftingMat));
    SetSelectedCraftingMaterial(FindMaterial(record.MaterialKey));
    SetSelectedMaterialSize(FindMaterialSize(record.MaterialSize));
    SetArrangeCutPieces(ownRecord ? record.ArrangeCutPieces : 1);
    SetManualSwitch(record.ArrangeManually);
    SetProperty(m_quickWeld, record.QuickWeld, &CraftingProjectViewModel::QuickWeldChanged);
    SetFlipForReverseCutting(record.FlipForReverseCutting);
    if (m_selectedMaterialSize && m_selectedMaterialSize != m_customMaterialSize)
        SetMaterialSize(m_selectedMaterialSize->WidthInMm(), m_selectedMaterialSize->HeightInMm());
    else
        SetMaterialSize(record.MaterialSizeWidthInMm, record.MaterialSizeHeightInMm);
}

void CraftingProjectViewModel::UpdateAutomaticallyFlipForReverseCutting() {
    if (m_selectedCraftingMaterial && m_selectedCraftingMaterial->CutReverse == QLatin1String("yes")) {
        SetFlipForReverseCutting(true);
        SetFlipForReverseCuttingAutomaticallyEnabled(true);
    } else {
        SetFlipForReverseCuttingAutomaticallyEnabled(false);
    }
}

// ---- arrangement, flip and size ----

void CraftingProjectViewModel::CutPiecesCommand(int arrangement) {
    SetManualSwitch(false);
    SetArrangeCutPieces(arrangement);
    BumpRedraw();
    BumpPrintElements();
    BumpResetSelection();
    BumpRedraw();
}

void CraftingProjectViewModel::OnManualSwitchToggled() {
    SetManualSwitch(!m_manualSwitch);
    if (m_manualSwitch) {
        for (const auto& entry : m_materials->items()) {
            const auto remembered =
                _materialColorSettings.find(static_cast<CraftingProjectMaterialItem*>(entry.get())->MaterialColor().rgb());
            if (remembered != _materialColorSettings.end())
                remembered->second.ArrangeManually = false;
        }
        ResetManualCraftingDocuments();
    }
    BumpPrintElements();
    BumpResetSelection();
    BumpRedraw();
}

void CraftingProjectViewModel::ToggleMoveToTop() {
    SetProperty(m_moveToTopSwitch, !m_moveToTopSwitch, &CraftingProjectViewModel::MoveToTopSwitchChanged);
    BumpPrintElements();
    BumpRedraw();
}

void CraftingProjectViewModel::OnFlipForReverseCuttingToggled() {
    BumpResetSelection();
    BumpPrintElements();
    BumpRedraw();
}

void CraftingProjectViewModel::OnMaterialSizeChanged(MaterialSizeItem* size) {
    SetSelectedMaterialSize(size);
    if (size && size != m_customMaterialSize)
        SetMaterialSize(size->WidthInMm(), size->HeightInMm());
    DropAllDocuments();
    // At once, not at the next change: the old print parts lived in the dropped documents.
    BumpPrintElements();
    if (m_selectedCraftingMat && m_selectedCraftingMat->CraftingMat().IsNoMat())
        BumpZoom();
    else
        BumpRedraw();
}

// ---- commands ----

void CraftingProjectViewModel::CloseCraftingProject() {
    shell::FireAndForgetSafeAsync([](std::shared_ptr<shell::INavigationService> navigation) -> QCoro::Task<> {
        QCoro::Task<shell::NavigationResult> back = navigation->GoBackAsync({});
        const shell::NavigationResult result = co_await back;
        if (!result.Success)
            qCWarning(lcProject).noquote() << "Closing the project page failed:" << result.Exception;
    }(m_services.Navigation));
}

void CraftingProjectViewModel::ShowMatOptions() { shell::FireAndForgetSafeAsync(OnShowMatOptions()); }
void CraftingProjectViewModel::ShowMaterialOption() { shell::FireAndForgetSafeAsync(OnShowMaterialOption()); }
void CraftingProjectViewModel::ShowMaterialSizeOption() { shell::FireAndForgetSafeAsync(OnShowMaterialSizeOption()); }

QCoro::Task<> CraftingProjectViewModel::OnShowMatOptions() {
    if (m_matPopupRunning || m_services.Clicks->IsDoubleClick())
        co_return;
    if (m_selectedCraftingMat)
        _defaultCraftingMaterialSettings.CraftingMat = m_selectedCraftingMat->CraftingMat().Key();
    shell::NavigationParameters parameters;
    parameters.Add(QString::fromLatin1(CraftingMaterialColorSettingsKey),
                   QVariant::fromValue(_defaultCraftingMaterialSettings));
    parameters.Add(QString::fromLatin1(CraftingMachineKey), QVariant::fromValue(m_craftingMachine));
    co_await ShowPopup(&CraftingProjectViewModel::m_matPopupRunning, &CraftingProjectViewModel::canShowMatOptionsChanged,
                       QStringLiteral("PrepareProjectMatPopUp"), std::move(parameters));
}

QCoro::Task<> CraftingProjectViewModel::OnShowMaterialOption() {
    if (m_materialPopupRunning || m_services.Clicks->IsDoubleClick())
        co_return;
    shell::NavigationParameters parameters;
    parameters.Add(QStringLiteral("CraftingMaterialItem"), QVariant::fromValue(m_selectedCraftingMaterial));
    co_await ShowPopup(&CraftingProjectViewModel::m_materialPopupRunning,
                       &CraftingProjectViewModel::canShowMaterialOptionChanged,
                       QStringLiteral("PrepareProjectMaterialOption"), std::move(parameters));
}

QCoro::Task<> CraftingProjectViewModel::OnShowMaterialSizeOption() {
    if (m_sizePopupRunning || m_services.Clicks->IsDoubleClick())
        co_return;
    _defaultCraftingMaterialSettings.MaterialSize = m_selectedMaterialSize ? m_selectedMaterialSize->Key() : QString();
    _defaultCraftingMaterialSettings.MaterialSizeWidthInMm = m_materialSizeWidthInMm;
    _defaultCraftingMaterialSettings.MaterialSizeHeightInMm = m_materialSizeHeightInMm;
    shell::NavigationParameters parameters;
    parameters.Add(QString::fromLatin1(CraftingMaterialColorSettingsKey),
                   QVariant::fromValue(_defaultCraftingMaterialSettings));
    co_await ShowPopup(&CraftingProjectViewModel::m_sizePopupRunning,
                       &CraftingProjectViewModel::canShowMaterialSizeOptionChanged,
                       QStringLiteral("PrepareProjectMaterialSizePopUp"), std::move(parameters));
}

QCoro::Task<> CraftingProjectViewModel::ShowPopup(bool CraftingProjectViewModel::*running,
                                                  void (CraftingProjectViewModel::*changed)(), QString name,
                                                  shell::NavigationParameters parameters) {
    QPointer<CraftingProjectViewModel> self(this);
    this->*running = true;
    emit(this->*changed)();
    std::shared_ptr<shell::INavigationService> navigation = m_services.Navigation;
    QCoro::Task<shell::NavigationResult> opening = navigation->NavigateAsync(name, std::move(parameters));
    const shell::NavigationResult result = co_await opening;
    if (!result.Success)
        qCWarning(lcProject).noquote() << name << "did not open:" << result.Exception;
    if (!self)
        co_return;
    this->*running = false;
    emit(this->*changed)();
}

void CraftingProjectViewModel::ZoomToolbarSelectedItemCommand(ToolbarItems* item) {
    if (!item)
        return;
    const QString& id = item->ItemClassID();
    if (id == QLatin1String("ZoomIn"))
        SetZoomByPercentage(110.0f);
    else if (id == QLatin1String("ZoomOut"))
        SetZoomByPercentage(100.0f / 1.1f);
    else if (id == QLatin1String("ZoomToCanvas"))
        BumpZoom();
}

// ---- setters ----

void CraftingProjectViewModel::SetSelectedCraftingMat(CraftingProjectMatItem* mat) {
    if (SetProperty(m_selectedCraftingMat, mat, &CraftingProjectViewModel::SelectedCraftingMatChanged))
        emit CraftingMatSizeChanged();
    for (const auto& item : m_matItems->items())
        static_cast<CraftingProjectMatItem*>(item.get())->SetIsSelected(item.get() == mat);
    SetProperty(m_craftingMatIcon, mat ? mat->CraftingMat().MatIcon() : QString(),
                &CraftingProjectViewModel::CraftingMatIconChanged);
    SetProperty(m_craftingMatImage, mat ? mat->CraftingMat().MatImage() : QString(),
                &CraftingProjectViewModel::CraftingMatImageChanged);
}

void CraftingProjectViewModel::SetSelectedCraftingMaterial(std::shared_ptr<CraftingMaterialItem> material) {
    if (material == m_selectedCraftingMaterial)
        return;
    m_selectedCraftingMaterial = std::move(material);
    for (const auto& item : m_materialItems->items())
        static_cast<CraftingMaterialItem*>(item.get())->SetIsSelected(item == m_selectedCraftingMaterial);
    emit SelectedCraftingMaterialChanged();
    emit propertyRaised(QStringLiteral("SelectedCraftingMaterial"));
}

void CraftingProjectViewModel::SetSelectedMaterialSize(MaterialSizeItem* size) {
    SetProperty(m_selectedMaterialSize, size, &CraftingProjectViewModel::SelectedMaterialSizeChanged);
}

void CraftingProjectViewModel::SetMaterialSize(float widthInMm, float heightInMm) {
    const bool width =
        SetProperty(m_materialSizeWidthInMm, widthInMm, &CraftingProjectViewModel::MaterialSizeWidthInMmChanged);
    const bool height =
        SetProperty(m_materialSizeHeightInMm, heightInMm, &CraftingProjectViewModel::MaterialSizeHeightInMmChanged);
    if (width || height)
        emit CraftingMatSizeChanged();
}

void CraftingProjectViewModel::SetArrangeCutPieces(int value) {
    SetProperty(m_arrangeCutPieces, value, &CraftingProjectViewModel::ArrangeCutPiecesChanged);
}

void CraftingProjectViewModel::SetManualSwitch(bool value) {
    SetProperty(m_manualSwitch, value, &CraftingProjectViewModel::ManualSwitchChanged);
}

void CraftingProjectViewModel::SetFlipForReverseCutting(bool value) {
    SetProperty(m_flipForReverseCutting, value, &CraftingProjectViewModel::FlipForReverseCuttingChanged);
}

void CraftingProjectViewModel::SetFlipForReverseCuttingAutomaticallyEnabled(bool value) {
    SetProperty(m_flipAutomaticallyEnabled, value,
                &CraftingProjectViewModel::FlipForReverseCuttingAutomaticallyEnabledChanged);
}

void CraftingProjectViewModel::SetCanFlipForReverseCutting(bool value) {
    SetProperty(m_canFlipForReverseCutting, value, &CraftingProjectViewModel::CanFlipForReverseCuttingChanged);
}

void CraftingProjectViewModel::SetCanPrint(bool value) {
    SetProperty(m_canPrint, value, &CraftingProjectViewModel::CanPrintChanged);
}

void CraftingProjectViewModel::SetCanSendToCutter(bool value) {
    SetProperty(m_canSendToCutter, value, &CraftingProjectViewModel::CanSendToCutterChanged);
}

void CraftingProjectViewModel::SetSelectedMaterialColor(const QColor& value) {
    SetProperty(m_selectedMaterialColor, value, &CraftingProjectViewModel::SelectedMaterialColorChanged);
}

void CraftingProjectViewModel::SetZoomByPercentage(float value) {
    m_zoomByPercentage = value;
    emit ZoomByPercentageChanged();
    emit propertyRaised(QStringLiteral("ZoomByPercentage"));
}

std::optional<QString> CraftingProjectViewModel::SelectedMaterialSizeKey() const {
    if (!m_selectedMaterialSize)
        return std::nullopt;
    return m_selectedMaterialSize->Key();
}

void CraftingProjectViewModel::BumpZoom() {
    SetProperty(m_previewZoomCounter, m_previewZoomCounter + 1, &CraftingProjectViewModel::PreviewZoomCounterChanged);
}

void CraftingProjectViewModel::BumpRedraw() {
    SetProperty(m_previewRedrawCounter, m_previewRedrawCounter + 1,
                &CraftingProjectViewModel::PreviewRedrawCounterChanged);
}

void CraftingProjectViewModel::BumpResetSelection() {
    SetProperty(m_previewResetSelectionCounter, m_previewResetSelectionCounter + 1,
                &CraftingProjectViewModel::PreviewResetSelectionCounterChanged);
}

} // namespace editor
