#pragma once
// Stands in for the desktop's browser: QDesktopServices::setUrlHandler(scheme,
// &catcher, "handle") records every address instead of opening it.
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace testing_support {

class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void handle(const QUrl& url) { opened << url.toString(); }
};

} // namespace testing_support
