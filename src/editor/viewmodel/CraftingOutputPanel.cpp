// Plot output of the open document (export, previews, dialect) and the
// cutter settings the plot parameters take.
#include "editor/viewmodel/CraftingOutputPanel.h"

#include "editor/viewmodel/CraftingMachineCanvasPageViewModel.h"

#include "core/IPreferences.h"
#include "cutter/plot/CraftingParameters.h"
#include "cutter/plot/PltGenerator.h"
#include "document/ICraftingDocument.h"
#include "document/kyx/ICraftingDocumentExtensions.h"
#include "shell/IAppFileService.h"
#include "shell/dialogs/IPageDialogService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cmath>
#include <stdexcept>

namespace editor {
namespace {

const QString PltTitle = QStringLiteral("PLT");
const QString OkButton = QStringLiteral("OK");
const QString KyxTitle = QStringLiteral("KYX");

QString PreferenceKey(const char* propertyName) { return QLatin1Char('_') + QString::fromLatin1(propertyName); }

} // namespace

CraftingOutputPanel::CraftingOutputPanel(CraftingMachineCanvasPageViewModel& page)
    : shell::BindableBase(&page), m_page(page) {}

CraftingOutputPanel::~CraftingOutputPanel() = default;

QString CraftingOutputPanel::PltMode() const {
    switch (_pltMode) {
    case cutter::EPltMode::hpgl:
        return QStringLiteral("PLT: hpgl");
    case cutter::EPltMode::hpglMm:
        return QStringLiteral("PLT: hpgl-mm");
    case cutter::EPltMode::kestrel:
        break;
    }
    return QStringLiteral("PLT: Kestrel");
}

void CraftingOutputPanel::TogglePltMode() {
    _pltMode = static_cast<cutter::EPltMode>((static_cast<int>(_pltMode) + 1) % 3);
    RaisePropertyChanged("PltMode");
}

void CraftingOutputPanel::SetHead(int value) {
    SetProperty(m_head, value, &CraftingOutputPanel::HeadChanged);
}

void CraftingOutputPanel::SetHeadToolType(int value) {
    SetProperty(m_headToolType, value, &CraftingOutputPanel::HeadToolTypeChanged);
}

void CraftingOutputPanel::InitKestrelSettings() const {
    if (!_kestrelSettingsOnce.CheckIfNotCalledAndSet() || !m_page.Services().preferences)
        return;
    const core::IPreferences& preferences = *m_page.Services().preferences;
    _KestrelFS = preferences.Get(PreferenceKey("KestrelFS"), 1000);
    _KestrelVS = preferences.Get(PreferenceKey("KestrelVS"), 500);
    _KestrelOffsetInMm = static_cast<float>(preferences.Get(PreferenceKey("KestrelOffsetInMm"), double(0.2f)));
}

int CraftingOutputPanel::KestrelFS() const {
    InitKestrelSettings();
    return _KestrelFS;
}

int CraftingOutputPanel::KestrelVS() const {
    InitKestrelSettings();
    return _KestrelVS;
}

float CraftingOutputPanel::KestrelOffsetInMm() const {
    InitKestrelSettings();
    return _KestrelOffsetInMm;
}

// Loaded first, so a later first read cannot overwrite what was assigned.
void CraftingOutputPanel::SetKestrelFS(int value) {
    InitKestrelSettings();
    SetProperty(_KestrelFS, value, &CraftingOutputPanel::KestrelFSChanged);
    StoreKestrelSetting(value, "KestrelFS");
}

void CraftingOutputPanel::SetKestrelVS(int value) {
    InitKestrelSettings();
    SetProperty(_KestrelVS, value, &CraftingOutputPanel::KestrelVSChanged);
    StoreKestrelSetting(value, "KestrelVS");
}

void CraftingOutputPanel::SetKestrelOffsetInMm(float value) {
    InitKestrelSettings();
    SetProperty(_KestrelOffsetInMm, value, &CraftingOutputPanel::KestrelOffsetInMmChanged);
    StoreKestrelSetting(value, "KestrelOffsetInMm");
}

void CraftingOutputPanel::StoreKestrelSetting(int value, const char* propertyName) {
    if (m_page.Services().preferences)
        m_page.Services().preferences->Set(PreferenceKey(propertyName), value);
}

void CraftingOutputPanel::StoreKestrelSetting(float value, const char* propertyName) {
    if (m_page.Services().preferences)
        m_page.Services().preferences->Set(PreferenceKey(propertyName), static_cast<double>(value));
}

cutter::PltParameters CraftingOutputPanel::MakeKestrelParameters(int head, int headToolType) const {
    cutter::PltParameters parameters;
    parameters.SetForce(KestrelFS());
    parameters.Velocity = KestrelVS();
    parameters.Head = head;
    parameters.HeadToolType = headToolType;
    parameters.BladeTipOffsetInMM = KestrelOffsetInMm();
    return parameters;
}

std::string CraftingOutputPanel::CreatePltText(int documentHeightHint) const {
    return cutter::PltGenerator::CreatePlt(*m_page.CraftingDocument(), cutter::CraftingParameters(),
                                           MakeKestrelParameters(m_head, m_headToolType), _pltMode,
                                           documentHeightHint);
}

QString CraftingOutputPanel::PltExportPath() const {
    const QString folder = m_page.Services().cacheFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                               : m_page.Services().cacheFolder;
    const QString name = _pltMode == cutter::EPltMode::kestrel ? QStringLiteral("export.txt")
                                                                : QStringLiteral("export.hpgl");
    return QDir(folder).filePath(name);
}

void CraftingOutputPanel::ExportPlt() { shell::FireAndForgetSafeAsync(OnExportPlt()); }
void CraftingOutputPanel::showPltCommand() { shell::FireAndForgetSafeAsync(OnShowPLT()); }
void CraftingOutputPanel::showSvgCommand() { shell::FireAndForgetSafeAsync(OnShowSVG()); }

QCoro::Task<> CraftingOutputPanel::OnExportPlt() {
    const QString path = PltExportPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Truncated: the export's hint is the height in whole plot units below it.
    const int hint = static_cast<int>(m_page.SvgCanvasHeight() * 40.0f);
    const std::string text = CreatePltText(hint);
    {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
            !file.commit())
            throw std::runtime_error("The plot file could not be written: " + file.errorString().toStdString());
    }
    // This platform has no share target: the file is offered at a place the user picks.
    if (!m_page.Services().files)
        co_return;
    const QString name = QFileInfo(path).fileName();
    const QStringList choices{QLatin1Char('.') + QFileInfo(path).suffix()};
    co_await m_page.Services().files->SaveFile(path, name, PltTitle, choices);
}

QCoro::Task<> CraftingOutputPanel::OnShowPLT() {
    // Rounded up here, unlike the export.
    const int hint = static_cast<int>(std::ceil(static_cast<double>(m_page.SvgCanvasHeight() * 40.0f)));
    const QString text = QString::fromStdString(CreatePltText(hint));
    if (!m_page.Services().dialogs)
        co_return;
    const QString title = QStringLiteral("PLT Info (%1 bytes)").arg(text.size());
    co_await m_page.Services().dialogs->DisplayAlertAsync(title, text, OkButton);
}

QCoro::Task<> CraftingOutputPanel::OnShowSVG() {
    if (!m_page.Services().dialogs)
        co_return;
    const QString text =
        QString::fromStdString(document::ICraftingDocumentExtensions::SaveKYX(*m_page.CraftingDocument(), false));
    co_await m_page.Services().dialogs->DisplayAlertAsync(KyxTitle, text, OkButton);
}

} // namespace editor
