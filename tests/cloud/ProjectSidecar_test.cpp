// The project sidecar's bytes against golden fixtures, its round trip, and the
// date type's text forms and conversions.
#include "cloud/store/ProjectInformation.h"

#include <QFile>
#include <gtest/gtest.h>
#include "TestPaths.h"

namespace {

using cloud::ProjectInformation;
using cloud::SidecarDateTime;

const QTimeZone Berlin("Europe/Berlin");
const QTimeZone NewYork("America/New_York");

QByteArray Fixture(const char* name) {
    QFile file(testing_support::TestDataPath(QStringLiteral("/cloud/sidecars/")) + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Wall-clock ticks of a date and time of day plus a fraction in ticks.
std::int64_t Ticks(QDate date, QTime time, std::int64_t fractionTicks = 0) {
    return (date.toJulianDay() - QDate(1, 1, 1).toJulianDay()) * SidecarDateTime::TicksPerDay +
           std::int64_t(time.msecsSinceStartOfDay()) * SidecarDateTime::TicksPerMillisecond + fractionTicks;
}

TEST(ProjectSidecarTest, RecordsWriteTheGoldenBytesAndReadBackUnchanged) {
    ProjectInformation uploaded;
    uploaded.FileUploadId = "5f0c8e2a-41d7-4c3b-9a65-2d8f1e7b3c90";
    uploaded.Name = "Birthday card";
    uploaded.FolderPath = "/Cards/2026";
    uploaded.modifiedDate = SidecarDateTime::Local(Ticks({2026, 3, 2}, {10, 30, 15}, 1234567), 3600);
    uploaded.lastSynchronized = SidecarDateTime::Local(Ticks({2026, 3, 2}, {11, 0, 0}, 5000000), 3600);
    uploaded.Type = "kyx";

    ProjectInformation neverSet;
    neverSet.Name = "Untitled";

    ProjectInformation owned;
    owned.FileUploadId = "";
    owned.Name = QString::fromUtf8("Tag \"A\" & <B> été / 2:3");
    owned.FolderPath = "";
    owned.modifiedDate = SidecarDateTime::Local(Ticks({2026, 7, 4}, {9, 5, 0}, 200000), -4 * 3600);
    owned.Type = "kyx";
    owned.ownerId = "0b9e6c1d-2f3a-4b5c-8d7e-6f5a4b3c2d1e";

    // A project whose new vault file was sent without a reply.
    ProjectInformation pending;
    pending.Name = "Untitled";
    pending.Type = "kyx";
    pending.pendingUpload = cloud::PendingUpload{
        "Untitled", 2048, "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"};

    const struct {
        const char* fixture;
        ProjectInformation record;
        QTimeZone zone; // the writer's zone: its offsets match the fixture's
    } cases[] = {
        {"uploaded-berlin.json", uploaded, Berlin},
        {"never-set.json", neverSet, Berlin},
        {"owned-new-york.json", owned, NewYork},
        {"pending-upload.json", pending, Berlin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        const QByteArray golden = Fixture(c.fixture);
        EXPECT_EQ(c.record.ToJson(), golden);
        const auto read = ProjectInformation::FromJson(golden, c.zone);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->ToJson(), golden);
        EXPECT_EQ(read->Name, c.record.Name);
        EXPECT_EQ(read->FileUploadId, c.record.FileUploadId);
        EXPECT_EQ(read->modifiedDate, c.record.modifiedDate);
        EXPECT_EQ(read->lastSynchronized, c.record.lastSynchronized);
        EXPECT_EQ(read->ownerId, c.record.ownerId);
        EXPECT_EQ(read->pendingUpload, c.record.pendingUpload);
    }
}

TEST(ProjectSidecarTest, ReadingMatchesKeysWithoutCaseSkipsUnknownOnesAndConvertsOffsetsToLocalTime) {
    const QByteArray text = R"({"NAME": "Card", "ModifiedDate": "2026-03-02T09:30:15.25Z", "extra": {"a": [1]},
        "LASTSYNCHRONIZED": "2026-07-04T09:05:00-04:00", "IsSavedFile": true, "FileUploadID": "u1"})";
    const auto read = ProjectInformation::FromJson(text, Berlin);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Name, "Card");
    EXPECT_EQ(read->FileUploadId, "u1");
    EXPECT_TRUE(read->IsSavedFile);
    EXPECT_FALSE(read->Type);
    EXPECT_EQ(read->modifiedDate.ToText(), "2026-03-02T10:30:15.25+01:00") << "UTC becomes Berlin winter time";
    EXPECT_EQ(read->lastSynchronized->ToText(), "2026-07-04T15:05:00+02:00") << "New York summer to Berlin summer";
}

TEST(ProjectSidecarTest, DateTextForms) {
    const struct {
        const char* text;
        const char* written; // nullptr: refused
    } cases[] = {
        {"2026-03-02T10:30:15+01:00", "2026-03-02T10:30:15+01:00"},
        {"2026-03-02T10:30:15.1000000+01:00", "2026-03-02T10:30:15.1+01:00"},
        {"2026-03-02T10:30:15.0000001+01:00", "2026-03-02T10:30:15.0000001+01:00"},
        {"2026-03-02T10:30:15.000+01:00", "2026-03-02T10:30:15+01:00"},
        {"2026-03-02T10:30:15", "2026-03-02T10:30:15"}, // no offset: kept as it is
        {"0001-01-01T00:00:00", "0001-01-01T00:00:00"},
        {"2026-03-02T10:30:15.12345678+01:00", nullptr}, // eight fraction digits
        {"2026-03-02T10:30:15.+01:00", nullptr},
        {"2026-02-30T10:30:15+01:00", nullptr},
        {"2026-03-02 10:30:15+01:00", nullptr},
        {"2026-03-02T24:00:00+01:00", nullptr},
        {"2026-03-02T10:30:15+0100", nullptr},
        {"2026-03-02T10:30:15+01:00x", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto date = SidecarDateTime::Parse(c.text, Berlin);
        ASSERT_EQ(date.has_value(), c.written != nullptr);
        if (date) {
            EXPECT_EQ(date->ToText(), c.written);
        }
    }
    EXPECT_TRUE(SidecarDateTime().IsMinimum());
    EXPECT_EQ(SidecarDateTime().ToText(), "0001-01-01T00:00:00");
}

TEST(ProjectSidecarTest, MomentsBecomeWallClockTimeWithTheZonesOffsetThen) {
    const QDateTime winter(QDate(2026, 1, 15), QTime(12, 0, 0, 5), Qt::UTC);
    const QDateTime summer(QDate(2026, 7, 15), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(SidecarDateTime::FromMoment(winter, Berlin).ToText(), "2026-01-15T13:00:00.005+01:00");
    EXPECT_EQ(SidecarDateTime::FromMoment(summer, Berlin).ToText(), "2026-07-15T14:00:00+02:00");
    EXPECT_EQ(SidecarDateTime::FromMoment(summer, NewYork).ToText(), "2026-07-15T08:00:00-04:00");
    const QDateTime back = SidecarDateTime::FromMoment(winter, Berlin).ToQDateTime();
    EXPECT_EQ(back.toMSecsSinceEpoch(), winter.toMSecsSinceEpoch());
}

TEST(ProjectSidecarTest, WritingAndReadingGiveTheSameDateInEveryZoneAndYear) {
    // Local mean times before standard time have offsets with seconds: Berlin
    // +00:53:28 before 1893, Amsterdam +00:19:32 until 1937, Monrovia -00:44:30
    // until 1972, Kolkata +05:53:28 before 1854.
    const char* const zones[] = {"UTC", "Europe/Berlin", "America/New_York", "Europe/Amsterdam", "Africa/Monrovia",
                                 "Asia/Kolkata", "Australia/Eucla", "Pacific/Kiritimati", "Pacific/Pago_Pago"};
    const char* const moments[] = {
        "0001-01-01T00:00:00Z",          "0001-01-01T00:10:00.5+00:53",          "1800-01-01T00:00:00Z",
        "1853-06-30T23:59:59.9999999Z",  "1900-02-28T12:00:00Z",            "1936-07-01T00:00:00.0000001Z",
        "1969-12-31T23:59:59.9999999Z",  "1971-04-15T06:30:00Z",            "2026-03-29T01:00:00Z",
        "2026-10-25T00:59:59.5Z",        "2100-01-01T00:00:00Z",            "9999-12-31T10:00:00Z",
    };
    for (const char* name : zones) {
        const QTimeZone zone(name);
        ASSERT_TRUE(zone.isValid()) << name;
        for (const char* moment : moments) {
            SCOPED_TRACE(std::string(name) + " " + moment);
            const auto date = SidecarDateTime::Parse(moment, zone);
            if (!date)
                continue; // beyond year 9999 in this zone: refused as it should be
            const std::string text = date->ToText();
            const auto back = SidecarDateTime::Parse(text, zone);
            ASSERT_TRUE(back) << text;
            EXPECT_EQ(back->Ticks(), date->Ticks()) << text;
            EXPECT_EQ(back->OffsetSeconds(), date->OffsetSeconds()) << text;
        }
    }
    // Berlin's offset in 1800 has seconds: the date is written in UTC.
    EXPECT_EQ(SidecarDateTime::Parse("1800-01-01T00:00:00Z", Berlin)->ToText(), "1800-01-01T00:00:00+00:00");
    EXPECT_EQ(SidecarDateTime::Parse("1800-01-01T00:00:00Z", Berlin)->OffsetSeconds(), 3208);
    // Where UTC falls before year 1 the next whole minute of the offset keeps it inside.
    const auto first = SidecarDateTime::Parse("0001-01-01T00:30:00+00:53", Berlin);
    EXPECT_EQ(first->ToText(), "0001-01-01T00:30:00+00:53");
    EXPECT_EQ(SidecarDateTime::Parse(first->ToText(), Berlin), first);
}

TEST(ProjectSidecarTest, TextThatIsNotARecordIsRefusedWithAReason) {
    const struct {
        const char* name;
        QByteArray text;
    } cases[] = {
        {"not JSON", "{\"name\": "},
        {"an array", "[]"},
        {"empty", ""},
        {"name is a number", R"({"name": 3})"},
        {"modifiedDate null", R"({"modifiedDate": null})"},
        {"modifiedDate not a date", R"({"modifiedDate": "yesterday"})"},
        {"isSavedFile text", R"({"isSavedFile": "yes"})"},
        {"too deep", QByteArray(1100, '[') + QByteArray(1100, ']')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(ProjectInformation::FromJson(c.text, Berlin, &error));
        EXPECT_FALSE(error.isEmpty());
    }
    const auto empty = ProjectInformation::FromJson("{}", Berlin);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->modifiedDate.IsMinimum());
    EXPECT_FALSE(empty->Name);
}

} // namespace
