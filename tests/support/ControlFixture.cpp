#include "ControlFixture.h"

#include <QQmlComponent>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

Q_IMPORT_QML_PLUGIN(Stitchwork_ControlsPlugin)

namespace testing_support {

ControlFixture::ControlFixture(QSize size) : ControlFixture(size, shell::NavigationTable{}) {}

ControlFixture::ControlFixture(QSize size, shell::NavigationTable table, QuickHarness::Registrations extra)
    : m_size(size), m_harness(std::move(table), std::move(extra), size) {}

ControlFixture::~ControlFixture() {
    m_root.reset();
    m_harness.Settle();
    m_harness.Window().releaseResources();
    m_harness.Settle();
}

QQuickItem* ControlFixture::Show(const QString& snippet) {
    m_root.reset();
    const QString source = QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Stitchwork.Shell\n"
                                          "import Stitchwork.Controls\n"
                                          "Rectangle {\ncolor: Theme.PageBackgroundColor\n%1\n}\n")
                               .arg(snippet);
    QQmlComponent component(&m_harness.Engine());
    component.setData(source.toUtf8(), QUrl(QStringLiteral("qrc:/controls-fixture.qml")));
    QObject* created = component.create();
    auto* root = qobject_cast<QQuickItem*>(created);
    if (!root) {
        delete created;
        ADD_FAILURE() << "The control could not be built: " << component.errorString().toStdString();
        return nullptr;
    }
    m_root.reset(root);
    root->setSize(m_size);
    // Below the navigation layers, so a dialog the control opens shows over it.
    root->setZ(-1);
    root->setParentItem(m_harness.Window().contentItem());
    m_harness.Settle();
    const QList<QQuickItem*> children = root->childItems();
    return children.isEmpty() ? nullptr : children.first();
}

QQuickItem* ControlFixture::Find(const QString& objectName) const { return m_harness.Find(objectName); }

QImage ControlFixture::Screenshot(const QString& name) { return m_harness.Screenshot(QStringLiteral("controls/") + name); }

} // namespace testing_support
