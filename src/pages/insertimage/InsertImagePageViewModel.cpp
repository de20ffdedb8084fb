#include "pages/insertimage/InsertImagePageViewModel.h"

#include "cloud/files/EditorInsertMode.h"
#include "cloud/files/InsertImageFileImage.h"
#include "core/IPreferences.h"
#include "document/image/RasterImageElement.h"
#include "editor/colours/DocumentColors.h"
#include "editor/imagewizard/InsertImageParameters.h"
#include "geometry/imaging/ImageWizard.h"
#include "geometry/imaging/RemoveBackgroundFilter.h"
#include "geometry/svg/EmbeddedSvgElement.h"
#include "shell/II18n.h"
#include "shell/IWindowPointerListenerService.h"
#include "shell/navigation/INavigationService.h"
#include "shell/viewmodels/FireAndForget.h"

#include <QCoro/QCoroFuture>
#include <QMetaEnum>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

namespace editor {

namespace P = InsertImageParameters;

namespace {

const QColor White(255, 255, 255);

// What one filter run works on, taken on the UI thread when it starts.
struct FilterInputs {
    gfx::Image image;
    document::CraftingDocumentRGB pickedColor;
    float pixelGroupValue = 0;
    bool removeInnerAreaToggle = false;
    float toleranceValue = 0;
};

// On a worker. A failing run gives nothing; the working image then stays.
std::optional<gfx::Image> RunFilter(const FilterInputs& in) {
    std::optional<gfx::Image> result;
    try {
        geometry::RemoveBackgroundFilter::Process(in.image, in.pickedColor, in.pixelGroupValue, in.removeInnerAreaToggle,
                                                  in.toleranceValue, [&result](gfx::Image image) { result = std::move(image); });
    } catch (...) {
        result.reset();
    }
    return result;
}

QString OptionName(SelectedInsertImageEnum option) {
    const QMetaEnum meta = QMetaEnum::fromType<SelectedInsertImageEnum>();
    return QString::fromLatin1(meta.valueToKey(static_cast<int>(option))).toLower();
}

} // namespace

InsertImagePageViewModel::InsertImagePageViewModel(std::shared_ptr<shell::IAnalytics> analytics,
                                                   shell::INavigationService& navigation,
                                                   std::shared_ptr<shell::II18n> i18n,
                                                   std::shared_ptr<core::IPreferences> preferences,
                                                   std::shared_ptr<shell::IWindowPointerListenerService> pointer,
                                                   shell::ClickHandler& clickHandler, QObject* parent)
    : shell::ViewModelBaseEx(std::move(analytics), navigation, clickHandler, parent), m_i18n(std::move(i18n)),
      m_preferences(std::move(preferences)), m_pointer(std::move(pointer)),
      m_imageWizard(std::make_unique<geometry::ImageWizard>()) {
    connect(m_imageWizard.get(), &geometry::IImageWizard::ReducedColoursImageChanged, this,
            &InsertImagePageViewModel::OnReducedColoursImageChanged);
    m_radioButtonCommand = new shell::Command([this](const QVariant& option) { RadioButtonCommand(option.toInt()); },
                                              {}, this);
    m_radioButtonDPICommand = new shell::Command([this](const QVariant&) { RadioButtonDPICommand(); }, {}, this);
    m_roundOrSharpCommand = new shell::Command([this](const QVariant&) { RoundOrSharpCommand(); }, {}, this);
    m_holesOnOffCommand = new shell::Command([this](const QVariant&) { HolesOnOffCommand(); }, {}, this);
    m_header = Text("common_label_insert_image");
    m_applyOrNextText = Text("emb_btn_ok");
    InvalidateHelpTexts();
}

// No stop here: the window's listener may already be gone, and its actions
// hold this view model weakly.
InsertImagePageViewModel::~InsertImagePageViewModel() = default;

template <class T>
bool InsertImagePageViewModel::Set(T& field, const T& value, const char* name) {
    if (field == value)
        return false;
    field = value;
    RaisePropertyChanged(name);
    return true;
}

QString InsertImagePageViewModel::Text(const char* key) const {
    const QString name = QString::fromLatin1(key);
    return m_i18n ? m_i18n->GetString(name) : name;
}

void InsertImagePageViewModel::Initialize(const shell::NavigationParameters& parameters) {
    shell::ViewModelBaseEx::Initialize(parameters);
    Set(m_isSelectedDefaultDpi, true, "IsSelectedDefaultDpi");
    if (m_preferences)
        m_preferences->Set(QStringLiteral("DPIforSVG"), 96);
    Set(m_fileName, parameters.GetValue<QString>(QString::fromLatin1(P::FileName)), "FileName");
    // Set before the bytes, so the preview that loads on their arrival finds it.
    m_fileImage = parameters.GetValue<gfx::Image>(QString::fromLatin1(cloud::InsertImageFileImage::Key));
    if (parameters.ContainsKey(QString::fromLatin1(P::FileBytes))) {
        m_fileBytes = parameters.GetValue<QByteArray>(QString::fromLatin1(P::FileBytes));
        RaisePropertyChanged("FileBytes");
    }
    Set(m_type, parameters.GetValue<InsertImageFileType>(QString::fromLatin1(P::Type), InsertImageFileType::None),
        "Type");
    Set(m_navigatedFromHomePage, parameters.GetValue<bool>(QString::fromLatin1(P::InsertingImageFromHomePage)),
        "NavigatedFromHomePage");
    if (m_type == InsertImageFileType::SVG || m_type == InsertImageFileType::EMBEDDEDSVG)
        SetInsertImageIsSvg(true);
    if (m_type == InsertImageFileType::RASTERIMAGE) {
        m_imageResult = parameters.GetValue<std::shared_ptr<const document::RasterImageElement>>(
            QString::fromLatin1(P::RasterImageElement));
        RaisePropertyChanged("ImageResult");
    } else if (m_type == InsertImageFileType::EMBEDDEDSVG) {
        m_svgResult = parameters.GetValue<std::shared_ptr<const geometry::EmbeddedSvgElement>>(
            QString::fromLatin1(P::EmbeddedSvgElement));
        RaisePropertyChanged("SvgResult");
    }
    if (m_type == InsertImageFileType::PNG || m_type == InsertImageFileType::JPG)
        Set(m_insertImageIsPNGJPG, true, "InsertImageIsPNGJPG");
    SetSelectedRadioButton(parameters.GetValue<SelectedInsertImageEnum>(
        QString::fromLatin1(P::SelectedInsertImageEnum), SelectedInsertImageEnum::PrintAndCut));
    if (m_selectedRadioButton == SelectedInsertImageEnum::RemoveBackground) {
        shell::FireAndForgetSafeAsync(InitializeRemoveBackground());
    } else if (m_selectedRadioButton == SelectedInsertImageEnum::CutToPaths) {
        SetStep(WizardStep::InsertImageCutToPaths);
        if (m_type == InsertImageFileType::EMBEDDEDSVG) {
            Set(m_maximumColors, 100, "MaximumColors");
            SetFilterSmallAreasValue(10.0);
            SetRemoveOverlap(true);
            SetCurrentStrokeWidth(3.0);
        }
    }
}

QCoro::Task<> InsertImagePageViewModel::InitializeRemoveBackground() {
    // The page is placed after Initialize: the element's bitmap is taken here
    // so the first run has its source (the page sets the same bitmap later).
    if (m_imageResult && m_image.isNull()) {
        try {
            const gfx::Image source = m_imageResult->Image();
            SetImage(source);
            SetTransformedImage(source);
        } catch (const std::exception&) {
            // A bitmap that does not decode: the run finds no source.
        }
    }
    const QPointer<InsertImagePageViewModel> self(this);
    co_await StartFilterRun();
    if (!self)
        co_return;
    SetStep(WizardStep::InsertImageRemoveBackground);
}

void InsertImagePageViewModel::OnNavigatedTo(const shell::NavigationParameters&) {
    if (!m_pointer || m_observingPointer)
        return;
    const QPointer<InsertImagePageViewModel> self(this);
    m_pointer->StartObserving(
        [self] {
            if (self)
                self->OnZoomInImage();
        },
        [self] {
            if (self)
                self->OnZoomOutImage();
        });
    m_observingPointer = true;
}

void InsertImagePageViewModel::OnNavigatedFrom(const shell::NavigationParameters&) {
    if (!m_pointer || !m_observingPointer)
        return;
    m_pointer->StopObserving();
    m_observingPointer = false;
}

void InsertImagePageViewModel::SetStep(WizardStep step) {
    if (!Set(m_step, step, "InsertImageWizardPageStep"))
        return;
    SetHeader(Text(step == WizardStep::InsertImagePrintAndCut ? "crafting_image_wizard_create_cut_border"
                                                              : "common_label_insert_image"));
    InvalidateHelpTexts();
}

void InsertImagePageViewModel::SetHeader(const QString& text) { Set(m_header, text, "InsertImageWizardHeader"); }

void InsertImagePageViewModel::SetSelectedRadioButton(SelectedInsertImageEnum option) {
    Set(m_selectedRadioButton, option, "SelectedRadioButton");
    InvalidateHelpTexts();
    SetButtonCaptions();
}

void InsertImagePageViewModel::RadioButtonCommand(int option) {
    SetSelectedRadioButton(static_cast<SelectedInsertImageEnum>(option));
}

bool InsertImagePageViewModel::IsElementInput() const {
    return m_type == InsertImageFileType::RASTERIMAGE || m_type == InsertImageFileType::EMBEDDEDSVG;
}

void InsertImagePageViewModel::SetButtonCaptions() {
    const bool next = m_selectedRadioButton == SelectedInsertImageEnum::PrintAndCut ||
                      (m_selectedRadioButton == SelectedInsertImageEnum::CutToPaths && m_insertImageIsPNGJPG);
    Set(m_applyOrNextText, Text(next ? "emb_btn_next" : "emb_btn_ok"), "ApplyOrNextInsertImageText");
    const bool cancel = m_selectedRadioButton == SelectedInsertImageEnum::CutToPaths && IsElementInput();
    Set(m_closeOrBackText, Text(cancel ? "emb_btn_cancel" : "common_label_back"), "CloseOrBackText");
}

void InsertImagePageViewModel::InvalidateHelpTexts() {
    QString cancel = QStringLiteral("helpid_crafting_machine_canvas_insert_image_cancel");
    QString ok = QStringLiteral("helpid_crafting_machine_canvas_insert_image_apply");
    if (m_selectedRadioButton == SelectedInsertImageEnum::RemoveBackground) {
        // No button topic exists for this option: the step's own help.
        cancel = ok = QStringLiteral("helpid_crafting_machine_canvas_insert_image_remove_background_header");
    } else if (m_selectedRadioButton != SelectedInsertImageEnum::None) {
        cancel += QStringLiteral("_") + OptionName(m_selectedRadioButton);
        ok += QStringLiteral("_") + OptionName(m_selectedRadioButton);
    }
    Set(m_cancelButtonHelpId, cancel, "CancelButtonHelpId");
    Set(m_okButtonHelpId, ok, "OkButtonHelpId");
    const char* header = HeaderHelpId;
    switch (m_step) {
    case WizardStep::InsertImagePrintAndCut: header = "helpid_crafting_machine_canvas_insert_image_print_and_cut_header"; break;
    case WizardStep::InsertImagePenToPaths: header = "helpid_crafting_machine_canvas_insert_image_pen_to_paths_header"; break;
    case WizardStep::InsertImageRemoveBackground:
        header = "helpid_crafting_machine_canvas_insert_image_remove_background_header";
        break;
    case WizardStep::InsertImageCutToPaths: header = "helpid_crafting_machine_canvas_insert_image_cut_to_paths_header"; break;
    default: break;
    }
    Set(m_headerHelpId, QString::fromLatin1(header), "InsertImageWizardHeaderHelpId");
}

void InsertImagePageViewModel::SetOkButtonIsEnabled(bool value) {
    Set(m_okButtonIsEnabled, value, "OkButtonIsEnabled");
}

void InsertImagePageViewModel::SetInsertImageIsSvg(bool value) {
    Set(m_insertImageIsSvg, value, "InsertImageIsSvg");
    Set(m_removableBackground, !value, "RemovableBackground");
}

void InsertImagePageViewModel::SetShowDPIRadio(bool value) { Set(m_showDPIRadio, value, "ShowDPIRadio"); }

void InsertImagePageViewModel::SetImage(const gfx::Image& image) { Set(m_image, image, "Image"); }

void InsertImagePageViewModel::SetTransformedImage(const gfx::Image& image) {
    Set(m_transformedImage, image, "TransformedImage");
}

void InsertImagePageViewModel::SetPickedColor(const QColor& color) {
    Set(m_pickedColor, color, "PickedColor");
    shell::FireAndForgetSafeAsync(StartFilterRun());
}

void InsertImagePageViewModel::SetToleranceValue(float value) {
    Set(m_toleranceValue, value, "ToleranceValue");
    shell::FireAndForgetSafeAsync(StartFilterRun());
}

void InsertImagePageViewModel::SetPixelGroupValue(float value) {
    Set(m_pixelGroupValue, value, "PixelGroupValue");
    shell::FireAndForgetSafeAsync(StartFilterRun());
}

void InsertImagePageViewModel::SetRemoveInnerAreaToggle(bool value) {
    Set(m_removeInnerAreaToggle, value, "RemoveInnerAreaToggle");
    shell::FireAndForgetSafeAsync(StartFilterRun());
}

void InsertImagePageViewModel::SetColorPickerSelected(bool value) {
    Set(m_colorPickerSelected, value, "ColorPickerSelected");
    Set(m_zoomAndPanEnabled, !value, "ZoomAndPanEnabled");
}

void InsertImagePageViewModel::SetMarginInMm(double value) { Set(m_marginInMm, value, "MarginInMm"); }

void InsertImagePageViewModel::SetExcludeHolesSwitch(bool value) {
    Set(m_excludeHolesSwitch, value, "ExcludeHolesSwitch");
}

void InsertImagePageViewModel::SetIsRoundCornerSelected(bool value) {
    Set(m_isRoundCornerSelected, value, "IsRoundCornerSelected");
    if (m_preferences)
        m_preferences->Set(QStringLiteral("IsRoundCornerSelected"), value);
}

void InsertImagePageViewModel::SetNumberOfColors(int value) {
    Set(m_numberOfColors, value, "NumberOfColors");
    RefreshReducedColoursPreview();
}

void InsertImagePageViewModel::SetFilterSmallAreasValue(double value) {
    Set(m_filterSmallAreasValue, value, "FilterSmallAreasValue");
}

void InsertImagePageViewModel::SetRemoveOverlap(bool value) { Set(m_removeOverlap, value, "RemoveOverlap"); }

void InsertImagePageViewModel::SetCurrentStrokeWidth(double value) {
    Set(m_currentStrokeWidth, value, "CurrentStrokeWidth");
}

shell::MeasurementUnitsEnum InsertImagePageViewModel::MeasurementUnits() const {
    const QString units = m_preferences ? m_preferences->Get(QStringLiteral("Units"), QStringLiteral("mm"))
                                        : QStringLiteral("mm");
    return units == QLatin1String("mm") ? shell::MeasurementUnitsEnum::Metric : shell::MeasurementUnitsEnum::Imperial;
}

void InsertImagePageViewModel::RadioButtonDPICommand() {
    Set(m_isSelectedDefaultDpi, !m_isSelectedDefaultDpi, "IsSelectedDefaultDpi");
    if (m_preferences)
        m_preferences->Set(QStringLiteral("DPIforSVG"), m_isSelectedDefaultDpi ? 96 : 72);
}

void InsertImagePageViewModel::RemoveBackgroundCommand() {
    SetStep(WizardStep::InsertImageRemoveBackground);
    shell::FireAndForgetSafeAsync(StartFilterRun());
    SetHeader(Text("crafting_image_remove_background"));
}

void InsertImagePageViewModel::OnZoomInImage() {
    ++m_zoomInCounter;
    RaisePropertyChanged("ZoomInCounter");
}

void InsertImagePageViewModel::OnZoomOutImage() {
    ++m_zoomOutCounter;
    RaisePropertyChanged("ZoomOutCounter");
}

void InsertImagePageViewModel::ZoomToFitImage() {
    ++m_resetPanAndZoomCounter;
    RaisePropertyChanged("ResetPanAndZoomCounter");
}

void InsertImagePageViewModel::ResetRemoveBackgroundSettings() {
    m_filterBlocked = true;
    SetPickedColor(White);
    SetRemoveInnerAreaToggle(true);
    SetToleranceValue(10);
    Set(m_colorPickerSelected, false, "ColorPickerSelected");
    Set(m_zoomAndPanEnabled, true, "ZoomAndPanEnabled");
    SetPixelGroupValue(10);
    m_filterBlocked = m_closed;
    // What was asked with the old settings no longer applies.
    m_filterScheduled = false;
    ++m_filterGeneration;
}

void InsertImagePageViewModel::RestoreSource() {
    m_imageWizard->SetImage(m_image);
    SetTransformedImage(m_image);
    if (m_redrawImage)
        m_redrawImage(m_image);
}

void InsertImagePageViewModel::Close() {
    m_closed = true;
    m_filterBlocked = true;
    m_filterScheduled = false;
    ++m_filterGeneration;
}

QCoro::Task<> InsertImagePageViewModel::StartFilterRun() {
    if (m_filterBlocked)
        co_return;
    if (m_filterInProgress) {
        m_filterScheduled = true;
        co_return;
    }
    m_filterInProgress = true;
    const QPointer<InsertImagePageViewModel> self(this);
    for (;;) {
        const FilterInputs inputs{m_image, DocumentColors::ToDocumentRgb(m_pickedColor), m_pixelGroupValue,
                                  m_removeInnerAreaToggle, m_toleranceValue};
        const int generation = m_filterGeneration;
        std::optional<gfx::Image> result;
        if (!inputs.image.isNull()) {
            ++m_filterRunsStarted;
            emit FilterRunStarted();
            QFuture<std::optional<gfx::Image>> run = QtConcurrent::run(&RunFilter, inputs);
            result = co_await run;
            if (!self)
                co_return; // the wizard went meanwhile
        }
        if (result && generation == m_filterGeneration) {
            SetTransformedImage(*result);
            if (m_redrawImage)
                m_redrawImage(*result);
        }
        if (!m_filterScheduled || m_filterBlocked)
            break;
        m_filterScheduled = false;
    }
    m_filterInProgress = false;
    m_filterScheduled = false;
}

void InsertImagePageViewModel::RefreshReducedColoursPreview() {
    const gfx::Image& source = m_transformedImage.isNull() ? m_image : m_transformedImage;
    if (source.isNull())
        return;
    m_imageWizard->SetImage(source);
    m_imageWizard->SetReducedColours(m_numberOfColors);
    gfx::Image reduced;
    if (m_imageWizard->TryGetImageForReducedColours(reduced, ReducedColoursDelayInMilliseconds))
        KeepReducedColoursImage(reduced);
}

void InsertImagePageViewModel::OnReducedColoursImageChanged() {
    gfx::Image reduced;
    if (m_imageWizard->TryGetImageForReducedColours(reduced))
        KeepReducedColoursImage(reduced);
}

void InsertImagePageViewModel::KeepReducedColoursImage(const gfx::Image& image) {
    m_reducedColoursImage = image;
    ++m_reducedColoursImageCounter;
    RaisePropertyChanged("ReducedColoursImageCounter");
    if (m_previewImageRedraw)
        m_previewImageRedraw();
}

void InsertImagePageViewModel::ApplyInsertImage() { shell::FireAndForgetSafeAsync(ApplyInsertImageAsync()); }

void InsertImagePageViewModel::CancelInsertImage() { shell::FireAndForgetSafeAsync(CancelInsertImageAsync()); }

QCoro::Task<> InsertImagePageViewModel::ApplyInsertImageAsync() {
    if (!m_okButtonIsEnabled)
        co_return;
    SetOkButtonIsEnabled(false);
    const QPointer<InsertImagePageViewModel> self(this);
    bool finish = false;
    switch (m_step) {
    case WizardStep::InsertImageRemoveBackground:
        ResetRemoveBackgroundSettings();
        m_imageWizard->SetImage(m_transformedImage);
        SetImage(m_transformedImage);
        if (m_selectedRadioButton == SelectedInsertImageEnum::PrintAndCut) {
            SetStep(WizardStep::InsertImagePrintAndCut);
        } else if (m_selectedRadioButton == SelectedInsertImageEnum::CutToPaths) {
            SetStep(WizardStep::InsertImageCutToPaths);
            RefreshReducedColoursPreview();
        } else {
            finish = true;
        }
        break;
    case WizardStep::InsertImageOptions:
        if (m_selectedRadioButton == SelectedInsertImageEnum::PrintAndCut)
            SetStep(WizardStep::InsertImagePrintAndCut);
        else
            finish = true;
        break;
    default: finish = true; break;
    }
    if (finish)
        co_await Finish();
    if (self)
        self->SetOkButtonIsEnabled(true);
}

QCoro::Task<> InsertImagePageViewModel::Finish() {
    Close();
    InsertImageResult result;
    result.FileName = m_fileName;
    result.Type = m_type;
    result.FileResult = m_fileBytes;
    result.InsertImage = m_selectedRadioButton;
    result.Image = m_transformedImage;
    result.BorderSettings = {White, m_marginInMm, m_excludeHolesSwitch, true, m_isRoundCornerSelected};
    shell::NavigationParameters parameters;
    parameters.Add(QString::fromLatin1(InsertImageResult::Key), QVariant::fromValue(result));
    shell::INavigationService& navigation = Navigation();
    if (cloud::EditorInsertMode::IsFromCanvasPage) {
        parameters.Add(QString::fromLatin1(P::CraftingDocument),
                       QVariant::fromValue(cloud::EditorInsertMode::CraftingDocuments));
        parameters.Add(QString::fromLatin1(P::InsertingImageFromHomePage), false);
        const shell::NavigationResult navigated =
            co_await navigation.NavigateAsync(QString::fromLatin1(CanvasPageName), parameters);
        Q_UNUSED(navigated);
        cloud::EditorInsertMode::Clear();
        co_return;
    }
    parameters.Add(QString::fromLatin1(P::InsertingImageFromHomePage), m_navigatedFromHomePage);
    const shell::NavigationResult navigated = co_await navigation.GoBackAsync(parameters);
    Q_UNUSED(navigated);
}

QCoro::Task<> InsertImagePageViewModel::CancelInsertImageAsync() {
    switch (m_step) {
    case WizardStep::InsertImageRemoveBackground:
        ResetRemoveBackgroundSettings();
        if (m_selectedRadioButton == SelectedInsertImageEnum::PrintAndCut) {
            RestoreSource();
            SetStep(WizardStep::InsertImagePrintAndCut);
            co_return;
        }
        if (m_selectedRadioButton == SelectedInsertImageEnum::CutToPaths) {
            RestoreSource();
            SetStep(WizardStep::InsertImageCutToPaths);
            co_return;
        }
        break;
    case WizardStep::InsertImageCutToPaths:
        if (IsElementInput()) {
            Close();
            shell::INavigationService& navigation = Navigation();
            const shell::NavigationResult navigated = co_await navigation.GoBackAsync({});
            Q_UNUSED(navigated);
            co_return;
        }
        break;
    case WizardStep::InsertImagePrintAndCut: SetStep(WizardStep::InsertImageOptions); co_return;
    default: break;
    }
    co_await Leave();
}

QCoro::Task<> InsertImagePageViewModel::Leave() {
    Close();
    shell::NavigationParameters parameters;
    shell::INavigationService& navigation = Navigation();
    if (cloud::EditorInsertMode::IsFromCanvasPage) {
        parameters.Add(QString::fromLatin1(P::CraftingDocument),
                       QVariant::fromValue(cloud::EditorInsertMode::CraftingDocuments));
        parameters.Add(QString::fromLatin1(P::InsertingImageFromHomePage), false);
        cloud::EditorInsertMode::Clear();
        const shell::NavigationResult navigated =
            co_await navigation.NavigateAsync(QString::fromLatin1(CanvasPageName), parameters);
        Q_UNUSED(navigated);
        co_return;
    }
    parameters.Add(QString::fromLatin1(P::InsertingImageFromHomePage), m_navigatedFromHomePage);
    const shell::NavigationResult navigated = co_await navigation.GoBackAsync(parameters);
    Q_UNUSED(navigated);
}

} // namespace editor
