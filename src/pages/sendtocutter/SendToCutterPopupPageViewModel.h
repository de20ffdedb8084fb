#pragma once
// The send-to-cutter dialog: one material split into passes of one tool
// set-up each; each pass is plotted, sent and followed through a
// cut-and-monitor session on the open cutter connection. Everything runs on
// the UI thread; the session's results are pulled once a second.
#include "cutter/session/CutAndMonitorManager.h"
#include "pages/sendtocutter/CutterStatusItemModel.h"
#include "pages/sendtocutter/SendToCutterPasses.h"
#include "pages/sendtocutter/SendToCutterPictures.h"
#include "pages/sendtocutter/SendToCutterServices.h"
#include "editor/sendtocutter/SendToCutterSettings.h"
#include "shell/helpers/ActionStack.h"
#include "shell/localisation/LanguageKeys.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/Command.h"
#include "shell/viewmodels/ViewModelBaseEx.h"

#include <QColor>
#include <QDateTime>
#include <QRectF>

#include <memory>
#include <optional>
#include <string>

namespace cutter {
class ICutterConnection;
} // namespace cutter

namespace document {
class ICraftingDocument;
} // namespace document

namespace editor {

class SendToCutterPopupPageViewModel : public shell::ViewModelBaseEx, public shell::INavigationAware {
    Q_OBJECT
    Q_PROPERTY(int VisiblePage READ VisiblePageValue WRITE SetVisiblePageValue NOTIFY VisiblePageChanged)
    Q_PROPERTY(int SendingProgressValue READ SendingProgressValue WRITE SetSendingProgressValue NOTIFY SendingProgressValueChanged)
    Q_PROPERTY(int ProcessingProgressValue READ ProcessingProgressValue WRITE SetProcessingProgressValue NOTIFY ProcessingProgressValueChanged)
    Q_PROPERTY(bool IsStartCuttingAfterSending READ IsStartCuttingAfterSending WRITE SetIsStartCuttingAfterSending NOTIFY IsStartCuttingAfterSendingChanged)
    Q_PROPERTY(bool IsContinueButtonVisible READ IsContinueButtonVisible NOTIFY IsContinueButtonVisibleChanged)
    Q_PROPERTY(bool IsContinueButtonEnabled READ IsContinueButtonVisible NOTIFY IsContinueButtonEnabledChanged)
    Q_PROPERTY(bool IsCancelButtonVisible READ IsCancelButtonVisible NOTIFY IsCancelButtonVisibleChanged)
    Q_PROPERTY(bool IsCancelButtonEnabled READ IsCancelButtonEnabled NOTIFY IsCancelButtonEnabledChanged)
    Q_PROPERTY(bool IsBackButtonVisible READ IsBackButtonVisible NOTIFY IsBackButtonVisibleChanged)
    Q_PROPERTY(bool IsBackButtonEnabled READ IsBackButtonVisible NOTIFY IsBackButtonEnabledChanged)
    Q_PROPERTY(bool IsStartPauseResumeButtonEnabled READ IsStartPauseResumeButtonEnabled NOTIFY IsStartPauseResumeButtonEnabledChanged)
    Q_PROPERTY(QAbstractItemModel* CutterStatusItemSource READ CutterStatusItemSource CONSTANT)
    Q_PROPERTY(shell::Command* StartCommand READ StartCommand CONSTANT)
    Q_PROPERTY(shell::Command* StartPauseResumeCommand READ StartPauseResumeCommand CONSTANT)
    Q_PROPERTY(shell::Command* ToggleStartCuttingAfterSending READ ToggleStartCuttingAfterSending CONSTANT)
    Q_PROPERTY(shell::Command* BackCommand READ BackCommand CONSTANT)
    Q_PROPERTY(shell::Command* CloseSendToCutterCommand READ CloseSendToCutterCommand CONSTANT)
    Q_PROPERTY(QString TitleLoadMat READ TitleLoadMat CONSTANT)
    Q_PROPERTY(QString TitleInsertTools READ TitleInsertTools CONSTANT)
    Q_PROPERTY(QString TitleSendingToMachine READ TitleSendingToMachine CONSTANT)
    Q_PROPERTY(QString TitleCutterMachineReady READ TitleCutterMachineReady CONSTANT)
    Q_PROPERTY(QString TitleProcessingCut READ TitleProcessingCut CONSTANT)
    Q_PROPERTY(QString LabelTextStart READ LabelTextStart CONSTANT)
    Q_PROPERTY(QString LabelTextContinue READ LabelTextContinue CONSTANT)
    Q_PROPERTY(QString LabelTextPause READ LabelTextPause CONSTANT)
    Q_PROPERTY(QString LabelTextResume READ LabelTextResume CONSTANT)
    Q_PROPERTY(QString PageTitle READ PageTitle WRITE SetPageTitle NOTIFY PageTitleChanged)
    Q_PROPERTY(QString TitleHelpId READ TitleHelpId WRITE SetTitleHelpId NOTIFY TitleHelpIdChanged)
    Q_PROPERTY(bool CanCancelSendToCutter READ CanCancelSendToCutter WRITE SetCanCancelSendToCutter NOTIFY CanCancelSendToCutterChanged)
    Q_PROPERTY(QString StartButtonText READ StartButtonText WRITE SetStartButtonText NOTIFY StartButtonTextChanged)
    Q_PROPERTY(QColor MaterialColor READ MaterialColor WRITE SetMaterialColor NOTIFY MaterialColorChanged)
    Q_PROPERTY(QColor MaterialIconColor READ MaterialIconColor WRITE SetMaterialIconColor NOTIFY MaterialIconColorChanged)
    Q_PROPERTY(QString IconTop1 READ IconTop1 WRITE SetIconTop1 NOTIFY IconTop1Changed)
    Q_PROPERTY(QString IconTop2 READ IconTop2 WRITE SetIconTop2 NOTIFY IconTop2Changed)
    Q_PROPERTY(QString IconTop3 READ IconTop3 WRITE SetIconTop3 NOTIFY IconTop3Changed)
    Q_PROPERTY(QString IconTop4 READ IconTop4 WRITE SetIconTop4 NOTIFY IconTop4Changed)
    Q_PROPERTY(QString IconBottom1 READ IconBottom1 WRITE SetIconBottom1 NOTIFY IconBottom1Changed)
    Q_PROPERTY(QString IconBottom2 READ IconBottom2 WRITE SetIconBottom2 NOTIFY IconBottom2Changed)
    Q_PROPERTY(QString IconBottom3 READ IconBottom3 WRITE SetIconBottom3 NOTIFY IconBottom3Changed)
    Q_PROPERTY(QString IconBottom4 READ IconBottom4 WRITE SetIconBottom4 NOTIFY IconBottom4Changed)
    Q_PROPERTY(QString MachineName READ MachineName WRITE SetMachineName NOTIFY MachineNameChanged)
    Q_PROPERTY(QString MatName READ MatName WRITE SetMatName NOTIFY MatNameChanged)
    Q_PROPERTY(QString MaterialName READ MaterialName WRITE SetMaterialName NOTIFY MaterialNameChanged)
    Q_PROPERTY(QString MaterialSize READ MaterialSize WRITE SetMaterialSize NOTIFY MaterialSizeChanged)
    Q_PROPERTY(double MaterialSizeWidthInMm READ MaterialSizeWidthInMm WRITE SetMaterialSizeWidthInMm NOTIFY MaterialSizeWidthInMmChanged)
    Q_PROPERTY(bool ArrangeCutPieces READ ArrangeCutPieces WRITE SetArrangeCutPieces NOTIFY ArrangeCutPiecesChanged)
    Q_PROPERTY(int CutType READ CutType WRITE SetCutType NOTIFY CutTypeChanged)
    Q_PROPERTY(QString BladeKey READ BladeKey WRITE SetBladeKey NOTIFY BladeKeyChanged)
    Q_PROPERTY(bool VisibiltySpeedForcePen READ VisibiltySpeedForcePen WRITE SetVisibiltySpeedForcePen NOTIFY VisibiltySpeedForcePenChanged)
    Q_PROPERTY(bool VisibiltySpeedForceBlade READ VisibiltySpeedForceBlade WRITE SetVisibiltySpeedForceBlade NOTIFY VisibiltySpeedForceBladeChanged)
    Q_PROPERTY(int CuttingForce READ CuttingForce WRITE SetCuttingForce NOTIFY CuttingForceChanged)
    Q_PROPERTY(int CuttingSpeed READ CuttingSpeed WRITE SetCuttingSpeed NOTIFY CuttingSpeedChanged)
    Q_PROPERTY(int ForcePen READ ForcePen WRITE SetForcePen NOTIFY ForcePenChanged)
    Q_PROPERTY(int SpeedPen READ SpeedPen WRITE SetSpeedPen NOTIFY SpeedPenChanged)
    Q_PROPERTY(int MinimumForce READ MinimumForce WRITE SetMinimumForce NOTIFY MinimumForceChanged)
    Q_PROPERTY(int MaximumForce READ MaximumForce WRITE SetMaximumForce NOTIFY MaximumForceChanged)
    Q_PROPERTY(int MinimumSpeed READ MinimumSpeed WRITE SetMinimumSpeed NOTIFY MinimumSpeedChanged)
    Q_PROPERTY(int MaximumSpeed READ MaximumSpeed WRITE SetMaximumSpeed NOTIFY MaximumSpeedChanged)
    Q_PROPERTY(int MinimumForcePen READ MinimumForcePen WRITE SetMinimumForcePen NOTIFY MinimumForcePenChanged)
    Q_PROPERTY(int MaximumForcePen READ MaximumForcePen WRITE SetMaximumForcePen NOTIFY MaximumForcePenChanged)
    Q_PROPERTY(int MinimumSpeedPen READ MinimumSpeedPen WRITE SetMinimumSpeedPen NOTIFY MinimumSpeedPenChanged)
    Q_PROPERTY(int MaximumSpeedPen READ MaximumSpeedPen WRITE SetMaximumSpeedPen NOTIFY MaximumSpeedPenChanged)
    Q_PROPERTY(int CuttingHeadToolType READ CuttingHeadToolType WRITE SetCuttingHeadToolType NOTIFY CuttingHeadToolTypeChanged)
    Q_PROPERTY(double CuttingOffset READ CuttingOffset WRITE SetCuttingOffset NOTIFY CuttingOffsetChanged)
    Q_PROPERTY(bool IsNumericEnabled READ IsNumericEnabled WRITE SetIsNumericEnabled NOTIFY IsNumericEnabledChanged)
    Q_PROPERTY(int AllProgressToZero READ AllProgressToZero WRITE SetAllProgressToZero NOTIFY AllProgressToZeroChanged)
    Q_PROPERTY(bool IsMachineOperating READ IsMachineOperating WRITE SetIsMachineOperating NOTIFY IsMachineOperatingChanged)
    Q_PROPERTY(QString Bookmark READ Bookmark WRITE SetBookmark NOTIFY BookmarkChanged)
    Q_PROPERTY(QRectF PrintAndCutMarkerRectF READ PrintAndCutMarkerRectF WRITE SetPrintAndCutMarkerRectF NOTIFY PrintAndCutMarkerRectFChanged)
    Q_PROPERTY(editor::SendToCutterPictures* Pictures READ Pictures CONSTANT)

public:
    static constexpr const char* SendToCutterDialogResultKey = "SendToCutterDialogResultKey";
    static constexpr const char* IsStartCuttingAfterSendingKey = "IsStartCuttingAfterSendingKey";
    static constexpr const char* PrintAndCutMarkerRectFKey = "PrintAndCutMarkerRectFKey";
    static constexpr const char* CutterConnectionKey = "CutterConnectionKey";
    static constexpr const char* CraftingDocumentKey = "CraftingDocument";
    static constexpr const char* SendToCutterSettingsKey = "SendToCutterSettings";

    using MachineStatus = cutter::CutAndMonitorManager::MachineStatus;
    using Mode = cutter::CutAndMonitorManager::Mode;
    using ResultPtr = cutter::CutAndMonitorManager::ResultPtr;
    using Result = cutter::CutAndMonitorManager::Result;

    // What the dialog last learned from the cutter.
    struct CutterStatus {
        std::optional<cutter::CutAndMonitorManager::MachineStatus> MachineStatus;
        // Monotonic clock reading of the cutter's last answer (a reply that
        // parsed); none before the first.
        std::optional<std::chrono::milliseconds> MostRecentPing;
        bool HasConnection = false;
    };

    explicit SendToCutterPopupPageViewModel(SendToCutterServices services, QObject* parent = nullptr);
    // Stops the pulls and closes the connection it was given, once.
    ~SendToCutterPopupPageViewModel() override;

    void Initialize(const shell::NavigationParameters& parameters) override;
    QCoro::Task<> InitializeAsync(shell::NavigationParameters parameters);
    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    void OnNavigatedFrom(const shell::NavigationParameters&) override {}
    QCoro::Task<> OnHelp(QVariant helpViewID) override;

    SendToCutterPage VisiblePage() const { return m_visiblePage; }
    void SetVisiblePage(SendToCutterPage page);
    int VisiblePageValue() const { return int(m_visiblePage); }
    void SetVisiblePageValue(int page) { SetVisiblePage(SendToCutterPage(page)); }
    int SendingProgressValue() const { return m_sendingProgressValue; }
    void SetSendingProgressValue(int value);
    int ProcessingProgressValue() const { return m_processingProgressValue; }
    void SetProcessingProgressValue(int value);
    bool IsStartCuttingAfterSending() const { return m_isStartCuttingAfterSending; }
    void SetIsStartCuttingAfterSending(bool value);

    bool IsContinueButtonVisible() const;
    bool IsCancelButtonVisible() const;
    bool IsCancelButtonEnabled() const;
    bool IsBackButtonVisible() const { return true; }
    bool IsStartPauseResumeButtonEnabled() const;
    QAbstractItemModel* CutterStatusItemSource() const { return m_statusLines; }
    const QStringList& StatusLines() const { return m_statusLines->Lines(); }

    // A new command object on every read.
    shell::Command* StartCommand();
    shell::Command* StartPauseResumeCommand();
    shell::Command* ToggleStartCuttingAfterSending();

    QString TitleLoadMat() const;
    QString TitleInsertTools() const;
    QString TitleSendingToMachine() const;
    QString TitleCutterMachineReady() const;
    QString TitleProcessingCut() const;
    QString LabelTextStart() const;
    QString LabelTextContinue() const;
    QString LabelTextPause() const;
    QString LabelTextResume() const;

    const std::vector<CraftingPathSendStatus>& Passes() const { return m_pathTypes; }
    const CutterStatus& LastCutterStatus() const { return m_cutterStatus; }
    std::optional<bool> CutterIsFedIn() const { return m_cutterIsFedIn; }
    std::shared_ptr<document::ICraftingDocument> CraftingDocument() const { return m_document; }
    std::shared_ptr<cutter::ICutterConnection> CutterConnection() const { return m_connection; }
    std::shared_ptr<cutter::CutAndMonitorManager> Manager() const;

    bool CutterIsIdle() const;
    bool CutterIsPaused() const;
    bool CutterCanPause() const;
    bool CutterCanResume() const;
    bool CutterIsCutting() const;
    bool CutterIsTransferring() const;
    // True while the cutter's last answer is within the responding limit.
    bool CutterIsResponding() const;
    bool CutterCurrentSequenceIsFinished() const;
    // (complete, paused), for Cancel.
    std::pair<bool, bool> IsCuttingComplete() const;

    // Pages.
    void OnEnterLoadMatPage();
    void OnEnterInsertToolsPage(bool shouldRevertPathStatuses);
    void OnEnterSendingPage();
    void OnEnterCuttingPage();
    void ResetSendAndCuttingProgress();
    void AddStatusTextAndScroll(const QString& text);

    // Passes and sending.
    void UpdatePathStatus();
    void OnSendPltData();
    std::optional<std::string> FormSendPlt(const std::optional<CraftingPathSendData>& dataToSend) const;
    static bool MaterialLayerHasPrintContent(const document::ICraftingDocument* doc, const QColor& materialColor);
    // By the mat's catalogue key: the two 24 x 12 inch mats.
    static bool IsMatMarginAdjustmentRequired(const QString& matKey);
    // "(;)?\s+" replaced by one space, in one pass.
    static std::string CollapseWhiteSpace(std::string_view text);
    // Both plots joined into one job, or none when there is nothing to send.
    static std::optional<std::string> JoinPlots(std::optional<std::string> text1, std::optional<std::string> text2);

    // The cut-and-monitor cycle.
    QCoro::Task<bool> InitCutAndMonitorManager();
    QCoro::Task<> CycleCutAndMonitor();
    QCoro::Task<> CutAndMonitorHandleResult(ResultPtr result);
    void BumpCutPageForNewStatus(MachineStatus status);
    QCoro::Task<> OnFinishedSequence();
    QCoro::Task<> CloseCutAndMonitorManager();
    QCoro::Task<> OnCloseDialogWithResult();
    static void IncrementCycleCutAndMonitorIsPaused(std::int32_t n);
    static std::int32_t CycleCutAndMonitorIsPaused();
    // Pulls in progress (at most one).
    std::int32_t CutAndMonitorCounter() const;
    void CutterIssueStartRequest();
    void CutterIssuePauseRequest();
    void CutterIssueResumeRequest();
    void DisableStartPauseResumeButton();
    void ReenableStartPauseResumeButton();
    void OnStartPauseResume();
    void OnContinue();
    void OnContinue_LoadMat();

    // While sending or cutting: a cutter silent for the no-answer limit is
    // gone; the alert, the pass not done, the dialog closed with false.
    void WatchForSilence();
    QCoro::Task<> OnCutterStoppedAnswering();
    // A send or cut the session gave up on: the alert, then the pass again.
    QCoro::Task<> OnSendOrCutFailed();

    // Alerts.
    QCoro::Task<> DisplayNoConnectionError();
    QCoro::Task<> DisplayDeviceBusyAlert();
    QCoro::Task<> ShowNoMatDialogAsync();

    // ---- Back, Cancel and the blade-error notice ----
    // A new command object on every read; Back may always run.
    shell::Command* BackCommand();
    shell::Command* CloseSendToCutterCommand();
    QCoro::Task<> OnBack();
    QCoro::Task<> OnCloseSendToCutter();
    // Back without its question; nothing in the dialog calls it.
    QCoro::Task<> onBackWhenBladeError();
    // Closes with the result: every pass completed.
    QCoro::Task<> OnForceCancelAsync();
    QCoro::Task<bool> DisplayBackButtonWarningQuestion();
    QCoro::Task<bool> DisplayProcessNotCompleteCancelQuestion();
    // The page argument is not used.
    QCoro::Task<> DisplayBladeErrorAlert(QObject* page = nullptr);
    void CloseBladeErrorAlert();
    bool IsBladeErrorDialogShown() const { return _isBladeErrorDialogShown; }
    bool IsBladeErrorDialogAlreadyShown() const { return _isBladeErrorDialogAlreadyShown; }

    // The load-mat picture and instruction and the tool pictures.
    SendToCutterPictures* Pictures() const { return m_pictures; }

    QString PageTitle() const { return m_PageTitle; }
    void SetPageTitle(const QString& value) { SetProperty(m_PageTitle, value, &SendToCutterPopupPageViewModel::PageTitleChanged); }
    QString TitleHelpId() const { return m_TitleHelpId; }
    void SetTitleHelpId(const QString& value) { SetProperty(m_TitleHelpId, value, &SendToCutterPopupPageViewModel::TitleHelpIdChanged); }
    bool CanCancelSendToCutter() const { return m_CanCancelSendToCutter; }
    void SetCanCancelSendToCutter(bool value) { SetProperty(m_CanCancelSendToCutter, value, &SendToCutterPopupPageViewModel::CanCancelSendToCutterChanged); }
    QString StartButtonText() const { return m_StartButtonText; }
    void SetStartButtonText(const QString& value) { SetProperty(m_StartButtonText, value, &SendToCutterPopupPageViewModel::StartButtonTextChanged); }
    QColor MaterialColor() const { return m_MaterialColor; }
    void SetMaterialColor(const QColor& value) { SetProperty(m_MaterialColor, value, &SendToCutterPopupPageViewModel::MaterialColorChanged); }
    QColor MaterialIconColor() const { return m_MaterialIconColor; }
    void SetMaterialIconColor(const QColor& value) { SetProperty(m_MaterialIconColor, value, &SendToCutterPopupPageViewModel::MaterialIconColorChanged); }
    QString IconTop1() const { return m_IconTop1; }
    void SetIconTop1(const QString& value) { SetProperty(m_IconTop1, value, &SendToCutterPopupPageViewModel::IconTop1Changed); }
    QString IconTop2() const { return m_IconTop2; }
    void SetIconTop2(const QString& value) { SetProperty(m_IconTop2, value, &SendToCutterPopupPageViewModel::IconTop2Changed); }
    QString IconTop3() const { return m_IconTop3; }
    void SetIconTop3(const QString& value) { SetProperty(m_IconTop3, value, &SendToCutterPopupPageViewModel::IconTop3Changed); }
    QString IconTop4() const { return m_IconTop4; }
    void SetIconTop4(const QString& value) { SetProperty(m_IconTop4, value, &SendToCutterPopupPageViewModel::IconTop4Changed); }
    QString IconBottom1() const { return m_IconBottom1; }
    void SetIconBottom1(const QString& value) { SetProperty(m_IconBottom1, value, &SendToCutterPopupPageViewModel::IconBottom1Changed); }
    QString IconBottom2() const { return m_IconBottom2; }
    void SetIconBottom2(const QString& value) { SetProperty(m_IconBottom2, value, &SendToCutterPopupPageViewModel::IconBottom2Changed); }
    QString IconBottom3() const { return m_IconBottom3; }
    void SetIconBottom3(const QString& value) { SetProperty(m_IconBottom3, value, &SendToCutterPopupPageViewModel::IconBottom3Changed); }
    QString IconBottom4() const { return m_IconBottom4; }
    void SetIconBottom4(const QString& value) { SetProperty(m_IconBottom4, value, &SendToCutterPopupPageViewModel::IconBottom4Changed); }
    QString MachineName() const { return m_MachineName; }
    void SetMachineName(const QString& value) { SetProperty(m_MachineName, value, &SendToCutterPopupPageViewModel::MachineNameChanged); }
    QString MatName() const { return m_MatName; }
    void SetMatName(const QString& value) { SetProperty(m_MatName, value, &SendToCutterPopupPageViewModel::MatNameChanged); }
    QString MaterialName() const { return m_MaterialName; }
    void SetMaterialName(const QString& value) { SetProperty(m_MaterialName, value, &SendToCutterPopupPageViewModel::MaterialNameChanged); }
    QString MaterialSize() const { return m_MaterialSize; }
    void SetMaterialSize(const QString& value) { SetProperty(m_MaterialSize, value, &SendToCutterPopupPageViewModel::MaterialSizeChanged); }
    double MaterialSizeWidthInMm() const { return m_MaterialSizeWidthInMm; }
    void SetMaterialSizeWidthInMm(double value) { SetProperty(m_MaterialSizeWidthInMm, value, &SendToCutterPopupPageViewModel::MaterialSizeWidthInMmChanged); }
    bool ArrangeCutPieces() const { return m_ArrangeCutPieces; }
    void SetArrangeCutPieces(bool value) { SetProperty(m_ArrangeCutPieces, value, &SendToCutterPopupPageViewModel::ArrangeCutPiecesChanged); }
    int CutType() const { return m_CutType; }
    void SetCutType(int value) { SetProperty(m_CutType, value, &SendToCutterPopupPageViewModel::CutTypeChanged); }
    QString BladeKey() const { return m_BladeKey; }
    void SetBladeKey(const QString& value) { SetProperty(m_BladeKey, value, &SendToCutterPopupPageViewModel::BladeKeyChanged); }
    bool VisibiltySpeedForcePen() const { return m_VisibiltySpeedForcePen; }
    void SetVisibiltySpeedForcePen(bool value) { SetProperty(m_VisibiltySpeedForcePen, value, &SendToCutterPopupPageViewModel::VisibiltySpeedForcePenChanged); }
    bool VisibiltySpeedForceBlade() const { return m_VisibiltySpeedForceBlade; }
    void SetVisibiltySpeedForceBlade(bool value) { SetProperty(m_VisibiltySpeedForceBlade, value, &SendToCutterPopupPageViewModel::VisibiltySpeedForceBladeChanged); }
    int CuttingForce() const { return m_CuttingForce; }
    void SetCuttingForce(int value) { SetProperty(m_CuttingForce, value, &SendToCutterPopupPageViewModel::CuttingForceChanged); }
    int CuttingSpeed() const { return m_CuttingSpeed; }
    void SetCuttingSpeed(int value) { SetProperty(m_CuttingSpeed, value, &SendToCutterPopupPageViewModel::CuttingSpeedChanged); }
    int ForcePen() const { return m_ForcePen; }
    void SetForcePen(int value) { SetProperty(m_ForcePen, value, &SendToCutterPopupPageViewModel::ForcePenChanged); }
    int SpeedPen() const { return m_SpeedPen; }
    void SetSpeedPen(int value) { SetProperty(m_SpeedPen, value, &SendToCutterPopupPageViewModel::SpeedPenChanged); }
    int MinimumForce() const { return m_MinimumForce; }
    void SetMinimumForce(int value) { SetProperty(m_MinimumForce, value, &SendToCutterPopupPageViewModel::MinimumForceChanged); }
    int MaximumForce() const { return m_MaximumForce; }
    void SetMaximumForce(int value) { SetProperty(m_MaximumForce, value, &SendToCutterPopupPageViewModel::MaximumForceChanged); }
    int MinimumSpeed() const { return m_MinimumSpeed; }
    void SetMinimumSpeed(int value) { SetProperty(m_MinimumSpeed, value, &SendToCutterPopupPageViewModel::MinimumSpeedChanged); }
    int MaximumSpeed() const { return m_MaximumSpeed; }
    void SetMaximumSpeed(int value) { SetProperty(m_MaximumSpeed, value, &SendToCutterPopupPageViewModel::MaximumSpeedChanged); }
    int MinimumForcePen() const { return m_MinimumForcePen; }
    void SetMinimumForcePen(int value) { SetProperty(m_MinimumForcePen, value, &SendToCutterPopupPageViewModel::MinimumForcePenChanged); }
    int MaximumForcePen() const { return m_MaximumForcePen; }
    void SetMaximumForcePen(int value) { SetProperty(m_MaximumForcePen, value, &SendToCutterPopupPageViewModel::MaximumForcePenChanged); }
    int MinimumSpeedPen() const { return m_MinimumSpeedPen; }
    void SetMinimumSpeedPen(int value) { SetProperty(m_MinimumSpeedPen, value, &SendToCutterPopupPageViewModel::MinimumSpeedPenChanged); }
    int MaximumSpeedPen() const { return m_MaximumSpeedPen; }
    void SetMaximumSpeedPen(int value) { SetProperty(m_MaximumSpeedPen, value, &SendToCutterPopupPageViewModel::MaximumSpeedPenChanged); }
    int CuttingHeadToolType() const { return m_CuttingHeadToolType; }
    void SetCuttingHeadToolType(int value) { SetProperty(m_CuttingHeadToolType, value, &SendToCutterPopupPageViewModel::CuttingHeadToolTypeChanged); }
    double CuttingOffset() const { return m_CuttingOffset; }
    void SetCuttingOffset(double value) { SetProperty(m_CuttingOffset, value, &SendToCutterPopupPageViewModel::CuttingOffsetChanged); }
    bool IsNumericEnabled() const { return m_IsNumericEnabled; }
    void SetIsNumericEnabled(bool value) { SetProperty(m_IsNumericEnabled, value, &SendToCutterPopupPageViewModel::IsNumericEnabledChanged); }
    int AllProgressToZero() const { return m_AllProgressToZero; }
    void SetAllProgressToZero(int value) { SetProperty(m_AllProgressToZero, value, &SendToCutterPopupPageViewModel::AllProgressToZeroChanged); }
    bool IsMachineOperating() const { return m_IsMachineOperating; }
    void SetIsMachineOperating(bool value) { SetProperty(m_IsMachineOperating, value, &SendToCutterPopupPageViewModel::IsMachineOperatingChanged); }
    QString Bookmark() const { return m_Bookmark; }
    void SetBookmark(const QString& value) { SetProperty(m_Bookmark, value, &SendToCutterPopupPageViewModel::BookmarkChanged); }
    QRectF PrintAndCutMarkerRectF() const { return m_PrintAndCutMarkerRectF; }
    void SetPrintAndCutMarkerRectF(const QRectF& value) { SetProperty(m_PrintAndCutMarkerRectF, value, &SendToCutterPopupPageViewModel::PrintAndCutMarkerRectFChanged); }

signals:
    void VisiblePageChanged();
    void SendingProgressValueChanged();
    void ProcessingProgressValueChanged();
    void IsStartCuttingAfterSendingChanged();
    void IsContinueButtonVisibleChanged();
    void IsContinueButtonEnabledChanged();
    void IsCancelButtonVisibleChanged();
    void IsCancelButtonEnabledChanged();
    void IsBackButtonVisibleChanged();
    void IsBackButtonEnabledChanged();
    void IsStartPauseResumeButtonEnabledChanged();
    void PageTitleChanged();
    void TitleHelpIdChanged();
    void CanCancelSendToCutterChanged();
    void StartButtonTextChanged();
    void MaterialColorChanged();
    void MaterialIconColorChanged();
    void IconTop1Changed();
    void IconTop2Changed();
    void IconTop3Changed();
    void IconTop4Changed();
    void IconBottom1Changed();
    void IconBottom2Changed();
    void IconBottom3Changed();
    void IconBottom4Changed();
    void MachineNameChanged();
    void MatNameChanged();
    void MaterialNameChanged();
    void MaterialSizeChanged();
    void MaterialSizeWidthInMmChanged();
    void ArrangeCutPiecesChanged();
    void CutTypeChanged();
    void BladeKeyChanged();
    void VisibiltySpeedForcePenChanged();
    void VisibiltySpeedForceBladeChanged();
    void CuttingForceChanged();
    void CuttingSpeedChanged();
    void ForcePenChanged();
    void SpeedPenChanged();
    void MinimumForceChanged();
    void MaximumForceChanged();
    void MinimumSpeedChanged();
    void MaximumSpeedChanged();
    void MinimumForcePenChanged();
    void MaximumForcePenChanged();
    void MinimumSpeedPenChanged();
    void MaximumSpeedPenChanged();
    void CuttingHeadToolTypeChanged();
    void CuttingOffsetChanged();
    void IsNumericEnabledChanged();
    void AllProgressToZeroChanged();
    void IsMachineOperatingChanged();
    void BookmarkChanged();
    void PrintAndCutMarkerRectFChanged();

private:
    // Holds the session and its result stream apart from the view model, so a
    // pull in progress outlives the dialog safely.
    struct Stream;
    // The session, its stream, the pull timers and the dialog's run flags.
    struct Session;

    QString Text(shell::LanguageKeys key) const;
    void RaiseButtonMembers();
    InsertToolsInputs CurrentInputs() const;
    void ApplyInputs(const InsertToolsInputs& inputs);
    void SetMaterialIcons(const SwatchIcons& icons);
    void CloseConnectionOnce();
    void IssueGreyedRequest(cutter::CutAndMonitorManager::StartPauseResume request);
    // Back and Cancel: the running pass stops and is offered again.
    void CancelRunningPass();
    // Leaves the dialog with no result, once.
    QCoro::Task<> CloseWithoutResult();

    SendToCutterServices m_services;
    SendToCutterSettings m_settings;
    std::shared_ptr<document::ICraftingDocument> m_document;
    std::shared_ptr<cutter::ICutterConnection> m_connection;
    std::unique_ptr<Session> m_session;
    // Set once the dialog has started to leave, so it goes back only once.
    bool m_closing = false;
    bool _isBladeErrorDialogShown = false;
    bool _isBladeErrorDialogAlreadyShown = false;
    CutterStatus m_cutterStatus;
    std::optional<bool> m_cutterIsFedIn;
    std::vector<CraftingPathSendStatus> m_pathTypes;
    shell::ActionStack m_actionStack;
    bool m_hasStartedCutting = false;
    SendToCutterPage m_visiblePage = SendToCutterPage::None;
    int m_sendingProgressValue = 0;
    int m_processingProgressValue = 0;
    bool m_isStartCuttingAfterSending = false;
    CutterStatusItemModel* m_statusLines;
    SendToCutterPictures* m_pictures;

    QString m_PageTitle;
    QString m_TitleHelpId;
    bool m_CanCancelSendToCutter = true;
    QString m_StartButtonText;
    QColor m_MaterialColor;
    QColor m_MaterialIconColor;
    QString m_IconTop1;
    QString m_IconTop2;
    QString m_IconTop3;
    QString m_IconTop4;
    QString m_IconBottom1;
    QString m_IconBottom2;
    QString m_IconBottom3;
    QString m_IconBottom4;
    QString m_MachineName;
    QString m_MatName;
    QString m_MaterialName;
    QString m_MaterialSize;
    double m_MaterialSizeWidthInMm = 0;
    bool m_ArrangeCutPieces = false;
    int m_CutType = 0;
    QString m_BladeKey;
    bool m_VisibiltySpeedForcePen = false;
    bool m_VisibiltySpeedForceBlade = false;
    int m_CuttingForce = 1000;
    int m_CuttingSpeed = 500;
    int m_ForcePen = 500;
    int m_SpeedPen = 500;
    int m_MinimumForce = 0;
    int m_MaximumForce = 0;
    int m_MinimumSpeed = 0;
    int m_MaximumSpeed = 0;
    int m_MinimumForcePen = 100;
    int m_MaximumForcePen = 500;
    int m_MinimumSpeedPen = 100;
    int m_MaximumSpeedPen = 500;
    int m_CuttingHeadToolType = 0;
    double m_CuttingOffset = 0;
    bool m_IsNumericEnabled = true;
    int m_AllProgressToZero = 0;
    bool m_IsMachineOperating = false;
    QString m_Bookmark;
    QRectF m_PrintAndCutMarkerRectF;
};

} // namespace editor

// The open connection travels as a navigation parameter.
Q_DECLARE_METATYPE(std::shared_ptr<cutter::ICutterConnection>)
