// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/repositories/access_settings_repository.h"
#include "app/ui/features/communication/view_models/edit_lock.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace parlima {

/**
 * @brief The active profile's access settings for the screens: the values the home screen's
 * AccessController runs on, and the draft the "Acceso" section of the accessibility dialog saves.
 *
 * Without a repository (before a profile is open) it holds the defaults and refuses to save. The
 * settings go to the screens as the one AccessSettings value they are stored as.
 */
class AccessSettingsViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The access settings come with the profile.")
    Q_PROPERTY(parlima::AccessSettings settings READ settings NOTIFY settingsChanged FINAL)
    Q_PROPERTY(parlima::AccessSettings defaults READ defaults CONSTANT FINAL)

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

    [[nodiscard]] static AccessSettings defaults() { return AccessSettings(); }

    /** Stores @p settings as the profile's; false on failure. */
    Q_INVOKABLE bool save(const parlima::AccessSettings &settings);
    /** The name of the key @p key as the keyboard shows it ("Space", "Return"). */
    Q_INVOKABLE [[nodiscard]] QString keyName(int key) const;
    /** Says @p label for auditory scanning, when the profile's voice is wired. */
    Q_INVOKABLE void announce(const QString &label) const;

Q_SIGNALS:
    void settingsChanged();

private:
    std::shared_ptr<AccessSettingsRepository> m_repository;
    AccessSettings m_settings;
    Announcer m_announcer;
    std::shared_ptr<const EditLock> m_editLock;
};

} // namespace parlima
