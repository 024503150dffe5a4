// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/diagnostics/log_categories.h"
#include "app/core/errors/app_errors.h"
#include "channels/platform_exception.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

// Checks what may reach the log: failureKind turns a failure into a kind without its message, and
// the logging categories keep debug output off until a filter rule enables it. The first test runs
// a table of exception pointers, including a null one and a thrown int, through failureKind. The
// second changes Qt's filter rules, which apply to the whole process, and resets them at its end.
TEST(FailureKind, NamesTheKindAndNeverTheMessage)
{
    // Messages may quote what the user typed or what a file held; a log line must not.
    const struct
    {
        std::exception_ptr failure;
        // Left empty for std::runtime_error, whose kind is checked only by its prefix after the
        // loop.
        QString kind;
    } cases[] = {
        {std::make_exception_ptr(PlatformException(u"snapshot_unavailable"_s, u"Hola mamá"_s)),
         u"host error snapshot_unavailable"_s},
        {std::make_exception_ptr(FormatError(u"Hola mamá"_s)), u"format error"_s},
        {std::make_exception_ptr(ArgumentError(u"Hola mamá"_s)), u"argument error"_s},
        {std::make_exception_ptr(StateError(u"Hola mamá"_s)), u"state error"_s},
        {std::make_exception_ptr(std::runtime_error("Hola mamá")), {}},
        {std::make_exception_ptr(42), u"unknown failure"_s},
        {nullptr, u"no failure"_s},
    };
    for (const auto &c : cases) {
        const QString kind = failureKind(c.failure);
        EXPECT_FALSE(kind.contains(u"Hola"_s)) << kind.toStdString();
        if (!c.kind.isEmpty()) {
            EXPECT_EQ(kind, c.kind);
        }
    }
    EXPECT_TRUE(failureKind(std::make_exception_ptr(std::runtime_error("x"))).startsWith(u"exception "_s));
}

TEST(LogCategories, DebugIsOffUntilTheRulesTurnItOn)
{
    const QLoggingCategory *categories[] = {&lcVault(),      &lcSpeech(),   &lcDocuments(), &lcSession(),
                                            &lcPrediction(), &lcSentence(), &lcSettings()};
    for (const QLoggingCategory *category : categories) {
        EXPECT_TRUE(QByteArray(category->categoryName()).startsWith("parlima.")) << category->categoryName();
        // Qt enables debug output by default, so this holds only for categories declared with a
        // higher threshold.
        EXPECT_FALSE(category->isDebugEnabled()) << category->categoryName();
        EXPECT_TRUE(category->isWarningEnabled()) << category->categoryName();
    }
    // Qt applies new rules at once to categories that already exist, so the same pointers show the
    // new state.
    QLoggingCategory::setFilterRules(u"parlima.*=true"_s);
    for (const QLoggingCategory *category : categories) {
        EXPECT_TRUE(category->isDebugEnabled()) << category->categoryName();
    }
    QLoggingCategory::setFilterRules(QString());
}
