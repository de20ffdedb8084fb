#include "PrepareProjectViewModel.h"

#include "core/IPreferences.h"
#include "cutter/machines/CraftingMachinesItem.h"
#include "editor/catalogue/CatalogueTexts.h"
#include "editor/catalogue/ICraftingMaterialsService.h"
#include "shell/II18n.h"
#include "shell/navigation/INavigationService.h"
#include "shell/preferences/PreferencesKeys.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QLoggingCategory>

#include <cmath>

namespace editor {
namespace {

Q_LOGGING_CATEGORY(lcPrepare, "stitchwork.prepare")

const QString kCustomMatKey = QStringLiteral("custom");

// "(305 x 610mm)": height by width, whole millimetres.
QString MetricText(float heightInMm, float widthInMm) {
    return QStringLiteral("(%1 x %2mm)").arg(std::lround(heightInMm)).arg(std::lround(widthInMm));
}

QCoro::Task<> GoBackWith(std::shared_ptr<shell::INavigationService> navigation, shell::NavigationParameters parameters) {
    QCoro::Task<shell::NavigationResult> back = navigation->GoBackAsync(std::move(parameters));
    const shell::NavigationResult result = co_await back;
    if (!result.Success)
        qCWarning(lcPrepare) << "Going back from the prepare-project popup failed";
}

} // namespace

PrepareProjectViewModel::PrepareProjectViewModel(std::shared_ptr<shell::INavigationService> navigation,
                                                 std::shared_ptr<core::IPreferences> preferences,
                                                 std::shared_ptr<const ICraftingMaterialsService> materials,
                                                 std::shared_ptr<const shell::II18n> i18n,
                                                 shell::ClickHandler& clickHandler, QObject* parent)
    : BindableBaseEx(*navigation, clickHandler, parent),
      m_navigation(std::move(navigation)),
      m_preferences(std::move(preferences)),
      m_materials(std::move(materials)),
      m_i18n(std::move(i18n)),
      m_matItems(new ObjectListModel(CraftingProjectMatItem::staticMetaObject, this)),
      m_materialItems(new MaterialItemListModel(this)),
      m_materialList(new ObjectListModel(CraftingMaterialItem::staticMetaObject, this)),
      m_materialSizeItems(new ObjectListModel(MaterialSizeItem::staticMetaObject, this)) {
    for (const MaterialSizeItem::Preset& preset : MaterialSizeItem::Presets()) {
        auto item = std::make_shared<MaterialSizeItem>(QString::fromLatin1(preset.key), preset.heightInMm,
                                                       preset.widthInMm, Text(preset.textKey));
        if (item->Key() == kCustomMatKey)
            m_customPresetMaterialSize = item.get();
        m_materialSizeItems->append(std::move(item));
    }
    m_applyTimer.setSingleShot(true);
    m_applyTimer.setInterval(ApplyDelayMilliseconds);
    connect(&m_applyTimer, &QTimer::timeout, this, &PrepareProjectViewModel::DeliverProjectResult);
}

PrepareProjectViewModel::~PrepareProjectViewModel() = default;

QString PrepareProjectViewModel::Text(const char* key) const {
    return CatalogueTexts::Lookup(m_i18n.get(), QString::fromLatin1(key));
}

void PrepareProjectViewModel::Initialize(const shell::NavigationParameters& parameters) {
    m_forPrinting = parameters.GetValue<bool>(QString::fromLatin1(ForPrintingKey), false);
    // A copy: the caller's record keeps its mat whatever the popup does.
    CraftingMaterialColorSettings settings = parameters.GetValue<CraftingMaterialColorSettings>(
        QString::fromLatin1(CraftingMaterialColorSettingsKey),
        CraftingMaterialColorSettings(QString::fromLatin1(CraftingMatItem::keyMat12InchBy12Inch)));
    if (parameters.ContainsKey(QString::fromLatin1(CraftingMaterialItemKey))) {
        if (const auto item = parameters.GetValue<CraftingMaterialItemPtr>(QString::fromLatin1(CraftingMaterialItemKey)))
            settings.MaterialKey = item->Key();
        SetVisiblePage(PrepareProjectPage::MaterialType);
    }
    const auto machine = parameters.GetValue<cutter::CraftingMachinesItemPtr>(QString::fromLatin1(CraftingMachineKey));
    const auto machineSize =
        machine ? machine->MachineSize().value_or(cutter::CraftingMachineSize::unknown) : cutter::CraftingMachineSize::unknown;
    settings.CraftingMat = QString::fromLatin1(machineSize == cutter::CraftingMachineSize::_24inch
                                                   ? CraftingMatItem::keyMat24InchBy12InchLandscape
                                                   : CraftingMatItem::keyMat12InchBy12Inch);

    BuildMats(machineSize);
    for (int row = 0; row < m_matItems->rowCount(); ++row) {
        auto* mat = m_matItems->itemAt<CraftingProjectMatItem>(static_cast<std::size_t>(row));
        if (mat->CraftingMat().Key() == settings.CraftingMat) {
            CraftingMatChanged(mat);
            break;
        }
    }

    MaterialSizeItem* preset = nullptr;
    for (const auto& item : m_materialSizeItems->items()) {
        auto* size = static_cast<MaterialSizeItem*>(item.get());
        if (size->Key() == settings.MaterialSize) {
            preset = size;
            break;
        }
    }
    // A size key that names no preset is taken as a typed size.
    if (!preset || preset == m_customPresetMaterialSize) {
        SetSelectedMaterialSize(m_customPresetMaterialSize);
        SetMaterialSizeWidthInMm(settings.MaterialSizeWidthInMm);
        SetMaterialSizeHeightInMm(settings.MaterialSizeHeightInMm);
    } else {
        SetSelectedMaterialSize(preset);
        SetMaterialSizeWidthInMm(preset->WidthInMm());
        SetMaterialSizeHeightInMm(preset->HeightInMm());
    }

    m_allMaterials = m_materials ? m_materials->GetCraftingMaterialSettings() : std::vector<CraftingMaterialSettings>{};
    BuildFamilies();
    if (!settings.MaterialKey.isEmpty()) {
        auto preselected = std::make_shared<CraftingMaterialItem>();
        preselected->SetKey(settings.MaterialKey);
        m_selectedCraftingMaterial = std::move(preselected);
    }
    SetNextButtonText(Text("emb_btn_next"));
    SelectedMaterialChanged();
}

void PrepareProjectViewModel::BuildMats(cutter::CraftingMachineSize machineSize) {
    const bool metric = MeasurementUnits() == shell::MeasurementUnitsEnum::Metric;
    // The popups list the no-mat entry first, then the mats as defined.
    std::vector<const CraftingMatItem::Definition*> order;
    for (const auto& mat : CraftingMatItem::Definitions()) {
        if (QLatin1String(mat.key) == QLatin1String(CraftingMatItem::keyMatNone))
            order.insert(order.begin(), &mat);
        else
            order.push_back(&mat);
    }
    for (const auto* mat : order) {
        const bool noMat = QLatin1String(mat->key) == QLatin1String(CraftingMatItem::keyMatNone);
        const QString icon = noMat ? QString() : QString(mat->icon);
        auto item = std::make_shared<CraftingProjectMatItem>(
            QString::fromLatin1(mat->key), mat->heightInMm, mat->widthInMm, icon, QString::fromLatin1(mat->image),
            Text(mat->textKey), metric && !noMat ? MetricText(mat->heightInMm, mat->widthInMm) : QString());
        if (item->FitsMachineSize(machineSize))
            m_matItems->append(std::move(item));
    }
    if (m_matItems->rowCount() == 0)
        m_noMatForMachineText = Text("crafting_project_no_mat_for_machine");
}

void PrepareProjectViewModel::BuildFamilies() {
    std::vector<MaterialItem> families{
        MaterialItem(QString::fromLatin1(MaterialItem::AllKey), Text("crafting_material_family_all_materials"))};
    for (const auto& material : m_allMaterials) {
        const bool known = std::any_of(families.begin() + 1, families.end(),
                                       [&](const MaterialItem& family) { return family.Key == material.FamilyKey; });
        if (!known)
            families.emplace_back(material.FamilyKey, material.Family());
    }
    m_materialItems->reset(std::move(families));
    SetSelectedMaterial(m_materialItems->items().front());
}

bool PrepareProjectViewModel::CanChooseNextPage() const {
    if (!m_selectedCraftingMat)
        return false;
    return m_visiblePage == PrepareProjectPage::Mat || m_selectedCraftingMaterial != nullptr;
}

void PrepareProjectViewModel::SetVisiblePage(PrepareProjectPage page) {
    SetProperty(m_visiblePage, page, &PrepareProjectViewModel::VisiblePageChanged);
}

void PrepareProjectViewModel::RaiseStepChanged() {
    RaisePropertyChanged("CanEditMatPage");
    RaisePropertyChanged("CanChooseNextPage");
}

void PrepareProjectViewModel::SetNextButtonText(const QString& value) {
    SetProperty(m_nextButtonText, value, &PrepareProjectViewModel::NextButtonTextChanged);
}

void PrepareProjectViewModel::SetIsBackButtonVisible(bool value) {
    SetProperty(m_isBackButtonVisible, value, &PrepareProjectViewModel::IsBackButtonVisibleChanged);
}

void PrepareProjectViewModel::CraftingMatChanged(CraftingProjectMatItem* item) {
    if (!item || m_matItems->indexOf(item) < 0)
        return;
    for (const auto& mat : m_matItems->items()) {
        auto* row = static_cast<CraftingProjectMatItem*>(mat.get());
        row->SetIsSelected(row == item);
    }
    SetProperty(m_selectedCraftingMat, item, &PrepareProjectViewModel::SelectedCraftingMatChanged);
    SetProperty(m_craftingProjectMatIcon, item->CraftingMat().MatIcon(),
                &PrepareProjectViewModel::CraftingProjectMatIconChanged);
    SetProperty(m_craftingProjectMat, item->CraftingMat().Text(), &PrepareProjectViewModel::CraftingProjectMatChanged);
    RaisePropertyChanged("CanChooseNextPage");
}

void PrepareProjectViewModel::SetSelectedMaterial(const MaterialItem& value) {
    SetProperty(m_selectedMaterial, value, &PrepareProjectViewModel::SelectedMaterialValueChanged);
}

void PrepareProjectViewModel::SetMaterialSearchText(const QString& value) {
    // Null until first written; an empty text is a value of its own.
    if (m_materialSearchText == value && m_materialSearchText.isNull() == value.isNull())
        return;
    m_materialSearchText = value;
    emit MaterialSearchTextValueChanged();
    emit propertyRaised(QStringLiteral("MaterialSearchText"));
}

void PrepareProjectViewModel::SelectedMaterialChanged() {
    const bool all = m_selectedMaterial.Key.isNull() || m_selectedMaterial.Key == QLatin1String(MaterialItem::AllKey);
    std::vector<const CraftingMaterialSettings*> entries;
    for (const auto& material : m_allMaterials) {
        if (all || material.FamilyKey == m_selectedMaterial.Key)
            entries.push_back(&material);
    }
    RebuildMaterialList(entries);
}

void PrepareProjectViewModel::MaterialSearchTextChanged() {
    SetSelectedMaterial(m_materialItems->items().empty() ? MaterialItem() : m_materialItems->items().front());
    const QString search = m_materialSearchText.toLower();
    std::vector<const CraftingMaterialSettings*> entries;
    for (const auto& material : m_allMaterials) {
        if (m_materialSearchText.isNull() || material.Name().toLower().contains(search))
            entries.push_back(&material);
    }
    RebuildMaterialList(entries);
}

void PrepareProjectViewModel::RebuildMaterialList(const std::vector<const CraftingMaterialSettings*>& entries) {
    m_materialList->clear();
    for (const auto* entry : entries) {
        auto item = std::make_shared<CraftingMaterialItem>();
        item->SetKey(entry->NameKey);
        item->SetText(entry->Name());
        m_materialList->append(std::move(item));
    }
    SetSelectedMaterialItem(m_selectedCraftingMaterial.get());
    if (m_bookmark != m_selectedCraftingMaterial) {
        m_bookmark = m_selectedCraftingMaterial;
        emit BookmarkChanged();
        emit propertyRaised(QStringLiteral("Bookmark"));
    }
}

void PrepareProjectViewModel::SetSelectedMaterialItem(CraftingMaterialItem* item) {
    CraftingMaterialItemPtr chosen;
    const auto& rows = m_materialList->items();
    if (!rows.empty()) {
        for (const auto& row : rows) {
            if (row.get() == item)
                chosen = std::static_pointer_cast<CraftingMaterialItem>(row);
        }
        // An item from elsewhere stands for the row with its key.
        for (std::size_t i = 0; !chosen && item && i < rows.size(); ++i) {
            if (m_materialList->itemAt<CraftingMaterialItem>(i)->Key() == item->Key())
                chosen = std::static_pointer_cast<CraftingMaterialItem>(rows[i]);
        }
        if (!chosen)
            chosen = std::static_pointer_cast<CraftingMaterialItem>(rows.front());
        for (std::size_t i = 0; i < rows.size(); ++i)
            m_materialList->itemAt<CraftingMaterialItem>(i)->SetIsSelected(rows[i] == chosen);
    }
    if (chosen != m_selectedCraftingMaterial) {
        m_selectedCraftingMaterial = std::move(chosen);
        emit SelectedCraftingMaterialChanged();
        emit propertyRaised(QStringLiteral("SelectedCraftingMaterial"));
    }
    RaisePropertyChanged("CanChangeMaterialType");
    RaisePropertyChanged("CanChooseNextPage");
}

void PrepareProjectViewModel::SetSelectedMaterialSize(MaterialSizeItem* value) {
    SetProperty(m_selectedMaterialSize, value, &PrepareProjectViewModel::SelectedMaterialSizeChanged);
}

void PrepareProjectViewModel::SetMaterialSizeWidthInMm(float value) {
    SetProperty(m_materialSizeWidthInMm, value, &PrepareProjectViewModel::MaterialSizeWidthInMmChanged);
}

void PrepareProjectViewModel::SetMaterialSizeHeightInMm(float value) {
    SetProperty(m_materialSizeHeightInMm, value, &PrepareProjectViewModel::MaterialSizeHeightInMmChanged);
}

shell::MeasurementUnitsEnum PrepareProjectViewModel::MeasurementUnits() const {
    const QString units = m_preferences ? m_preferences->Get(QLatin1String(shell::PreferencesKeys::Units), "mm")
                                        : QStringLiteral("mm");
    return units == QLatin1String("mm") ? shell::MeasurementUnitsEnum::Metric : shell::MeasurementUnitsEnum::Imperial;
}

void PrepareProjectViewModel::MaterialSizeChanged() {
    if (!m_selectedMaterialSize || m_selectedMaterialSize->Key() == kCustomMatKey)
        return;
    SetMaterialSizeWidthInMm(m_selectedMaterialSize->WidthInMm());
    SetMaterialSizeHeightInMm(m_selectedMaterialSize->HeightInMm());
}

void PrepareProjectViewModel::MatchPresetToTypedSize() {
    MaterialSizeItem* match = m_customPresetMaterialSize;
    for (const auto& item : m_materialSizeItems->items()) {
        auto* size = static_cast<MaterialSizeItem*>(item.get());
        // Exact: a size a hair off a preset is a custom size.
        if (size->HeightInMm() == m_materialSizeHeightInMm && size->WidthInMm() == m_materialSizeWidthInMm) {
            match = size;
            break;
        }
    }
    SetSelectedMaterialSize(match);
}

void PrepareProjectViewModel::ApplyPrepareProjectCommand() {
    // Next is disabled then; a press that comes anyway does nothing.
    if (!CanChooseNextPage())
        return;
    if (m_visiblePage == PrepareProjectPage::Mat) {
        SetIsBackButtonVisible(true);
        SetNextButtonText(Text("common_btn_continue"));
        SetVisiblePage(PrepareProjectPage::MaterialType);
    } else if (!m_applyInProgress) {
        m_applyInProgress = true;
        m_applyTimer.start();
    }
    RaiseStepChanged();
}

void PrepareProjectViewModel::DeliverProjectResult() {
    // Cleared first: going back may end this view model.
    m_applyInProgress = false;
    if (!m_selectedCraftingMat || !m_selectedCraftingMaterial || !m_selectedMaterialSize) {
        qCWarning(lcPrepare) << "Prepare project: nothing to hand back without a mat, a material and a size";
        return;
    }
    CraftingMaterialColorSettings result(QString::fromLatin1(CraftingMatItem::keyMat12InchBy12Inch));
    result.CraftingMat = m_selectedCraftingMat->CraftingMat().Key();
    result.MaterialKey = m_selectedCraftingMaterial->Key();
    result.MaterialSize = m_selectedMaterialSize->Key();
    result.MaterialSizeWidthInMm = m_materialSizeWidthInMm;
    result.MaterialSizeHeightInMm = m_materialSizeHeightInMm;
    GoBack({{QString::fromLatin1(ProjectResultKey), QVariant::fromValue(result)}});
}

void PrepareProjectViewModel::ClosePrepareProjectCommand() {
    if (!m_isBackButtonVisible) {
        GoBack({});
        return;
    }
    SetIsBackButtonVisible(false);
    SetNextButtonText(Text("emb_btn_next"));
    SetVisiblePage(PrepareProjectPage::Mat);
    RaiseStepChanged();
}

void PrepareProjectViewModel::ApplyMatOnProject() {
    if (!m_selectedCraftingMat)
        return;
    MaterialSearchTextChanged();
    GoBack({{QString::fromLatin1(MatResultKey), QVariant::fromValue(m_selectedCraftingMat->CraftingMat())}});
}

void PrepareProjectViewModel::ApplyMaterialOnProject() {
    GoBack({{QString::fromLatin1(MaterialResultKey), QVariant::fromValue(m_selectedCraftingMaterial)}});
}

void PrepareProjectViewModel::ApplyMaterialSizeOnProject() {
    CraftingMaterialColorSettings result(QString::fromLatin1(CraftingMatItem::keyMat12InchBy12Inch));
    result.MaterialSize = m_selectedMaterialSize ? m_selectedMaterialSize->Key() : QString();
    result.MaterialSizeWidthInMm = m_materialSizeWidthInMm;
    result.MaterialSizeHeightInMm = m_materialSizeHeightInMm;
    GoBack({{QString::fromLatin1(MaterialSizeResultKey), QVariant::fromValue(result)}});
}

void PrepareProjectViewModel::SelectMatCommand() {
    SetVisiblePage(PrepareProjectPage::Mat);
    RaiseStepChanged();
}

void PrepareProjectViewModel::SelectMaterialTypeCommand() {
    SetVisiblePage(PrepareProjectPage::MaterialType);
    RaiseStepChanged();
}

void PrepareProjectViewModel::GoBack(shell::NavigationParameters parameters) {
    shell::FireAndForgetSafeAsync(GoBackWith(m_navigation, std::move(parameters)));
}

} // namespace editor
