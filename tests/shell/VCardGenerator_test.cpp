// The vCard 3.0 text: which lines are written, in which order, with CRLF
// between them and escaped values.
#include "shell/embroidery/VCardGenerator.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QDateTime kRevision(QDate(2024, 3, 5), QTime(14, 7, 9));
const QString kRev = QStringLiteral("REV:2024-03-05T14:07:09");

struct VCardCase {
    const char* name;
    QString first, last, phone, company, email, website;
    QStringList lines; // empty: no card
};

TEST(VCardGenerator, LinesForEachCombinationOfTexts) {
    const QString blank = QStringLiteral("  ");
    const VCardCase cases[] = {
        {"no texts", {}, {}, {}, {}, {}, {}, {}},
        {"empty texts", "", "", "", "", "", "", {}},
        {"blanks only", blank, blank, blank, blank, blank, blank, {"BEGIN:VCARD", "VERSION:3.0", kRev, "END:VCARD"}},
        {"family name without given name", blank, "Lovelace", {}, {}, {}, {},
         {"BEGIN:VCARD", "VERSION:3.0", kRev, "END:VCARD"}},
        {"given name alone", "Ada", {}, {}, {}, {}, {},
         {"BEGIN:VCARD", "VERSION:3.0", "N:;Ada;;;", "FN:Ada", kRev, "END:VCARD"}},
        {"blank family name joined unchanged", "Ada", blank, {}, {}, {}, {},
         {"BEGIN:VCARD", "VERSION:3.0", "N:  ;Ada;;;", "FN:Ada   ", kRev, "END:VCARD"}},
        {"phone only", {}, {}, "+44 20 7946 0958", {}, {}, {},
         {"BEGIN:VCARD", "VERSION:3.0", "TEL;TYPE=WORK,voice:+44 20 7946 0958", kRev, "END:VCARD"}},
        {"every line in order", "Ada", "Lovelace", "0123", "Engines Ltd", "ada@example.test", "https://example.test",
         {"BEGIN:VCARD", "VERSION:3.0", "N:Lovelace;Ada;;;", "FN:Ada Lovelace", "ORG:Engines Ltd",
          "EMAIL;TYPE=PREF,INTERNET:ada@example.test", "URL:https://example.test", "TEL;TYPE=WORK,voice:0123", kRev,
          "END:VCARD"}},
        {"separators escaped", "A;b", "C,d", {}, "Back\\slash", {}, {},
         {"BEGIN:VCARD", "VERSION:3.0", "N:C\\,d;A\\;b;;;", "FN:A\\;b C\\,d", "ORG:Back\\\\slash", kRev,
          "END:VCARD"}},
        {"line breaks cannot add properties", "Ada", {}, {}, "Line\r\nTEL:1\nTWO\rthree", {}, {},
         {"BEGIN:VCARD", "VERSION:3.0", "N:;Ada;;;", "FN:Ada", "ORG:Line\\nTEL:1\\nTWO\\nthree", kRev, "END:VCARD"}},
    };
    for (const VCardCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString card = shell::VCardGenerator::GenerateVCard(c.first, c.last, c.phone, c.company, c.email,
                                                                  c.website, kRevision);
        if (c.lines.isEmpty()) {
            EXPECT_TRUE(card.isNull());
            continue;
        }
        EXPECT_EQ(card, c.lines.join(QStringLiteral("\r\n")));
        EXPECT_TRUE(card.endsWith(QStringLiteral("\r\nEND:VCARD")));
        // No bare line feed or carriage return: every break is one CRLF.
        EXPECT_EQ(card.count(QLatin1Char('\n')), c.lines.size() - 1);
        EXPECT_EQ(card.count(QLatin1Char('\r')), c.lines.size() - 1);
    }
}

TEST(VCardGenerator, RevisionIsTheLocalTimeOfTheCall) {
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const QString card = shell::VCardGenerator::GenerateVCard("Ada", {}, {}, {}, {}, {});
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    const QStringList lines = card.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 6);
    ASSERT_TRUE(lines[4].startsWith(QStringLiteral("REV:")));
    const QDateTime rev = QDateTime::fromString(lines[4].mid(4), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss"));
    ASSERT_TRUE(rev.isValid()) << lines[4].toStdString();
    EXPECT_GE(rev, before.addMSecs(-before.time().msec()));
    EXPECT_LE(rev, after);
}

} // namespace
