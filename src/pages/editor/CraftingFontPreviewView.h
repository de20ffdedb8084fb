#pragma once
// The sample half of a font-list card: the font's sample text drawn in the
// font itself, fitted to the item's area in device pixels and centred on its
// height. The card around it (colours, name label, taps) is QML's. QML
// names: source, textColor, fontSample.
#include "pages/editor/CraftingFontItem.h"
#include "pages/editor/FontSampleFitting.h"

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <utility>

namespace editor {

class CraftingFontPreviewView : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(editor::CraftingFontItem* source READ Source WRITE SetSource NOTIFY SourceChanged)
    Q_PROPERTY(QColor textColor READ TextColor WRITE SetTextColor NOTIFY TextColorChanged)
    Q_PROPERTY(QString fontSample READ FontSample NOTIFY SourceChanged)
public:
    static constexpr float kPreferredTextSize = 20;

    explicit CraftingFontPreviewView(QQuickItem* parent = nullptr);

    CraftingFontItem* Source() const { return m_source; }
    void SetSource(CraftingFontItem* source);
    QColor TextColor() const { return m_textColor; }
    void SetTextColor(const QColor& color);
    // The item's sample, else the localised fallback, else "Font Sample".
    QString FontSample() const;
    // What the last paint drew; for the list's tests and benchmark.
    const SampleFit& LastFit() const { return m_lastFit; }
    std::size_t CachedFits() const { return m_cache.size(); }

    void paint(QPainter* painter) override;

signals:
    void SourceChanged();
    void TextColorChanged();

private:
    QPointer<CraftingFontItem> m_source;
    QColor m_textColor = Qt::black;
    SampleFitCache m_cache;
    SampleFit m_lastFit;
    // The sample the face can draw, for this font's name and wanted sample.
    std::pair<QString, QString> m_drawableFor;
    QString m_drawable;
};

} // namespace editor
