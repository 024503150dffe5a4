// SPDX-License-Identifier: GPL-3.0-or-later
// The menu's destinations are compiled in the background from the moment the screen exists; one
// opened before that work got to it must still be ready to create at once, and every one must
// compile (they are found by file, so a wrong path shows only here).
#include "tests/support/qml_snippet.h"
#include "tests/support/wait_until.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace parlima {
namespace {

constexpr std::array destinations{"accessibility",  "voice",      "catalog",  "personalVocabulary",
                                  "personalBoards", "savedItems", "profiles", "profilesUnavailable",
                                  "privacy",        "models",     "pending"};

QQmlComponent *destination(QObject &menu, const char *name)
{
    return qvariant_cast<QQmlComponent *>(menu.property(name));
}

TEST(MenuDestinations, OneOpenedBeforeItsBackgroundCompileIsReadyAtOnce)
{
    QQmlEngine engine;
    const auto menu =
        testing::createQmlSnippet(engine, "import QtQuick\nimport Parlima\nMenuDestinations {}\n");
    ASSERT_NE(menu, nullptr);
    for (const char *name : destinations) {
        SCOPED_TRACE(name);
        QQmlComponent *component = destination(*menu, name);
        ASSERT_NE(component, nullptr);
        QQmlComponent *ready = nullptr;
        ASSERT_TRUE(QMetaObject::invokeMethod(menu.get(), "ready", Q_RETURN_ARG(QQmlComponent *, ready),
                                              Q_ARG(QQmlComponent *, component)));
        ASSERT_NE(ready, nullptr);
        EXPECT_EQ(ready->status(), QQmlComponent::Ready) << ready->errorString().toStdString();
    }
}

TEST(MenuDestinations, EveryDestinationCompilesInTheBackground)
{
    QQmlEngine engine;
    const auto menu =
        testing::createQmlSnippet(engine, "import QtQuick\nimport Parlima\nMenuDestinations {}\n");
    ASSERT_NE(menu, nullptr);
    // At least one is still being compiled right after the screen's destinations exist.
    bool anyLoading = false;
    for (const char *name : destinations) {
        anyLoading = anyLoading || destination(*menu, name)->status() == QQmlComponent::Loading;
    }
    EXPECT_TRUE(anyLoading);
    for (const char *name : destinations) {
        SCOPED_TRACE(name);
        QQmlComponent *component = destination(*menu, name);
        ASSERT_TRUE(
            testing::waitUntil([component] { return component->status() != QQmlComponent::Loading; }));
        EXPECT_EQ(component->status(), QQmlComponent::Ready) << component->errorString().toStdString();
    }
}

} // namespace
} // namespace parlima
