// SPDX-License-Identifier: GPL-3.0-or-later
// The root shown for a live session, loaded over the real start-up.
#include "app/ui/core/qml/qml_module.h"
#include "tests/support/startup_fixture.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;
using parlima::testing::waitUntil;

namespace {

// Loads the QML root for a live session over the start-up fixture and checks that it shows the
// profile name and the symbol count. The fixture's bootstrap produces the session, the component
// is created with it as an initial property, and the items are inspected once loading ends.
// Warnings raised after SetUp are collected in this list and must be none.
QStringList capturedWarnings;

void captureWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        capturedWarnings.append(message);
    }
}

// Follows visual children only, so an object that is not an item in the visual tree is not found.
QObject *find(QQuickItem *root, const QString &name)
{
    if (root->objectName() == name) {
        return root;
    }
    for (QQuickItem *child : root->childItems()) {
        if (QObject *found = find(child, name)) {
            return found;
        }
    }
    return nullptr;
}

class SessionPlaceholderTest : public parlima::testing::StartupFixture
{
protected:
    void SetUp() override
    {
        QQuickStyle::setStyle(u"Material"_s);
        StartupFixture::SetUp();
        capturedWarnings.clear();
        m_previousHandler = qInstallMessageHandler(captureWarnings);
    }

    void TearDown() override
    {
        // The root goes first, while the handler is still installed and the session it was given
        // has not yet been torn down by the base fixture.
        m_root.reset();
        qInstallMessageHandler(m_previousHandler);
        StartupFixture::TearDown();
    }

    QtMessageHandler m_previousHandler = nullptr;
    QQmlEngine m_engine;
    std::unique_ptr<QQuickItem> m_root;
};

TEST_F(SessionPlaceholderTest, ShowsTheSessionsProfileAndItsCardsOnceLoaded)
{
    // Kept in a named variable so that the returned value lives until the test ends instead of
    // being destroyed at once.
    [[maybe_unused]] auto loading = bootstrap().loadProfiles();
    ASSERT_TRUE(waitUntil([this]() { return session() != nullptr; }));
    QQmlComponent component(&m_engine, qmlModuleUrl(u"root/SessionPlaceholder.qml"));
    ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
    // The cast fixes the pointer type stored in the QVariant, which is the type QML sees for the
    // property.
    m_root.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
        {{u"session"_s, QVariant::fromValue(static_cast<ProfileSessionViewModel *>(session().get()))}})));
    ASSERT_NE(m_root, nullptr) << component.errorString().toStdString();
    ASSERT_TRUE(waitUntilLoaded());
    EXPECT_EQ(find(m_root.get(), u"session-profile-name"_s)->property("text"), u"Perfil principal"_s);
    EXPECT_EQ(find(m_root.get(), u"session-card-count"_s)->property("text").toInt(),
              viewModel().symbolCount());
    // Without this, the comparison above would also hold for an empty catalogue, with 0 on both
    // sides.
    EXPECT_GT(viewModel().symbolCount(), 100);
    EXPECT_FALSE(find(m_root.get(), u"session-loading"_s)->property("visible").toBool());
    EXPECT_TRUE(capturedWarnings.isEmpty()) << capturedWarnings.join(u'\n').toStdString();
}

} // namespace
