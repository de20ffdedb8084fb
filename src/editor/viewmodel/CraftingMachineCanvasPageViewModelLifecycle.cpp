// First state of the editor's view model, arrivals and departures, undo and redo.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "core/IPreferences.h"
#include "document/ICraftingDocument.h"
#include "document/UndoRedoManager.h"
#include "shell/II18n.h"
#include "shell/IWindowsToolbarTitleService.h"

#include <QSizeF>
#include <QUuid>

namespace editor {
namespace {

// A size as a value or as the text "<width>x<height>" (a command line).
std::optional<QSizeF> SizeParameter(const QVariant& value) {
    if (value.typeId() == QMetaType::QSizeF)
        return value.toSizeF();
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    const QStringList parts = value.toString().split(QLatin1Char('x'));
    bool widthOk = false, heightOk = false;
    const QSizeF size(parts.value(0).toDouble(&widthOk), parts.value(1).toDouble(&heightOk));
    if (parts.size() != 2 || !widthOk || !heightOk)
        return std::nullopt;
    return size;
}

} // namespace

void CraftingMachineCanvasPageViewModel::Initialize(const shell::NavigationParameters& parameters) {
    const float rememberedWidth = m_svgCanvasWidth;
    const float rememberedHeight = m_svgCanvasHeight;
    if (parameters.ContainsKey(QStringLiteral("SetNewProjectName"))) {
        if (m_services.preferences)
            m_services.preferences->Set(QStringLiteral("CraftingProjectID"),
                                        QUuid::createUuid().toString(QUuid::WithoutBraces));
        SetProjectName(parameters.GetValue<QString>(QStringLiteral("SetNewProjectName")));
    }
    if (parameters.ContainsKey(QStringLiteral("FolderPath")) && m_services.preferences)
        m_services.preferences->Set(QStringLiteral("FolderPath"),
                                    parameters.GetValue<QString>(QStringLiteral("FolderPath")));
    const std::optional<QSizeF> newSize = SizeParameter(parameters.Value(QStringLiteral("NewProjectSize")));
    const auto document = parameters.GetValue<std::shared_ptr<document::ICraftingDocument>>(
        QStringLiteral("CraftingDocument"));
    if (newSize && newSize->isValid()) {
        const QSizeF size = *newSize;
        m_document->SetupEmptyDocument(static_cast<float>(size.width()), static_cast<float>(size.height()));
        SetSvgCanvasWidth(static_cast<float>(size.width()));
        SetSvgCanvasHeight(static_cast<float>(size.height()));
    } else if (document) {
        SetCraftingDocument(document);
        SetSvgCanvasWidth(m_document->WidthInMm());
        SetSvgCanvasHeight(m_document->HeightInMm());
    } else {
        m_document->SetupEmptyDocument(rememberedWidth, rememberedHeight);
        SetSvgCanvasWidth(m_document->WidthInMm());
        SetSvgCanvasHeight(m_document->HeightInMm());
    }
    BumpSvgElementCounter();
    BumpSelectedSvgElementCounter();
    InitializeFinish();
}

void CraftingMachineCanvasPageViewModel::InitializeNewProject(float width, float height) {
    m_document->SetupEmptyDocument(width, height);
    SetSvgCanvasWidth(width);
    SetSvgCanvasHeight(height);
    InitializeFinish();
}

void CraftingMachineCanvasPageViewModel::InitializeFinish() {
    // Every editor starts from the default step-and-repeat settings. The
    // preset choice, the toolbar states and the help popup come with their
    // features; the tail runs as after every edit.
    m_document->SetMultiplyProperties({});
    CleanupMultiply();
    Update_PopulateFilmstrip_SaveKYX();
}

void CraftingMachineCanvasPageViewModel::OnNavigatedTo(const shell::NavigationParameters&) {
    BindPointerWheelGestures();
    // Back from a page that covered the editor: keys and right click as they were.
    ResumeShortcutKeysAndRightClick();
}

void CraftingMachineCanvasPageViewModel::OnNavigatedFrom(const shell::NavigationParameters&) {
    UnbindPointerWheelGestures();
    SuspendShortcutKeysAndRightClick();
}

bool CraftingMachineCanvasPageViewModel::UndoIsAvailable() const {
    return m_document && m_document->UndoRedoManager().UndoAvailable();
}

bool CraftingMachineCanvasPageViewModel::RedoIsAvailable() const {
    return m_document && m_document->UndoRedoManager().RedoAvailable();
}

void CraftingMachineCanvasPageViewModel::OnUndo() {
    if (m_document && m_document->ApplyUndo())
        PostApplyUndoRedo();
}

void CraftingMachineCanvasPageViewModel::OnRedo() {
    if (m_document && m_document->ApplyRedo())
        PostApplyUndoRedo();
}

void CraftingMachineCanvasPageViewModel::PostApplyUndoRedo() {
    // The size fields follow the restored sheet without a resize of their own.
    ++m_pauseAddUndoRedo;
    struct Lower {
        int& pause;
        ~Lower() { --pause; }
    } lower{m_pauseAddUndoRedo};
    SetSvgCanvasWidth(m_document->WidthInMm());
    SetSvgCanvasHeight(m_document->HeightInMm());
    BumpSvgElementCounter();
    BumpSelectedSvgElementCounter();
    Update_PopulateFilmstrip_SaveKYX();
}

void CraftingMachineCanvasPageViewModel::BumpUndoRedoManagerAvailability() { emit UndoRedoAvailabilityChanged(); }

QString CraftingMachineCanvasPageViewModel::ProjectName() const {
    const QString untitled = Text("common_filename_untitled");
    return m_services.preferences ? m_services.preferences->Get(QStringLiteral("ProjectName"), untitled) : untitled;
}

void CraftingMachineCanvasPageViewModel::SetProjectName(const QString& name) {
    if (m_services.preferences)
        m_services.preferences->Set(QStringLiteral("ProjectName"), name);
    RaisePropertyChanged("ProjectName");
    if (m_services.windowTitle)
        m_services.windowTitle->SetTitle(name);
}

QString CraftingMachineCanvasPageViewModel::CraftingProjectID() const {
    return m_services.preferences ? m_services.preferences->Get(QStringLiteral("CraftingProjectID"), QString())
                                  : QString();
}

QString CraftingMachineCanvasPageViewModel::Text(const char* key) const {
    const QString name = QString::fromLatin1(key);
    return m_services.i18n ? m_services.i18n->GetString(name) : name;
}

} // namespace editor
