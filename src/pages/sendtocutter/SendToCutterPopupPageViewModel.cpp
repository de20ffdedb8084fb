#include "pages/sendtocutter/SendToCutterPopupPageViewModel.h"

#include "core/IClock.h"
#include "core/IPreferences.h"
#include "cutter/ICutterConnection.h"
#include "cutter/IKestrelCommandFactoryFactory.h"
#include "cutter/plot/PltGenerator.h"
#include "document/ICraftingDocument.h"
#include "document/ICraftingDocumentImageElement.h"
#include "document/ICraftingDocumentPathElement.h"
#include "editor/catalogue/ICraftingMaterialsService.h"
#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"
#include "shell/II18n.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/helpers/CutAndMonitorPause.h"
#include "shell/localisation/II18nExtensions.h"
#include "shell/navigation/INavigationService.h"
#include "shell/theme/AppColors.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoro/QCoroTimer>
#include <QPointer>
#include <QTimer>

#include <atomic>

namespace editor {

using shell::LanguageKeys;
using CutAndMonitor = cutter::CutAndMonitorManager;

// ---- the session's stream ----

struct SendToCutterPopupPageViewModel::Stream {
    explicit Stream(std::shared_ptr<CutAndMonitor> m) : manager(std::move(m)), generator(manager->MonitorCoroutine()) {}

    // The next result, none once the stream has ended.
    QCoro::Task<ResultPtr> Next() {
        if (!iterator)
            iterator.emplace(co_await generator.begin());
        else
            co_await ++*iterator;
        if (*iterator == generator.end()) co_return ResultPtr();
        co_return **iterator;
    }

    std::shared_ptr<CutAndMonitor> manager;
    QCoro::AsyncGenerator<ResultPtr> generator;
    std::optional<QCoro::AsyncGeneratorIterator<ResultPtr>> iterator;
};

struct SendToCutterPopupPageViewModel::Session {
    std::shared_ptr<CutAndMonitor> manager;
    std::shared_ptr<Stream> stream;
    QTimer* timer = nullptr;
    // Fires when the silence would reach the no-answer limit.
    QTimer* silenceTimer = nullptr;
    // Since when the dialog has waited for an answer while sending or cutting.
    std::optional<std::chrono::milliseconds> silentSince;
    bool cutterGone = false;
    bool cutAndMonitorTimerShouldStop = false;
    std::shared_ptr<std::atomic<std::int32_t>> cutAndMonitorCounter = std::make_shared<std::atomic<std::int32_t>>(0);
    std::atomic<std::int32_t> isStartPauseResumeButtonDisabled{0};
    bool connectionClosed = false;
    bool helpPauseHeld = false;
};

// ---- construction ----

SendToCutterPopupPageViewModel::SendToCutterPopupPageViewModel(SendToCutterServices services, QObject* parent)
    : shell::ViewModelBaseEx(services.Analytics, *services.Navigation, *services.Clicks, parent),
      m_services(std::move(services)), m_session(std::make_unique<Session>()),
      m_statusLines(new CutterStatusItemModel(this)), m_pictures(new SendToCutterPictures(m_services.I18n, this)) {
    m_StartButtonText = LabelTextStart();
    m_isStartCuttingAfterSending =
        m_services.Preferences && m_services.Preferences->Get(QString::fromLatin1(IsStartCuttingAfterSendingKey), false);
}

SendToCutterPopupPageViewModel::~SendToCutterPopupPageViewModel() {
    m_session->cutAndMonitorTimerShouldStop = true;
    if (m_session->timer) m_session->timer->stop();
    CloseConnectionOnce();
}

void SendToCutterPopupPageViewModel::CloseConnectionOnce() {
    if (m_session->connectionClosed) return;
    m_session->connectionClosed = true;
    if (m_session->manager)
        m_session->manager->Close();
    else if (m_connection)
        m_connection->Close();
}

std::shared_ptr<cutter::CutAndMonitorManager> SendToCutterPopupPageViewModel::Manager() const {
    return m_session->manager;
}

std::int32_t SendToCutterPopupPageViewModel::CutAndMonitorCounter() const {
    return m_session->cutAndMonitorCounter->load();
}

bool SendToCutterPopupPageViewModel::IsStartPauseResumeButtonEnabled() const {
    return m_session->isStartPauseResumeButtonDisabled.load() == 0;
}

QString SendToCutterPopupPageViewModel::Text(LanguageKeys key) const {
    return shell::II18nExtensions::GetString2(*m_services.I18n, key);
}

QString SendToCutterPopupPageViewModel::TitleLoadMat() const {
    return Text(LanguageKeys::crafting_machine_send_to_cutter_popup_title_load_mat);
}
QString SendToCutterPopupPageViewModel::TitleInsertTools() const {
    return Text(LanguageKeys::crafting_machine_send_to_cutter_popup_title_insert_tools);
}
QString SendToCutterPopupPageViewModel::TitleSendingToMachine() const {
    return Text(LanguageKeys::crafting_machine_send_to_cutter_popup_title_sending_to_machine);
}
QString SendToCutterPopupPageViewModel::TitleCutterMachineReady() const {
    return Text(LanguageKeys::crafting_machine_send_to_cutter_popup_title_cutter_machine_ready);
}
QString SendToCutterPopupPageViewModel::TitleProcessingCut() const {
    return Text(LanguageKeys::crafting_machine_send_to_cutter_popup_title_processing_cut);
}
QString SendToCutterPopupPageViewModel::LabelTextStart() const {
    return Text(LanguageKeys::crafting_send_to_cutter_btn_label_start);
}
QString SendToCutterPopupPageViewModel::LabelTextContinue() const { return Text(LanguageKeys::common_btn_continue); }
QString SendToCutterPopupPageViewModel::LabelTextPause() const {
    return Text(LanguageKeys::crafting_send_to_cutter_btn_label_pause);
}
QString SendToCutterPopupPageViewModel::LabelTextResume() const {
    return Text(LanguageKeys::crafting_send_to_cutter_btn_label_resume);
}

// ---- bindable members ----

void SendToCutterPopupPageViewModel::SetVisiblePage(SendToCutterPage page) {
    if (m_visiblePage != page) {
        m_visiblePage = page;
        emit VisiblePageChanged();
        emit propertyRaised(QStringLiteral("VisiblePage"));
        emit IsCancelButtonVisibleChanged();
        emit propertyRaised(QStringLiteral("IsCancelButtonVisible"));
    }
    RaiseButtonMembers();
}

void SendToCutterPopupPageViewModel::RaiseButtonMembers() {
    for (const char* name : {"IsContinueButtonVisible", "IsContinueButtonEnabled", "IsCancelButtonVisible",
                             "IsCancelButtonEnabled", "IsBackButtonVisible", "IsBackButtonEnabled"})
        RaisePropertyChanged(name);
}

bool SendToCutterPopupPageViewModel::IsContinueButtonVisible() const {
    return m_visiblePage == SendToCutterPage::LoadMat || m_visiblePage == SendToCutterPage::InsertTools;
}

bool SendToCutterPopupPageViewModel::IsCancelButtonVisible() const {
    return m_visiblePage == SendToCutterPage::SendToMachine || m_visiblePage == SendToCutterPage::ProcessingCut;
}

bool SendToCutterPopupPageViewModel::IsCancelButtonEnabled() const { return IsCancelButtonVisible() && CutterIsPaused(); }

void SendToCutterPopupPageViewModel::SetSendingProgressValue(int value) {
    SetProperty(m_sendingProgressValue, value, &SendToCutterPopupPageViewModel::SendingProgressValueChanged);
    SetIsMachineOperating(true);
}

void SendToCutterPopupPageViewModel::SetProcessingProgressValue(int value) {
    SetProperty(m_processingProgressValue, value, &SendToCutterPopupPageViewModel::ProcessingProgressValueChanged);
    SetIsMachineOperating(true);
}

// Stored only when the dialog is cancelled (OnCloseSendToCutter).
void SendToCutterPopupPageViewModel::SetIsStartCuttingAfterSending(bool value) {
    SetProperty(m_isStartCuttingAfterSending, value, &SendToCutterPopupPageViewModel::IsStartCuttingAfterSendingChanged);
}

shell::Command* SendToCutterPopupPageViewModel::StartCommand() {
    return new shell::Command([this](const QVariant&) { OnContinue(); }, {}, this);
}

shell::Command* SendToCutterPopupPageViewModel::StartPauseResumeCommand() {
    return new shell::Command([this](const QVariant&) { OnStartPauseResume(); }, {}, this);
}

shell::Command* SendToCutterPopupPageViewModel::ToggleStartCuttingAfterSending() {
    return new shell::Command([this](const QVariant&) { SetIsStartCuttingAfterSending(!m_isStartCuttingAfterSending); },
                              {}, this);
}

// ---- status ----

bool SendToCutterPopupPageViewModel::CutterIsIdle() const { return m_cutterStatus.MachineStatus == MachineStatus::standby; }
bool SendToCutterPopupPageViewModel::CutterIsPaused() const { return m_cutterStatus.MachineStatus == MachineStatus::paused; }
bool SendToCutterPopupPageViewModel::CutterIsTransferring() const {
    return m_session->manager && m_session->manager->CurrentMode() == Mode::sending_02;
}
bool SendToCutterPopupPageViewModel::CutterIsCutting() const {
    return m_session->manager && m_session->manager->CurrentMode() == Mode::cutting_03;
}
bool SendToCutterPopupPageViewModel::CutterCanPause() const {
    return CutterIsCutting() && m_cutterStatus.MachineStatus == MachineStatus::busy;
}
bool SendToCutterPopupPageViewModel::CutterCanResume() const {
    return CutterIsCutting() && m_cutterStatus.MachineStatus == MachineStatus::paused;
}
// Heard from lately: silence, errors and garbage are no sign of a cutter.
bool SendToCutterPopupPageViewModel::CutterIsResponding() const {
    const auto& ping = m_cutterStatus.MostRecentPing;
    return ping && m_services.Clock->now() - *ping <= m_services.Timings.Responding;
}
bool SendToCutterPopupPageViewModel::CutterCurrentSequenceIsFinished() const {
    return CutterIsResponding() && !CutterIsTransferring() && !CutterIsCutting();
}

std::pair<bool, bool> SendToCutterPopupPageViewModel::IsCuttingComplete() const {
    if ((!SendToCutterPasses::ThereArePathsSent(m_pathTypes) || SendToCutterPasses::AllPathsAreCompleted(m_pathTypes)) &&
        CutterIsResponding())
        return {!CutterIsTransferring() && !CutterIsCutting(), CutterIsPaused()};
    return {false, false};
}

// ---- opening ----

void SendToCutterPopupPageViewModel::Initialize(const shell::NavigationParameters& parameters) {
    shell::FireAndForgetSafeAsync(InitializeAsync(parameters));
}

QCoro::Task<> SendToCutterPopupPageViewModel::InitializeAsync(shell::NavigationParameters parameters) {
    QPointer<SendToCutterPopupPageViewModel> self(this);
    ViewModelBaseEx::Initialize(parameters);
    m_document = parameters.GetValue<std::shared_ptr<document::ICraftingDocument>>(QString::fromLatin1(CraftingDocumentKey));
    m_settings = parameters.GetValue<SendToCutterSettings>(QString::fromLatin1(SendToCutterSettingsKey));
    const auto& s = m_settings;
    SetMaterialColor(s.MaterialColor);
    SetMachineName(s.MachineName);
    SetMatName(s.MatName);
    SetMaterialName(s.MaterialName);
    SetMaterialSize(Text(LanguageKeys::crafting_project_canvas_label_material_size) + QStringLiteral(": ") + s.MaterialSize);
    SetMaterialSizeWidthInMm(s.MaterialSizeWidthInMm);
    SetArrangeCutPieces(s.ArrangeCutPieces);
    SetCutType(int(s.CutType));
    SetBladeKey(s.BladeKey);
    const int average = (s.MaterialColor.red() + s.MaterialColor.green() + s.MaterialColor.blue()) / 3;
    SetMaterialIconColor(shell::AppColors::GetColor(average > 128 ? QStringLiteral("LightPrimaryTextColor")
                                                       : QStringLiteral("DarkPrimaryTextColor")));
    m_connection =
        parameters.GetValue<std::shared_ptr<cutter::ICutterConnection>>(QString::fromLatin1(CutterConnectionKey));
    SetPrintAndCutMarkerRectF(parameters.GetValue<QRectF>(QString::fromLatin1(PrintAndCutMarkerRectFKey)));
    m_pictures->InitialiseLoadMatPage(s.MachineSize.value_or(cutter::CraftingMachineSize::unknown), m_CutType);

    auto plan = SendToCutterPasses::Plan(m_document.get(), s.MaterialColor, s, *m_services.Catalogue, *m_services.I18n);
    m_pathTypes = std::move(plan.Passes);
    SetMaterialIcons(plan.Icons);
    if (plan.PenInputsVisible) SetVisibiltySpeedForcePen(true);
    if (plan.BladeInputsVisible) SetVisibiltySpeedForceBlade(true);
    UpdatePathStatus();

    const bool started = co_await InitCutAndMonitorManager();
    if (!self) co_return;
    if (!started) {
        // The connection was handed to us: close it rather than leave the socket open.
        CloseConnectionOnce();
        co_await DisplayNoConnectionError();
        if (!self) co_return;
        shell::NavigationParameters result{{QString::fromLatin1(SendToCutterDialogResultKey), false}};
        co_await Navigation().GoBackAsync(result);
        co_return;
    }
    if (m_cutterIsFedIn == false)
        OnEnterLoadMatPage();
    else
        OnEnterInsertToolsPage(false);
}

void SendToCutterPopupPageViewModel::SetMaterialIcons(const SwatchIcons& icons) {
    SetIconTop1(icons.GetMaterialIcon(0));
    SetIconTop2(icons.GetMaterialIcon(1));
    SetIconTop3(icons.GetMaterialIcon(2));
    SetIconTop4(icons.GetMaterialIcon(3));
    SetIconBottom1(icons.GetMaterialIcon(4));
    SetIconBottom2(icons.GetMaterialIcon(5));
    SetIconBottom3(icons.GetMaterialIcon(6));
    SetIconBottom4(icons.GetMaterialIcon(7));
}

void SendToCutterPopupPageViewModel::OnNavigatedTo(const shell::NavigationParameters& parameters) {
    if (parameters.ContainsKey(QStringLiteral("HelpButtonDialogViewModel")) && m_session->helpPauseHeld) {
        m_session->helpPauseHeld = false;
        IncrementCycleCutAndMonitorIsPaused(-1);
    }
}

QCoro::Task<> SendToCutterPopupPageViewModel::OnHelp(QVariant helpViewID) {
    const bool opensPage = helpViewID.typeId() == QMetaType::QString &&
                           helpViewID.toString() != QLatin1String(ToggleHelpModeTopic) && !m_session->helpPauseHeld;
    if (!opensPage) {
        co_await ViewModelBaseEx::OnHelp(helpViewID);
        co_return;
    }
    // Raised before the help page opens, released once when it closes.
    QPointer<SendToCutterPopupPageViewModel> self(this);
    m_session->helpPauseHeld = true;
    IncrementCycleCutAndMonitorIsPaused(1);
    shell::NavigationParameters parameters{{QString::fromLatin1(HelpButtonDialogIdUrlKey), helpViewID.toString()}};
    const auto result = co_await Navigation().NavigateAsync(QStringLiteral("HelpButtonDialog"), parameters);
    if (!self) co_return;
    if (!result.Success && m_session->helpPauseHeld) {
        m_session->helpPauseHeld = false;
        IncrementCycleCutAndMonitorIsPaused(-1);
    }
    SetIsInHelpMode(false);
}

// ---- pages ----

void SendToCutterPopupPageViewModel::OnEnterLoadMatPage() {
    SetCanCancelSendToCutter(true);
    SetPageTitle(TitleLoadMat());
    SetTitleHelpId(QStringLiteral("helpid_crafting_machine_send_to_cutting_machine_label_load_mat_material"));
    SetVisiblePage(SendToCutterPage::LoadMat);
}

void SendToCutterPopupPageViewModel::OnEnterInsertToolsPage(bool shouldRevertPathStatuses) {
    if (shouldRevertPathStatuses) m_actionStack.ApplyActionAndPop();
    ResetSendAndCuttingProgress();
    SetCanCancelSendToCutter(true);
    SetPageTitle(TitleInsertTools());
    SetTitleHelpId(QStringLiteral("helpid_crafting_machine_send_to_cutting_machine_label_insert_tools"));
    SetVisiblePage(SendToCutterPage::InsertTools);
}

void SendToCutterPopupPageViewModel::OnEnterSendingPage() {
    SetStartButtonText(LabelTextStart());
    SetCanCancelSendToCutter(false);
    SetPageTitle(TitleSendingToMachine());
    SetVisiblePage(SendToCutterPage::SendToMachine);
    SetTitleHelpId(QStringLiteral("helpid_crafting_machine_send_to_cutting_machine_label_sending"));
}

void SendToCutterPopupPageViewModel::OnEnterCuttingPage() {
    for (auto& pass : m_pathTypes)
        if (pass.PathStatus == CuttingStatusEnum::sending_to_cutter) pass.PathStatus = CuttingStatusEnum::sent_successfully;
    if (!m_isStartCuttingAfterSending) {
        m_hasStartedCutting = false;
        SetStartButtonText(LabelTextStart());
        SetPageTitle(TitleCutterMachineReady());
    } else {
        m_hasStartedCutting = true;
        SetStartButtonText(CutterIsPaused() ? LabelTextResume() : LabelTextPause());
        SetPageTitle(TitleProcessingCut());
    }
    SetCanCancelSendToCutter(true);
    SetVisiblePage(SendToCutterPage::ProcessingCut);
}

void SendToCutterPopupPageViewModel::ResetSendAndCuttingProgress() {
    SetAllProgressToZero(m_AllProgressToZero + 1);
    SetProcessingProgressValue(0);
    SetSendingProgressValue(0);
}

void SendToCutterPopupPageViewModel::AddStatusTextAndScroll(const QString& text) {
    m_statusLines->Append(text);
    SetBookmark(text);
}

// ---- passes ----

InsertToolsInputs SendToCutterPopupPageViewModel::CurrentInputs() const {
    InsertToolsInputs in;
    in.LeftToolHasColor = m_pictures->LeftToolHasColor();
    in.LeftToolColor = m_pictures->LeftToolColor();
    in.LeftToolAttachmentText = m_pictures->LeftToolAttachmentText();
    in.LeftToolImage = m_pictures->LeftToolImage();
    in.RightToolAttachmentText = m_pictures->RightToolAttachmentText();
    in.RightToolImage = m_pictures->RightToolImage();
    in.CuttingHeadToolType = m_CuttingHeadToolType;
    in.CuttingOffset = m_CuttingOffset;
    in.CuttingForce = m_CuttingForce;
    in.CuttingSpeed = m_CuttingSpeed;
    in.MinimumForce = m_MinimumForce;
    in.MaximumForce = m_MaximumForce;
    in.MinimumSpeed = m_MinimumSpeed;
    in.MaximumSpeed = m_MaximumSpeed;
    in.ForcePen = m_ForcePen;
    in.SpeedPen = m_SpeedPen;
    in.MinimumForcePen = m_MinimumForcePen;
    in.MaximumForcePen = m_MaximumForcePen;
    in.MinimumSpeedPen = m_MinimumSpeedPen;
    in.MaximumSpeedPen = m_MaximumSpeedPen;
    return in;
}

void SendToCutterPopupPageViewModel::ApplyInputs(const InsertToolsInputs& in) {
    m_pictures->SetLeftToolHasColor(in.LeftToolHasColor);
    m_pictures->SetLeftToolColor(in.LeftToolColor);
    m_pictures->SetLeftToolAttachmentText(in.LeftToolAttachmentText);
    m_pictures->SetLeftToolImage(in.LeftToolImage);
    m_pictures->SetRightToolAttachmentText(in.RightToolAttachmentText);
    m_pictures->SetRightToolImage(in.RightToolImage);
    SetCuttingHeadToolType(in.CuttingHeadToolType);
    SetCuttingOffset(in.CuttingOffset);
    SetCuttingForce(in.CuttingForce);
    SetCuttingSpeed(in.CuttingSpeed);
    SetMinimumForce(in.MinimumForce);
    SetMaximumForce(in.MaximumForce);
    SetMinimumSpeed(in.MinimumSpeed);
    SetMaximumSpeed(in.MaximumSpeed);
    SetForcePen(in.ForcePen);
    SetSpeedPen(in.SpeedPen);
    SetMinimumForcePen(in.MinimumForcePen);
    SetMaximumForcePen(in.MaximumForcePen);
    SetMinimumSpeedPen(in.MinimumSpeedPen);
    SetMaximumSpeedPen(in.MaximumSpeedPen);
}

void SendToCutterPopupPageViewModel::UpdatePathStatus() {
    auto in = CurrentInputs();
    const auto step = SendToCutterPasses::UpdatePathStatus(m_pathTypes, in, m_settings.AllowEngrave, m_settings.AllowDeboss);
    ApplyInputs(in);
    if (step == SendToCutterPasses::PassAdvance::CompletedOne) AddStatusTextAndScroll(QStringLiteral("Sending Path Complete"));
}

bool SendToCutterPopupPageViewModel::IsMatMarginAdjustmentRequired(const QString& matKey) {
    return matKey == QLatin1String("24-inch-by-12-inch-portrait") || matKey == QLatin1String("24-inch-by-12-inch-landscape");
}

bool SendToCutterPopupPageViewModel::MaterialLayerHasPrintContent(const document::ICraftingDocument* doc,
                                                                  const QColor& materialColor) {
    if (!doc) return false;
    const auto colour = SendToCutterPasses::MaterialBytes(materialColor);
    for (auto* element : doc->Elements()) {
        if (const auto* path = dynamic_cast<const document::ICraftingDocumentPathElement*>(element)) {
            if (path->MaterialColor() == colour && path->PathType() == document::CraftingPathType::print) return true;
        } else if (const auto* image = dynamic_cast<const document::ICraftingDocumentImageElement*>(element)) {
            if (image->ContainedUsage() == document::CraftingUsage::printing) return true;
        }
    }
    return false;
}

std::optional<std::string> SendToCutterPopupPageViewModel::FormSendPlt(
    const std::optional<CraftingPathSendData>& data) const {
    if (!data || !m_document) return std::nullopt;
    const bool penOnly = data->PathTypes == std::vector{document::CraftingPathType::pen};
    const QColor& material = m_settings.MaterialColor;
    std::optional<gfx::Rect> marker;
    gfx::Point offset{0, 0};
    if (MaterialLayerHasPrintContent(m_document.get(), material)) {
        const QRectF r = m_PrintAndCutMarkerRectF;
        marker = gfx::Rect::fromXYWH(float(r.x()), float(r.y()), float(r.width()), float(r.height()));
        offset = {float(-r.x()), float(-r.y())};
    }
    cutter::CraftingParameters cp;
    cp.MaterialColor = SendToCutterPasses::MaterialBytes(material);
    cp.PathTypes = data->PathTypes;
    cp.PenType = data->PenType.toStdString();
    cp.StrokeColor = data->PenColor;
    cutter::PltParameters pp;
    pp.SetForce(data->Force);
    pp.Velocity = data->Speed;
    pp.Head = penOnly ? 0 : 1;
    pp.HeadToolType = data->GetToolType();
    pp.BladeTipOffsetInMM = float(data->GetToolOffsetInMm());
    pp.PrintAndCutMarkerRectF = marker;
    pp.PrintCutPathOffsetInMM = offset;
    pp.MaterialSizeWidthInMm = float(m_MaterialSizeWidthInMm);
    pp.IsMatMarginAdjustmentRequired = IsMatMarginAdjustmentRequired(m_settings.MatKey);
    std::string text = cutter::PltGenerator::CreatePlt(*m_document, cp, pp, cutter::EPltMode::kestrel, 0);
    if (text.empty()) return std::nullopt;
    return text;
}

std::string SendToCutterPopupPageViewModel::CollapseWhiteSpace(std::string_view text) {
    // The white space of the C locale, as the regular expression's \s.
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        if (text[j] == ';' && j + 1 < n && space(text[j + 1])) ++j;
        if (space(text[j])) {
            while (j < n && space(text[j])) ++j;
            out.push_back(' ');
            i = j;
        } else {
            out.push_back(text[i++]);
        }
    }
    return out;
}

std::optional<std::string> SendToCutterPopupPageViewModel::JoinPlots(std::optional<std::string> text1,
                                                                     std::optional<std::string> text2) {
    if (!text1 || text1->empty()) {
        text1 = std::move(text2);
        text2.reset();
    }
    if (!text1 || text1->empty()) return std::nullopt;
    std::string text = std::move(*text1);
    if (text2 && !text2->empty()) {
        text += *text2;
        static constexpr std::string_view seam = "@;;IN;";
        std::string joined;
        joined.reserve(text.size());
        std::size_t from = 0;
        for (std::size_t at; (at = text.find(seam, from)) != std::string::npos; from = at + seam.size())
            joined.append(text, from, at - from);
        joined.append(text, from);
        text = std::move(joined);
    }
    return CollapseWhiteSpace(text);
}

void SendToCutterPopupPageViewModel::OnSendPltData() {
    auto* p = SendToCutterPasses::FirstWithStatus(m_pathTypes, CuttingStatusEnum::next_one_to_send);
    if (!p) return;
    QPointer<SendToCutterPopupPageViewModel> self(this);
    if (!m_cutterStatus.HasConnection) {
        QTimer::singleShot(0, this, [this] { shell::FireAndForgetSafeAsync(DisplayNoConnectionError()); });
        return;
    }
    if (m_cutterStatus.MachineStatus && *m_cutterStatus.MachineStatus != MachineStatus::standby) {
        QTimer::singleShot(0, this, [this] { shell::FireAndForgetSafeAsync(DisplayDeviceBusyAlert()); });
        return;
    }
    QTimer::singleShot(0, this, [this] {
        m_statusLines->Clear();
        AddStatusTextAndScroll(QStringLiteral("Sending to the machine…"));
        OnEnterSendingPage();
    });
    const std::size_t index = std::size_t(p - m_pathTypes.data());
    const CuttingStatusEnum before = p->PathStatus;
    m_actionStack.Push([this, index, before] {
        if (index < m_pathTypes.size()) m_pathTypes[index].PathStatus = before;
    });
    p->PathStatus = CuttingStatusEnum::sending_to_cutter;
    if (p->LeftToolData) {
        p->LeftToolData->Force = m_ForcePen;
        p->LeftToolData->Speed = m_SpeedPen;
    }
    auto text1 = FormSendPlt(p->LeftToolData);
    if (p->RightToolData) {
        p->RightToolData->Force = m_CuttingForce;
        p->RightToolData->Speed = m_CuttingSpeed;
    }
    auto text2 = FormSendPlt(p->RightToolData);
    const auto text = JoinPlots(std::move(text1), std::move(text2));
    if (!text || !m_session->manager) return;
    m_session->manager->SendModeValue = m_isStartCuttingAfterSending ? 1 : 2;
    m_session->manager->StartSend(QString::fromStdString(*text));
}

void SendToCutterPopupPageViewModel::OnContinue() {
    if (m_visiblePage == SendToCutterPage::LoadMat) {
        OnContinue_LoadMat();
    } else if (m_cutterIsFedIn == false) {
        shell::FireAndForgetSafeAsync(ShowNoMatDialogAsync());
    } else if (m_visiblePage == SendToCutterPage::InsertTools) {
        OnSendPltData();
    }
}

void SendToCutterPopupPageViewModel::OnContinue_LoadMat() {
    const QString breaks = QStringLiteral("\n\n");
    if (m_cutterIsFedIn == true) {
        OnEnterInsertToolsPage(false);
    } else if (!m_cutterStatus.HasConnection) {
        m_pictures->SetSendToCutterLoadMatText(m_pictures->LoadMatInstruction() + breaks +
                                               Text(LanguageKeys::crafting_machine_send_to_cutter_popup_error_no_machine_connected));
        SetCanCancelSendToCutter(true);
    } else if (m_cutterIsFedIn == false) {
        m_pictures->SetSendToCutterLoadMatText(m_pictures->LoadMatInstruction() + breaks +
                                               Text(LanguageKeys::crafting_machine_send_to_cutter_popup_error_no_mat_found));
    }
}

// ---- alerts ----

QCoro::Task<> SendToCutterPopupPageViewModel::DisplayNoConnectionError() {
    co_await m_services.PageDialogs->DisplayAlertAsync(
        Text(LanguageKeys::common_dialog_title_warning),
        Text(LanguageKeys::crafting_machine_send_to_cutter_popup_display_no_connection_error_message),
        Text(LanguageKeys::emb_btn_ok));
}

QCoro::Task<> SendToCutterPopupPageViewModel::DisplayDeviceBusyAlert() {
    co_await m_services.PageDialogs->DisplayAlertAsync(Text(LanguageKeys::common_dialog_title_warning),
                                                       Text(LanguageKeys::crafting_machine_busy_alert_message),
                                                       Text(LanguageKeys::emb_btn_ok));
}

QCoro::Task<> SendToCutterPopupPageViewModel::ShowNoMatDialogAsync() {
    co_await m_services.PageDialogs->DisplayAlertAsync(
        Text(LanguageKeys::crafting_machine_send_to_cutter_popup_error_no_mat_found_heading),
        Text(LanguageKeys::crafting_machine_send_to_cutter_popup_error_no_mat_found_content), QStringLiteral("Ok"));
}

// ---- the cycle ----

void SendToCutterPopupPageViewModel::IncrementCycleCutAndMonitorIsPaused(std::int32_t n) {
    shell::CutAndMonitorPause::Increment(n);
}

std::int32_t SendToCutterPopupPageViewModel::CycleCutAndMonitorIsPaused() { return shell::CutAndMonitorPause::Value(); }

QCoro::Task<bool> SendToCutterPopupPageViewModel::InitCutAndMonitorManager() {
    if (!m_connection || !m_services.FactoryMaker) co_return false;
    QPointer<SendToCutterPopupPageViewModel> self(this);
    auto connection = m_connection;
    std::shared_ptr<cutter::KestrelCommandFactory> factory;
    try {
        factory = co_await m_services.FactoryMaker->CreateFactory(connection);
    } catch (...) {
        factory = nullptr;
    }
    if (!self) co_return false;
    // A probe that lost the link leaves nothing to talk to.
    if (!factory || !connection->IsValidAndOpen()) co_return false;
    m_session->manager = std::make_shared<CutAndMonitor>(m_services.Clock);
    m_session->manager->Factory = factory;
    m_session->manager->CutterConnection = connection;
    m_session->manager->SendingStallTimeout = m_services.Timings.SendingStall;
    m_session->stream = std::make_shared<Stream>(m_session->manager);
    for (int i = 0; i < m_services.Timings.StartUpPulls && !m_cutterIsFedIn; ++i) {
        co_await CycleCutAndMonitor();
        if (!self) co_return false;
        co_await QCoro::sleepFor(m_services.Timings.StartUpPull);
        if (!self) co_return false;
    }
    m_session->silenceTimer = new QTimer(this);
    m_session->silenceTimer->setSingleShot(true);
    connect(m_session->silenceTimer, &QTimer::timeout, this, [this] { WatchForSilence(); });
    m_session->timer = new QTimer(this);
    m_session->timer->setInterval(m_services.Timings.Pull);
    connect(m_session->timer, &QTimer::timeout, this, [this] {
        if (m_session->cutAndMonitorTimerShouldStop) {
            m_session->timer->stop();
            m_session->silenceTimer->stop();
            return;
        }
        // Also while a pull hangs on a cutter that does not reply.
        WatchForSilence();
        shell::FireAndForgetSafeAsync(CycleCutAndMonitor());
    });
    m_session->timer->start();
    co_return true;
}

void SendToCutterPopupPageViewModel::WatchForSilence() {
    const bool watching = !m_session->cutterGone && !m_closing && !m_session->cutAndMonitorTimerShouldStop &&
                          m_session->manager && CycleCutAndMonitorIsPaused() == 0 &&
                          (m_visiblePage == SendToCutterPage::SendToMachine ||
                           m_visiblePage == SendToCutterPage::ProcessingCut);
    if (!watching) {
        // A pause (help, a question) or another page: the wait starts afresh.
        m_session->silentSince.reset();
        m_session->silenceTimer->stop();
        return;
    }
    const auto now = m_services.Clock->now();
    if (!m_session->silentSince) m_session->silentSince = now;
    if (const auto heard = m_session->manager->LastAnswer(); heard && *heard > *m_session->silentSince)
        m_session->silentSince = heard;
    const auto left = *m_session->silentSince + m_services.Timings.NoAnswer - now;
    if (left > std::chrono::milliseconds(0)) {
        m_session->silenceTimer->start(left);
        return;
    }
    m_session->silenceTimer->stop();
    shell::FireAndForgetSafeAsync(OnCutterStoppedAnswering());
}

QCoro::Task<> SendToCutterPopupPageViewModel::OnCutterStoppedAnswering() {
    if (std::exchange(m_session->cutterGone, true) || m_closing) co_return;
    QPointer<SendToCutterPopupPageViewModel> self(this);
    // Nothing more is pulled; the session stops its phase, and a cutter that
    // can still hear drops the job the user is told was not done.
    IncrementCycleCutAndMonitorIsPaused(1);
    if (m_session->manager) {
        m_session->manager->SetModeToStart();
        m_session->manager->SendCancelCommand();
    }
    co_await DisplayNoConnectionError();
    IncrementCycleCutAndMonitorIsPaused(-1);
    if (!self) co_return;
    // The pass goes back to waiting: it was neither sent whole nor cut.
    m_actionStack.ApplyActionAndPop();
    co_await OnCloseDialogWithResult();
}

QCoro::Task<> SendToCutterPopupPageViewModel::OnSendOrCutFailed() {
    QPointer<SendToCutterPopupPageViewModel> self(this);
    IncrementCycleCutAndMonitorIsPaused(1);
    co_await m_services.PageDialogs->DisplayAlertAsync(
        QString(), Text(LanguageKeys::crafting_send_cutter_communication_failed), Text(LanguageKeys::emb_btn_ok));
    if (self) {
        if (m_session->manager) m_session->manager->SendCancelCommand();
        OnEnterInsertToolsPage(true);
    }
    IncrementCycleCutAndMonitorIsPaused(-1);
}

QCoro::Task<> SendToCutterPopupPageViewModel::CycleCutAndMonitor() {
    if (CycleCutAndMonitorIsPaused() != 0 || !m_session->stream) co_return;
    // The pull may outlive the view model: it keeps its own references.
    auto counter = m_session->cutAndMonitorCounter;
    auto stream = m_session->stream;
    QPointer<SendToCutterPopupPageViewModel> self(this);
    if (++*counter != 1) {
        --*counter;
        co_return;
    }
    ResultPtr result;
    try {
        result = co_await stream->Next();
    } catch (...) {
        result = nullptr;
    }
    --*counter;
    if (!self || !result) co_return;
    // Handled before the stream moves on, so the session's mode still matches
    // the result; the handling itself is not awaited here.
    shell::FireAndForgetSafeAsync(CutAndMonitorHandleResult(result));
}

QCoro::Task<> SendToCutterPopupPageViewModel::CutAndMonitorHandleResult(ResultPtr result) {
    if (m_session->cutterGone) co_return;
    if (m_session->manager) m_cutterStatus.MostRecentPing = m_session->manager->LastAnswer();
    m_cutterStatus.HasConnection = true;
    const Result* r = result.get();
    if (const auto* feed = dynamic_cast<const CutAndMonitor::FeedResult*>(r)) {
        if (feed->IsFedIn)
            m_cutterIsFedIn = feed->IsFedIn;
        else
            m_cutterStatus.HasConnection = false;
    } else if (dynamic_cast<const CutAndMonitor::StatusError*>(r)) {
        m_cutterStatus.HasConnection = false;
    } else if (const auto* status = dynamic_cast<const CutAndMonitor::StatusValue*>(r)) {
        if (status->machineStatus) {
            m_cutterStatus.MachineStatus = status->machineStatus;
            if (m_visiblePage == SendToCutterPage::ProcessingCut) BumpCutPageForNewStatus(*status->machineStatus);
        }
    } else if (dynamic_cast<const CutAndMonitor::SendingError*>(r) ||
               dynamic_cast<const CutAndMonitor::SendingDidNotCompleteError*>(r) ||
               dynamic_cast<const CutAndMonitor::CuttingLostError*>(r)) {
        co_await OnSendOrCutFailed();
    } else if (const auto* notIdle = dynamic_cast<const CutAndMonitor::NotIdleError*>(r)) {
        // Nothing was sent. A cutter that answered is busy; one that gave no
        // status in all the tries (silent, garbage) is as good as gone.
        if (!notIdle->LastStatus) {
            co_await OnCutterStoppedAnswering();
        } else {
            m_cutterStatus.MachineStatus = notIdle->LastStatus;
            OnEnterInsertToolsPage(true);
            co_await DisplayDeviceBusyAlert();
        }
    } else if (dynamic_cast<const CutAndMonitor::SendingProgressError*>(r)) {
        if (m_visiblePage != SendToCutterPage::SendToMachine && CutterIsTransferring()) OnEnterSendingPage();
    } else if (const auto* sending = dynamic_cast<const CutAndMonitor::SendingProgress*>(r)) {
        if (m_visiblePage != SendToCutterPage::SendToMachine && CutterIsTransferring()) OnEnterSendingPage();
        SetSendingProgressValue(sending->Percentage);
        AddStatusTextAndScroll(QStringLiteral("SendingProgress - %1").arg(sending->Percentage));
    } else if (const auto* cutting = dynamic_cast<const CutAndMonitor::CuttingProgress*>(r)) {
        if (m_visiblePage != SendToCutterPage::ProcessingCut && m_visiblePage != SendToCutterPage::InsertTools &&
            CutterIsCutting())
            OnEnterCuttingPage();
        SetProcessingProgressValue(cutting->Percentage);
        AddStatusTextAndScroll(QStringLiteral("CuttingProgress - %1").arg(cutting->Percentage));
    } else if (const auto* attempt = dynamic_cast<const CutAndMonitor::RequestStartPauseResumeResult*>(r)) {
        // A taken request was checked against the cutter's status after it:
        // shown now, as the automatic start shows it, not a round later.
        if (attempt->Success && m_visiblePage == SendToCutterPage::ProcessingCut) {
            const auto status = attempt->Attempt == CutAndMonitor::StartPauseResume::pause ? MachineStatus::paused
                                                                                           : MachineStatus::busy;
            m_cutterStatus.MachineStatus = status;
            BumpCutPageForNewStatus(status);
        }
    } else if (dynamic_cast<const CutAndMonitor::SendingFinished*>(r)) {
        // The job is over, so the "busy" read while cutting no longer holds; until
        // the next status read the cutter counts as ready, as before the first one.
        // Otherwise a Continue right after the pass is refused as busy.
        m_cutterStatus.MachineStatus.reset();
        co_await OnFinishedSequence();
    }
}

void SendToCutterPopupPageViewModel::BumpCutPageForNewStatus(MachineStatus status) {
    const QString busyHelp = QStringLiteral("helpid_crafting_machine_send_to_cutting_machine_label_machine_busy");
    const QString readyHelp = QStringLiteral("helpid_crafting_machine_send_to_cutting_machine_label_machine_ready");
    if (status == MachineStatus::bladeError) {
        SetStartButtonText(LabelTextResume());
        SetPageTitle(TitleProcessingCut());
        SetTitleHelpId(busyHelp);
        // Blade error: the notice, once per error (see the Back/Cancel file).
        QTimer::singleShot(0, this, [this] { shell::FireAndForgetSafeAsync(DisplayBladeErrorAlert()); });
        return;
    }
    if (m_hasStartedCutting || status == MachineStatus::busy) {
        if (status == MachineStatus::standby) {
            SetStartButtonText(LabelTextStart());
            SetPageTitle(TitleCutterMachineReady());
            SetTitleHelpId(readyHelp);
        } else if (status == MachineStatus::busy) {
            CloseBladeErrorAlert(); // the cutter works again
            m_hasStartedCutting = true;
            SetStartButtonText(LabelTextPause());
            SetPageTitle(TitleProcessingCut());
            SetTitleHelpId(busyHelp);
        } else if (status == MachineStatus::paused) {
            SetStartButtonText(LabelTextResume());
            SetPageTitle(TitleProcessingCut());
            SetTitleHelpId(busyHelp);
        }
    } else {
        SetStartButtonText(LabelTextStart());
        SetPageTitle(TitleCutterMachineReady());
        SetTitleHelpId(readyHelp);
    }
    RaiseButtonMembers();
}

QCoro::Task<> SendToCutterPopupPageViewModel::OnFinishedSequence() {
    QPointer<SendToCutterPopupPageViewModel> self(this);
    UpdatePathStatus();
    co_await QCoro::sleepFor(m_services.Timings.AfterFinishedPass);
    if (!self) co_return;
    UpdatePathStatus();
    if (SendToCutterPasses::AllPathsAreCompleted(m_pathTypes)) {
        co_await OnCloseDialogWithResult();
        co_return;
    }
    m_actionStack.Clear();
    OnEnterInsertToolsPage(false);
}

QCoro::Task<> SendToCutterPopupPageViewModel::CloseCutAndMonitorManager() {
    QPointer<SendToCutterPopupPageViewModel> self(this);
    m_session->cutAndMonitorTimerShouldStop = true;
    auto counter = m_session->cutAndMonitorCounter;
    for (int i = 0; i < m_services.Timings.CloseWaitSteps && counter->load() != 0; ++i) {
        co_await QCoro::sleepFor(m_services.Timings.CloseWaitStep);
        if (!self) co_return;
    }
    if (m_session->manager) CloseConnectionOnce();
}

QCoro::Task<> SendToCutterPopupPageViewModel::OnCloseDialogWithResult() {
    // The last pass and Cancel may both close: the opener is left only once.
    if (std::exchange(m_closing, true)) co_return;
    QPointer<SendToCutterPopupPageViewModel> self(this);
    co_await CloseCutAndMonitorManager();
    if (!self) co_return;
    shell::NavigationParameters result{
        {QString::fromLatin1(SendToCutterDialogResultKey), SendToCutterPasses::AllPathsAreCompleted(m_pathTypes)}};
    co_await Navigation().GoBackAsync(result);
}

// ---- Start, Pause, Resume ----

namespace {
// A request runs on after the press; it keeps its session alive, since the
// dialog may close (and drop the session) before the cutter has answered.
QCoro::Task<> RequestHoldingTheSession(std::shared_ptr<CutAndMonitor> manager, CutAndMonitor::StartPauseResume request) {
    co_await manager->RequestStartPauseResume(request, true);
}
} // namespace

void SendToCutterPopupPageViewModel::OnStartPauseResume() {
    const QString caption = m_StartButtonText;
    if (m_cutterIsFedIn == false && (caption == LabelTextStart() || caption == LabelTextResume())) {
        shell::FireAndForgetSafeAsync(ShowNoMatDialogAsync());
    } else if (caption == LabelTextStart()) {
        CutterIssueStartRequest();
    } else if (caption == LabelTextPause()) {
        CutterIssuePauseRequest();
    } else if (caption == LabelTextResume()) {
        _isBladeErrorDialogAlreadyShown = false; // a later blade error is told again
        CutterIssueResumeRequest();
    }
}

void SendToCutterPopupPageViewModel::CutterIssueStartRequest() {
    if (!m_session->manager) return;
    shell::FireAndForgetSafeAsync(RequestHoldingTheSession(m_session->manager, CutAndMonitor::StartPauseResume::start));
}

void SendToCutterPopupPageViewModel::CutterIssuePauseRequest() { IssueGreyedRequest(CutAndMonitor::StartPauseResume::pause); }

void SendToCutterPopupPageViewModel::CutterIssueResumeRequest() { IssueGreyedRequest(CutAndMonitor::StartPauseResume::resume); }

// The button stays grey for a moment, so a second press cannot follow at once.
void SendToCutterPopupPageViewModel::IssueGreyedRequest(cutter::CutAndMonitorManager::StartPauseResume request) {
    if (!m_session->manager) return;
    DisableStartPauseResumeButton();
    QTimer::singleShot(m_services.Timings.ButtonDisable, this, [this] { ReenableStartPauseResumeButton(); });
    shell::FireAndForgetSafeAsync(RequestHoldingTheSession(m_session->manager, request));
}

void SendToCutterPopupPageViewModel::DisableStartPauseResumeButton() {
    ++m_session->isStartPauseResumeButtonDisabled;
    RaisePropertyChanged("IsStartPauseResumeButtonEnabled");
}

void SendToCutterPopupPageViewModel::ReenableStartPauseResumeButton() {
    --m_session->isStartPauseResumeButtonDisabled;
    RaisePropertyChanged("IsStartPauseResumeButtonEnabled");
}

} // namespace editor
