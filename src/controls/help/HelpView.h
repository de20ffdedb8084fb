#pragma once
// The help-mode overlay a page stretches over its content. In help mode it
// takes every press; a tap (or a drag, at the point where it first moved)
// hands the topic of the outermost visible control under it to the help
// command instead of acting on that control. Out of help mode it is hidden and
// disabled, so input reaches the controls beneath. It draws nothing.
//
// Controls carry their topic as the attached `HelpView.topic` (text: a member
// name of HelpViewId or one a view model composes) and a free `HelpView.hint`.
// QML spells the properties in lower case: `id` is reserved, so `ID` becomes
// `topic`; `SearchElement`, `HelpCommand`, `IsInHelpMode` become
// `searchElement`, `helpCommand`, `isInHelpMode`.
#include "controls/help/HelpViewId.h"
#include "geometry/canvas/TouchEventsSanitizer.h"
#include "shell/viewmodels/Command.h"

#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace controls {

class HelpViewAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString topic READ Topic WRITE SetTopic NOTIFY topicChanged)
    Q_PROPERTY(QString hint READ Hint WRITE SetHint NOTIFY hintChanged)
public:
    explicit HelpViewAttached(QObject* owner) : QObject(owner) {}

    QString Topic() const { return m_topic; }
    void SetTopic(const QString& topic);
    // Nothing reads it; layouts note what a control is for.
    QString Hint() const { return m_hint; }
    void SetHint(const QString& hint);

signals:
    void topicChanged();
    void hintChanged();

private:
    QString m_topic;
    QString m_hint;
};

class HelpView : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(controls::HelpViewAttached)
    Q_PROPERTY(QQuickItem* searchElement READ SearchElement WRITE SetSearchElement NOTIFY searchElementChanged)
    Q_PROPERTY(shell::Command* helpCommand READ HelpCommand WRITE SetHelpCommand NOTIFY helpCommandChanged)
    Q_PROPERTY(bool isInHelpMode READ IsInHelpMode WRITE SetIsInHelpMode NOTIFY isInHelpModeChanged)
public:
    explicit HelpView(QQuickItem* parent = nullptr);
    ~HelpView() override;

    static HelpViewAttached* qmlAttachedProperties(QObject* object);

    QQuickItem* SearchElement() const { return m_searchElement; }
    void SetSearchElement(QQuickItem* element);
    shell::Command* HelpCommand() const { return m_helpCommand; }
    void SetHelpCommand(shell::Command* command);
    bool IsInHelpMode() const { return m_isInHelpMode; }
    void SetIsInHelpMode(bool value);

    // The attached topic and hint from C++; an object without them reads "".
    static void SetID(QObject* element, const QString& topic);
    static void SetID(QObject* element, HelpViewId topic) { SetID(element, HelpViewIds::NameText(topic)); }
    static QString GetID(const QObject* element);
    static void SetHint(QObject* element, const QString& hint);
    static QString GetHint(const QObject* element);

    // (x, y) in the item's own coordinates, in the scene's (the page's):
    // positions, translations, scroll offsets and transforms of every
    // ancestor included. Null item: the point unchanged.
    static QPointF GetScreenCoords(const QQuickItem* item, double x, double y);

    // The hit test at a point in device pixels of this overlay: the first item
    // breadth-first from searchElement, visible, with a topic, whose bounds hold
    // the point (left and top edges inside, right and bottom outside) and whose
    // topic the command can execute, gets the command; nothing else happens.
    void HandleTap(float viewX, float viewY);

signals:
    void searchElementChanged();
    void helpCommandChanged();
    void isInHelpModeChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;
    void touchEvent(QTouchEvent* event) override;
    void touchUngrabEvent() override;

private:
    void OnIsInHelpMode();
    void MakeSanitizer(double devicePixelRatio);
    double DevicePixelRatio() const;
    void Deliver(std::int64_t id, geometry::TouchActionType action, QPointF position);

    std::unique_ptr<geometry::TouchEventsSanitizer> m_tes;
    double m_sanitizerRatio = 0;
    QPointer<QQuickItem> m_searchElement;
    QPointer<shell::Command> m_helpCommand;
    bool m_isInHelpMode = false;
    // Where the current drag was first seen moving (device pixels).
    gfx::Point m_firstMovePoint;
    // A tap the sanitizer reported; tested once it has returned, since the
    // command may end help mode (and with it this press) or the page.
    std::optional<gfx::Point> m_pendingTap;
};

} // namespace controls
