#pragma once
// The send dialog's step views reach their C++ helpers (SendToCutterStepViews.h)
// through these QML types of Stitchwork.Editor: StepPictures (sizes and
// sources of the pictures), ProgressRingFollower and LeftPenPicture.
#include "pages/sendtocutter/SendToCutterStepViews.h"
#include "shell/images/ImageSource.h"

#include <QObject>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace editor {

class SendToCutterStepPictures : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(StepPictures)
    QML_SINGLETON
public:
    using QObject::QObject;

    // The load-mat picture's height request for the view model's picture
    // name; undefined while the grid has no height.
    Q_INVOKABLE QVariant loadMatImageHeight(double gridWidth, double gridHeight, double left, double top,
                                            double right, double bottom, double labelHeight,
                                            const QString& name) const;
    // A tool picture's height request on an insert-tools page of that size;
    // undefined when the name gives no size (no name).
    Q_INVOKABLE QVariant insertToolsImageHeight(double width, double height, const QString& name) const;
    // {"set": whether the element takes "source"}: an element keeps its
    // picture when "set" is false.
    Q_INVOKABLE QVariantMap imageSource(const QString& name) const;
};

// One progress ring's drawn fraction (see ProgressRingFollower).
class ProgressRingFollowerItem : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProgressRingFollower)
    Q_PROPERTY(double fraction READ Fraction NOTIFY fractionChanged)
public:
    using QObject::QObject;
    double Fraction() const { return m_follower.Fraction(); }
    Q_INVOKABLE void advance(int percentage);
    Q_INVOKABLE void reset();

signals:
    void fractionChanged();

private:
    ProgressRingFollower m_follower;
};

// The tinted pen picture of the insert-tools page; keeps its bytes published
// while it shows them.
class LeftPenPicture : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ Source NOTIFY sourceChanged)
public:
    using QObject::QObject;
    QUrl Source() const { return m_picture.Url(); }
    // Asks the dialog's pictures for a new one; false, keeping nothing, when
    // they make none (or pictures is something else).
    Q_INVOKABLE bool make(QObject* pictures);

signals:
    void sourceChanged();

private:
    shell::ImageSource m_picture;
};

} // namespace editor
