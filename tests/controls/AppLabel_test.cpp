// The label text styles in both themes: the implicit style, classes applied
// in order, classes without a colour, the label's own values winning, and the
// colour following a theme switch in place.
#include "ControlFixture.h"

#include "shell/theme/FontRegistry.h"

#include <QFontInfo>
#include <QQuickItem>
#include <gtest/gtest.h>

using shell::AppTheme;
using testing_support::ControlFixture;

namespace {

struct Row {
    const char* classes; // QML array literal
    const char* family;  // FontRegistry alias
    int size;
    quint32 light, dark;
};

const Row rows[] = {
    {"[]", "PoppinsRegular", 16, 0xFF121212, 0xFFFFFFFF},
    {"[\"LabelHeading1\"]", "PoppinsSemiBold", 24, 0xFF121212, 0xFFFFFFFF},
    {"[\"LabelCaption\", \"LabelValidationError\"]", "PoppinsRegular", 12, 0xFFD50000, 0xFFEF423C},
    {"[\"LabelValidationError\", \"LabelCaption\"]", "PoppinsRegular", 12, 0xFF121212, 0xFFFFFFFF},
    {"[\"LabelPanelHeading\"]", "PoppinsSemiBold", 22, 0xFF753E7C, 0xFFDEC3DC},
    {"[\"LabelCaptionLight\"]", "PoppinsRegular", 12, 0xFF989898, 0xFF787878},
    {"[\"LabelBody2T\"]", "PoppinsLatinRegular", 14, 0xFF121212, 0xFFFFFFFF},
    {"[\"LabelPanelSubHeadingT\"]", "PoppinsLatinSemiBold", 16, 0xFF121212, 0xFFFFFFFF},
    {"[\"LabelPanelHeading\", \"LabelHeading2\"]", "PoppinsLatinSemiBold", 18, 0xFF753E7C, 0xFFDEC3DC},
};

QString Labels() {
    QString column = QStringLiteral("Column {\nx: 12; y: 8; spacing: 4\n");
    int i = 0;
    for (const Row& row : rows)
        column += QStringLiteral("AppLabel { objectName: \"label%1\"; text: \"Label %1 \" + styleClass.join(\" \"); styleClass: %2 }\n")
                      .arg(i++)
                      .arg(QString::fromLatin1(row.classes));
    column += QStringLiteral("AppLabel { objectName: \"own\"; text: \"Own values\"; styleClass: [\"LabelCaption\"];"
                             " color: \"#ff00ff\"; font.pixelSize: 30 }\n}\n");
    return column;
}

} // namespace

TEST(AppLabel, TextStylesInBothThemes) {
    ControlFixture fixture({560, 480});
    ASSERT_NE(fixture.Show(Labels()), nullptr);
    QQuickItem* first = fixture.Find(QStringLiteral("label0"));
    for (const AppTheme theme : {AppTheme::Light, AppTheme::Dark}) {
        const bool dark = theme == AppTheme::Dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        fixture.SetTheme(theme);
        for (std::size_t i = 0; i < std::size(rows); ++i) {
            const Row& row = rows[i];
            SCOPED_TRACE(row.classes);
            QQuickItem* label = fixture.Find(QStringLiteral("label%1").arg(i));
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->property("color").value<QColor>(), QColor::fromRgba(dark ? row.dark : row.light));
            const QFont font = label->property("font").value<QFont>();
            const shell::FontFace face = shell::FontRegistry::Application().Face(QString::fromLatin1(row.family));
            const QFontInfo shown(font);
            EXPECT_EQ(shown.family(), face.family);
            EXPECT_EQ(shown.weight(), face.weight);
            EXPECT_EQ(font.pixelSize(), row.size);
        }
        QQuickItem* own = fixture.Find(QStringLiteral("own"));
        EXPECT_EQ(own->property("color").value<QColor>(), QColor(QStringLiteral("#ff00ff")));
        EXPECT_EQ(own->property("font").value<QFont>().pixelSize(), 30);
        EXPECT_EQ(QFontInfo(own->property("font").value<QFont>()).family(), QStringLiteral("Poppins"));
        fixture.Screenshot(dark ? "applabel-dark" : "applabel-light");
    }
    // The same item, recoloured in place.
    EXPECT_EQ(fixture.Find(QStringLiteral("label0")), first);
}
