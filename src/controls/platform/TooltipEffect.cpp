#include "TooltipEffect.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlListReference>
#include <QQuickItem>

namespace controls {

namespace {

// One compiled component per engine and source, kept by the engine: compiling
// one for each item took a page with a hundred tooltips milliseconds to build.
QQmlComponent* ComponentOf(QQmlEngine* engine, const QByteArray& qml) {
    const QString name = QStringLiteral("TooltipEffect:") + QString::fromUtf8(qml);
    if (auto* kept = engine->findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly))
        return kept;
    auto* component = new QQmlComponent(engine, engine);
    component->setObjectName(name);
    component->setData(qml, QUrl(QStringLiteral("qrc:/tooltip-effect.qml")));
    return component;
}

} // namespace

TooltipEffectAttached::TooltipEffectAttached(QObject* target)
    : QObject(target), m_item(qobject_cast<QQuickItem*>(target)) {}

void TooltipEffectAttached::setText(const QString& text) {
    if (text == m_text)
        return;
    m_text = text;
    Update();
    emit textChanged();
}

void TooltipEffectAttached::setPosition(int position) {
    if (position == m_position)
        return;
    m_position = position;
    Update();
    emit positionChanged();
}

bool TooltipEffectAttached::Shows() const {
    return !m_text.isEmpty() && m_position >= TooltipEffect::Bottom && m_position <= TooltipEffect::Top;
}

QObject* TooltipEffectAttached::Make(const QByteArray& qml, bool asItemChild) {
    QQmlEngine* engine = m_item ? qmlEngine(m_item) : nullptr;
    if (!engine)
        return nullptr;
    QQmlComponent& component = *ComponentOf(engine, qml);
    QObject* made = component.beginCreate(engine->rootContext());
    if (!made) {
        qWarning("TooltipEffect: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    if (asItemChild) {
        // A handler finds its item through its object parent.
        made->setParent(m_item);
    } else {
        made->setParent(this);
        made->setProperty("parent", QVariant::fromValue(m_item.data()));
    }
    component.completeCreate();
    return made;
}

void TooltipEffectAttached::WatchHover() {
    if (m_hover || !m_item)
        return;
    m_hover = Make("import QtQuick\nHoverHandler {}", true);
    if (!m_hover)
        return;
    // Through the item's data, as QML would declare it: the item then delivers hovers to it.
    QQmlListReference(m_item, "data").append(m_hover);
    connect(m_hover, SIGNAL(hoveredChanged()), this, SLOT(OnHoveredChanged()));
}

void TooltipEffectAttached::OnHoveredChanged() {
    m_hovered = m_hover && m_hover->property("hovered").toBool();
    Update();
}

bool TooltipEffectAttached::MakeToolTip() {
    if (!m_toolTip) {
        m_toolTip = Make("import Stitchwork.Controls\nTooltipPopup {}", false);
        if (m_toolTip)
            emit toolTipChanged();
    }
    return m_toolTip;
}

void TooltipEffectAttached::Update() {
    if (!m_text.isEmpty())
        WatchHover();
    if (!Shows()) {
        if (m_toolTip)
            m_toolTip->setProperty("visible", false);
        return;
    }
    if (!m_hovered && !m_toolTip)
        return;
    if (!MakeToolTip())
        return;
    m_toolTip->setProperty("text", m_text);
    m_toolTip->setProperty("position", m_position);
    m_toolTip->setProperty("visible", m_hovered);
}

TooltipEffectAttached* TooltipEffect::qmlAttachedProperties(QObject* target) {
    return new TooltipEffectAttached(target);
}

} // namespace controls
