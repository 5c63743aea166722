// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <cctype>
#include <clocale>
#include <filesystem>
#include <string>

namespace tarvex::test {
namespace {

struct LocaleCase {
    const char* locale;
    const char* date;
    const char* time;  // 05:14:49
};
void PrintTo(const LocaleCase& c, std::ostream* out) {
    *out << c.locale;
}

// The system clock's texts in real locales, each in a process of its own, as the program
// meets them: the C library's own forms (date +%x), and for the time hours, minutes and
// seconds in the locale's own form, no zone.
class ClockTextTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ClockTextTest, TimeIsHoursMinutesAndSecondsInTheLocalesFormAndNothingElse) {
    const LocaleCase& c = GetParam();
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const bool installed = std::setlocale(LC_ALL, c.locale) != nullptr;
    std::setlocale(LC_ALL, saved.c_str());
    if (!installed) GTEST_SKIP() << c.locale << " is not installed (scripts/deps.sh makes it)";

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_TIME", "LANG"})
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(c.locale));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Tehran"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(CLOCK_TEXT_PROBE), {});
    ASSERT_TRUE(probe.waitForFinished(10000));
    ASSERT_EQ(probe.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0].toStdString(), c.date);
    EXPECT_EQ(lines[1].toStdString(), c.time);
}

// The system clock dates a moment in the time zone its process was started in: 21:00 UTC on
// 14 June 2026 is the 15th in Tehran (+03:30) and still the 14th in UTC and in New York.
TEST(SystemClock, DatesAMomentInTheZoneOfItsProcess) {
    const struct {
        const char* zone;
        const char* date;
    } cases[] = {
        {"Asia/Tehran", "2026-6-15"}, {"UTC", "2026-6-14"}, {"America/New_York", "2026-6-14"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // The C library takes a zone it cannot find for UTC, without a word.
        if (!std::filesystem::is_regular_file(std::filesystem::path("/usr/share/zoneinfo") /
                                              c.zone))
            GTEST_SKIP() << "the time zone " << c.zone << " is missing";
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        environment.insert(QStringLiteral("TZ"), QString::fromLatin1(c.zone));
        environment.remove(QStringLiteral("TZDIR"));
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(CLOCK_TEXT_PROBE), {});
        ASSERT_TRUE(probe.waitForFinished(10000));
        ASSERT_EQ(probe.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(probe.readAllStandardOutput()).split(u'\n');
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[2].toStdString(), c.date);
    }
}

INSTANTIATE_TEST_SUITE_P(
    RealLocales, ClockTextTest,
    ::testing::Values(LocaleCase{"C", "06/15/26", "05:14:49"},
                      LocaleCase{"C.UTF-8", "06/15/26", "05:14:49"},
                      LocaleCase{"en_US.UTF-8", "06/15/2026", "05:14:49 AM"},
                      LocaleCase{"de_DE.UTF-8", "15.06.2026", "05:14:49"},
                      // The locale's time format names the zone: it is left out.
                      LocaleCase{"en_IN.UTF-8", "15/06/26", "05:14:49 AM"},
                      // The locale's time format has no seconds: hours, minutes and seconds.
                      LocaleCase{"nb_NO.UTF-8", "15. juni 2026", "05:14:49"},
                      LocaleCase{"fa_IR.UTF-8", "\u06F2\u06F6/\u06F0\u06F6/\u06F1\u06F5",
                                 "\u06F0\u06F5:\u06F1\u06F4:\u06F4\u06F9"},
                      LocaleCase{"ja_JP.UTF-8", "2026\u5E7406\u670815\u65E5",
                                 "05\u664214\u520649\u79D2"}),
    [](const ::testing::TestParamInfo<LocaleCase>& param) {
        std::string name = param.param.locale;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace tarvex::test
