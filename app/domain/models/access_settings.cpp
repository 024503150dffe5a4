// SPDX-License-Identifier: GPL-3.0-or-later
#include "access_settings.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Turns one edit, given as a property name and a loosely typed value, into a new settings object.
// Each branch fills at most one field of a Changes value, and copyWith merges it and brings
// numbers into range, so this object stays unchanged.
AccessSettings AccessSettings::with(const QString &property, const QVariant &value) const
{
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    const std::optional<int> given = isNumber ? std::optional(number) : std::nullopt;
    const bool flag = value.toBool();
    Changes changes;
    if (property == u"method"_s) {
        // copyWith does not range-check the method, so this test must come before the cast: 2
        // gives dwell, while 3 leaves the current method.
        if (given && *given >= int(AccessMethod::touch) && *given <= int(AccessMethod::dwell)) {
            changes.method = static_cast<AccessMethod>(*given);
        }
    } else if (property == u"stepScanning"_s) {
        changes.scanMode = flag ? ScanMode::step : ScanMode::automatic;
    } else if (property == u"intervalMilliseconds"_s) {
        // A non-number leaves this empty, so the old interval stays; 100 is raised to 500 by
        // copyWith.
        changes.intervalMilliseconds = given;
    } else if (property == u"loops"_s) {
        changes.loops = given;
    } else if (property == u"firstSwitchKey"_s) {
        changes.firstSwitchKey = given;
    } else if (property == u"secondSwitchKey"_s) {
        changes.secondSwitchKey = given;
    } else if (property == u"mouseSwitches"_s) {
        changes.mouseSwitches = flag;
    } else if (property == u"auditoryScanning"_s) {
        changes.auditoryScanning = flag;
    } else if (property == u"dwellMilliseconds"_s) {
        changes.dwellMilliseconds = given;
    } else if (property == u"acceptanceMilliseconds"_s) {
        changes.acceptanceMilliseconds = given;
    }
    return copyWith(changes);
}

} // namespace parlima
