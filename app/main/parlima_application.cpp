// SPDX-License-Identifier: GPL-3.0-or-later
#include "parlima_application.h"

#include "app/data/services/preferences_store.h"
#include "app/main/parlima_bootstrap.h"
#include "app/main/qt_translations.h"
#include "app/ui/core/images/decoded_image_cache.h"
#include "app/ui/core/images/pictogram_image_provider.h"
#include "app/ui/core/platform/host_platform.h"
#include "app/ui/core/qml/qml_module.h"
#include "app/ui/core/theme/display_adjuster.h"

#include <QFile>
#include <QImageReader>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/**
 * Closes every open pop-up under @p root at once, without its closing animation; returns whether one
 * is still animating its closing (a closing animation cannot be cut short). Qt 6.4 crashes when a
 * pop-up is destroyed while it animates its closing (it lays out items already destroyed), and a
 * root is replaced right when a dialog closes (an import that switches the profile).
 */
bool closePopupsAtOnce(QObject *root)
{
    if (root == nullptr) {
        return false;
    }
    bool closing = false;
    const QList<QObject *> objects = root->findChildren<QObject *>();
    for (QObject *object : objects) {
        if (!object->inherits("QQuickPopup") || !object->property("visible").toBool()) {
            continue;
        }
        object->setProperty("exit", QVariant::fromValue<QObject *>(nullptr));
        QMetaObject::invokeMethod(object, "close");
        closing = closing || object->property("visible").toBool();
    }
    return closing;
}

} // namespace

ParlimaApplication::ParlimaApplication(BinaryMessenger &messenger, AppEnvironment environment)
    : m_messenger(messenger)
    , m_environment(std::move(environment))
    , m_imageCache(std::make_shared<DecodedImageCache>())
{
    // The dialogs Qt draws itself (its file dialog where no desktop portal answers) speak Spanish too.
    installQtTranslations(QLocale(QLocale::Spanish, QLocale::Argentina));
    m_showLater.setSingleShot(true);
    m_showLater.setInterval(std::chrono::milliseconds(20));
    m_showLater.callOnTimeout([this]() { showSession(); });
}

ParlimaApplication::~ParlimaApplication()
{
    close();
    // The root goes before the sessions it shows, so that none of its bindings reads a freed view model.
    if (m_view) {
        closePopupsAtOnce(m_view->rootObject());
        m_view->setSource(QUrl());
    }
}

void ParlimaApplication::close()
{
    if (m_bootstrap) {
        m_bootstrap->dispose();
    }
}

QUrl ParlimaApplication::sessionRootUrl()
{
    // The application's root once the screens provide it; until then a bare view of the session.
    const QUrl root = qmlModuleUrl(u"root/ParlimaApp.qml");
    if (QFile::exists(u":"_s + root.path())) {
        return root;
    }
    return qmlModuleUrl(u"root/SessionPlaceholder.qml");
}

void ParlimaApplication::showSession()
{
    const std::shared_ptr<ProfileSession> session = m_bootstrap ? m_bootstrap->session() : nullptr;
    if (!session || m_view == nullptr) {
        return;
    }
    // The old root goes once no dialog of it animates its closing any more.
    if (closePopupsAtOnce(m_view->rootObject())) {
        m_showLater.start();
        return;
    }
    m_view->setInitialProperties(
        {{u"session"_s, QVariant::fromValue(static_cast<ProfileSessionViewModel *>(session.get()))}});
    m_view->setSource(sessionRootUrl());
    delete m_rootPreload.data();
    // The previous root may only be deleted later: its session stays until after it. Deferred
    // deletions run in the order they were asked for.
    auto *keeper = new QObject();
    QObject::connect(keeper, &QObject::destroyed, [previous = std::exchange(m_shownSession, session)]() {});
    keeper->deleteLater();
}

std::unique_ptr<ParlimaApplication> ParlimaApplication::start(QQuickView &view, BinaryMessenger &messenger,
                                                              AppEnvironment environment)
{
    std::unique_ptr<ParlimaApplication> application(
        new ParlimaApplication(messenger, std::move(environment)));
    // Set once per process: a later start (tests start several) finds it set and Qt Quick Controls loaded.
    if (QQuickStyle::name() != u"Material"_s) {
        QQuickStyle::setStyle(u"Material"_s);
    }
    HostPlatform::setName(application->m_environment.platformName);
    HostPlatform::setSpeechSettings(application->m_environment.speechSettings);
    const DisplayReport &display = application->m_environment.display;
    DisplayAdjuster::setPlatform(PlatformDisplay{
        display.highContrast, display.disableAnimations,
        display.textScale > 0.0 ? std::make_shared<const LinearTextScaler>(display.textScale) : nullptr});
    // The provider is in place, with its cache limits, before anything is shown.
    view.engine()->addImageProvider(
        QString::fromLatin1(PictogramImageProvider::providerId),
        new PictogramImageProvider(application->m_environment.dataFolder, application->m_imageCache));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(qmlModuleUrl(u"root/BootstrapScreen.qml"));
    if (view.status() != QQuickView::Ready || view.rootObject() == nullptr) {
        return nullptr;
    }
    // While the profiles load, the image format plug-ins are found and loaded on a worker: the first control
    // that draws an image (the menu's indicators) would otherwise load every one of them on the UI thread.
    [[maybe_unused]] const auto formats =
        QtConcurrent::run([] { (void)QImageReader::supportedImageFormats(); });
    // The root and its screens are loaded and compiled on the engine's loader thread while the
    // profiles load, instead of after them with the UI thread waiting; showing the session then
    // finds them ready (or waits only for what is left).
    application->m_rootPreload =
        new QQmlComponent(view.engine(), sessionRootUrl(), QQmlComponent::Asynchronous, view.engine());

    auto preferences = std::make_shared<PreferencesStore>();
    BootstrapServices services =
        BootstrapServices::forHost(messenger, application->m_environment.dataFolder, preferences);
    ProfileSession::Services shared{
        .messenger = &messenger,
        .preferences = preferences,
        .secretsService = u"Parlima"_s,
        .directoryStore = services.directoryStore,
        .catalog = services.catalog,
        .morphology = services.morphology,
        .makeRefreshTimer = {},
        .assets = services.assets,
    };
    application->m_bootstrap = ParlimaBootstrap::create(
        std::move(services), [cache = application->m_imageCache]() { cache->clear(); },
        [shared](LocalProfiles profiles, bool storageAvailable, ProfileSession::Callbacks callbacks) {
            return ProfileSession::create(shared, std::move(profiles), storageAvailable,
                                          std::move(callbacks));
        });
    application->m_view = &view;
    ParlimaApplication *const shown = application.get();
    QObject::connect(application->m_bootstrap.get(), &ParlimaBootstrap::sessionChanged, &view,
                     [shown]() { shown->showSession(); });
    // The load finishes on its own; it never throws (a failure gives the fallback profile).
    [[maybe_unused]] auto loading = application->m_bootstrap->loadProfiles();
    return application;
}

} // namespace parlima
