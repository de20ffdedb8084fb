// First state of the editor's view model, arrivals and departures, undo and redo.
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "cloud/messages/LarkspurMessageHandler.h"
#include "cloud/store/ProjectStoreFolder.h"
#include "core/IPreferences.h"
#include "editor/popups/NewProjectSize.h"
#include "editor/viewmodel/ConstraintKeys.h"
#include "editor/viewmodel/NavigationKeys.h"
#include "editor/viewmodel/PicturePlaceholders.h"
#include "document/ICraftingDocument.h"
#include "document/UndoRedoManager.h"
#include "shell/II18n.h"
#include "shell/IWindowsToolbarTitleService.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/preferences/PreferencesKeys.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QSizeF>

#include <functional>
#include <tuple>
#include <utility>

namespace editor {

// The editor's hook on the channel of pushed designs while it is shown.
class PushedDesignHook {
public:
    cloud::LarkspurMessageHandler<CraftingMachineCanvasPageViewModel> handler;
};

namespace {

const QString EditorViewName = QStringLiteral("CraftingMachineCanvasPage");
const QString HookName = QStringLiteral("CraftingMachineCanvasPageViewModelfiles");

// A size as a value or as the text "<width>x<height>" (a command line).
std::optional<QSizeF> SizeParameter(const QVariant& value) {
    if (value.typeId() == QMetaType::QSizeF)
        return value.toSizeF();
    // The new-canvas popup's answer.
    if (value.metaType() == QMetaType::fromType<NewProjectSize>()) {
        const NewProjectSize size = value.value<NewProjectSize>();
        return QSizeF(size.WidthInMm, size.HeightInMm);
    }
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
    const QString folderKey = QString::fromLatin1(ConstraintKeys::FolderPath);
    if (parameters.ContainsKey(navigation_keys::DocumentOnItsWayKey)) {
        // Empty and busy until the design is read; nothing here is saved or asked.
        m_document->SetupEmptyDocument(rememberedWidth, rememberedHeight);
        SetSvgCanvasWidth(m_document->WidthInMm());
        SetSvgCanvasHeight(m_document->HeightInMm());
        m_insert->AwaitDocument();
        return;
    }
    if (parameters.ContainsKey(QStringLiteral("SetNewProjectName"))) {
        // Work recovered from the store's working pair goes on under its id,
        // so the pair goes with the project's save; anything else starts anew.
        const QString recovered = parameters.GetValue<QString>(QStringLiteral("CraftingProjectID"));
        if (m_services.preferences)
            m_services.preferences->Set(QStringLiteral("CraftingProjectID"),
                                        cloud::ProjectStoreFolder::IsProjectId(recovered)
                                            ? recovered
                                            : cloud::ProjectStoreFolder::NewProjectId());
        QString name = parameters.GetValue<QString>(QStringLiteral("SetNewProjectName"));
        const QString copy = parameters.GetValue<QString>(QString::fromLatin1(ConstraintKeys::FileID));
        QString folder = parameters.GetValue<QString>(folderKey);
        // A vault copy of a file saved on this device opens as that file, in
        // its folder, whatever road it came by.
        if (folder.isEmpty() && !copy.isEmpty()) {
            if (const auto known = m_files->KnownFileOf(copy))
                std::tie(folder, name) = *known;
        }
        SetProjectName(name);
        m_files->SetOpenedVaultCopy(copy);
        // A project opened without a folder has none: the last project's
        // stays out of its sidecar and its saves.
        if (m_services.preferences && folder.isEmpty())
            m_services.preferences->Remove(folderKey);
        else if (m_services.preferences)
            m_services.preferences->Set(folderKey, folder);
        m_files->SetOwnName(name);
    } else if (parameters.ContainsKey(folderKey) && m_services.preferences) {
        m_services.preferences->Set(folderKey, parameters.GetValue<QString>(folderKey));
    }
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
        // On the first start the notice of grey boxes comes first, and the
        // help intro only once it is answered: the intro would cover it.
        m_noticeBeforeHelp = HelpInfoPopupDue() ? PicturePlaceholders::Notice(*document) : QString();
        if (m_noticeBeforeHelp.isEmpty())
            PicturePlaceholders::Tell(*document, this, m_services.i18n, m_services.dialogs);
        SetSvgCanvasWidth(m_document->WidthInMm());
        SetSvgCanvasHeight(m_document->HeightInMm());
        if (hasElements() && parameters.ContainsKey(navigation_keys::BusyUntilDrawnKey))
            m_insert->AwaitFirstDrawing();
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
    Multiply()->CleanupMultiply();
    for (ToolbarItems* item :
         {CraftingToolbars::FindItem(m_toolbars->TopLeftBarItemSource(), QLatin1String("SelectionToggle")),
          CraftingToolbars::FindItem(m_toolbars->SelectionToolgroupItemSource(),
                                     CraftingToolbars::MenuBtn_MultipleSelect)}) {
        if (item)
            item->SetIsActive(m_isMultipleSelection);
    }
    Update_PopulateFilmstrip_SaveKYX();
    ShowHelpInfoPopup();
}

bool CraftingMachineCanvasPageViewModel::HelpInfoPopupDue() const {
    return m_services.preferences && m_services.dialogService &&
           !m_services.preferences->Get(QString::fromLatin1(ConstraintKeys::HelpInfoPopupShown), false);
}

namespace {

// Says the grey-box notice and waits for its OK; then `then`, unless the editor went meanwhile.
QCoro::Task<> NoticeBeforeHelp(QPointer<QObject> editor, QString notice, std::shared_ptr<shell::II18n> i18n,
                               std::shared_ptr<shell::IPageDialogService> alerts, std::function<void()> then) {
    if (i18n && alerts) {
        using shell::II18nExtensions::GetString2;
        QCoro::Task<> telling = alerts->DisplayAlertAsync(
            GetString2(*i18n, shell::LanguageKeys::common_dialog_title_warning), notice,
            GetString2(*i18n, shell::LanguageKeys::ok_button));
        co_await std::move(telling);
    }
    if (editor)
        then();
}

} // namespace

void CraftingMachineCanvasPageViewModel::ShowHelpInfoPopup() {
    const QString shownKey = QString::fromLatin1(ConstraintKeys::HelpInfoPopupShown);
    const QString notice = std::exchange(m_noticeBeforeHelp, QString());
    if (!HelpInfoPopupDue())
        return;
    // Queued: the editor's page is still being built.
    const std::shared_ptr<shell::IDialogService> dialogs = m_services.dialogService;
    const auto show = [dialogs, preferences = m_services.preferences, shownKey] {
        if (preferences->Get(shownKey, false))
            return;
        // The hint counts as shown only once the popup is up: a popup that
        // cannot be made answers at once with its failure, one on screen
        // answers when it closes.
        auto answered = std::make_shared<bool>(false);
        dialogs->ShowDialog(QStringLiteral("HelpInfoPopup"), {},
                            [answered, preferences, shownKey](const shell::DialogResult& result) {
                                *answered = true;
                                if (result.Exception.isEmpty())
                                    preferences->Set(shownKey, true);
                            });
        if (!*answered)
            preferences->Set(shownKey, true);
    };
    QMetaObject::invokeMethod(
        this,
        [this, show, notice] {
            if (notice.isEmpty())
                return show();
            shell::FireAndForgetSafeAsync(NoticeBeforeHelp(this, notice, m_services.i18n, m_services.dialogs, show));
        },
        Qt::QueuedConnection);
}

shell::MeasurementUnitsEnum CraftingMachineCanvasPageViewModel::MeasurementUnits() const {
    const QString units = m_services.preferences ? m_services.preferences->Get(QString::fromLatin1(
                                                                                   shell::PreferencesKeys::Units),
                                                                               QStringLiteral("mm"))
                                                 : QStringLiteral("mm");
    return units == QLatin1String("mm") ? shell::MeasurementUnitsEnum::Metric : shell::MeasurementUnitsEnum::Imperial;
}

void CraftingMachineCanvasPageViewModel::OnNavigatedTo(const shell::NavigationParameters& parameters) {
    // An exception ends this arrival; it is reported, never thrown at the navigation.
    shell::FireAndForgetSafeAsync(OnNavigatedToAsync(parameters));
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::OnNavigatedToAsync(shell::NavigationParameters parameters) {
    const int departures = m_departures;
    IsAnyTopToolbarItemSelected = false;
    if (!m_clipboardConnection) {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            m_clipboardConnection = connect(clipboard, &QClipboard::dataChanged, this,
                                            &CraftingMachineCanvasPageViewModel::OnClipboardContentChanged);
    }
    m_viewPanel->BindPointerWheelGestures();
    if (m_services.larkspur) {
        if (!m_pushedDesigns)
            m_pushedDesigns = std::make_shared<PushedDesignHook>();
        m_pushedDesigns->handler.LarkspurMessageReceiver = m_services.larkspur;
        if (!m_pushedDesigns->handler.IsHooked())
            m_pushedDesigns->handler.HookLarkspurDesignsMessages(
                this, EditorViewName, parameters,
                [](CraftingMachineCanvasPageViewModel* vm, QByteArray data, cloud::LarkspurDataType type,
                   QString filename, QString sender) {
                    return vm->Insert()->MsgLarkspurDesignHandler(std::move(data), type, std::move(filename),
                                                                  std::move(sender));
                });
    }
    // The answers of the pages opened over the editor; some end the arrival here.
    QCoro::Task<bool> answering = m_insert->HandleNavigationResults(parameters);
    const bool carryOn = co_await std::move(answering);
    if (!carryOn)
        co_return;
    BumpMeasurementUnits();
    // Arrivals and departures nest. A page this arrival opened (the project
    // page) covers the editor now: the arrival that brings the editor back
    // turns keys and right click on; on now, the project page's right click
    // would open the editor's menu.
    if (m_departures != departures)
        co_return;
    // Whatever a dialog suspended is on again now, and the page's own start
    // adds no second listener.
    m_toolbars->ActivateShortcutKeysAndRightClick();
    co_return;
}

void CraftingMachineCanvasPageViewModel::OnNavigatedFrom(const shell::NavigationParameters&) {
    ++m_departures;
    if (m_pushedDesigns)
        m_pushedDesigns->handler.UnhookLarkspurDesignsMessages(HookName);
    m_viewPanel->UnbindPointerWheelGestures();
    if (m_clipboardConnection)
        disconnect(std::exchange(m_clipboardConnection, {}));
    m_toolbars->DeactivateShortcutKeysAndRightClick();
}

bool CraftingMachineCanvasPageViewModel::IsPushedDesignHooked() const {
    return m_pushedDesigns && m_pushedDesigns->handler.IsHooked();
}

bool CraftingMachineCanvasPageViewModel::UndoIsAvailable() const {
    return m_document && m_document->UndoRedoManager().UndoAvailable();
}

bool CraftingMachineCanvasPageViewModel::RedoIsAvailable() const {
    return m_document && m_document->UndoRedoManager().RedoAvailable();
}

void CraftingMachineCanvasPageViewModel::OnUndo() {
    // Letters typed within the pause are a step of their own, the one taken back.
    m_letteringPanel->ApplyPendingLetteringChange();
    if (m_document && m_document->ApplyUndo())
        PostApplyUndoRedo();
}

void CraftingMachineCanvasPageViewModel::OnRedo() {
    m_letteringPanel->ApplyPendingLetteringChange();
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

void CraftingMachineCanvasPageViewModel::BumpUndoRedoManagerAvailability() {
    // Help mode keeps every button tappable for its topic.
    const bool help = m_toolbars->IsHelpModeActivated();
    const ObjectListModel* bar = m_toolbars->TopLeftBarItemSource();
    if (ToolbarItems* undoButton = CraftingToolbars::FindItem(bar, CraftingToolbars::TopLeftBarCID_UndoButton))
        undoButton->SetIsEnabled(help || UndoIsAvailable());
    if (ToolbarItems* redoButton = CraftingToolbars::FindItem(bar, CraftingToolbars::TopLeftBarCID_RedoButton))
        redoButton->SetIsEnabled(help || RedoIsAvailable());
    emit UndoRedoAvailabilityChanged();
}

} // namespace editor
