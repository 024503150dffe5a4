// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drives a screen in a window the way a person does: by the control keys of its items, with real
// mouse, touch and key events. Any QML warning while it runs is kept for the test to check.

#include <QList>

#include <QPointer>
#include <QPointingDevice>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cstdio>

#include "tests/support/wait_until.h"

#include <gtest/gtest.h>

namespace parlima::testing {

/** @brief Keeps every warning Qt reports while it lives. */
class WarningCatcher
{
public:
    WarningCatcher()
    {
        caught().clear();
        m_previous = qInstallMessageHandler(&WarningCatcher::handle);
    }
    ~WarningCatcher() { qInstallMessageHandler(m_previous); }
    WarningCatcher(const WarningCatcher &) = delete;
    WarningCatcher &operator=(const WarningCatcher &) = delete;

    [[nodiscard]] static QStringList &caught()
    {
        static QStringList warnings;
        return warnings;
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        if (type != QtDebugMsg && type != QtInfoMsg && !isSoundServerNoise(message)) {
            caught().append(message);
        }
    }

    /**
     * Qt Multimedia's PulseAudio back end warns (with a broken format) when a sink goes away while it
     * looks it up: other tests load and unload null sinks of their own on the run's sound server.
     */
    static bool isSoundServerNoise(const QString &message)
    {
        return message.contains(QLatin1String("Failed to get sink information")) ||
               message.contains(QLatin1String("Failed to get source information"));
    }

    QtMessageHandler m_previous = nullptr;
};

/** The visible item called @p name under @p root (visual children and popups' items included). */
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (root == nullptr) {
        return nullptr;
    }
    // A pop-up's item carries no name; its pop-up (its QObject parent) does.
    const bool popupNamed = root->parent() != nullptr && root->parent()->objectName() == name &&
                            QByteArray(root->metaObject()->className()) == "QQuickPopupItem";
    if ((root->objectName() == name || popupNamed) && root->isVisible()) {
        return root;
    }
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name)) {
            return found;
        }
    }
    return nullptr;
}

/** @brief Finds items of a window by control key and presses, taps and types on them. */
class ScreenDriver
{
public:
    explicit ScreenDriver(QQuickWindow &window)
        : m_window(window)
    {
    }

    /** The visible item called @p name anywhere in the window, dialogs included; null when none. */
    [[nodiscard]] QQuickItem *item(const QString &name) const
    {
        return findItem(m_window.contentItem(), name);
    }

    [[nodiscard]] QPoint centerOf(QQuickItem *item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }

    /** The window's layer of pop-ups. */
    [[nodiscard]] QQuickItem *overlay() const
    {
        for (QQuickItem *layer : m_window.contentItem()->childItems()) {
            if (QByteArray(layer->metaObject()->className()) == "QQuickOverlay") {
                return layer;
            }
        }
        return nullptr;
    }

    /**
     * Whether a press on @p target would reach it as a person sees it: no page stack above it is moving
     * pages, no pop-up is fading in or out, and when the target is not itself in a pop-up, no pop-up
     * (and no modal shade) is open except tooltips.
     */
    [[nodiscard]] bool settled(QQuickItem *target) const
    {
        // A page stack that is moving pages eats every press until the move ends.
        for (QQuickItem *above = target; above != nullptr; above = above->parentItem()) {
            if (above->inherits("QQuickStackView") && above->property("busy").toBool()) {
                return false;
            }
        }
        QQuickItem *layer = overlay();
        if (layer == nullptr) {
            return true;
        }
        const bool inPopup = layer->isAncestorOf(target);
        for (QQuickItem *popup : layer->childItems()) {
            if (!popup->isVisible()) {
                continue;
            }
            const bool tooltip = popup->parent() != nullptr &&
                                 QByteArray(popup->parent()->metaObject()->className()).contains("ToolTip");
            if (tooltip) {
                continue;
            }
            if (!inPopup || popup->opacity() < 0.999) {
                return false;
            }
        }
        return true;
    }

    /**
     * The shown item called @p name once nothing covers it and it stays where it is (a pop-up places
     * its items after it opens), as a person waits before pressing; null when there is none.
     */
    QQuickItem *steadyItem(const QString &name)
    {
        QQuickItem *target = nullptr;
        QPoint last(-1, -1);
        int steady = 0;
        waitUntil([&] {
            target = item(name);
            if (target == nullptr || !settled(target)) {
                return false;
            }
            const QPoint at = centerOf(target);
            steady = at == last ? steady + 1 : 0;
            last = at;
            return steady >= 3;
        });
        EXPECT_NE(target, nullptr) << "no visible item " << name.toStdString();
        return target;
    }

    /**
     * Clicks the item called @p name with the mouse once nothing covers it (as a person waits for a
     * dialog to finish closing); false when there is none or it is disabled.
     */
    bool click(const QString &name)
    {
        QQuickItem *target = steadyItem(name);
        if (target == nullptr || !target->isEnabled()) {
            return false;
        }
        EXPECT_TRUE(settled(target)) << name.toStdString() << " stays covered";
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, centerOf(target));
        return true;
    }

    /** Taps the item called @p name with a finger. */
    bool tap(const QString &name)
    {
        QQuickItem *target = steadyItem(name);
        if (target == nullptr) {
            return false;
        }
        QTest::touchEvent(&m_window, touchScreen()).press(1, centerOf(target));
        QTest::touchEvent(&m_window, touchScreen()).release(1, centerOf(target));
        return true;
    }

    void type(const QString &text)
    {
        for (const QChar character : text) {
            QTest::sendKeyEvent(QTest::Click, &m_window, Qt::Key_unknown, QString(character), Qt::NoModifier);
        }
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(&m_window, key, modifiers);
    }

    /** The item that has the keyboard focus now. */
    [[nodiscard]] QQuickItem *focused() const { return m_window.activeFocusItem(); }

    static QPointingDevice *touchScreen()
    {
        static QPointingDevice *device = QTest::createTouchDevice();
        return device;
    }

private:
    QQuickWindow &m_window;
};

} // namespace parlima::testing
