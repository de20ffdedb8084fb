#include "pages/editor/DesignAndShapeCategory.h"

namespace editor {

DesignAndShapeCategory::DesignAndShapeCategory(shell::ImageSource light, shell::ImageSource dark, QObject* parent)
    : shell::BindableBase(parent), m_light(std::move(light)), m_dark(std::move(dark)) {}

void DesignAndShapeCategory::SetImageSourceLight(shell::ImageSource image) {
    m_light = std::move(image);
    RaisePropertyChanged("ImageSourceLight");
    RaisePropertyChanged("ImageSource");
}

void DesignAndShapeCategory::SetImageSourceDark(shell::ImageSource image) {
    m_dark = std::move(image);
    RaisePropertyChanged("ImageSourceDark");
    RaisePropertyChanged("ImageSource");
}

void DesignAndShapeCategory::SetItemSelected(bool value) {
    if (SetProperty(m_itemSelected, value, &DesignAndShapeCategory::ItemSelectedChanged))
        RaisePropertyChanged("ImageSource");
}

const shell::ImageSource& DesignAndShapeCategory::ImageSource() const {
    return IsUIInDarkMode != m_itemSelected ? m_light : m_dark;
}

} // namespace editor
