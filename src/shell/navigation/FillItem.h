#pragma once
// An item whose children always fill it: navigation layers and region hosts.
#include <QQuickItem>
#include <QtQml/qqml.h>

namespace shell {

class FillItem : public QQuickItem {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit FillItem(QQuickItem* parent = nullptr);

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;
};

} // namespace shell
