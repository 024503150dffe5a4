// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application's real root (ParlimaApp) in a 1280 x 720 window over the live start-up of a fresh
// profile, with the board shown; tests drive it by control key through `screen`.

#include "app/ui/core/images/decoded_image_cache.h"
#include "app/ui/core/images/pictogram_image_provider.h"
#include "app/ui/core/qml/qml_module.h"
#include "tests/support/screen_driver.h"
#include "tests/support/startup_fixture.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace parlima::testing {

class HomeScreenFixture : public StartedSessionFixture
{
protected:
    static void SetUpTestSuite() { QQuickStyle::setStyle(QStringLiteral("Material")); }

    void SetUp() override
    {
        StartedSessionFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_engine.addImageProvider(QString::fromLatin1(PictogramImageProvider::providerId),
                                  new PictogramImageProvider(QStringLiteral(PARLIMA_BUILD_DATA_DIR),
                                                             std::make_shared<DecodedImageCache>()));
        QQmlComponent component(&m_engine, qmlModuleUrl(u"root/ParlimaApp.qml"));
        ASSERT_TRUE(component.isReady()) << component.errorString().toStdString();
        QObject *created = component.createWithInitialProperties(
            {{QStringLiteral("session"),
              QVariant::fromValue(static_cast<ProfileSessionViewModel *>(session().get()))}});
        m_root.reset(qobject_cast<QQuickItem *>(created));
        ASSERT_NE(m_root, nullptr) << component.errorString().toStdString();
        m_window.resize(1280, 720);
        m_root->setParentItem(m_window.contentItem());
        m_root->setSize(QSizeF(1280, 720));
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_window.requestActivate();
        ASSERT_TRUE(waitUntil([this] { return screen.item(QStringLiteral("quick-symbol_me")) != nullptr; }))
            << "the board shows no quick-access cards";
    }

    void TearDown() override
    {
        m_root.reset();
        // Dialogs that were still closing go with their screen.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StartupFixture::TearDown();
        // Nothing may complain while the screen is torn down either.
        EXPECT_TRUE(WarningCatcher::caught().isEmpty()) << WarningCatcher::caught().join(u'\n').toStdString();
    }

    WarningCatcher warnings;
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_root;
    ScreenDriver screen{m_window};
};

} // namespace parlima::testing
