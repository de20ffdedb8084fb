#include "editor/viewmodel/CraftingPathPanel.h"

#include "document/CraftingElementTypeExtension.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentPathElement.h"
#include "editor/catalogue/ICraftingMaterialsService.h"
#include "editor/colours/DocumentColors.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "geometry/pathops/ElementFactoryPaths.h"
#include "shell/II18n.h"
#include "shell/helpers/ActionExtensions.h"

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

bool IsLineBreak(QChar c) { return c == u'\r' || c == u'\n' || c == QChar(0x2028); }

} // namespace

template <class T>
void CraftingPathPanel::Set(T& field, const T& value, const char* name) {
    if (field == value)
        return;
    field = value;
    m_vm.RaisePropertyChanged(name);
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
    CraftingPathItemSource.clear();
    for (const TypeLook& look : typeLooks)
        CraftingPathItemSource.push_back({look.type, Text(look.name)});
    CraftingPathPenItemSource.clear();
    if (m_vm.m_services.materials) {
        for (const CraftingPenTypeSetting& pen : m_vm.m_services.materials->GetCraftingPenTypeSettings())
            CraftingPathPenItemSource.push_back({pen.NameKey, pen.Width, pen.Name()});
    }
    CraftingGuideColorItemSource.clear();
    for (const auto& [color, key] : guideColors)
        CraftingGuideColorItemSource.push_back({color, Text(key)});
    SelectedCraftingPathItem = std::size_t(2); // cut
    SelectedCraftingPathColourItem = std::size_t(0); // red
    SelectedCraftingPathPenItem.reset();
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
    Set(IsNamePathElementVisible, paths == 1 && letterings == 0, "IsNamePathElementVisible");
    Set(IsWeldPathElementVisible, letterings > 0 || paths > 1, "IsWeldPathElementVisible");
    const bool makeHoles = paths > 1;
    const bool breakOutHoles = document && document->CanUncombine();
    const bool holesChanged =
        makeHoles != m_vm.IsMakeHolesAvailable() || breakOutHoles != m_vm.IsBreakOutHolesAvailable();
    m_vm.SetHolesAvailability(makeHoles, breakOutHoles);
    if (holesChanged) {
        m_vm.RaisePropertyChanged("IsMakeHolesAvailable");
        m_vm.RaisePropertyChanged("IsBreakOutHolesAvailable");
    }
    Set(IsAddBorderPathElementVisible, objects == 1, "IsAddBorderPathElementVisible");
    return GetCraftingPathSettings();
}

bool CraftingPathPanel::GetCraftingPathSettings() {
    const ICraftingDocument* document = m_vm.CraftingDocument();
    if (!document)
        return true;
    Set(CraftingPathName, QString::fromStdString(document->GetSelectedPathName()), "CraftingPathName");

    const auto [isOneLettering, properties] = document->GetSelectedPathProperties();
    Set(HasMixedPathTypes, Mixed(properties.PathTypeState), "HasMixedPathTypes");
    Set(PathType, properties.PathType, "PathType");
    SetSelectedCraftingPathType(PathType);
    SelectedDropDown(SelectedCraftingPathItem ? CraftingPathItemSource[*SelectedCraftingPathItem].Key : PathType);
    Set(HasMixedPenTypes, Mixed(properties.PenTypeState), "HasMixedPenTypes");
    Set(PenType, QString::fromStdString(properties.PenType.value_or(std::string())), "PenType");
    SetSelectedCraftingPenType(properties.PenType);

    const auto [strokeState, stroke] = document->GetSelectedPathStrokeColor();
    Set(HasMixedStrokeColors, Mixed(strokeState), "HasMixedStrokeColors");
    Set(HasStrokeColor, stroke.has_value(), "HasStrokeColor");
    Set(HasStrokeSize, stroke.has_value(), "HasStrokeSize");
    Set(StrokeColor, stroke ? DocumentColors::ToUiColor(*stroke) : QColor(0, 0, 0), "StrokeColor");

    const auto [widthState, width] = document->GetSelectedPathStrokeWidth();
    Set(HasMixedStrokeWidths, Mixed(widthState), "HasMixedStrokeWidths");
    Set(StrokeWidthInMm, width.value_or(1.0f), "StrokeWidthInMm");
    const auto [cutState, cut] = document->GetSelectedPathStrokeCutLength();
    Set(HasMixedStrokeCutLengths, Mixed(cutState), "HasMixedStrokeCutLengths");
    Set(StrokeCutLengthInMm, cut.value_or(3.0f), "StrokeCutLengthInMm");
    const auto [gapState, gap] = document->GetSelectedPathStrokeGapLength();
    Set(HasMixedStrokeGapLengths, Mixed(gapState), "HasMixedStrokeGapLengths");
    Set(StrokeGapLengthInMm, gap.value_or(3.0f), "StrokeGapLengthInMm");
    Set(PathGuideOpacity, document->GetSelectedPathStrokeOpacity().second.value_or(0.5f), "PathGuideOpacity");

    const auto [fillState, fill] = document->GetSelectedPathFillColor();
    Set(HasMixedFillColors, Mixed(fillState), "HasMixedFillColors");
    Set(HasFillColor, fill.has_value(), "HasFillColor");
    Set(FillColor, fill ? DocumentColors::ToUiColor(*fill) : QColor(255, 255, 255), "FillColor");

    const auto [guideState, guide] = document->GetSelectedPathGuideColor();
    Set(HasMixedGuideColors, Mixed(guideState), "HasMixedGuideColors");
    Set(GuideColor, guide.value_or(CraftingGuideColor::Red), "GuideColor");
    SetSelectedGuideColor(GuideColor);

    const auto [materialState, material] = document->GetSelectedPathMaterialColor();
    Set(HasMixedMaterialColors, Mixed(materialState), "HasMixedMaterialColors");
    Set(MaterialColor, material ? DocumentColors::ToUiColor(*material) : QColor(255, 255, 255), "MaterialColor");

    if (isOneLettering)
        m_vm.SetDefaultLetteringPathProperties();
    BumpSelectedCraftingPathType();
    return true;
}

void CraftingPathPanel::SelectedDropDown(CraftingPathType type) {
    if (HasMixedPathTypes) {
        Set(PathTitleHelpID,
            QStringLiteral("helpid_crafting_machine_canvas_edit_panel_path_view_label_path_title_mixed_types"),
            "PathTitleHelpID");
        Set(EditPanelHeader, Text("common_label_path"), "EditPanelHeader");
        return;
    }
    for (const TypeLook& look : typeLooks) {
        if (look.type != type)
            continue;
        Set(PathTabIcon, QString(QChar(look.icon)), "PathTabIcon");
        Set(EditPanelHeader, Text(look.header), "EditPanelHeader");
        Set(PathTitleHelpID, QString::fromLatin1(look.helpId), "PathTitleHelpID");
    }
}

void CraftingPathPanel::BumpSelectedCraftingPathType() {
    for (const char* name :
         {"IsSelectedCraftingPathTypePrint", "IsSelectedCraftingPathTypePen", "IsSelectedCraftingPathTypeCut",
          "IsSelectedCraftingPathTypePerforatedCut", "IsSelectedCraftingPathTypeScore",
          "IsSelectedCraftingPathTypeEngrave", "IsSelectedCraftingPathTypeDeboss", "IsSelectedCraftingPathTypeGuide"})
        m_vm.RaisePropertyChanged(name);
}

bool CraftingPathPanel::IsSelectedCraftingPathType(CraftingPathType type) const {
    return !HasMixedPathTypes && SelectedCraftingPathItem && CraftingPathItemSource[*SelectedCraftingPathItem].Key == type;
}

void CraftingPathPanel::SetSelectedCraftingPathType(CraftingPathType type) {
    Set(SelectedCraftingPathItem,
        FindOrFirst(CraftingPathItemSource, [type](const auto& item) { return item.Key == type; }),
        "SelectedCraftingPathItem");
}

void CraftingPathPanel::SetSelectedCraftingPenType(const std::optional<std::string>& key) {
    const QString text = QString::fromStdString(key.value_or(std::string()));
    Set(SelectedCraftingPathPenItem,
        FindOrFirst(CraftingPathPenItemSource, [&text](const auto& item) { return item.Key == text; }),
        "SelectedCraftingPathPenItem");
}

void CraftingPathPanel::SetSelectedGuideColor(CraftingGuideColor color) {
    Set(SelectedCraftingPathColourItem,
        FindOrFirst(CraftingGuideColorItemSource, [color](const auto& item) { return item.Key == color; }),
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
    return HasStrokeColor ? DocumentColors::ToDocumentRgb(StrokeColor) : document::CraftingDocumentRGB{};
}

void CraftingPathPanel::OnCraftingPathTypeChanged() {
    if (!SelectedCraftingPathItem)
        return;
    const CraftingPathType chosen = CraftingPathItemSource[*SelectedCraftingPathItem].Key;
    if (!HasMixedPathTypes && chosen == PathType)
        return;
    Edit([&](ICraftingDocument& d) {
        switch (chosen) {
        case CraftingPathType::print: d.ConvertSelectedPathsToPrint(); break;
        case CraftingPathType::pen:
            if (CraftingPathPenItemSource.empty())
                d.ConvertSelectedPathsToPen(std::string(), 1.0f);
            else
                d.ConvertSelectedPathsToPen(CraftingPathPenItemSource.front().Key.toStdString(),
                                            CraftingPathPenItemSource.front().PenWidth);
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
    if (!SelectedCraftingPathPenItem)
        return;
    const CraftingPathPenTypeItem pen = CraftingPathPenItemSource[*SelectedCraftingPathPenItem];
    if (!HasMixedPenTypes && pen.Key == PenType)
        return;
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsPenType(pen.Key.toStdString(), pen.PenWidth); }));
}

void CraftingPathPanel::OnCraftingPathStrokeColorChanged() {
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsStrokeColor(DocumentColors::ToDocumentRgb(StrokeColor), StrokeWidthInMm); }));
}

void CraftingPathPanel::OnCraftingPathNoStrokeCommand() {
    if (!HasMixedStrokeColors && !HasStrokeColor)
        return;
    const document::CraftingDocumentRGB fill =
        HasFillColor ? DocumentColors::ToDocumentRgb(FillColor) : document::CraftingDocumentRGB{255, 255, 255};
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsStrokeColorOff(fill); }));
}

void CraftingPathPanel::OnCraftingPathFillColorChanged() {
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsFillColor(DocumentColors::ToDocumentRgb(FillColor)); }));
}

void CraftingPathPanel::OnCraftingPathNoFillCommand() {
    if (!HasMixedFillColors && !HasFillColor)
        return;
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsFillColorOff(StrokeOrBlack(), StrokeWidthInMm); }));
}

void CraftingPathPanel::OnCraftingPathGuideColorChanged() {
    if (!SelectedCraftingPathColourItem)
        return;
    const CraftingGuideColor chosen = CraftingGuideColorItemSource[*SelectedCraftingPathColourItem].Key;
    if (chosen == GuideColor)
        return;
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsGuideColor(chosen); }));
}

void CraftingPathPanel::OnCraftingPathMaterialColorChanged() {
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsMaterialColor(DocumentColors::ToDocumentRgb(MaterialColor)); }));
}

void CraftingPathPanel::OnPathThicknessChanged() {
    Edit(Always([&](ICraftingDocument& d) { d.SetSelectedPathsStrokeWidth(StrokeWidthInMm, StrokeOrBlack()); }));
}

void CraftingPathPanel::OnCraftingPathCutLengthChanged() {
    Edit([this](ICraftingDocument& d) { return d.SetSelectedPathsStrokeCutLength(StrokeCutLengthInMm); });
}

void CraftingPathPanel::OnCraftingPathGapLengthChanged() {
    Edit([this](ICraftingDocument& d) { return d.SetSelectedPathsStrokeGapLength(StrokeGapLengthInMm); });
}

void CraftingPathPanel::OnCraftingPathGuideOpacityChanged() {
    Edit([this](ICraftingDocument& d) { return d.SetSelectedPathsStrokeOpacity(PathGuideOpacity); });
}

void CraftingPathPanel::OnCraftingPathNameChanged() {
    if (!IsNamePathElementVisible)
        return;
    const std::string name = CraftingPathName.toStdString();
    Edit([&name](ICraftingDocument& d) { return d.SetSelectedPathsName(name); }, false);
}

void CraftingPathPanel::OnPathNameCompleted() {
    // Line breaks typed at either end go; spaces stay.
    qsizetype begin = 0, end = CraftingPathName.size();
    while (begin < end && IsLineBreak(CraftingPathName[begin]))
        ++begin;
    while (end > begin && IsLineBreak(CraftingPathName[end - 1]))
        --end;
    Set(CraftingPathName, CraftingPathName.mid(begin, end - begin), "CraftingPathName");
}

void CraftingPathPanel::Debounced(int& counter, shell::Debouncer& debouncer, float& field,
                                  void (CraftingPathPanel::*operation)()) {
    if (m_vm.m_pauseAddUndoRedo > 0)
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
    Debounced(m_cutLengthCounter, *m_cutLengthDebouncer, StrokeCutLengthInMm,
              &CraftingPathPanel::OnCraftingPathCutLengthChanged);
}

void CraftingPathPanel::OnCraftingPathGapLengthDebounced() {
    Debounced(m_gapLengthCounter, *m_gapLengthDebouncer, StrokeGapLengthInMm,
              &CraftingPathPanel::OnCraftingPathGapLengthChanged);
}

void CraftingPathPanel::OnCraftingPathGuideOpacityDebounced() {
    Debounced(m_guideOpacityCounter, *m_guideOpacityDebouncer, PathGuideOpacity,
              &CraftingPathPanel::OnCraftingPathGuideOpacityChanged);
}

void CraftingPathPanel::StartPathThicknessChangedTimer() {
    if (m_pathThicknessTimer)
        return;
    m_pathThicknessTimer = std::make_unique<QTimer>();
    m_pathThicknessTimer->setSingleShot(true);
    m_pathThicknessTimer->setInterval(m_delay);
    QObject::connect(m_pathThicknessTimer.get(), &QTimer::timeout, &m_vm, [this] {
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

} // namespace editor
