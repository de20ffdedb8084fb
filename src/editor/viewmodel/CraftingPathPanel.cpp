#include "editor/viewmodel/CraftingPathPanel.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentPathElement.h"
#include "editor/catalogue/ICraftingMaterialsService.h"
#include "editor/colours/DocumentColors.h"
#include "editor/viewmodel/CraftingLetteringPanel.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "editor/viewmodel/NameLineBreaks.h"
#include "geometry/pathops/ElementFactoryPaths.h"
#include "shell/II18n.h"
#include "shell/helpers/ActionExtensions.h"
#include "shell/viewmodels/Command.h"

#include <QTimer>

namespace editor {

using document::CraftingGuideColor;
using document::CraftingPathType;
using document::ICraftingDocument;
using document::PathPropertyState;
namespace DocumentColors = editor::DocumentColors;

namespace {

struct TypeLook {
    CraftingPathType type;
    const char* name;     // the list's language key
    char16_t icon;        // glyph of the icon font
    const char* header;   // title's language key
    const char* helpId;
};

constexpr TypeLook typeLooks[] = {
    {CraftingPathType::print, "common_label_print", u'\uEA15', "crafting_project_path_header_path_print",
     "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_print"},
    {CraftingPathType::pen, "common_label_pen", u'\uEA02', "crafting_project_path_header_path_pen",
     "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_pen"},
    {CraftingPathType::cut, "common_label_cut", u'\uEA03', "crafting_project_path_header_path_cut",
     "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_cut"},
    {CraftingPathType::perforated_cut, "crafting_project_path_Perforated_Cut", u'\uEA05',
     "crafting_project_path_header_path_perforated",
     "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_perforated_cut"},
    {CraftingPathType::score, "crafting_project_path_score", u'\uEA04', "crafting_project_path_header_path_score",
     "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_score"},
    {CraftingPathType::engrave, "crafting_project_path_engrave", u'\uEA35', "crafting_project_path_header_path_engrave",
     "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_engrave"},
    {CraftingPathType::deboss, "crafting_project_path_deboss", u'\uEA36', "crafting_project_path_header_path_deboss",
     "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_deboss"},
    {CraftingPathType::guide, "crafting_project_path_guide", u'\uEA06', "crafting_project_path_header_path_guide",
     "helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_guide"},
};

constexpr std::pair<CraftingGuideColor, const char*> guideColors[] = {
    {CraftingGuideColor::Red, "common_label_color_red"},         {CraftingGuideColor::Yellow, "common_label_color_yellow"},
    {CraftingGuideColor::Green, "common_label_color_green"},     {CraftingGuideColor::Cyan, "common_label_color_cyan"},
    {CraftingGuideColor::Blue, "common_label_color_blue"},       {CraftingGuideColor::Magenta, "common_label_color_magenta"},
};

bool Mixed(PathPropertyState state) { return state == PathPropertyState::mixed; }

// The index of the first row whose key matches; the first row when none does,
// none for an empty list.
template <class List, class Matches>
std::optional<std::size_t> FindOrFirst(const List& list, Matches matches) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (matches(list[i]))
            return i;
    return list.empty() ? std::nullopt : std::optional<std::size_t>(0);
}


template <class Item>
QVariantList ToVariantList(const std::vector<Item>& items) {
    QVariantList list;
    for (const Item& item : items)
        list << QVariant::fromValue(item);
    return list;
}

template <class Item>
QVariant ChosenRow(const std::vector<Item>& items, const std::optional<std::size_t>& index) {
    return index ? QVariant::fromValue(items[*index]) : QVariant();
}

// The row of the list whose key equals the given row's; none when it is not a row of that kind.
template <class Item, class Key>
std::optional<std::size_t> RowOf(const std::vector<Item>& items, const QVariant& row, Key key) {
    if (row.metaType() != QMetaType::fromType<Item>())
        return std::nullopt;
    const Item wanted = row.value<Item>();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (key(items[i]) == key(wanted))
            return i;
    return std::nullopt;
}

} // namespace

template <class T>
void CraftingPathPanel::Set(T& field, const T& value, const char* name) {
    if (field == value)
        return;
    field = value;
    RaisePropertyChanged(name);
}

template void CraftingPathPanel::Set(bool&, const bool&, const char*);
template void CraftingPathPanel::Set(float&, const float&, const char*);
template void CraftingPathPanel::Set(QString&, const QString&, const char*);
template void CraftingPathPanel::Set(QColor&, const QColor&, const char*);
template void CraftingPathPanel::Set(std::optional<std::size_t>&, const std::optional<std::size_t>&, const char*);

CraftingPathPanel::CraftingPathPanel(CraftingMachineCanvasPageViewModel& vm) : m_vm(vm) {
    SetDelay(DebounceDelayInMilliseconds);
    SetCraftingPathItems();
}

CraftingPathPanel::~CraftingPathPanel() = default;

void CraftingPathPanel::SetDelay(int milliseconds) {
    m_delay = milliseconds;
    m_cutLengthDebouncer = std::make_unique<shell::Debouncer>(milliseconds);
    m_gapLengthDebouncer = std::make_unique<shell::Debouncer>(milliseconds);
    m_guideOpacityDebouncer = std::make_unique<shell::Debouncer>(milliseconds);
}

QString CraftingPathPanel::Text(const char* key) const { return m_vm.Text(key); }

void CraftingPathPanel::SetCraftingPathItems() {
    m_craftingPathItemSource.clear();
    for (const TypeLook& look : typeLooks)
        m_craftingPathItemSource.push_back({look.type, Text(look.name)});
    m_craftingPathPenItemSource.clear();
    if (m_vm.Services().materials) {
        for (const CraftingPenTypeSetting& pen : m_vm.Services().materials->GetCraftingPenTypeSettings())
            m_craftingPathPenItemSource.push_back({pen.NameKey, pen.Width, pen.Name()});
    }
    m_craftingGuideColorItemSource.clear();
    for (const auto& [color, key] : guideColors)
        m_craftingGuideColorItemSource.push_back({color, Text(key)});
    m_selectedCraftingPathItem = std::size_t(2); // cut
    m_selectedCraftingPathColourItem = std::size_t(0); // red
    m_selectedCraftingPathPenItem.reset();
}

bool CraftingPathPanel::InitCraftingPathSettings() {
    ICraftingDocument* document = m_vm.CraftingDocument();
    int paths = 0, letterings = 0, objects = 0;
    if (document) {
        for (document::ICraftingDocumentElement* element : document->SelectedObjects()) {
            ++objects;
            if (!document::CraftingElementTypeExtension::AsPathElement(element))
                continue;
            ++paths;
            if (element->ElementKind() == document::CraftingElementType::lettering)
                ++letterings;
        }
    }
    Set(m_isNamePathElementVisible, paths == 1 && letterings == 0, "IsNamePathElementVisible");
    Set(m_isWeldPathElementVisible, letterings > 0 || paths > 1, "IsWeldPathElementVisible");
    const bool makeHoles = paths > 1;
    const bool breakOutHoles = document && document->CanUncombine();
    const bool holesChanged =
        makeHoles != m_vm.IsMakeHolesAvailable() || breakOutHoles != m_vm.IsBreakOutHolesAvailable();
    m_vm.SetHolesAvailability(makeHoles, breakOutHoles);
    if (holesChanged) {
        RaisePropertyChanged("IsMakeHolesAvailable");
        RaisePropertyChanged("IsBreakOutHolesAvailable");
    }
    Set(m_isAddBorderPathElementVisible, objects == 1, "IsAddBorderPathElementVisible");
    return GetCraftingPathSettings();
}

bool CraftingPathPanel::GetCraftingPathSettings() {
    const ICraftingDocument* document = m_vm.CraftingDocument();
    if (!document)
        return true;
    Set(m_craftingPathName, QString::fromStdString(document->GetSelectedPathName()), "CraftingPathName");

    const auto [isOneLettering, properties] = document->GetSelectedPathProperties();
    Set(m_hasMixedPathTypes, Mixed(properties.PathTypeState), "HasMixedPathTypes");
    Set(m_pathType, properties.PathType, "PathType");
    SetSelectedCraftingPathType(m_pathType);
    SelectedDropDown(m_selectedCraftingPathItem ? m_craftingPathItemSource[*m_selectedCraftingPathItem].Key : m_pathType);
    Set(m_hasMixedPenTypes, Mixed(properties.PenTypeState), "HasMixedPenTypes");
    Set(m_penType, QString::fromStdString(properties.PenType.value_or(std::string())), "PenType");
    SetSelectedCraftingPenType(properties.PenType);

    const auto [strokeState, stroke] = document->GetSelectedPathStrokeColor();
    Set(m_hasMixedStrokeColors, Mixed(strokeState), "HasMixedStrokeColors");
    Set(m_hasStrokeColor, stroke.has_value(), "HasStrokeColor");
    Set(m_hasStrokeSize, stroke.has_value(), "HasStrokeSize");
    Set(m_strokeColor, stroke ? DocumentColors::ToUiColor(*stroke) : QColor(0, 0, 0), "StrokeColor");

    const auto [widthState, width] = document->GetSelectedPathStrokeWidth();
    Set(m_hasMixedStrokeWidths, Mixed(widthState), "HasMixedStrokeWidths");
    Set(m_strokeWidthInMm, width.value_or(1.0f), "StrokeWidthInMm");
    const auto [cutState, cut] = document->GetSelectedPathStrokeCutLength();
    Set(m_hasMixedStrokeCutLengths, Mixed(cutState), "HasMixedStrokeCutLengths");
    Set(m_strokeCutLengthInMm, cut.value_or(3.0f), "StrokeCutLengthInMm");
    const auto [gapState, gap] = document->GetSelectedPathStrokeGapLength();
    Set(m_hasMixedStrokeGapLengths, Mixed(gapState), "HasMixedStrokeGapLengths");
    Set(m_strokeGapLengthInMm, gap.value_or(3.0f), "StrokeGapLengthInMm");
    Set(m_pathGuideOpacity, document->GetSelectedPathStrokeOpacity().second.value_or(0.5f), "PathGuideOpacity");

    const auto [fillState, fill] = document->GetSelectedPathFillColor();
    Set(m_hasMixedFillColors, Mixed(fillState), "HasMixedFillColors");
    Set(m_hasFillColor, fill.has_value(), "HasFillColor");
    Set(m_fillColor, fill ? DocumentColors::ToUiColor(*fill) : QColor(255, 255, 255), "FillColor");

    const auto [guideState, guide] = document->GetSelectedPathGuideColor();
    Set(m_hasMixedGuideColors, Mixed(guideState), "HasMixedGuideColors");
    Set(m_guideColor, guide.value_or(CraftingGuideColor::Red), "GuideColor");
    SetSelectedGuideColor(m_guideColor);

    const auto [materialState, material] = document->GetSelectedPathMaterialColor();
    Set(m_hasMixedMaterialColors, Mixed(materialState), "HasMixedMaterialColors");
    Set(m_materialColor, material ? DocumentColors::ToUiColor(*material) : QColor(255, 255, 255), "MaterialColor");

    if (isOneLettering)
        m_vm.LetteringPanel()->SetDefaultLetteringPathProperties();
    BumpSelectedCraftingPathType();
    return true;
}

void CraftingPathPanel::SelectedDropDown(CraftingPathType type) {
    if (m_hasMixedPathTypes) {
        Set(m_pathTitleHelpID,
            QStringLiteral("helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_mixed_types"),
            "PathTitleHelpID");
        Set(m_editPanelHeader, Text("common_label_path"), "EditPanelHeader");
        return;
    }
    for (const TypeLook& look : typeLooks) {
        if (look.type != type)
            continue;
        Set(m_pathTabIcon, QString(QChar(look.icon)), "PathTabIcon");
        Set(m_editPanelHeader, Text(look.header), "EditPanelHeader");
        Set(m_pathTitleHelpID, QString::fromLatin1(look.helpId), "PathTitleHelpID");
    }
}

void CraftingPathPanel::BumpSelectedCraftingPathType() {
    for (const char* name :
         {"IsSelectedCraftingPathTypePrint", "IsSelectedCraftingPathTypePen", "IsSelectedCraftingPathTypeCut",
          "IsSelectedCraftingPathTypePerforatedCut", "IsSelectedCraftingPathTypeScore",
          "IsSelectedCraftingPathTypeEngrave", "IsSelectedCraftingPathTypeDeboss", "IsSelectedCraftingPathTypeGuide"})
        RaisePropertyChanged(name);
}

bool CraftingPathPanel::IsSelectedCraftingPathType(CraftingPathType type) const {
    return !m_hasMixedPathTypes && m_selectedCraftingPathItem && m_craftingPathItemSource[*m_selectedCraftingPathItem].Key == type;
}

void CraftingPathPanel::SetSelectedCraftingPathType(CraftingPathType type) {
    Set(m_selectedCraftingPathItem,
        FindOrFirst(m_craftingPathItemSource, [type](const auto& item) { return item.Key == type; }),
        "SelectedCraftingPathItem");
}

void CraftingPathPanel::SetSelectedCraftingPenType(const std::optional<std::string>& key) {
    const QString text = QString::fromStdString(key.value_or(std::string()));
    Set(m_selectedCraftingPathPenItem,
        FindOrFirst(m_craftingPathPenItemSource, [&text](const auto& item) { return item.Key == text; }),
        "SelectedCraftingPathPenItem");
}

void CraftingPathPanel::SetSelectedGuideColor(CraftingGuideColor color) {
    Set(m_selectedCraftingPathColourItem,
        FindOrFirst(m_craftingGuideColorItemSource, [color](const auto& item) { return item.Key == color; }),
        "SelectedCraftingPathColourItem");
}

void CraftingPathPanel::Edit(const std::function<bool(ICraftingDocument&)>& change, bool bumpSvgElementCounter) {
    if (m_vm.EditDocument(change, {bumpSvgElementCounter, false}))
        GetCraftingPathSettings();
}

namespace {

// The document's setters without an answer count as a change.
template <class Call>
std::function<bool(ICraftingDocument&)> Always(Call call) {
    return [call](ICraftingDocument& d) {
        call(d);
        return true;
    };
}

} // namespace

document::CraftingDocumentRGB CraftingPathPanel::StrokeOrBlack() const {
    return m_hasStrokeColor ? DocumentColors::ToDocumentRgb(m_strokeColor) : document::CraftingDocumentRGB{};
}

void CraftingPathPanel::OnCraftingPathTypeChanged() {
    if (!m_selectedCraftingPathItem)
        return;
    const CraftingPathType chosen = m_craftingPathItemSource[*m_selectedCraftingPathItem].Key;
    if (!m_hasMixedPathTypes && chosen == m_pathType)
        return;
    Edit([&](ICraftingDocument& d) {
        switch (chosen) {
        case CraftingPathType::print: d.ConvertSelectedPathsToPrint(); break;
        case CraftingPathType::pen:
            if (m_craftingPathPenItemSource.empty())
                d.ConvertSelectedPathsToPen(std::string(), 1.0f);
            else
                d.ConvertSelectedPathsToPen(m_craftingPathPenItemSource.front().Key.toStdString(),
                                            m_craftingPathPenItemSource.front().PenWidth);
            break;
        case CraftingPathType::cut: d.ConvertSelectedPathsToCut(); break;
        case CraftingPathType::perforated_cut: d.ConvertSelectedPathsToPerforatedCut(); break;
        case CraftingPathType::score: d.ConvertSelectedPathsToScore(); break;
        case CraftingPathType::engrave: d.ConvertSelectedPathsToEngrave(); break;
        case CraftingPathType::deboss: d.ConvertSelectedPathsToDeboss(); break;
        case CraftingPathType::guide: d.ConvertSelectedPathsToGuide(); break;
        }
        return true;
    });
}

void CraftingPathPanel::OnCraftingPathPenChanged() {
    if (!m_selectedCraftingPathPenItem)
        return;
    const CraftingPathPenTypeItem pen = m_craftingPathPenItemSource[*m_selectedCraftingPathPenItem];
    if (!m_hasMixedPenTypes && pen.Key == m_penType)
        return;
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsPenType(pen.Key.toStdString(), pen.PenWidth); }));
}

void CraftingPathPanel::OnCraftingPathStrokeColorChanged() {
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsStrokeColor(DocumentColors::ToDocumentRgb(m_strokeColor), m_strokeWidthInMm); }));
}

void CraftingPathPanel::OnCraftingPathNoStrokeCommand() {
    if (!m_hasMixedStrokeColors && !m_hasStrokeColor)
        return;
    const document::CraftingDocumentRGB fill =
        m_hasFillColor ? DocumentColors::ToDocumentRgb(m_fillColor) : document::CraftingDocumentRGB{255, 255, 255};
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsStrokeColorOff(fill); }));
}

void CraftingPathPanel::OnCraftingPathFillColorChanged() {
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsFillColor(DocumentColors::ToDocumentRgb(m_fillColor)); }));
}

void CraftingPathPanel::OnCraftingPathNoFillCommand() {
    if (!m_hasMixedFillColors && !m_hasFillColor)
        return;
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsFillColorOff(StrokeOrBlack(), m_strokeWidthInMm); }));
}

void CraftingPathPanel::OnCraftingPathGuideColorChanged() {
    if (!m_selectedCraftingPathColourItem)
        return;
    const CraftingGuideColor chosen = m_craftingGuideColorItemSource[*m_selectedCraftingPathColourItem].Key;
    if (chosen == m_guideColor)
        return;
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsGuideColor(chosen); }));
}

void CraftingPathPanel::OnCraftingPathMaterialColorChanged() {
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsMaterialColor(DocumentColors::ToDocumentRgb(m_materialColor)); }));
}

void CraftingPathPanel::OnPathThicknessChanged() {
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsStrokeWidth(m_strokeWidthInMm, StrokeOrBlack()); }));
}

void CraftingPathPanel::OnCraftingPathCutLengthChanged() {
    Edit([this](ICraftingDocument& d) { return d.SetSelectedPathsStrokeCutLength(m_strokeCutLengthInMm); });
}

void CraftingPathPanel::OnCraftingPathGapLengthChanged() {
    Edit([this](ICraftingDocument& d) { return d.SetSelectedPathsStrokeGapLength(m_strokeGapLengthInMm); });
}

void CraftingPathPanel::OnCraftingPathGuideOpacityChanged() {
    Edit([this](ICraftingDocument& d) { return d.SetSelectedPathsStrokeOpacity(m_pathGuideOpacity); });
}

void CraftingPathPanel::OnCraftingPathNameChanged() {
    if (!m_isNamePathElementVisible)
        return;
    const std::string name = m_craftingPathName.toStdString();
    Edit([&name](ICraftingDocument& d) { return d.SetSelectedPathsName(name); }, false);
}

void CraftingPathPanel::OnPathNameCompleted() {
    // Line breaks typed at either end go; spaces stay.
    Set(m_craftingPathName, WithoutEndLineBreaks(m_craftingPathName), "CraftingPathName");
}

void CraftingPathPanel::Debounced(int& counter, shell::Debouncer& debouncer, float& field,
                                  void (CraftingPathPanel::*operation)()) {
    if (m_vm.IsUndoRedoPaused())
        return;
    const int count = ++counter;
    // The value as the user left it: an edit of another field meanwhile reads
    // the document's value back into this one.
    const float value = field;
    debouncer.Schedule([this, &counter, &field, count, value, operation] {
        if (counter != count)
            return;
        field = value;
        (this->*operation)();
    });
}

void CraftingPathPanel::OnCraftingPathCutLengthDebounced() {
    Debounced(m_cutLengthCounter, *m_cutLengthDebouncer, m_strokeCutLengthInMm,
              &CraftingPathPanel::OnCraftingPathCutLengthChanged);
}

void CraftingPathPanel::OnCraftingPathGapLengthDebounced() {
    Debounced(m_gapLengthCounter, *m_gapLengthDebouncer, m_strokeGapLengthInMm,
              &CraftingPathPanel::OnCraftingPathGapLengthChanged);
}

void CraftingPathPanel::OnCraftingPathGuideOpacityDebounced() {
    Debounced(m_guideOpacityCounter, *m_guideOpacityDebouncer, m_pathGuideOpacity,
              &CraftingPathPanel::OnCraftingPathGuideOpacityChanged);
}

void CraftingPathPanel::StartPathThicknessChangedTimer() {
    if (m_pathThicknessTimer)
        return;
    m_pathThicknessTimer = std::make_unique<QTimer>();
    m_pathThicknessTimer->setSingleShot(true);
    m_pathThicknessTimer->setInterval(m_delay);
    QObject::connect(m_pathThicknessTimer.get(), &QTimer::timeout, this, [this] {
        // The timer goes before the edit; it may not be deleted inside its own signal.
        m_pathThicknessTimer.release()->deleteLater();
        OnPathThicknessChanged();
    });
    m_pathThicknessTimer->start();
}

void CraftingPathPanel::StopPathThicknessChangedTimer() { m_pathThicknessTimer.reset(); }

void CraftingPathPanel::PathThicknessChanged(bool withDelay) {
    StopPathThicknessChangedTimer();
    if (withDelay)
        StartPathThicknessChangedTimer();
    else
        OnPathThicknessChanged();
}

void CraftingPathPanel::OnInsertLine(bool isHorizontalNotVertical) {
    const float h = isHorizontalNotVertical ? 20.0f : 0.0f;
    const float v = isHorizontalNotVertical ? 0.0f : 20.0f;
    const std::unique_ptr<document::PathElement> line = geometry::ElementFactory::CreateDefaultScoreLine(-h, -v, h, v);
    m_vm.EditDocument([&line](ICraftingDocument& d) {
        d.Insert({line.get()}, gfx::Point{0, 0});
        return true;
    });
}

QVariantList CraftingPathPanel::CraftingPathItemSource() const { return ToVariantList(m_craftingPathItemSource); }

QVariantList CraftingPathPanel::CraftingPathPenItemSource() const { return ToVariantList(m_craftingPathPenItemSource); }

QVariantList CraftingPathPanel::CraftingGuideColorItemSource() const {
    return ToVariantList(m_craftingGuideColorItemSource);
}

QVariant CraftingPathPanel::SelectedCraftingPathItem() const {
    return ChosenRow(m_craftingPathItemSource, m_selectedCraftingPathItem);
}

void CraftingPathPanel::SetSelectedCraftingPathItem(const QVariant& item) {
    Set(m_selectedCraftingPathItem,
        RowOf(m_craftingPathItemSource, item, [](const shell::ui::CraftingPathTypeItem& i) { return i.Key; }),
        "SelectedCraftingPathItem");
}

QVariant CraftingPathPanel::SelectedCraftingPathPenItem() const {
    return ChosenRow(m_craftingPathPenItemSource, m_selectedCraftingPathPenItem);
}

void CraftingPathPanel::SetSelectedCraftingPathPenItem(const QVariant& item) {
    Set(m_selectedCraftingPathPenItem,
        RowOf(m_craftingPathPenItemSource, item, [](const CraftingPathPenTypeItem& i) { return i.Key; }),
        "SelectedCraftingPathPenItem");
}

QVariant CraftingPathPanel::SelectedCraftingPathColourItem() const {
    return ChosenRow(m_craftingGuideColorItemSource, m_selectedCraftingPathColourItem);
}

void CraftingPathPanel::SetSelectedCraftingPathColourItem(const QVariant& item) {
    Set(m_selectedCraftingPathColourItem,
        RowOf(m_craftingGuideColorItemSource, item, [](const CraftingPathColorItem& i) { return i.Key; }),
        "SelectedCraftingPathColourItem");
}

bool CraftingPathPanel::IsMakeHolesAvailable() const { return m_vm.IsMakeHolesAvailable(); }

bool CraftingPathPanel::IsBreakOutHolesAvailable() const { return m_vm.IsBreakOutHolesAvailable(); }

shell::Command* CraftingPathPanel::MakeCraftingPathTypeChanged() {
    return new shell::Command([this](const QVariant&) { OnCraftingPathTypeChanged(); }, {}, this);
}

shell::Command* CraftingPathPanel::MakeCraftingPathPenChanged() {
    return new shell::Command([this](const QVariant&) { OnCraftingPathPenChanged(); }, {}, this);
}

shell::Command* CraftingPathPanel::MakeCraftingPathNoStrokeCommand() {
    return new shell::Command([this](const QVariant&) { OnCraftingPathNoStrokeCommand(); }, {}, this);
}

shell::Command* CraftingPathPanel::MakeCraftingPathNoFillCommand() {
    return new shell::Command([this](const QVariant&) { OnCraftingPathNoFillCommand(); }, {}, this);
}

shell::Command* CraftingPathPanel::MakeCraftingPathGuideColorChanged() {
    return new shell::Command([this](const QVariant&) { OnCraftingPathGuideColorChanged(); }, {}, this);
}

shell::Command* CraftingPathPanel::MakePathNameCompleted() {
    return new shell::Command([this](const QVariant&) { OnPathNameCompleted(); }, {}, this);
}

shell::Command* CraftingPathPanel::MakeWeldCommand() {
    return new shell::Command([this](const QVariant&) { m_vm.OnWeldSelectedPaths(); }, {}, this);
}

shell::Command* CraftingPathPanel::MakeMakeHolesCommand() {
    return new shell::Command([this](const QVariant&) { m_vm.OnCombineSelected(); }, {}, this);
}

shell::Command* CraftingPathPanel::MakeBreakOutHolesCommand() {
    return new shell::Command([this](const QVariant&) { m_vm.OnUncombineSelected(); }, {}, this);
}

} // namespace editor
