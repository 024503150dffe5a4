// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/repositories/access_settings_repository.h"
#include "app/ui/features/communication/view_models/edit_lock.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace parlima {

/**
 * @brief The active profile's access settings for the screens: the values the home screen's
 * AccessController runs on, and the draft the "Acceso" section of the accessibility dialog saves.
 *
 * Without a repository (before a profile is open) it holds the defaults and refuses to save. The
 * method is 0 "Tocar", 1 "Escaneo con pulsadores", 2 "Selección por permanencia", as
 * AccessController::Method counts them.
 */
class AccessSettingsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The access settings come with the profile.")
    Q_PROPERTY(int method READ method NOTIFY settingsChanged FINAL)
    Q_PROPERTY(bool stepScanning READ stepScanning NOTIFY settingsChanged FINAL)
    Q_PROPERTY(int intervalMilliseconds READ intervalMilliseconds NOTIFY settingsChanged FINAL)
    Q_PROPERTY(int loops READ loops NOTIFY settingsChanged FINAL)
    Q_PROPERTY(int firstSwitchKey READ firstSwitchKey NOTIFY settingsChanged FINAL)
    Q_PROPERTY(int secondSwitchKey READ secondSwitchKey NOTIFY settingsChanged FINAL)
    Q_PROPERTY(bool mouseSwitches READ mouseSwitches NOTIFY settingsChanged FINAL)
    Q_PROPERTY(bool auditoryScanning READ auditoryScanning NOTIFY settingsChanged FINAL)
    Q_PROPERTY(int dwellMilliseconds READ dwellMilliseconds NOTIFY settingsChanged FINAL)
    Q_PROPERTY(int acceptanceMilliseconds READ acceptanceMilliseconds NOTIFY settingsChanged FINAL)
    Q_PROPERTY(QVariantMap draft READ draft NOTIFY settingsChanged FINAL)
    Q_PROPERTY(QVariantMap defaults READ defaults CONSTANT FINAL)

public:
    /** Speaks a label of auditory scanning. */
    using Announcer = std::function<void(const QString &label)>;

    explicit AccessSettingsViewModel(QObject *parent = nullptr);

    /** The profile's repository (null: none open); its settings are read at once. */
    void setRepository(std::shared_ptr<AccessSettingsRepository> repository);
    void setAnnouncer(Announcer announcer) { m_announcer = std::move(announcer); }
    /** Saving is refused while @p lock is locked. */
    void setEditLock(std::shared_ptr<const EditLock> lock) { m_editLock = std::move(lock); }
    [[nodiscard]] const AccessSettings &settings() const { return m_settings; }

    [[nodiscard]] int method() const { return int(m_settings.method()); }
    [[nodiscard]] bool stepScanning() const { return m_settings.scanMode() == ScanMode::step; }
    [[nodiscard]] int intervalMilliseconds() const { return m_settings.intervalMilliseconds(); }
    [[nodiscard]] int loops() const { return m_settings.loops(); }
    [[nodiscard]] int firstSwitchKey() const { return m_settings.firstSwitchKey(); }
    [[nodiscard]] int secondSwitchKey() const { return m_settings.secondSwitchKey(); }
    [[nodiscard]] bool mouseSwitches() const { return m_settings.mouseSwitches(); }
    [[nodiscard]] bool auditoryScanning() const { return m_settings.auditoryScanning(); }
    [[nodiscard]] int dwellMilliseconds() const { return m_settings.dwellMilliseconds(); }
    [[nodiscard]] int acceptanceMilliseconds() const { return m_settings.acceptanceMilliseconds(); }
    /** The settings as a map keyed by the property names, for a dialog to edit. */
    [[nodiscard]] QVariantMap draft() const { return toMap(m_settings); }
    [[nodiscard]] QVariantMap defaults() const { return toMap(AccessSettings()); }

    /** Stores the settings of @p draft (keys as draft(); missing keys keep their value); false on failure. */
    Q_INVOKABLE bool save(const QVariantMap &draft);
    /** The name of the key @p key as the keyboard shows it ("Space", "Return"). */
    Q_INVOKABLE [[nodiscard]] QString keyName(int key) const;
    /** Says @p label for auditory scanning, when the profile's voice is wired. */
    Q_INVOKABLE void announce(const QString &label) const;

Q_SIGNALS:
    void settingsChanged();

private:
    [[nodiscard]] static QVariantMap toMap(const AccessSettings &settings);

    std::shared_ptr<AccessSettingsRepository> m_repository;
    AccessSettings m_settings;
    Announcer m_announcer;
    std::shared_ptr<const EditLock> m_editLock;
};

} // namespace parlima
