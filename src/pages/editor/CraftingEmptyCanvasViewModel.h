#pragma once
// The new-canvas popup ("CraftingEmptyCanvas"): a preset size or a typed
// width and height in millimetres, handed back under "NewProjectSize". A
// typed size selects the first preset of that exact size, else "custom".
#include "editor/catalogue/MaterialSizeItem.h"
#include "editor/popups/NewProjectSize.h"
#include "shell/MeasurementUnitsEnum.h"
#include "shell/viewmodels/BindableBaseEx.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace core {
class IPreferences;
}
namespace shell {
class II18n;
}

namespace editor {

class CraftingEmptyCanvasViewModel : public shell::BindableBaseEx {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(QList<editor::MaterialSizeItem*> PresetCanvasSizes READ PresetCanvasSizes CONSTANT)
    Q_PROPERTY(editor::MaterialSizeItem* SelectedPresetCanvasSize READ SelectedPresetCanvasSize WRITE
                   SetSelectedPresetCanvasSize NOTIFY SelectedPresetCanvasSizeChanged)
    Q_PROPERTY(float CanvasWidth READ CanvasWidth WRITE SetCanvasWidth NOTIFY CanvasWidthChanged)
    Q_PROPERTY(float CanvasHeight READ CanvasHeight WRITE SetCanvasHeight NOTIFY CanvasHeightChanged)
    Q_PROPERTY(int MeasurementUnits READ MeasurementUnitsValue CONSTANT)

public:
    CraftingEmptyCanvasViewModel(shell::INavigationService& navigation, shell::ClickHandler& clickHandler,
                                 std::shared_ptr<core::IPreferences> preferences, std::shared_ptr<shell::II18n> i18n,
                                 QObject* parent = nullptr);

    const QList<MaterialSizeItem*>& PresetCanvasSizes() const { return m_presetCanvasSizes; }
    MaterialSizeItem* CustomPresetCanvasSize() const { return m_customPresetCanvasSize; }
    MaterialSizeItem* SelectedPresetCanvasSize() const { return m_selectedPresetCanvasSize; }
    void SetSelectedPresetCanvasSize(MaterialSizeItem* item);
    float CanvasWidth() const { return m_canvasWidth; }
    void SetCanvasWidth(float value);
    float CanvasHeight() const { return m_canvasHeight; }
    void SetCanvasHeight(float value);
    shell::MeasurementUnitsEnum MeasurementUnits() const;
    int MeasurementUnitsValue() const { return static_cast<int>(MeasurementUnits()); }

    // The picker's selection changed: its size becomes the canvas size.
    Q_INVOKABLE void SelectedCanvasSizeChanged();
    // The user typed a width or height.
    Q_INVOKABLE void OnCanvasWidthChanged() { SelectPresetOfCanvasSize(); }
    Q_INVOKABLE void OnCanvasHeightChanged() { SelectPresetOfCanvasSize(); }
    // A second press within the guard's second is ignored.
    Q_INVOKABLE void ApplyCommand();
    Q_INVOKABLE void CloseCommand();
    QCoro::Task<> ApplyAsync();
    QCoro::Task<> CloseAsync();

signals:
    void SelectedPresetCanvasSizeChanged();
    void CanvasWidthChanged();
    void CanvasHeightChanged();

private:
    void SelectPresetOfCanvasSize();

    std::shared_ptr<core::IPreferences> m_preferences;
    shell::ClickHandler& m_clicks;
    QList<MaterialSizeItem*> m_presetCanvasSizes;
    MaterialSizeItem* m_customPresetCanvasSize = nullptr;
    MaterialSizeItem* m_selectedPresetCanvasSize = nullptr;
    float m_canvasWidth = 0;
    float m_canvasHeight = 0;
};

} // namespace editor
