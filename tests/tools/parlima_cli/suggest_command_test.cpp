// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs parlima-cli suggest and checks the JSON list of symbol ids it prints, in exact order.
// suggest() runs one process to its end and returns its exit code with both streams. The output is
// trimmed, so expected lists need no final line break, and the error text serves as the message
// when a check fails.
struct CliRun
{
    int exitCode;
    QString out;
    QString err;
};

CliRun suggest(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(PARLIMA_BIN_DIR) + u"/parlima-cli"_s,
                  QStringList({u"suggest"_s}) + arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    // The exit code and the complete output are available only once the process has finished, so
    // this follows the wait.
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(SuggestCommand, PrintsTheEnginesOrderForBuiltInCards)
{
    // Cards are given by label, such as YO, or by id, such as symbol_home, and both can be mixed.
    // The lists are compared as text, so a change in ranking, spacing or length shows up here.
    // Having nothing to suggest, as after "de", is a success with an empty list.
    const struct
    {
        QStringList arguments;
        QString expected;
    } cases[] = {
        {{},
         uR"(["symbol_yes","symbol_no","symbol_help","symbol_stop","symbol_me","symbol_urgent","symbol_want","symbol_need"])"_s},
        {{u"YO"_s},
         uR"(["symbol_want","symbol_need","symbol_urgent","symbol_hurt","symbol_tired","symbol_happy","symbol_sad","symbol_angry"])"_s},
        {{u"symbol_home"_s, u"sin"_s},
         uR"(["symbol_you","symbol_family","symbol_help","symbol_eat","symbol_drink","symbol_water"])"_s},
        {{u"--transcript"_s, u"¿Te duele?"_s},
         uR"(["symbol_yes","symbol_no","symbol_help","symbol_stop","symbol_hurt","symbol_me","symbol_head","symbol_urgent"])"_s},
        {{u"--category"_s, u"Comida"_s, u"comer"_s},
         uR"(["symbol_pizza","symbol_soup","symbol_chicken","symbol_apple","symbol_more","symbol_expanded_2494_pan","symbol_expanded_6911_arroz","symbol_expanded_8652_pasta"])"_s},
        {{u"de"_s}, u"[]"_s},
    };
    for (const auto &c : cases) {
        const CliRun run = suggest(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << qPrintable(run.err);
        EXPECT_EQ(run.out, c.expected) << qPrintable(c.arguments.join(u' '));
    }
}

TEST(SuggestCommand, ReadsLearnedCountsAndRefusesBadInput)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The QFile closes when the lambda returns, so the text is on disk before suggest() starts the
    // program that reads it.
    const auto write = [&dir](const QString &name, const QByteArray &text) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return file.fileName();
    };

    // The key names a card and the one that followed it. Without counts, symbol_tired comes fifth
    // after YO; a count of 10 moves it ahead of symbol_want, which led before.
    const CliRun learned =
        suggest({u"--counts"_s, write(u"counts.json"_s, R"({"symbol_me>symbol_tired": 10})"), u"yo"_s});
    EXPECT_EQ(learned.exitCode, 0) << qPrintable(learned.err);
    EXPECT_TRUE(learned.out.startsWith(uR"(["symbol_tired","symbol_want",)"_s)) << qPrintable(learned.out);

    // "[1]" is valid JSON but not an object of counts. It must fail with a message and print no
    // list at all, rather than fall back to the order without counts.
    const CliRun badCounts = suggest({u"--counts"_s, write(u"bad.json"_s, "[1]"), u"yo"_s});
    EXPECT_EQ(badCounts.exitCode, 1);
    EXPECT_TRUE(badCounts.err.contains(u"Conteos locales desconocidos."_s)) << qPrintable(badCounts.err);
    EXPECT_TRUE(badCounts.out.isEmpty());

    EXPECT_EQ(suggest({u"--counts"_s, dir.filePath(u"missing.json"_s)}).exitCode, 1);
    // From here on the command line itself is refused, hence 2: an unknown card, an option without
    // its value and an unknown option. The counts file that is not there gives 1.
    EXPECT_EQ(suggest({u"perro"_s}).exitCode, 2);
    EXPECT_EQ(suggest({u"--category"_s}).exitCode, 2);
    EXPECT_EQ(suggest({u"--limit"_s, u"3"_s}).exitCode, 2);
}
