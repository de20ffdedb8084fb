#pragma once
// The contract of a camera preview control: settings, a shutter command and
// the events through which a platform camera renderer reports what it
// captured. No renderer exists on the desktop and no page places one, so it
// lays out as an empty item. A renderer would serve it with QCamera,
// QImageCapture and QMediaCaptureSession.
// QML: the settings `shutterCommand`, `isBusy`, `isAvailable`, `cameraOptions`,
// `captureMode`, `videoStabilization`, `flashMode`, `zoom`, `maxZoom`; the
// events are the signals `shutterClicked`, `available(bool)` (a renderer's
// availability changed), `mediaCaptured(args)` and `mediaCaptureFailed(message)`.
#include "controls/camera/MediaCapturedEventArgsEx.h"
#include "shell/viewmodels/Command.h"

#include <QImage>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace controls {

// Receives preview frames from a renderer.
class ICameraPreviewProcessor {
public:
    virtual ~ICameraPreviewProcessor() = default;
    virtual void Process(const QImage& image, int rotationDegrees) = 0;
};

class CameraViewEx : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(shell::Command* shutterCommand READ ShutterCommand CONSTANT)
    Q_PROPERTY(bool isBusy READ IsBusy WRITE SetIsBusy NOTIFY isBusyChanged)
    Q_PROPERTY(bool isAvailable READ IsAvailable WRITE SetIsAvailable NOTIFY isAvailableChanged)
    Q_PROPERTY(CameraOptionsEx cameraOptions READ CameraOptions WRITE SetCameraOptions NOTIFY cameraOptionsChanged)
    Q_PROPERTY(CameraCaptureModeEx captureMode READ CaptureMode WRITE SetCaptureMode NOTIFY captureModeChanged)
    Q_PROPERTY(bool videoStabilization READ VideoStabilization WRITE SetVideoStabilization NOTIFY
                   videoStabilizationChanged)
    Q_PROPERTY(CameraFlashModeEx flashMode READ FlashMode WRITE SetFlashMode NOTIFY flashModeChanged)
    Q_PROPERTY(double zoom READ Zoom WRITE SetZoom NOTIFY zoomChanged)
    Q_PROPERTY(double maxZoom READ MaxZoom WRITE SetMaxZoom NOTIFY maxZoomChanged)
public:
    enum class CameraOptionsEx { Default = 0, Front = 1, Back = 2, External = 3 };
    Q_ENUM(CameraOptionsEx)
    enum class CameraCaptureModeEx { Default = 0, Photo = 1, Video = 2, Preview = 3 };
    Q_ENUM(CameraCaptureModeEx)
    enum class CameraFlashModeEx { Off = 0, On = 1, Auto = 2, Torch = 3 };
    Q_ENUM(CameraFlashModeEx)

    explicit CameraViewEx(QQuickItem* parent = nullptr);

    // Made on first read; runs Shutter.
    shell::Command* ShutterCommand();
    bool IsBusy() const { return m_isBusy; }
    void SetIsBusy(bool value);
    bool IsAvailable() const { return m_isAvailable; }
    void SetIsAvailable(bool value);
    CameraOptionsEx CameraOptions() const { return m_cameraOptions; }
    void SetCameraOptions(CameraOptionsEx value);
    CameraCaptureModeEx CaptureMode() const { return m_captureMode; }
    void SetCaptureMode(CameraCaptureModeEx value);
    bool VideoStabilization() const { return m_videoStabilization; }
    void SetVideoStabilization(bool value);
    CameraFlashModeEx FlashMode() const { return m_flashMode; }
    void SetFlashMode(CameraFlashModeEx value);
    double Zoom() const { return m_zoom; }
    void SetZoom(double value);
    double MaxZoom() const { return m_maxZoom; }
    void SetMaxZoom(double value);

    // Not owned; the renderer hands it preview frames.
    ICameraPreviewProcessor* CameraPreviewProcessor() const { return m_previewProcessor; }
    void SetCameraPreviewProcessor(ICameraPreviewProcessor* processor) { m_previewProcessor = processor; }

    // The renderer takes the picture, or starts or stops a video, on shutterClicked.
    Q_INVOKABLE void Shutter();
    void RaiseMediaCaptured(const MediaCapturedEventArgsEx& args);
    void RaiseMediaCaptureFailed(const QString& message);

signals:
    void shutterClicked();
    void available(bool isAvailable);
    void mediaCaptured(const controls::MediaCapturedEventArgsEx& args);
    void mediaCaptureFailed(const QString& message);
    void isBusyChanged();
    void isAvailableChanged();
    void cameraOptionsChanged();
    void captureModeChanged();
    void videoStabilizationChanged();
    void flashModeChanged();
    void zoomChanged();
    void maxZoomChanged();

private:
    template <class T>
    bool Set(T& field, T value, void (CameraViewEx::*changed)());

    shell::Command* m_shutterCommand = nullptr;
    bool m_isBusy = false;
    bool m_isAvailable = false;
    CameraOptionsEx m_cameraOptions = CameraOptionsEx::Default;
    CameraCaptureModeEx m_captureMode = CameraCaptureModeEx::Default;
    bool m_videoStabilization = false;
    CameraFlashModeEx m_flashMode = CameraFlashModeEx::Off;
    double m_zoom = 1;
    double m_maxZoom = 1;
    ICameraPreviewProcessor* m_previewProcessor = nullptr;
};

} // namespace controls
