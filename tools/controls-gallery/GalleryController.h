#pragma once
// What the gallery's pages need beyond the Theme: the pages, the icon table,
// and the theme and language switches.
#include "shell/theme/AppTheme.h"
#include "shell/viewmodels/Command.h"

#include <QObject>
#include <QStringList>
#include <QVariantList>

namespace shell {
class ColorResources;
class LocalisationBridge;
} // namespace shell

class GalleryController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList pages READ pages CONSTANT)
    Q_PROPERTY(QString page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY darkChanged)
    Q_PROPERTY(QVariantList icons READ icons CONSTANT)
    Q_PROPERTY(QStringList colorKeys READ colorKeys CONSTANT)
    Q_PROPERTY(QStringList textStyles READ textStyles CONSTANT)
    // The help overlay's page: its help mode and command, and the last topic handed over.
    Q_PROPERTY(bool helpMode READ helpMode WRITE setHelpMode NOTIFY helpModeChanged)
    Q_PROPERTY(shell::Command* helpCommand READ helpCommand CONSTANT)
    Q_PROPERTY(QString lastHelpTopic READ lastHelpTopic NOTIFY lastHelpTopicChanged)
public:
    GalleryController(shell::ColorResources& colors, shell::LocalisationBridge& localisation);

    QStringList pages() const;
    QString page() const { return m_page; }
    void setPage(const QString& page);
    bool dark() const { return m_dark; }
    // {code (text), glyph, icon, use} per row of glyphs.tsv.
    QVariantList icons() const { return m_icons; }
    QStringList colorKeys() const;
    QStringList textStyles() const;
    bool helpMode() const { return m_helpMode; }
    void setHelpMode(bool on);
    shell::Command* helpCommand() { return &m_helpCommand; }
    QString lastHelpTopic() const { return m_lastHelpTopic; }

    Q_INVOKABLE void setTheme(bool dark);
    Q_INVOKABLE void setLanguage(const QString& language);

signals:
    void pageChanged();
    void darkChanged();
    void helpModeChanged();
    void lastHelpTopicChanged();

private:
    void ShowHelpTopic(const QString& topic);

    shell::ColorResources& m_colors;
    shell::LocalisationBridge& m_localisation;
    QString m_page;
    bool m_dark = false;
    QVariantList m_icons;
    bool m_helpMode = true;
    QString m_lastHelpTopic;
    shell::Command m_helpCommand;
};
