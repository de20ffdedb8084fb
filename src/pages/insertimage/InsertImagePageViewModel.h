#pragma once
// The insert-image wizard ("InsertImageWizardPage"): how a picture file or a
// raster image of the design enters it (print and cut, print, background
// guide, cut to paths), the cut-border settings, and background removal by a
// picked colour. Filter runs go to a worker, one at a time: changes during a
// run collapse into one more run with the latest values, and each run works
// on the values it was started with.
#include "editor/canvas/IInsertImagePreviewViewModel.h"
#include "editor/imagewizard/InsertImageResult.h"
#include "shell/MeasurementUnitsEnum.h"
#include "shell/navigation/INavigationAware.h"
#include "shell/viewmodels/Command.h"
#include "shell/viewmodels/ClickHandler.h"
#include "shell/viewmodels/ViewModelBaseEx.h"

#include <QColor>
#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace core {
class IPreferences;
}
namespace geometry {
class ImageWizard;
}
namespace shell {
class II18n;
class IWindowPointerListenerService;
}

namespace editor {

using WizardStep = shell::ui::InsertImageWizardPageStep;

class InsertImagePageViewModel : public shell::ViewModelBaseEx,
                                 public shell::INavigationAware,
                                 public IInsertImagePreviewViewModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by navigation")
    Q_PROPERTY(int SelectedRadioButton READ SelectedRadioButtonValue NOTIFY SelectedRadioButtonChanged)
    Q_PROPERTY(int InsertImageWizardPageStep READ InsertImageWizardPageStep NOTIFY InsertImageWizardPageStepChanged)
    Q_PROPERTY(QString InsertImageWizardHeader READ InsertImageWizardHeader NOTIFY InsertImageWizardHeaderChanged)
    Q_PROPERTY(QString ApplyOrNextInsertImageText READ ApplyOrNextInsertImageText NOTIFY ApplyOrNextInsertImageTextChanged)
    Q_PROPERTY(QString CloseOrBackText READ CloseOrBackText NOTIFY CloseOrBackTextChanged)
    Q_PROPERTY(bool OkButtonIsEnabled READ OkButtonIsEnabled NOTIFY OkButtonIsEnabledChanged)
    Q_PROPERTY(QString FileName READ FileName NOTIFY FileNameChanged)
    Q_PROPERTY(int Type READ TypeValue NOTIFY TypeChanged)
    Q_PROPERTY(bool InsertImageIsSvg READ InsertImageIsSvg NOTIFY InsertImageIsSvgChanged)
    Q_PROPERTY(bool InsertImageIsPNGJPG READ InsertImageIsPNGJPG NOTIFY InsertImageIsPNGJPGChanged)
    Q_PROPERTY(bool RemovableBackground READ RemovableBackground NOTIFY RemovableBackgroundChanged)
    Q_PROPERTY(bool ShowDPIRadio READ ShowDPIRadio WRITE SetShowDPIRadio NOTIFY ShowDPIRadioChanged)
    Q_PROPERTY(bool IsSelectedDefaultDpi READ IsSelectedDefaultDpi NOTIFY IsSelectedDefaultDpiChanged)
    Q_PROPERTY(bool ResetDPIToDefaultEveryTime READ ResetDPIToDefaultEveryTime CONSTANT)
    Q_PROPERTY(QColor PickedColor READ PickedColor WRITE SetPickedColor NOTIFY PickedColorChanged)
    Q_PROPERTY(float ToleranceValue READ ToleranceValue WRITE SetToleranceValue NOTIFY ToleranceValueChanged)
    Q_PROPERTY(float PixelGroupValue READ PixelGroupValue WRITE SetPixelGroupValue NOTIFY PixelGroupValueChanged)
    Q_PROPERTY(bool RemoveInnerAreaToggle READ RemoveInnerAreaToggle WRITE SetRemoveInnerAreaToggle NOTIFY
                   RemoveInnerAreaToggleChanged)
    Q_PROPERTY(bool ColorPickerSelected READ ColorPickerSelected WRITE SetColorPickerSelected NOTIFY
                   ColorPickerSelectedChanged)
    Q_PROPERTY(bool ZoomAndPanEnabled READ ZoomAndPanEnabled NOTIFY ZoomAndPanEnabledChanged)
    Q_PROPERTY(double MarginInMm READ MarginInMm WRITE SetMarginInMm NOTIFY MarginInMmChanged)
    Q_PROPERTY(bool ExcludeHolesSwitch READ ExcludeHolesSwitch WRITE SetExcludeHolesSwitch NOTIFY
                   ExcludeHolesSwitchChanged)
    Q_PROPERTY(bool IsRoundCornerSelected READ IsRoundCornerSelected WRITE SetIsRoundCornerSelected NOTIFY
                   IsRoundCornerSelectedChanged)
    Q_PROPERTY(int NumberOfColors READ NumberOfColors WRITE SetNumberOfColors NOTIFY NumberOfColorsChanged)
    Q_PROPERTY(int MaximumColors READ MaximumColors NOTIFY MaximumColorsChanged)
    Q_PROPERTY(double FilterSmallAreasValue READ FilterSmallAreasValue WRITE SetFilterSmallAreasValue NOTIFY
                   FilterSmallAreasValueChanged)
    Q_PROPERTY(bool RemoveOverlap READ RemoveOverlap WRITE SetRemoveOverlap NOTIFY RemoveOverlapChanged)
    Q_PROPERTY(double CurrentStrokeWidth READ CurrentStrokeWidth WRITE SetCurrentStrokeWidth NOTIFY
                   CurrentStrokeWidthChanged)
    Q_PROPERTY(bool NavigatedFromHomePage READ NavigatedFromHomePage NOTIFY NavigatedFromHomePageChanged)
    Q_PROPERTY(int ResetPanAndZoomCounter READ ResetPanAndZoomCounter NOTIFY ResetPanAndZoomCounterChanged)
    Q_PROPERTY(int ZoomInCounter READ ZoomInCounter NOTIFY ZoomInCounterChanged)
    Q_PROPERTY(int ZoomOutCounter READ ZoomOutCounter NOTIFY ZoomOutCounterChanged)
    Q_PROPERTY(QString CancelButtonHelpId READ CancelButtonHelpId NOTIFY CancelButtonHelpIdChanged)
    Q_PROPERTY(QString OkButtonHelpId READ OkButtonHelpId NOTIFY OkButtonHelpIdChanged)
    Q_PROPERTY(QString InsertImageWizardHeaderHelpId READ InsertImageWizardHeaderHelpId NOTIFY
                   InsertImageWizardHeaderHelpIdChanged)
    Q_PROPERTY(QString DefaultHelpId READ DefaultHelpId CONSTANT)
    Q_PROPERTY(int MeasurementUnits READ MeasurementUnitsValue CONSTANT)
    // Raised when a reduced-colour preview has been kept (ReducedColoursImage).
    Q_PROPERTY(int ReducedColoursImageCounter READ ReducedColoursImageCounter NOTIFY ReducedColoursImageCounterChanged)
    // The commands the page's templated toggles run, as command objects.
    Q_PROPERTY(shell::Command* RadioButtonCommandObject READ RadioButtonCommandObject CONSTANT)
    Q_PROPERTY(shell::Command* RadioButtonDPICommandObject READ RadioButtonDPICommandObject CONSTANT)
    Q_PROPERTY(shell::Command* RoundOrSharpCommandObject READ RoundOrSharpCommandObject CONSTANT)
    Q_PROPERTY(shell::Command* HolesOnOffCommandObject READ HolesOnOffCommandObject CONSTANT)

public:
    static constexpr const char* PageName = "InsertImageWizardPage";
    static constexpr const char* CanvasPageName = "CraftingMachineCanvasPage";
    static constexpr const char* HeaderHelpId = "helpid_crafting_machine_canvas_insert_image_header";
    static constexpr int ReducedColoursDelayInMilliseconds = 500;

    InsertImagePageViewModel(std::shared_ptr<shell::IAnalytics> analytics, shell::INavigationService& navigation,
                             std::shared_ptr<shell::II18n> i18n, std::shared_ptr<core::IPreferences> preferences,
                             std::shared_ptr<shell::IWindowPointerListenerService> pointer,
                             shell::ClickHandler& clickHandler = shell::ClickHandler::Instance(),
                             QObject* parent = nullptr);
    ~InsertImagePageViewModel() override;

    void Initialize(const shell::NavigationParameters& parameters) override;
    void OnNavigatedTo(const shell::NavigationParameters& parameters) override;
    void OnNavigatedFrom(const shell::NavigationParameters& parameters) override;

    // State.
    SelectedInsertImageEnum SelectedRadioButton() const { return m_selectedRadioButton; }
    int SelectedRadioButtonValue() const { return static_cast<int>(m_selectedRadioButton); }
    WizardStep Step() const { return m_step; }
    int InsertImageWizardPageStep() const override { return static_cast<int>(m_step); }
    const QString& InsertImageWizardHeader() const { return m_header; }
    const QString& ApplyOrNextInsertImageText() const { return m_applyOrNextText; }
    const QString& CloseOrBackText() const { return m_closeOrBackText; }
    bool OkButtonIsEnabled() const { return m_okButtonIsEnabled; }
    QString FileName() const override { return m_fileName; }
    std::optional<QByteArray> FileBytes() const override { return m_fileBytes; }
    gfx::Image FileImage() const override { return m_fileImage; }
    InsertImageFileType Type() const override { return m_type; }
    int TypeValue() const { return static_cast<int>(m_type); }
    std::shared_ptr<const document::RasterImageElement> ImageResult() const override { return m_imageResult; }
    std::shared_ptr<const geometry::EmbeddedSvgElement> SvgResult() const override { return m_svgResult; }
    bool InsertImageIsSvg() const { return m_insertImageIsSvg; }
    void SetInsertImageIsSvg(bool value);
    bool InsertImageIsPNGJPG() const { return m_insertImageIsPNGJPG; }
    bool RemovableBackground() const { return m_removableBackground; }
    bool ShowDPIRadio() const { return m_showDPIRadio; }
    void SetShowDPIRadio(bool value) override;
    bool IsSelectedDefaultDpi() const override { return m_isSelectedDefaultDpi; }
    static bool ResetDPIToDefaultEveryTime() { return true; }
    const gfx::Image& Image() const { return m_image; }
    void SetImage(const gfx::Image& image) override;
    const gfx::Image& TransformedImage() const { return m_transformedImage; }
    void SetTransformedImage(const gfx::Image& image) override;
    // Each set of these four starts a filter run, even with the same value.
    QColor PickedColor() const { return m_pickedColor; }
    void SetPickedColor(const QColor& color) override;
    float ToleranceValue() const { return m_toleranceValue; }
    void SetToleranceValue(float value);
    float PixelGroupValue() const { return m_pixelGroupValue; }
    void SetPixelGroupValue(float value);
    bool RemoveInnerAreaToggle() const { return m_removeInnerAreaToggle; }
    void SetRemoveInnerAreaToggle(bool value);
    bool ColorPickerSelected() const override { return m_colorPickerSelected; }
    void SetColorPickerSelected(bool value);
    bool ZoomAndPanEnabled() const override { return m_zoomAndPanEnabled; }
    double MarginInMm() const override { return m_marginInMm; }
    void SetMarginInMm(double value);
    bool ExcludeHolesSwitch() const override { return m_excludeHolesSwitch; }
    void SetExcludeHolesSwitch(bool value);
    bool IsRoundCornerSelected() const override { return m_isRoundCornerSelected; }
    // Also stores the preference "IsRoundCornerSelected".
    void SetIsRoundCornerSelected(bool value);
    int NumberOfColors() const { return m_numberOfColors; }
    void SetNumberOfColors(int value);
    int MaximumColors() const { return m_maximumColors; }
    double FilterSmallAreasValue() const { return m_filterSmallAreasValue; }
    void SetFilterSmallAreasValue(double value);
    bool RemoveOverlap() const { return m_removeOverlap; }
    void SetRemoveOverlap(bool value);
    double CurrentStrokeWidth() const { return m_currentStrokeWidth; }
    void SetCurrentStrokeWidth(double value);
    bool NavigatedFromHomePage() const { return m_navigatedFromHomePage; }
    int ResetPanAndZoomCounter() const { return m_resetPanAndZoomCounter; }
    int ZoomInCounter() const { return m_zoomInCounter; }
    int ZoomOutCounter() const { return m_zoomOutCounter; }
    const QString& CancelButtonHelpId() const { return m_cancelButtonHelpId; }
    const QString& OkButtonHelpId() const { return m_okButtonHelpId; }
    const QString& InsertImageWizardHeaderHelpId() const { return m_headerHelpId; }
    static QString DefaultHelpId() { return QString::fromLatin1(HeaderHelpId); }
    shell::MeasurementUnitsEnum MeasurementUnits() const;
    int MeasurementUnitsValue() const { return static_cast<int>(MeasurementUnits()); }
    // The reduced-colour preview of the cut-to-paths step, kept for the page.
    const gfx::Image& ReducedColoursImage() const { return m_reducedColoursImage; }
    int ReducedColoursImageCounter() const { return m_reducedColoursImageCounter; }
    geometry::ImageWizard& ImageWizard() { return *m_imageWizard; }

    // The page's callbacks.
    shell::BindableBase* Notifier() override { return this; }
    void SetRedrawImage(std::function<void(const gfx::Image&)> callback) override { m_redrawImage = std::move(callback); }
    void SetPreviewImageRedraw(std::function<void()> callback) override {
        m_previewImageRedraw = std::move(callback);
    }

    // Commands.
    Q_INVOKABLE void CancelInsertImage();
    Q_INVOKABLE void ApplyInsertImage();
    Q_INVOKABLE void RadioButtonCommand(int option);
    Q_INVOKABLE void RadioButtonDPICommand();
    Q_INVOKABLE void RemoveBackgroundCommand();
    Q_INVOKABLE void ColorPickerCommand() { SetColorPickerSelected(!m_colorPickerSelected); }
    Q_INVOKABLE void HolesOnOffCommand() { SetExcludeHolesSwitch(!m_excludeHolesSwitch); }
    Q_INVOKABLE void RoundOrSharpCommand() { SetIsRoundCornerSelected(!m_isRoundCornerSelected); }
    Q_INVOKABLE void ZoomInImage() { OnZoomInImage(); }
    Q_INVOKABLE void ZoomOutImage() { OnZoomOutImage(); }
    Q_INVOKABLE void ZoomToFitImage();
    Q_INVOKABLE void NextClicked() {}
    shell::Command* RadioButtonCommandObject() const { return m_radioButtonCommand; }
    shell::Command* RadioButtonDPICommandObject() const { return m_radioButtonDPICommand; }
    shell::Command* RoundOrSharpCommandObject() const { return m_roundOrSharpCommand; }
    shell::Command* HolesOnOffCommandObject() const { return m_holesOnOffCommand; }
    void OnZoomInImage();
    void OnZoomOutImage();
    // The awaitable forms of Apply and Cancel.
    QCoro::Task<> ApplyInsertImageAsync();
    QCoro::Task<> CancelInsertImageAsync();

    // Filter runs: started with the values of the moment; the task ends when
    // the run (and any follow-up it collected) has ended.
    QCoro::Task<> StartFilterRun();
    bool FilterRunInProgress() const { return m_filterInProgress; }
    int FilterRunsStarted() const { return m_filterRunsStarted; }
    void RefreshReducedColoursPreview();

signals:
    void SelectedRadioButtonChanged();
    void InsertImageWizardPageStepChanged();
    void InsertImageWizardHeaderChanged();
    void ApplyOrNextInsertImageTextChanged();
    void CloseOrBackTextChanged();
    void OkButtonIsEnabledChanged();
    void FileNameChanged();
    void TypeChanged();
    void InsertImageIsSvgChanged();
    void InsertImageIsPNGJPGChanged();
    void RemovableBackgroundChanged();
    void ShowDPIRadioChanged();
    void IsSelectedDefaultDpiChanged();
    void PickedColorChanged();
    void ToleranceValueChanged();
    void PixelGroupValueChanged();
    void RemoveInnerAreaToggleChanged();
    void ColorPickerSelectedChanged();
    void ZoomAndPanEnabledChanged();
    void MarginInMmChanged();
    void ExcludeHolesSwitchChanged();
    void IsRoundCornerSelectedChanged();
    void NumberOfColorsChanged();
    void MaximumColorsChanged();
    void FilterSmallAreasValueChanged();
    void RemoveOverlapChanged();
    void CurrentStrokeWidthChanged();
    void NavigatedFromHomePageChanged();
    void ResetPanAndZoomCounterChanged();
    void ZoomInCounterChanged();
    void ZoomOutCounterChanged();
    void CancelButtonHelpIdChanged();
    void OkButtonHelpIdChanged();
    void InsertImageWizardHeaderHelpIdChanged();
    void ReducedColoursImageCounterChanged();
    // A filter run went to the worker (tests and benchmarks count them).
    void FilterRunStarted();

private:
    template <class T>
    bool Set(T& field, const T& value, const char* name);
    QString Text(const char* key) const;
    void SetStep(WizardStep step);
    void SetSelectedRadioButton(SelectedInsertImageEnum option);
    void SetButtonCaptions();
    void InvalidateHelpTexts();
    void SetHeader(const QString& text);
    void SetOkButtonIsEnabled(bool value);
    bool IsElementInput() const;
    void ResetRemoveBackgroundSettings();
    void RestoreSource();
    // No run after the wizard has gone; a run under way is dropped.
    void Close();
    QCoro::Task<> InitializeRemoveBackground();
    QCoro::Task<> Finish();
    QCoro::Task<> Leave();
    void OnReducedColoursImageChanged();
    void KeepReducedColoursImage(const gfx::Image& image);

    std::shared_ptr<shell::II18n> m_i18n;
    std::shared_ptr<core::IPreferences> m_preferences;
    std::shared_ptr<shell::IWindowPointerListenerService> m_pointer;
    std::unique_ptr<geometry::ImageWizard> m_imageWizard;
    bool m_observingPointer = false;

    SelectedInsertImageEnum m_selectedRadioButton = SelectedInsertImageEnum::Print;
    WizardStep m_step = WizardStep::InsertImageOptions;
    QString m_header;
    QString m_applyOrNextText;
    QString m_closeOrBackText;
    bool m_okButtonIsEnabled = true;
    QString m_fileName;
    std::optional<QByteArray> m_fileBytes;
    gfx::Image m_fileImage;
    InsertImageFileType m_type = InsertImageFileType::None;
    std::shared_ptr<const document::RasterImageElement> m_imageResult;
    std::shared_ptr<const geometry::EmbeddedSvgElement> m_svgResult;
    bool m_insertImageIsSvg = false;
    bool m_insertImageIsPNGJPG = false;
    bool m_removableBackground = true;
    bool m_showDPIRadio = false;
    bool m_isSelectedDefaultDpi = true;
    gfx::Image m_image;
    gfx::Image m_transformedImage;
    QColor m_pickedColor = QColor(255, 255, 255);
    float m_toleranceValue = 10;
    float m_pixelGroupValue = 10;
    bool m_removeInnerAreaToggle = true;
    bool m_colorPickerSelected = false;
    bool m_zoomAndPanEnabled = true;
    double m_marginInMm = 2.5;
    bool m_excludeHolesSwitch = false;
    bool m_isRoundCornerSelected = true;
    int m_numberOfColors = 10;
    int m_maximumColors = 100;
    double m_filterSmallAreasValue = 10.0;
    bool m_removeOverlap = false;
    double m_currentStrokeWidth = 0;
    bool m_navigatedFromHomePage = false;
    int m_resetPanAndZoomCounter = 0;
    int m_zoomInCounter = 0;
    int m_zoomOutCounter = 0;
    QString m_cancelButtonHelpId;
    QString m_okButtonHelpId;
    QString m_headerHelpId = QString::fromLatin1(HeaderHelpId);
    gfx::Image m_reducedColoursImage;
    int m_reducedColoursImageCounter = 0;
    std::function<void(const gfx::Image&)> m_redrawImage;
    std::function<void()> m_previewImageRedraw;
    shell::Command* m_radioButtonCommand = nullptr;
    shell::Command* m_radioButtonDPICommand = nullptr;
    shell::Command* m_roundOrSharpCommand = nullptr;
    shell::Command* m_holesOnOffCommand = nullptr;

    // Filter runs.
    bool m_filterInProgress = false;
    bool m_filterScheduled = false;
    bool m_filterBlocked = false;
    bool m_closed = false;
    // A result is applied only while its generation is current.
    int m_filterGeneration = 0;
    int m_filterRunsStarted = 0;
};

} // namespace editor
