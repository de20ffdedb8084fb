#pragma once
// One size of sheet or material: a key, its height and width in millimetres
// and the text shown for it. The canvas-size presets and the material-size
// choices of the prepare-project popups are lists of these.
#include "shell/viewmodels/BindableBase.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <span>

namespace editor {

class MaterialSizeItem : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by view models")
    Q_PROPERTY(QString Key READ Key CONSTANT)
    Q_PROPERTY(float HeightInMm READ HeightInMm WRITE SetHeightInMm NOTIFY HeightInMmChanged)
    Q_PROPERTY(float WidthInMm READ WidthInMm WRITE SetWidthInMm NOTIFY WidthInMmChanged)
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY TextChanged)

public:
    // The sizes offered for materials and canvases, "custom" (a typed size) first.
    struct Preset {
        const char* key;
        float heightInMm;
        float widthInMm;
        const char* textKey;
    };
    static std::span<const Preset> Presets();
    static constexpr const char* CustomKey = "custom";

    MaterialSizeItem(QString key, float heightInMm, float widthInMm, QString text, QObject* parent = nullptr);

    const QString& Key() const { return m_key; }
    float HeightInMm() const { return m_heightInMm; }
    float WidthInMm() const { return m_widthInMm; }
    const QString& Text() const { return m_text; }
    void SetHeightInMm(float value);
    void SetWidthInMm(float value);
    void SetText(const QString& value);

signals:
    void HeightInMmChanged();
    void WidthInMmChanged();
    void TextChanged();

private:
    QString m_key;
    float m_heightInMm;
    float m_widthInMm;
    QString m_text;
};

} // namespace editor
