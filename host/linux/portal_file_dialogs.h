// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/linux/file_dialogs.h"

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWindow>

#include <memory>

class QDBusArgument;
class QDBusServiceWatcher;

namespace parlima {

/** @brief One pattern of a portal file filter, (us) on the bus: kind 0 is a glob, 1 a MIME type. */
struct PortalFilePattern
{
    uint kind = 0;
    QString pattern;
};

/** @brief One file type offered by a portal chooser, (sa(us)) on the bus. */
struct PortalFileFilter
{
    QString name;
    QList<PortalFilePattern> patterns;
};

QDBusArgument &operator<<(QDBusArgument &argument, const PortalFilePattern &pattern);
const QDBusArgument &operator>>(const QDBusArgument &argument, PortalFilePattern &pattern);
QDBusArgument &operator<<(QDBusArgument &argument, const PortalFileFilter &filter);
const QDBusArgument &operator>>(const QDBusArgument &argument, PortalFileFilter &filter);
/** Registers the filter types with QtDBus (once; safe to call again). */
void registerPortalFileFilterTypes();

/**
 * @brief The desktop's own file chooser, through the FileChooser interface of xdg-desktop-portal.
 *
 * The portal is the one route that shows the desktop's native chooser from a QGuiApplication: Qt's
 * widget dialogs need a QApplication, and Qt Quick's non-native dialog, drawn inside our window,
 * neither confirms overwriting a file in Qt 6.4 nor follows the desktop's folders and bookmarks. It
 * works the same under GNOME, KDE Plasma, Xfce and inside a sandbox, and returns real file-system
 * paths (documents from a sandbox come through the portal's document store).
 *
 * The request is sent asynchronously and its answer arrives as the portal's Response signal. A
 * session without a portal, a portal that refuses the call or goes away while the dialog is open,
 * and a chosen item that is not a local file all end as `unavailable`; the user closing the chooser
 * ends as `cancelled`.
 */
class PortalFileDialogs : public QObject, public FileDialogs
{
    Q_OBJECT
public:
    static constexpr char16_t serviceName[] = u"org.freedesktop.portal.Desktop";
    static constexpr char16_t objectPath[] = u"/org/freedesktop/portal/desktop";

    /** Dialogs owned by @p owner (may be null) on @p bus, by default the session bus. */
    explicit PortalFileDialogs(QWindow *owner, QDBusConnection bus = QDBusConnection::sessionBus(),
                               QObject *parent = nullptr);
    /** Closes the dialog that is still open; its `done` is not called. */
    ~PortalFileDialogs() override;

    void show(const FileDialogRequest &request, Done done) override;

    /**
     * The path to use for a chosen save @p path: with ".<defaultSuffix>" added when the name has no
     * suffix, unless a file of that name exists (the chooser confirmed overwriting the name the user
     * typed, not the other one, so the typed name is kept).
     */
    [[nodiscard]] static QString withDefaultSuffix(const QString &path, const QString &defaultSuffix);

    /**
     * What the portal's Response means for @p request: cancelled for response 1; the one local file
     * named by "uris" for response 0; unavailable for anything else (another response, no file, more
     * than one, a file that is not local or whose path is not absolute).
     */
    [[nodiscard]] static FileDialogChoice choiceFor(uint response, const QVariantMap &results,
                                                    const FileDialogRequest &request);

private Q_SLOTS:
    void onResponse(uint response, const QVariantMap &results);

private:
    void finish(FileDialogChoice choice);
    [[nodiscard]] QString parentWindowId() const;

    QPointer<QWindow> m_owner;
    QDBusConnection m_bus;
    QDBusServiceWatcher *m_watcher = nullptr;
    Done m_done;
    FileDialogRequest m_request;
    QString m_requestPath;
    quint64 m_nextToken = 1;
};

} // namespace parlima

Q_DECLARE_METATYPE(parlima::PortalFilePattern)
Q_DECLARE_METATYPE(parlima::PortalFileFilter)
