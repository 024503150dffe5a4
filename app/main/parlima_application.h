// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The application's entry point: the only header of the application that the host includes.

#include "channels/binary_messenger.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <memory>

class QQmlComponent;
class QQuickView;

namespace parlima {

class DecodedImageCache;
class ParlimaBootstrap;
class ProfileSession;

/** @brief What the host found out about the desktop's display. */
struct DisplayReport
{
    bool highContrast = false;      /**< the desktop asks for high contrast */
    bool disableAnimations = false; /**< the desktop asks for no animations */
    double textScale = 0.0;         /**< the desktop's text scaling factor; 0 when it reports none */
};

/** @brief What the host hands to the application when it starts it. */
struct AppEnvironment
{
    QString dataFolder;    /**< folder beside the executable that holds "assets/" */
    QStringList arguments; /**< command-line arguments without the program name; not used */
    DisplayReport display{};
    /** The platform's name as people know it ("Linux", "Windows"), for texts about the system's
     * voices, settings and user account. */
    QString platformName{};
    /** Whether the host can open a settings page of the platform where voices are installed or chosen. */
    bool speechSettings = false;
};

/**
 * @brief The running application inside the host's window. It lives until the window is closed.
 *
 * While the profile directory loads, the window shows the bootstrap screen; then the root of the
 * active profile's session: "root/ParlimaApp.qml" of the Parlima module (an Item with
 * `required property ProfileSessionViewModel session`), rebuilt whenever the session is replaced.
 */
class ParlimaApplication
{
public:
    ~ParlimaApplication();
    ParlimaApplication(const ParlimaApplication &) = delete;
    ParlimaApplication &operator=(const ParlimaApplication &) = delete;

    /**
     * Builds the application in @p view, talking to the host through @p messenger. Returns null
     * when the root of the interface cannot be created.
     */
    static std::unique_ptr<ParlimaApplication> start(QQuickView &view, BinaryMessenger &messenger,
                                                     AppEnvironment environment);

    /**
     * The window is closing: work still under way drops its results from now on. Call it before the
     * host's handlers go, so the calls they leave unanswered end without touching the interface.
     */
    void close();

    [[nodiscard]] const AppEnvironment &environment() const { return m_environment; }
    /** The decoded-image cache behind every pictogram on screen. */
    [[nodiscard]] DecodedImageCache &imageCache() const { return *m_imageCache; }
    [[nodiscard]] ParlimaBootstrap &bootstrap() const { return *m_bootstrap; }
    /** The root file shown for a session. */
    [[nodiscard]] static QUrl sessionRootUrl();

private:
    ParlimaApplication(BinaryMessenger &messenger, AppEnvironment environment);
    void showSession();

    BinaryMessenger &m_messenger;
    AppEnvironment m_environment;
    std::shared_ptr<DecodedImageCache> m_imageCache;
    std::shared_ptr<ParlimaBootstrap> m_bootstrap;
    /** The window it shows in; the host may destroy it first. */
    QPointer<QQuickView> m_view;
    /** Shows the current session a moment later, once the old root's dialogs have closed. */
    QTimer m_showLater;
    /** The session the root shows; kept until the root shows another. */
    std::shared_ptr<ProfileSession> m_shownSession;
    // The session's root, compiled in the background while the profiles load; held until it is shown.
    // Owned by the view's engine, which may go first.
    QPointer<QQmlComponent> m_rootPreload;
};

} // namespace parlima
