// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Opens a dialog or page of the application's QML module in a real window, offscreen, and works it as
// a user does: by control key (objectName), with real mouse clicks and key presses. Any QML warning
// fails the test.

#include "app/ui/core/images/pictogram_image_provider.h"
#include "app/ui/core/qml/qml_module.h"
#include "tests/support/wait_until.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Generated with the application's QML module; referring to it keeps the module registered.
void qml_register_types_Parlima();

namespace parlima::testing {

/** @brief A window with one QML item from the module, and the QML warnings logged meanwhile. */
class DialogHarness
{
public:
    DialogHarness()
    {
        static const bool styled = [] {
            QQuickStyle::setStyle(QStringLiteral("Material"));
            return true;
        }();
        (void)styled;
        warnings().clear();
        m_previous = qInstallMessageHandler(&DialogHarness::capture);
        m_window.resize(800, 520);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    ~DialogHarness()
    {
        m_item.reset();
        qInstallMessageHandler(m_previous);
        EXPECT_TRUE(warnings().isEmpty()) << warnings().join(u'\n').toStdString();
    }

    DialogHarness(const DialogHarness &) = delete;
    DialogHarness &operator=(const DialogHarness &) = delete;

    /** Pictures of "image://pictograms/…" come from @p dataFolder (the build's data unless given). */
    void showPictograms(const QString &dataFolder = QStringLiteral(PARLIMA_BUILD_DATA_DIR))
    {
        m_engine.addImageProvider(
            QLatin1String(PictogramImageProvider::providerId),
            new PictogramImageProvider(dataFolder, std::make_shared<DecodedImageCache>()));
    }

    /** Creates @p path (below app/ui) with @p properties inside the window's content; null on failure. */
    QQuickItem *load(const QString &path, const QVariantMap &properties)
    {
        QQmlComponent component(&m_engine, qmlModuleUrl(path));
        return create(component, properties);
    }

    /**
     * Creates an item written in QML (importing Parlima), with @p properties, inside the window's
     * content: how a dialog is opened from the screen that holds it.
     */
    QQuickItem *loadQml(const QByteArray &qml, const QVariantMap &properties = {})
    {
        static void (*volatile const keepModule)() = &qml_register_types_Parlima;
        (void)keepModule;
        QQmlComponent component(&m_engine);
        component.setData(qml, QUrl(QStringLiteral("qrc:/test/Host.qml")));
        return create(component, properties);
    }

    QQuickItem *create(QQmlComponent &component, const QVariantMap &properties)
    {
        if (!component.isReady()) {
            ADD_FAILURE() << component.errorString().toStdString();
            return nullptr;
        }
        QObject *created = component.createWithInitialProperties(properties);
        m_item.reset(qobject_cast<QQuickItem *>(created));
        EXPECT_NE(m_item, nullptr) << component.errorString().toStdString();
        if (m_item) {
            m_item->setParentItem(m_window.contentItem());
            m_item->setSize(m_window.size());
        }
        return m_item.get();
    }

    /** The object called @p name anywhere in the window, popups included; fails the test when none. */
    QObject *find(const QString &name) const
    {
        QObject *found = findIn(m_window.contentItem(), name);
        if (found == nullptr && m_item) {
            found = findIn(m_item.get(), name);
        }
        EXPECT_NE(found, nullptr) << "no control " << name.toStdString();
        return found;
    }

    QQuickItem *item(const QString &name) const { return qobject_cast<QQuickItem *>(find(name)); }

    QVariant property(const QString &name, const char *property) const
    {
        QObject *object = find(name);
        return object ? object->property(property) : QVariant();
    }

    /** The name assistive technology reads for the control. */
    QString accessibleName(const QString &name) const
    {
        QObject *control = find(name);
        QAccessibleInterface *interface = control ? QAccessible::queryAccessibleInterface(control) : nullptr;
        return interface ? interface->text(QAccessible::Name) : QString();
    }

    /** Whether the control is shown and can be used. */
    bool usable(const QString &name) const
    {
        QQuickItem *control = item(name);
        return control && control->isVisible() && control->isEnabled();
    }

    /** A left click in the middle of the control; fails when it is hidden or disabled. */
    void click(const QString &name)
    {
        QQuickItem *control = item(name);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->isVisible() && control->isEnabled()) << name.toStdString() << " is not usable";
        const QPointF center = control->mapToScene(QPointF(control->width() / 2, control->height() / 2));
        ASSERT_TRUE(QRectF(QPointF(0, 0), m_window.size()).contains(center))
            << name.toStdString() << " is outside the window";
        QTest::mouseClick(&m_window, Qt::LeftButton, Qt::NoModifier, center.toPoint());
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&m_window, key, modifiers);
    }

    /** Types @p text into the focused control, one key press per character. */
    void type(const QString &text)
    {
        for (const QChar character : text) {
            const auto code = static_cast<Qt::Key>(character.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, &m_window, code, QString(character), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, &m_window, code, QString(character), Qt::NoModifier);
        }
    }

    /** Presses Tab until the control has the focus; false when it never gets it. */
    bool tabTo(const QString &name, int limit = 40)
    {
        QQuickItem *control = item(name);
        for (int i = 0; control && i < limit; ++i) {
            if (control->hasActiveFocus()) {
                return true;
            }
            key(Qt::Key_Tab);
        }
        return control && control->hasActiveFocus();
    }

    /** Opens the popup (a Dialog) called @p name and waits until it shows. */
    bool openPopup(const QString &name)
    {
        QObject *popup = find(name);
        if (!popup) {
            return false;
        }
        QMetaObject::invokeMethod(popup, "open");
        return waitUntil([popup] { return popup->property("opened").toBool(); });
    }

    bool waitClosed(const QString &name)
    {
        QObject *popup = find(name);
        return popup && waitUntil([popup] { return !popup->property("visible").toBool(); });
    }

    QQmlEngine &engine() { return m_engine; }
    QQuickWindow &window() { return m_window; }

    static QStringList &warnings()
    {
        static QStringList captured;
        return captured;
    }

private:
    static void capture(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg) {
            warnings().append(message);
        }
    }

    static QObject *findIn(QObject *root, const QString &name)
    {
        if (root->objectName() == name) {
            return root;
        }
        for (QObject *child : root->children()) {
            if (QObject *found = findIn(child, name)) {
                return found;
            }
        }
        if (auto *quickItem = qobject_cast<QQuickItem *>(root)) {
            for (QQuickItem *child : quickItem->childItems()) {
                if (QObject *found = findIn(child, name)) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    QtMessageHandler m_previous = nullptr;
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_item;
};

} // namespace parlima::testing
