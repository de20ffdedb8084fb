#pragma once
// One entry of the designs-and-shapes gallery: its name, what finds it again
// (the sample's file or the shape's path data), its two thumbnails and whether
// it is the selection. The picture shown follows the theme and the selection.
#include "editor/packages/DesignAndShapeResult.h"
#include "shell/images/ImageSource.h"
#include "shell/viewmodels/BindableBase.h"

#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace editor {

class DesignAndShapeCategory : public shell::BindableBase {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the gallery's view model")
    Q_PROPERTY(QString PreviewImage READ PreviewImage WRITE SetPreviewImage NOTIFY PreviewImageChanged)
    Q_PROPERTY(QString ItemClassID READ ItemClassID WRITE SetItemClassID NOTIFY ItemClassIDChanged)
    Q_PROPERTY(QString ItemName READ ItemName WRITE SetItemName NOTIFY ItemNameChanged)
    Q_PROPERTY(bool ItemSelected READ ItemSelected WRITE SetItemSelected NOTIFY ItemSelectedChanged)
    Q_PROPERTY(QUrl ImageSourceLight READ ImageSourceLightUrl NOTIFY ImageSourceLightChanged)
    Q_PROPERTY(QUrl ImageSourceDark READ ImageSourceDarkUrl NOTIFY ImageSourceDarkChanged)
    Q_PROPERTY(QUrl ImageSource READ ImageSourceUrl NOTIFY ImageSourceChanged)
public:
    DesignAndShapeCategory(shell::ImageSource light, shell::ImageSource dark, QObject* parent = nullptr);

    // Samples: the design file's full path; shapes: empty.
    QString PreviewImage() const { return m_previewImage; }
    void SetPreviewImage(const QString& value) { SetProperty(m_previewImage, value, &DesignAndShapeCategory::PreviewImageChanged); }
    QString ItemClassID() const { return m_itemClassId; }
    void SetItemClassID(const QString& value) { SetProperty(m_itemClassId, value, &DesignAndShapeCategory::ItemClassIDChanged); }
    QString ItemName() const { return m_itemName; }
    void SetItemName(const QString& value) { SetProperty(m_itemName, value, &DesignAndShapeCategory::ItemNameChanged); }

    QStringList SamplesPathData;
    bool IsUIInDarkMode = false;

    const shell::ImageSource& ImageSourceLight() const { return m_light; }
    const shell::ImageSource& ImageSourceDark() const { return m_dark; }
    void SetImageSourceLight(shell::ImageSource image);
    void SetImageSourceDark(shell::ImageSource image);
    bool ItemSelected() const { return m_itemSelected; }
    void SetItemSelected(bool value);
    // Light when exactly one of IsUIInDarkMode and ItemSelected holds, else dark.
    const shell::ImageSource& ImageSource() const;

    QUrl ImageSourceLightUrl() const { return m_light.Url(); }
    QUrl ImageSourceDarkUrl() const { return m_dark.Url(); }
    QUrl ImageSourceUrl() const { return ImageSource().Url(); }

signals:
    void PreviewImageChanged();
    void ItemClassIDChanged();
    void ItemNameChanged();
    void ItemSelectedChanged();
    void ImageSourceLightChanged();
    void ImageSourceDarkChanged();
    void ImageSourceChanged();

private:
    QString m_previewImage;
    QString m_itemClassId;
    QString m_itemName;
    shell::ImageSource m_light;
    shell::ImageSource m_dark;
    bool m_itemSelected = false;
};

} // namespace editor

