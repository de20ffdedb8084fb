#pragma once
// One row of the font dialog: a font, the preview text it shows and whether
// it is the selected row. Its sample picture is drawn on the first ask.
#include "editor/lettering/CraftingFont.h"
#include "shell/images/ImageSource.h"
#include "shell/viewmodels/BindableBase.h"

#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace editor {

class CraftingFontItem : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the font dialog")
    Q_PROPERTY(QString FontSampleFallback READ FontSampleFallback WRITE SetFontSampleFallback NOTIFY FontSampleChanged)
    Q_PROPERTY(QString FontSample READ FontSample NOTIFY FontSampleChanged)
    Q_PROPERTY(QString Name READ Name CONSTANT)
    Q_PROPERTY(bool IsSelected READ IsSelected WRITE SetIsSelected NOTIFY IsSelectedChanged)
    Q_PROPERTY(QUrl SamplePicture READ SamplePicture NOTIFY FontSampleChanged)
public:
    CraftingFontItem(CraftingFontPtr font, QString fontSampleFallback, QObject* parent = nullptr);

    const CraftingFontPtr& Font() const { return m_font; }
    const QString& FontSampleFallback() const { return m_fontSampleFallback; }
    void SetFontSampleFallback(const QString& text);
    // The font's own sample text, else the fallback.
    QString FontSample() const;
    // The font's name; empty without a font.
    QString Name() const;
    bool IsSelected() const { return m_isSelected; }
    void SetIsSelected(bool value);
    // FontSample drawn in the font itself; empty when it cannot be drawn.
    QUrl SamplePicture();
    bool HasSamplePicture() const { return m_pictureMade; }

signals:
    void FontSampleChanged();
    void IsSelectedChanged();

private:
    CraftingFontPtr m_font;
    QString m_fontSampleFallback;
    bool m_isSelected = false;
    bool m_pictureMade = false;
    shell::ImageSource m_picture;
};

} // namespace editor
