#pragma once
// Plot output of the open document (export, previews, dialect) and the
// cutter settings the plot parameters take.
#include "cutter/plot/EPltMode.h"
#include "cutter/plot/PltParameters.h"
#include "shell/helpers/OnceFlag.h"
#include "shell/viewmodels/BindableBase.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <string>

namespace editor {

class CraftingMachineCanvasPageViewModel;

class CraftingOutputPanel : public shell::BindableBase {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString PltMode READ PltMode NOTIFY PltModeChanged)
    Q_PROPERTY(int Head READ Head WRITE SetHead NOTIFY HeadChanged)
    Q_PROPERTY(int HeadToolType READ HeadToolType WRITE SetHeadToolType NOTIFY HeadToolTypeChanged)
    Q_PROPERTY(int KestrelFS READ KestrelFS WRITE SetKestrelFS NOTIFY KestrelFSChanged)
    Q_PROPERTY(int KestrelVS READ KestrelVS WRITE SetKestrelVS NOTIFY KestrelVSChanged)
    Q_PROPERTY(float KestrelOffsetInMm READ KestrelOffsetInMm WRITE SetKestrelOffsetInMm NOTIFY KestrelOffsetInMmChanged)

public:
    explicit CraftingOutputPanel(CraftingMachineCanvasPageViewModel& page);
    ~CraftingOutputPanel() override;

    cutter::EPltMode PltModeValue() const { return _pltMode; }
    QString PltMode() const;
    Q_INVOKABLE void TogglePltMode();
    int Head() const { return m_head; }
    void SetHead(int value);
    int HeadToolType() const { return m_headToolType; }
    void SetHeadToolType(int value);
    // Read from the preferences on first use, written back on every assignment.
    int KestrelFS() const;
    void SetKestrelFS(int value);
    int KestrelVS() const;
    void SetKestrelVS(int value);
    float KestrelOffsetInMm() const;
    void SetKestrelOffsetInMm(float value);
    void InitKestrelSettings() const;
    void StoreKestrelSetting(int value, const char* propertyName);
    void StoreKestrelSetting(float value, const char* propertyName);
    cutter::PltParameters MakeKestrelParameters(int head, int headToolType) const;
    Q_INVOKABLE void ExportPlt();
    Q_INVOKABLE void showPltCommand();
    Q_INVOKABLE void showSvgCommand();
    // The plot file in the cache folder, then offered at a place the user picks.
    QCoro::Task<> OnExportPlt();
    QCoro::Task<> OnShowPLT();
    QCoro::Task<> OnShowSVG();
    QString PltExportPath() const;

signals:
    void PltModeChanged();
    void HeadChanged();
    void HeadToolTypeChanged();
    void KestrelFSChanged();
    void KestrelVSChanged();
    void KestrelOffsetInMmChanged();

private:
    std::string CreatePltText(int documentHeightHint) const;
    CraftingMachineCanvasPageViewModel& m_page;
    cutter::EPltMode _pltMode = cutter::EPltMode::kestrel;
    int m_head = 0;
    int m_headToolType = 0;
    mutable int _KestrelFS = 1000;
    mutable int _KestrelVS = 500;
    mutable float _KestrelOffsetInMm = 0.2f;
    mutable shell::OnceFlag _kestrelSettingsOnce;
};

} // namespace editor
