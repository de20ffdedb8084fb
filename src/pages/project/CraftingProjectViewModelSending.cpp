// Send: the selected material goes to the send dialog over a connection that
// answered the version query. The connection is ours until the dialog has
// opened with it; every other ending closes it and gives the button back.
#include "pages/project/CraftingProjectViewModel.h"

#include "cloud/files/CraftingDocumentParameter.h"
#include "core/IPreferences.h"
#include "cutter/CutterConnectionExtensions.h"
#include "cutter/commands/KestrelCommand_RSVER.h"
#include "cutter/tcp/CutterConnectionFactory.h"
#include "cutter/usb/IPavonisUsbFactory.h"
#include "editor/catalogue/CraftingMatItem.h"
#include "editor/catalogue/MaterialSizeItem.h"
#include "editor/prepare/CraftingMaterialItem.h"
#include "editor/prepare/CraftingProjectMatItem.h"
#include "pages/sendtocutter/SendToCutterPopupPageViewModel.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/preferences/PreferencesKeys.h"
#include "shell/text/StringHelpers.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QLoggingCategory>
#include <QPointer>

namespace editor {

Q_DECLARE_LOGGING_CATEGORY(lcProject)

namespace {
constexpr int kProbeTimeoutMs = 500;
} // namespace

void CraftingProjectViewModel::SendToCutter() { shell::FireAndForgetSafeAsync(OnSendToCutter()); }

// Posted, so the change lands after the work the UI thread is doing now.
void CraftingProjectViewModel::PostCanSendToCutter(bool value) {
    QMetaObject::invokeMethod(this, [this, value] { SetCanSendToCutter(value); }, Qt::QueuedConnection);
}

QCoro::Task<> CraftingProjectViewModel::OnSendToCutter() {
    if (!CheckIfIsInBounds(false))
        co_return;
    QPointer<CraftingProjectViewModel> self(this);
    PostCanSendToCutter(false);
    SendAttempt attempt;
    std::optional<QString> failure;
    // Nothing may escape a command nobody awaits: a failure is reported like
    // a cutter that does not answer.
    try {
        auto sending = SendSelectedMaterial(attempt);
        failure = co_await std::move(sending);
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    if (failure) {
        qCWarning(lcProject).noquote() << "Sending to the cutter failed:" << *failure;
        if (self) {
            try {
                auto alert = ShowConnectionAlert();
                co_await std::move(alert);
            } catch (...) {
                qCWarning(lcProject) << "The connection alert could not be shown";
            }
        }
    }
    if (self)
        PostCanSendToCutter(true);
    if (attempt.closeWhenDone && attempt.connection)
        attempt.connection->Close();
}

QCoro::Task<std::optional<QString>> CraftingProjectViewModel::SendSelectedMaterial(SendAttempt& attempt) {
    QPointer<CraftingProjectViewModel> self(this);
    auto opening = OpenCutterConnection();
    attempt.connection = co_await std::move(opening);
    if (!self)
        co_return std::nullopt;
    if (!attempt.connection) {
        co_await ShowConnectionAlert();
        co_return std::nullopt;
    }
    auto probing = cutter::CutterConnectionExtensions::SendRecvCmd(
        attempt.connection, std::make_shared<cutter::KestrelCommand_RSVER>(), kProbeTimeoutMs, kProbeTimeoutMs);
    const bool answered = (co_await std::move(probing)).first;
    if (!self)
        co_return std::nullopt;
    if (!answered) {
        co_await ShowConnectionAlert();
        co_return std::nullopt;
    }

    using VM = SendToCutterPopupPageViewModel;
    shell::NavigationParameters parameters;
    parameters.Add(QString::fromLatin1(VM::CraftingDocumentKey), QVariant::fromValue(CurrentCraftingDocument()));
    parameters.Add(QString::fromLatin1(VM::SendToCutterSettingsKey), QVariant::fromValue(MakeSendToCutterSettings()));
    parameters.Add(QString::fromLatin1(VM::CutterConnectionKey), QVariant::fromValue(attempt.connection));
    parameters.Add(QString::fromLatin1(VM::PrintAndCutMarkerRectFKey),
                   PrintAndCutMarkerRect(m_materialSizeWidthInMm, m_materialSizeHeightInMm, IsLandscape()));
    auto navigating = m_services.Navigation->NavigateAsync(QStringLiteral("SendToCutterPopupPage"), parameters);
    const shell::NavigationResult result = co_await std::move(navigating);
    if (!result.Success)
        co_return QStringLiteral("the send dialog did not open: ") + result.Exception;
    // Only an open dialog owns the connection; before that a failure would leak it.
    attempt.closeWhenDone = false;
    co_return std::nullopt;
}

QCoro::Task<std::shared_ptr<cutter::ICutterConnection>> CraftingProjectViewModel::OpenCutterConnection() {
    const cutter::CraftingMachinesItemPtr machine = m_craftingMachine;
    if (!machine)
        co_return std::shared_ptr<cutter::ICutterConnection>();
    if (machine->ConnectionType() != cutter::CraftingMachineConnectionType::usb) {
        auto connecting =
            cutter::CutterConnectionFactory::MakeTCPIPConnection(machine->LastKnownIPAddress().value_or(QString()));
        co_return co_await std::move(connecting);
    }
    // A USB machine has no address worth trying when the bridge is missing.
    const std::shared_ptr<cutter::IPavonisUsbFactory> usb = m_services.UsbFactory;
    if (!usb)
        co_return std::shared_ptr<cutter::ICutterConnection>();
    auto asking = usb->IsAvailable();
    const bool available = co_await std::move(asking);
    if (!available)
        co_return std::shared_ptr<cutter::ICutterConnection>();
    auto creating = usb->CreateConnection();
    co_return co_await std::move(creating);
}

// Fixed English title and message in every language; only the button is translated.
QCoro::Task<> CraftingProjectViewModel::ShowConnectionAlert() {
    const std::shared_ptr<shell::IPageDialogService> dialogs = m_services.PageDialogs;
    if (!dialogs)
        co_return;
    co_await dialogs->DisplayAlertAsync(QString::fromLatin1(ConnectionAlertTitle),
                                        QString::fromLatin1(ConnectionAlertMessage), Text("emb_btn_ok"));
}

SendToCutterSettings CraftingProjectViewModel::MakeSendToCutterSettings() const {
    SendToCutterSettings s;
    s.MaterialColor = m_selectedMaterialColor;
    if (m_craftingMachine) {
        s.MachineName = m_craftingMachine->DisplayName();
        s.MachineSize = m_craftingMachine->MachineSize();
    }
    if (m_selectedCraftingMat) {
        s.MatName = m_selectedCraftingMat->CraftingMat().Text();
        s.MatKey = m_selectedCraftingMat->CraftingMat().Key();
    }
    s.MaterialSize = m_selectedMaterialSize ? m_selectedMaterialSize->Text() : QString();
    s.MaterialSizeWidthInMm = m_materialSizeWidthInMm;
    s.ArrangeCutPieces = m_arrangeCutPieces == 1;
    s.CutType = SendToCutterType::normal;
    if (const CraftingMaterialItem* m = m_selectedCraftingMaterial.get()) {
        s.MaterialName = m->Text();
        static_cast<MaterialToolSettings&>(s) = *m;
    }

    if (s.MatKey == QLatin1String(CraftingMatItem::keyMatNone)) {
        s.CutType = SendToCutterType::no_mat_normal;
        if (s.CutForceMatless != 0)
            s.CutForce = s.CutForceMatless;
        if (m_flipForReverseCutting)
            s.CutType = SendToCutterType::no_mat_reversed;
        if (m_canPrint)
            s.CutType = SendToCutterType::no_mat_print;
    } else {
        s.MatName += QLatin1Char(' ') + Text("crafting_project_canvas_label_mat");
        if (m_flipForReverseCutting)
            s.CutType = SendToCutterType::reversed;
        if (m_canPrint)
            s.CutType = SendToCutterType::print;
    }

    const bool custom =
        !m_selectedMaterialSize || m_selectedMaterialSize->Key() == QLatin1String(MaterialSizeItem::CustomKey);
    if (custom) {
        const bool inMillimetres =
            !m_services.Preferences ||
            m_services.Preferences->Get(QString::fromLatin1(shell::PreferencesKeys::Units),
                                        QString::fromLatin1(shell::Units::Millimeters)) ==
                QLatin1String(shell::Units::Millimeters);
        using shell::StringHelpers::FormatNumberAsMmOrInch;
        using shell::StringHelpers::MmOrInchPrecision;
        s.MaterialSize = FormatNumberAsMmOrInch(m_materialSizeWidthInMm, MmOrInchPrecision::low, inMillimetres) +
                         QStringLiteral(" x ") +
                         FormatNumberAsMmOrInch(m_materialSizeHeightInMm, MmOrInchPrecision::low, inMillimetres);
    }
    return s;
}

QRectF CraftingProjectViewModel::PrintAndCutMarkerRect(float widthInMm, float heightInMm, bool landscape) {
    // 9 mm from each edge; 19 mm from the right edge of a landscape material
    // and from the bottom edge of a portrait one.
    const float right = landscape ? 19 : 9;
    const float bottom = landscape ? 9 : 19;
    return QRectF(9, 9, widthInMm - 9 - right, heightInMm - 9 - bottom);
}

} // namespace editor
