// SPDX-License-Identifier: GPL-3.0-or-later
#include "access_settings_view_model.h"

#include <QKeySequence>

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

std::optional<int> number(const QVariantMap &draft, const QString &key)
{
    const auto found = draft.constFind(key);
    if (found == draft.constEnd()) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = found->toInt(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

std::optional<bool> flag(const QVariantMap &draft, const QString &key)
{
    const auto found = draft.constFind(key);
    return found == draft.constEnd() ? std::nullopt : std::optional(found->toBool());
}

} // namespace

AccessSettingsViewModel::AccessSettingsViewModel(QObject *parent)
    : QObject(parent)
{
}

void AccessSettingsViewModel::setRepository(std::shared_ptr<AccessSettingsRepository> repository)
{
    m_repository = std::move(repository);
    m_settings = m_repository ? m_repository->load() : AccessSettings();
    Q_EMIT settingsChanged();
}

QVariantMap AccessSettingsViewModel::toMap(const AccessSettings &settings)
{
    return {
        {u"method"_s, int(settings.method())},
        {u"stepScanning"_s, settings.scanMode() == ScanMode::step},
        {u"intervalMilliseconds"_s, settings.intervalMilliseconds()},
        {u"loops"_s, settings.loops()},
        {u"firstSwitchKey"_s, settings.firstSwitchKey()},
        {u"secondSwitchKey"_s, settings.secondSwitchKey()},
        {u"mouseSwitches"_s, settings.mouseSwitches()},
        {u"auditoryScanning"_s, settings.auditoryScanning()},
        {u"dwellMilliseconds"_s, settings.dwellMilliseconds()},
        {u"acceptanceMilliseconds"_s, settings.acceptanceMilliseconds()},
    };
}

bool AccessSettingsViewModel::save(const QVariantMap &draft)
{
    if (!m_repository || (m_editLock && m_editLock->locked())) {
        return false;
    }
    std::optional<AccessMethod> method;
    if (const std::optional<int> index = number(draft, u"method"_s); index && *index >= 0 && *index <= 2) {
        method = static_cast<AccessMethod>(*index);
    }
    std::optional<ScanMode> mode;
    if (const std::optional<bool> step = flag(draft, u"stepScanning"_s)) {
        mode = *step ? ScanMode::step : ScanMode::automatic;
    }
    const AccessSettings next = m_settings.copyWith({
        .method = method,
        .scanMode = mode,
        .intervalMilliseconds = number(draft, u"intervalMilliseconds"_s),
        .loops = number(draft, u"loops"_s),
        .firstSwitchKey = number(draft, u"firstSwitchKey"_s),
        .secondSwitchKey = number(draft, u"secondSwitchKey"_s),
        .mouseSwitches = flag(draft, u"mouseSwitches"_s),
        .auditoryScanning = flag(draft, u"auditoryScanning"_s),
        .dwellMilliseconds = number(draft, u"dwellMilliseconds"_s),
        .acceptanceMilliseconds = number(draft, u"acceptanceMilliseconds"_s),
    });
    try {
        m_repository->save(next);
    } catch (const std::exception &) {
        return false;
    }
    if (next != m_settings) {
        m_settings = next;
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
    if (m_announcer && m_settings.auditoryScanning() && !label.trimmed().isEmpty()) {
        m_announcer(label);
    }
}

} // namespace parlima
