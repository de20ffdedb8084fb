#include "controls/camera/CameraViewEx.h"

namespace controls {

CameraViewEx::CameraViewEx(QQuickItem* parent) : QQuickItem(parent) {}

template <class T>
bool CameraViewEx::Set(T& field, T value, void (CameraViewEx::*changed)()) {
    if (field == value)
        return false;
    field = value;
    emit(this->*changed)();
    return true;
}

shell::Command* CameraViewEx::ShutterCommand() {
    if (!m_shutterCommand)
        m_shutterCommand = new shell::Command([this](const QVariant&) { Shutter(); }, {}, this);
    return m_shutterCommand;
}

void CameraViewEx::SetIsBusy(bool value) { Set(m_isBusy, value, &CameraViewEx::isBusyChanged); }

void CameraViewEx::SetIsAvailable(bool value) {
    if (Set(m_isAvailable, value, &CameraViewEx::isAvailableChanged))
        emit available(value);
}

void CameraViewEx::SetCameraOptions(CameraOptionsEx value) {
    Set(m_cameraOptions, value, &CameraViewEx::cameraOptionsChanged);
}

void CameraViewEx::SetCaptureMode(CameraCaptureModeEx value) {
    Set(m_captureMode, value, &CameraViewEx::captureModeChanged);
}

void CameraViewEx::SetVideoStabilization(bool value) {
    Set(m_videoStabilization, value, &CameraViewEx::videoStabilizationChanged);
}

void CameraViewEx::SetFlashMode(CameraFlashModeEx value) { Set(m_flashMode, value, &CameraViewEx::flashModeChanged); }

void CameraViewEx::SetZoom(double value) { Set(m_zoom, value, &CameraViewEx::zoomChanged); }

void CameraViewEx::SetMaxZoom(double value) { Set(m_maxZoom, value, &CameraViewEx::maxZoomChanged); }

void CameraViewEx::Shutter() { emit shutterClicked(); }

void CameraViewEx::RaiseMediaCaptured(const MediaCapturedEventArgsEx& args) { emit mediaCaptured(args); }

void CameraViewEx::RaiseMediaCaptureFailed(const QString& message) { emit mediaCaptureFailed(message); }

} // namespace controls
