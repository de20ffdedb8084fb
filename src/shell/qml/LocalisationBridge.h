#pragma once
// Texts for QML over the localisation service. Bindings pass `revision` (Tr
// does), so open pages follow a change of language.
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqml.h>

class QJSEngine;
class QQmlEngine;

namespace shell {

class II18n;

class LocalisationBridge : public QObject {
    Q_OBJECT
    QML_SINGLETON
    QML_NAMED_ELEMENT(Localisation)
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    Q_PROPERTY(QString language READ language NOTIFY revisionChanged)
public:
    explicit LocalisationBridge(const II18n& i18n, QObject* parent = nullptr);

    static void Attach(QQmlEngine* engine, LocalisationBridge* bridge);
    static LocalisationBridge* AttachedTo(QQmlEngine* engine);
    // The QML singleton Localisation of an engine: the object attached to it.
    static LocalisationBridge* create(QQmlEngine* engine, QJSEngine*);

    int revision() const { return m_revision; }
    QString language() const;

    Q_INVOKABLE QString text(const QString& key, int revision = 0) const;
    // The checked format: the text must hold "{0}".."{n-1}", else the hint framed by "!!! ".
    Q_INVOKABLE QString format(const QString& key, const QString& hint, const QVariantList& args,
                               int revision = 0) const;
    // A two-letter language ("de") or a locale name; open texts follow.
    Q_INVOKABLE void setLanguage(const QString& language);

signals:
    void revisionChanged();

private:
    const II18n& m_i18n;
    int m_revision = 0;
};


} // namespace shell
