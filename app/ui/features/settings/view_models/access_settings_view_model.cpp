// SPDX-License-Identifier: GPL-3.0-or-later
#include "access_settings_view_model.h"

#include <QKeySequence>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

AccessSettingsViewModel::AccessSettingsViewModel(QObject *parent)
    : QObject(parent)
{
}

void AccessSettingsViewModel::setRepository(std::shared_ptr<AccessSettingsRepository> repository)
{
    m_repository = std::move(repository);
    // Without a repository the defaults replace the previous profile's settings, so none of its
    // values stay on the screens.
    m_settings = m_repository ? m_repository->load() : AccessSettings();
    Q_EMIT settingsChanged();
}

bool AccessSettingsViewModel::save(const AccessSettings &settings)
{
    if (!m_repository || (m_editLock && m_editLock->locked())) {
        return false;
    }
    try {
        // Storage is written before m_settings, so a save that throws leaves the settings in use
        // unchanged.
        m_repository->save(settings);
    } catch (const std::exception &) {
        return false;
    }
    // Storing equal settings still returns true but emits no signal.
    if (settings != m_settings) {
        m_settings = settings;
        Q_EMIT settingsChanged();
    }
    return true;
}

QString AccessSettingsViewModel::keyName(int key) const
{
    return key > 0 ? QKeySequence(key).toString(QKeySequence::NativeText) : QString();
}

void AccessSettingsViewModel::announce(const QString &label) const
{
    // A blank label, auditory scanning turned off or an unset announcer makes this a silent no-op.
    if (m_announcer && m_settings.auditoryScanning() && !label.trimmed().isEmpty()) {
        m_announcer(label);
    }
}

} // namespace parlima
