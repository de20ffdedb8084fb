#include "pages/editor/CraftingFontItem.h"

#include "editor/lettering/CraftingFontProvider.h"

#include <exception>

namespace editor {

CraftingFontItem::CraftingFontItem(CraftingFontPtr font, QString fontSampleFallback, QObject* parent)
    : shell::BindableBase(parent), m_font(std::move(font)), m_fontSampleFallback(std::move(fontSampleFallback)) {}

void CraftingFontItem::SetFontSampleFallback(const QString& text) {
    if (!SetProperty(m_fontSampleFallback, text, &CraftingFontItem::FontSampleChanged))
        return;
    m_pictureMade = false;
    m_picture = {};
}

QString CraftingFontItem::FontSample() const {
    return m_font && m_font->FontSample ? *m_font->FontSample : m_fontSampleFallback;
}

QString CraftingFontItem::Name() const { return m_font ? m_font->Name : QString(); }

void CraftingFontItem::SetIsSelected(bool value) { SetProperty(m_isSelected, value, &CraftingFontItem::IsSelectedChanged); }

QUrl CraftingFontItem::SamplePicture() {
    if (!m_pictureMade) {
        m_pictureMade = true;
        try {
            // A font whose file went away since the enumeration draws nothing.
            const gfx::TypefacePtr typeface = m_font && m_font->TypefaceMaker ? m_font->TypefaceMaker() : nullptr;
            m_picture = CraftingFontProvider::MakeImage(typeface, FontSample());
        } catch (const std::exception&) {
            m_picture = {};
        }
    }
    return m_picture.Url();
}

} // namespace editor
