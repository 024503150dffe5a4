// SPDX-License-Identifier: GPL-3.0-or-later
#include "portal_file_dialogs.h"

#include "host/host_log_categories.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Sends a file request to the desktop portal over D-Bus and turns its answer into one
// FileDialogChoice for the caller. show() stores the callback and the request, subscribes to the
// answer's object path and then makes the call; onResponse() passes the answer through choiceFor()
// to finish(). A stored m_done is what marks a dialog as open, so the handlers check it and
// anything arriving after the end is ignored. A refused call and a portal leaving the bus also end
// in finish(), while the destructor drops the callback without calling it.
const QString fileChooserInterface = u"org.freedesktop.portal.FileChooser"_s;
const QString requestInterface = u"org.freedesktop.portal.Request"_s;

/** Glob patterns are matched case-sensitively by some choosers: offer "*.JPG" beside "*.jpg". */
QStringList withUpperCaseGlobs(const QStringList &globs)
{
    // Each glob is followed by its upper-case form when the two differ: "*.png" gives "*.png" and
    // "*.PNG", while "*" or "*.PNG" stays a single entry.
    QStringList out;
    for (const QString &glob : globs) {
        out.append(glob);
        const QString upper = glob.toUpper();
        if (upper != glob) {
            out.append(upper);
        }
    }
    return out;
}

} // namespace

// The fields are streamed in the order of the (us) signature; the matching reader must take them
// in the same order.
QDBusArgument &operator<<(QDBusArgument &argument, const PortalFilePattern &pattern)
{
    argument.beginStructure();
    argument << pattern.kind << pattern.pattern;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalFilePattern &pattern)
{
    argument.beginStructure();
    argument >> pattern.kind >> pattern.pattern;
    argument.endStructure();
    return argument;
}

// Streaming the list calls the pattern operator above for each element, which yields the nested
// a(us).
QDBusArgument &operator<<(QDBusArgument &argument, const PortalFileFilter &filter)
{
    argument.beginStructure();
    argument << filter.name << filter.patterns;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PortalFileFilter &filter)
{
    argument.beginStructure();
    argument >> filter.name >> filter.patterns;
    argument.endStructure();
    return argument;
}

void registerPortalFileFilterTypes()
{
    // The initialiser of a function-local static runs once, even with several dialogs objects. The
    // pattern and list types are registered as well, since a filter is marshalled through them.
    static const bool registered = [] {
        qDBusRegisterMetaType<PortalFilePattern>();
        qDBusRegisterMetaType<QList<PortalFilePattern>>();
        qDBusRegisterMetaType<PortalFileFilter>();
        qDBusRegisterMetaType<QList<PortalFileFilter>>();
        return true;
    }();
    Q_UNUSED(registered);
}

PortalFileDialogs::PortalFileDialogs(QWindow *owner, QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_owner(owner)
    , m_bus(std::move(bus))
{
    registerPortalFileFilterTypes();
    // The watch lasts as long as this object, not just for one dialog; with no dialog open,
    // finish() returns without doing anything.
    m_watcher = new QDBusServiceWatcher(QString::fromUtf16(serviceName), m_bus,
                                        QDBusServiceWatcher::WatchForUnregistration, this);
    // A portal that goes away while its chooser is open never answers.
    connect(m_watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            [this] { finish(FileDialogChoice::unavailable()); });
}

PortalFileDialogs::~PortalFileDialogs()
{
    if (!m_done) {
        return;
    }
    // Dropped first, so nothing can call back into a caller while this object is going away.
    m_done = nullptr;
    m_bus.disconnect(QString::fromUtf16(serviceName), m_requestPath, requestInterface, u"Response"_s, this,
                     SLOT(onResponse(uint, QVariantMap)));
    // Sent without waiting for a reply, so destruction does not block on the portal.
    m_bus.asyncCall(QDBusMessage::createMethodCall(QString::fromUtf16(serviceName), m_requestPath,
                                                   requestInterface, u"Close"_s));
}

void PortalFileDialogs::show(const FileDialogRequest &request, Done done)
{
    // Only one dialog can be open at a time. A second request is answered before show() returns
    // and leaves the open one untouched.
    if (m_done || !m_bus.isConnected()) {
        done(FileDialogChoice::unavailable());
        return;
    }
    m_done = std::move(done);
    // Kept because the answer carries no mode or default suffix, and choiceFor() needs both.
    m_request = request;

    // Listen on the request object before asking, so an answer that comes at once is not missed.
    const QString token = u"parlima_"_s + QString::number(m_nextToken++);
    // The request path contains the caller's unique bus name without its colon and with dots as
    // underscores: ":1.42" and the first token give ".../request/1_42/parlima_1".
    QString sender = m_bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    m_requestPath = u"/org/freedesktop/portal/desktop/request/"_s + sender + u'/' + token;
    m_bus.connect(QString::fromUtf16(serviceName), m_requestPath, requestInterface, u"Response"_s, this,
                  SLOT(onResponse(uint, QVariantMap)));

    PortalFileFilter filter;
    filter.name = request.filterName;
    for (const QString &glob : withUpperCaseGlobs(request.patterns)) {
        filter.patterns.append(PortalFilePattern{0, glob});
    }
    QVariantMap options;
    options.insert(u"handle_token"_s, token);
    options.insert(u"modal"_s, true);
    options.insert(u"filters"_s, QVariant::fromValue(QList<PortalFileFilter>{filter}));
    options.insert(u"current_filter"_s, QVariant::fromValue(filter));
    const bool save = request.mode == FileDialogRequest::Mode::save;
    if (save) {
        options.insert(u"current_name"_s, request.suggestedName);
    } else {
        // A single file is asked for, in line with choiceFor(), which accepts exactly one URI.
        options.insert(u"multiple"_s, false);
    }
    QDBusMessage message =
        QDBusMessage::createMethodCall(QString::fromUtf16(serviceName), QString::fromUtf16(objectPath),
                                       fileChooserInterface, save ? u"SaveFile"_s : u"OpenFile"_s);
    message << parentWindowId() << request.title << options;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    // The number of this request's token. After a first show() it is 1; once a second show() has
    // run, m_nextToken - 1 is 2, so a late reply to the first call is recognised and ignored.
    const quint64 sent = m_nextToken - 1;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, sent] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        // The Response signal may have ended the dialog before this reply is handled; then there
        // is nothing left to finish or resubscribe.
        if (!m_done || sent != m_nextToken - 1) {
            return;
        }
        if (reply.isError()) {
            // No portal in this session, or it refused the call.
            qCDebug(lcHostDocuments) << "the portal refused the file chooser:" << reply.error().name();
            finish(FileDialogChoice::unavailable());
            return;
        }
        // Older portals choose the request path themselves.
        const QString path = reply.value().path();
        if (path != m_requestPath) {
            m_bus.disconnect(QString::fromUtf16(serviceName), m_requestPath, requestInterface, u"Response"_s,
                             this, SLOT(onResponse(uint, QVariantMap)));
            // finish() and the destructor use m_requestPath to unsubscribe, and the destructor
            // also to close the dialog, so it must follow the path the portal really uses.
            m_requestPath = path;
            m_bus.connect(QString::fromUtf16(serviceName), m_requestPath, requestInterface, u"Response"_s,
                          this, SLOT(onResponse(uint, QVariantMap)));
        }
    });
}

void PortalFileDialogs::onResponse(uint response, const QVariantMap &results)
{
    if (!m_done) {
        return;
    }
    finish(choiceFor(response, results, m_request));
}

FileDialogChoice PortalFileDialogs::choiceFor(uint response, const QVariantMap &results,
                                              const FileDialogRequest &request)
{
    // 0: chosen, 1: cancelled by the user, anything else: the chooser ended some other way.
    if (response == 1) {
        return FileDialogChoice::cancelled();
    }
    // A missing "uris" entry gives an empty list, which the count check below turns into
    // unavailable.
    const QStringList uris = results.value(u"uris"_s).toStringList();
    if (response != 0 || uris.size() != 1) {
        qCDebug(lcHostDocuments) << "the file chooser ended with response" << response << "and" << uris.size()
                                 << "files";
        return FileDialogChoice::unavailable();
    }
    const QUrl url(uris.front());
    // "file:name" names a path relative to wherever Parlima runs: no file the person chose.
    if (!url.isLocalFile() || !QDir::isAbsolutePath(url.toLocalFile())) {
        qCDebug(lcHostDocuments) << "the chosen file is not a local file";
        return FileDialogChoice::unavailable();
    }
    QString path = url.toLocalFile();
    // Only a save path gets a suffix; a file to open must keep the exact name it has on disk.
    if (request.mode == FileDialogRequest::Mode::save) {
        path = withDefaultSuffix(path, request.defaultSuffix);
    }
    return FileDialogChoice::chosen(path);
}

void PortalFileDialogs::finish(FileDialogChoice choice)
{
    if (!m_done) {
        return;
    }
    // Each request has its own path, so its subscription is removed here rather than left to pile
    // up.
    m_bus.disconnect(QString::fromUtf16(serviceName), m_requestPath, requestInterface, u"Response"_s, this,
                     SLOT(onResponse(uint, QVariantMap)));
    // m_done is emptied before the callback runs, so the callback may call show() again, and a
    // second finish() cannot report twice.
    std::exchange(m_done, nullptr)(std::move(choice));
}

QString PortalFileDialogs::withDefaultSuffix(const QString &path, const QString &defaultSuffix)
{
    // With the default suffix "txt", "notes" becomes "notes.txt" unless that file exists, while
    // "notes.md" is returned as it is.
    if (defaultSuffix.isEmpty() || !QFileInfo(path).suffix().isEmpty()) {
        return path;
    }
    const QString suffixed = path + u'.' + defaultSuffix;
    return QFileInfo::exists(suffixed) ? path : suffixed;
}

QString PortalFileDialogs::parentWindowId() const
{
    // The chooser stays above its owner when the portal knows the owner's X11 window.
    if (m_owner && QGuiApplication::platformName() == u"xcb"_s) {
        // The window number is written in hexadecimal without a 0x prefix: 62914561 becomes
        // "x11:3c00001".
        return u"x11:"_s + QString::number(quint64(m_owner->winId()), 16);
    }
    return QString();
}

} // namespace parlima
