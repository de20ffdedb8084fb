#include "ManageMachinesViewModel.h"

#include "DefaultMachineScroll.h"

#include "cutter/machines/ICraftingMachinesService.h"
#include "shell/dialogs/IDialogService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QPointer>

namespace pages {

using MachinesVM = ManageMachinesViewModel;
using cutter::CraftingMachinesItemPtr;

MachinesVM::ManageMachinesViewModel(std::shared_ptr<shell::IAnalytics> analytics, std::shared_ptr<shell::IDialogService> dialogs,
                            std::shared_ptr<cutter::ICraftingMachinesService> machines,
                            std::shared_ptr<shell::INavigationService> navigation, shell::ClickHandler& clicks,
                            QObject* parent)
    : ViewModelBaseEx(std::move(analytics), *navigation, clicks, parent), m_dialogs(std::move(dialogs)),
      m_service(std::move(machines)), m_navigation(std::move(navigation)), m_clicks(clicks),
      m_machines(std::make_unique<MachinesListModel>()) {}

MachinesVM::~ManageMachinesViewModel() = default;

void MachinesVM::Initialize(const shell::NavigationParameters& parameters) {
    SetIsRenameAndDeleteBtnEnabled(false);
    SetSelectedMachineItem(nullptr);
    ViewModelBaseEx::Initialize(parameters);
}

void MachinesVM::OnNavigatedTo(const shell::NavigationParameters&) {
    GetAvailableMachines();
    emit scrollToDefaultMachine();
}

void MachinesVM::OnNavigatedFrom(const shell::NavigationParameters&) {
    for (const CraftingMachinesItemPtr& machine : m_machines->Items())
        machine->SetIsSelected(false);
}

void MachinesVM::OnDialogOpened(const shell::NavigationParameters& parameters) {
    const auto machine = parameters.GetValue<CraftingMachinesItemPtr>(QString::fromLatin1(SelectedMachineItemKey));
    if (!machine)
        return;
    SetSelectedMachineItem(machine);
    SetMachineNameText(machine->DisplayName());
}

void MachinesVM::SetSelectedMachineItem(CraftingMachinesItemPtr item) {
    if (m_selected != item) {
        m_selected = std::move(item);
        RaisePropertyChanged("SelectedMachineItem");
    }
    // Every assignment marks exactly the selected row.
    for (const CraftingMachinesItemPtr& machine : m_machines->Items())
        machine->SetIsSelected(machine == m_selected);
}

void MachinesVM::SetIsRenameAndDeleteBtnEnabled(bool value) {
    SetProperty(m_isRenameAndDeleteBtnEnabled, value, &MachinesVM::IsRenameAndDeleteBtnEnabledChanged);
}

void MachinesVM::SetMachineNameText(const std::optional<QString>& value) {
    if (value == m_machineName)
        return;
    m_machineName = value;
    RaisePropertyChanged("MachineName");
}

void MachinesVM::GetAvailableMachines() {
    m_machines->Clear();
    SetSelectedMachineItem(nullptr);
    SetIsRenameAndDeleteBtnEnabled(false);
    if (!m_service)
        return;
    for (const CraftingMachinesItemPtr& machine : m_service->Machines()) {
        // Selected before it is listed: a later flagged machine clears the earlier ones.
        if (machine->IsSelected()) {
            SetSelectedMachineItem(machine);
            SetIsRenameAndDeleteBtnEnabled(true);
        }
        m_machines->Append(machine);
    }
}

void MachinesVM::MachineItemTappedCmd(const QVariant& machine) {
    SetSelectedMachineItem(machine.value<CraftingMachinesItemPtr>());
    SetIsRenameAndDeleteBtnEnabled(true);
}

void MachinesVM::OnRenameMachine() { OpenDialog(QStringLiteral("RenameMachineView")); }
void MachinesVM::OnDeleteMachine() { OpenDialog(QStringLiteral("DeleteMachineConfirmationView")); }

void MachinesVM::OpenDialog(const QString& name) {
    if (!m_selected || !m_dialogs)
        return;
    // Rename and Delete stay off while the dialog is open.
    SetIsRenameAndDeleteBtnEnabled(false);
    shell::NavigationParameters parameters;
    parameters.Add(QString::fromLatin1(SelectedMachineItemKey), QVariant::fromValue(m_selected));
    const QPointer<MachinesVM> self(this);
    m_dialogs->ShowDialog(name, parameters, [self](const shell::DialogResult&) {
        if (self)
            self->GetAvailableMachines();
    });
}

void MachinesVM::AddNewMachineCommand() {
    // One run at a time; a run that is going refuses the next.
    if (m_adding)
        return;
    shell::FireAndForgetSafeAsync(OnAddNewMachine());
}

QCoro::Task<> MachinesVM::OnAddNewMachine() {
    if (m_adding || m_clicks.IsDoubleClick())
        co_return;
    m_adding = true;
    const QPointer<MachinesVM> self(this);
    const auto navigation = m_navigation;
    const shell::NavigationResult result = co_await navigation->NavigateAsync(QStringLiteral("NewConnection"));
    Q_UNUSED(result);
    if (self)
        self->m_adding = false;
}

void MachinesVM::ApplyManageMachinesCommand() {
    auto goBack = [](std::shared_ptr<shell::INavigationService> navigation) -> QCoro::Task<> {
        co_await navigation->GoBackAsync();
    };
    shell::FireAndForgetSafeAsync(goBack(m_navigation));
}

QVariant MachinesVM::DefaultMachineScrollOffset(const QVariantList& rows, double scrollHeight, double listHeight,
                                        double paddingTop, double paddingBottom) const {
    std::vector<MachineRowPlace> places;
    for (const QVariant& row : rows) {
        const QVariantMap place = row.toMap();
        places.push_back({place.value(QStringLiteral("top")).toDouble(), place.value(QStringLiteral("height")).toDouble(),
                          place.value(QStringLiteral("isDefault")).toBool()});
    }
    const std::optional<double> offset =
        ScrollOffsetToDefaultMachine(places, scrollHeight, listHeight, paddingTop, paddingBottom);
    return offset ? QVariant(*offset) : QVariant();
}

void MachinesVM::OnMachineNameEditCompleted() {
    if (!m_machineName)
        return;
    QString text = *m_machineName;
    while (!text.isEmpty() && (text.back() == u'\r' || text.back() == u'\n' || text.back() == QChar(0x2028)))
        text.chop(1);
    SetMachineNameText(text);
}

void MachinesVM::OnDialogClose(int code) {
    switch (code) {
    case RenameCancel:
    case DeleteCancel: RequestClose({}); break;
    case Rename:
        RenameMachineNameOrAccessPoint();
        RequestClose({});
        break;
    case Delete:
        // A failure keeps the dialog open; the user can still cancel it.
        try {
            DeleteSelectedMachine();
            RequestClose({});
        } catch (...) {
        }
        break;
    default: break;
    }
}

void MachinesVM::RenameMachineNameOrAccessPoint() {
    if (!m_machineName || m_machineName->isEmpty() || !m_selected)
        return;
    // Always the user's own name: an access-point name is rewritten whenever
    // discovery finds the cutter again, which would lose the user's text.
    m_selected->SetMachineName(m_machineName);
    if (m_service)
        m_service->ReplaceMachine(m_selected);
}

void MachinesVM::DeleteSelectedMachine() {
    if (m_selected && m_service)
        m_service->DeleteMachine(*m_selected);
}

} // namespace pages
