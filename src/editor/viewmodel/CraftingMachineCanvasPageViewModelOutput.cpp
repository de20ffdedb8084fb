// Plot output of the open document (export, previews, dialect) and the
// cutter settings the plot parameters take.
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

QString CraftingMachineCanvasPageViewModel::PltMode() const {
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

void CraftingMachineCanvasPageViewModel::TogglePltMode() {
    _pltMode = static_cast<cutter::EPltMode>((static_cast<int>(_pltMode) + 1) % 3);
    RaisePropertyChanged("PltMode");
}

void CraftingMachineCanvasPageViewModel::SetHead(int value) {
    SetProperty(m_head, value, &CraftingMachineCanvasPageViewModel::HeadChanged);
}

void CraftingMachineCanvasPageViewModel::SetHeadToolType(int value) {
    SetProperty(m_headToolType, value, &CraftingMachineCanvasPageViewModel::HeadToolTypeChanged);
}

void CraftingMachineCanvasPageViewModel::InitKestrelSettings() const {
    if (!_kestrelSettingsOnce.CheckIfNotCalledAndSet() || !m_services.preferences)
        return;
    const core::IPreferences& preferences = *m_services.preferences;
    _KestrelFS = preferences.Get(PreferenceKey("KestrelFS"), 1000);
    _KestrelVS = preferences.Get(PreferenceKey("KestrelVS"), 500);
    _KestrelOffsetInMm = static_cast<float>(preferences.Get(PreferenceKey("KestrelOffsetInMm"), double(0.2f)));
}

int CraftingMachineCanvasPageViewModel::KestrelFS() const {
    InitKestrelSettings();
    return _KestrelFS;
}

int CraftingMachineCanvasPageViewModel::KestrelVS() const {
    InitKestrelSettings();
    return _KestrelVS;
}

float CraftingMachineCanvasPageViewModel::KestrelOffsetInMm() const {
    InitKestrelSettings();
    return _KestrelOffsetInMm;
}

// Loaded first, so a later first read cannot overwrite what was assigned.
void CraftingMachineCanvasPageViewModel::SetKestrelFS(int value) {
    InitKestrelSettings();
    SetProperty(_KestrelFS, value, &CraftingMachineCanvasPageViewModel::KestrelFSChanged);
    StoreKestrelSetting(value, "KestrelFS");
}

void CraftingMachineCanvasPageViewModel::SetKestrelVS(int value) {
    InitKestrelSettings();
    SetProperty(_KestrelVS, value, &CraftingMachineCanvasPageViewModel::KestrelVSChanged);
    StoreKestrelSetting(value, "KestrelVS");
}

void CraftingMachineCanvasPageViewModel::SetKestrelOffsetInMm(float value) {
    InitKestrelSettings();
    SetProperty(_KestrelOffsetInMm, value, &CraftingMachineCanvasPageViewModel::KestrelOffsetInMmChanged);
    StoreKestrelSetting(value, "KestrelOffsetInMm");
}

void CraftingMachineCanvasPageViewModel::StoreKestrelSetting(int value, const char* propertyName) {
    if (m_services.preferences)
        m_services.preferences->Set(PreferenceKey(propertyName), value);
}

void CraftingMachineCanvasPageViewModel::StoreKestrelSetting(float value, const char* propertyName) {
    if (m_services.preferences)
        m_services.preferences->Set(PreferenceKey(propertyName), static_cast<double>(value));
}

cutter::PltParameters CraftingMachineCanvasPageViewModel::MakeKestrelParameters(int head, int headToolType) const {
    cutter::PltParameters parameters;
    parameters.SetForce(KestrelFS());
    parameters.Velocity = KestrelVS();
    parameters.Head = head;
    parameters.HeadToolType = headToolType;
    parameters.BladeTipOffsetInMM = KestrelOffsetInMm();
    return parameters;
}

std::string CraftingMachineCanvasPageViewModel::CreatePltText(int documentHeightHint) const {
    return cutter::PltGenerator::CreatePlt(*m_document, cutter::CraftingParameters(),
                                           MakeKestrelParameters(m_head, m_headToolType), _pltMode,
                                           documentHeightHint);
}

QString CraftingMachineCanvasPageViewModel::PltExportPath() const {
    const QString folder = m_services.cacheFolder.isEmpty()
                               ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                               : m_services.cacheFolder;
    const QString name = _pltMode == cutter::EPltMode::kestrel ? QStringLiteral("export.txt")
                                                                : QStringLiteral("export.hpgl");
    return QDir(folder).filePath(name);
}

void CraftingMachineCanvasPageViewModel::ExportPlt() { shell::FireAndForgetSafeAsync(OnExportPlt()); }
void CraftingMachineCanvasPageViewModel::showPltCommand() { shell::FireAndForgetSafeAsync(OnShowPLT()); }
void CraftingMachineCanvasPageViewModel::showSvgCommand() { shell::FireAndForgetSafeAsync(OnShowSVG()); }

QCoro::Task<> CraftingMachineCanvasPageViewModel::OnExportPlt() {
    const QString path = PltExportPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Truncated: the export's hint is the height in whole plot units below it.
    const int hint = static_cast<int>(m_svgCanvasHeight * 40.0f);
    const std::string text = CreatePltText(hint);
    {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
            !file.commit())
            throw std::runtime_error("The plot file could not be written: " + file.errorString().toStdString());
    }
    // This platform has no share target: the file is offered at a place the user picks.
    if (!m_services.files)
        co_return;
    const QString name = QFileInfo(path).fileName();
    const QStringList choices{QLatin1Char('.') + QFileInfo(path).suffix()};
    co_await m_services.files->SaveFile(path, name, PltTitle, choices);
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::OnShowPLT() {
    // Rounded up here, unlike the export.
    const int hint = static_cast<int>(std::ceil(static_cast<double>(m_svgCanvasHeight * 40.0f)));
    const QString text = QString::fromStdString(CreatePltText(hint));
    if (!m_services.dialogs)
        co_return;
    const QString title = QStringLiteral("PLT Info (%1 bytes)").arg(text.size());
    co_await m_services.dialogs->DisplayAlertAsync(title, text, OkButton);
}

QCoro::Task<> CraftingMachineCanvasPageViewModel::OnShowSVG() {
    if (!m_services.dialogs)
        co_return;
    const QString text = QString::fromStdString(document::ICraftingDocumentExtensions::SaveKYX(*m_document, false));
    co_await m_services.dialogs->DisplayAlertAsync(KyxTitle, text, OkButton);
}

} // namespace editor
