// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_display.h"

#include <QProcess>
#include <QStandardPaths>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** One key of a GNOME settings schema as gsettings prints it, or none when it cannot be read. */
std::optional<QString> gnomeSetting(const QString &program, const QString &schema, const QString &key)
{
    QProcess process;
    process.start(program, {u"get"_s, schema, key});
    // Covers a program that cannot start, one still running after a second, a crash and a failure
    // exit. The exit code means something only after a normal exit, so it is tested last.
    if (!process.waitForFinished(1000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // After a timeout the child is still running, so it is ended before the QProcess is
        // destroyed.
        process.kill();
        process.waitForFinished(200);
        return std::nullopt;
    }
    // The output ends with a newline; untrimmed, "true" would not match in flagFrom.
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// None keeps "not stated" apart from false, so callers choose the fallback. An unset variable
// arrives as an empty string and gives none.
std::optional<bool> flagFrom(const QString &text)
{
    if (text == u"1"_s || text == u"true"_s) {
        return true;
    }
    if (text == u"0"_s || text == u"false"_s) {
        return false;
    }
    return std::nullopt;
}

/** A factor between 0.5 and 3; anything else is not a text scale. */
std::optional<double> scaleFrom(const QString &text)
{
    bool ok = false;
    const double factor = text.toDouble(&ok);
    // Negating the range test also refuses NaN, for which both comparisons are false.
    if (!ok || !(factor >= 0.5 && factor <= 3.0)) {
        return std::nullopt;
    }
    return factor;
}

} // namespace

DisplayReport readDesktopDisplay(const QProcessEnvironment &environment)
{
    DisplayReport report;
    // The variable can list several names, such as "ubuntu:GNOME", so it is searched rather than
    // compared.
    const bool gnome = environment.value(u"XDG_CURRENT_DESKTOP"_s).contains(u"GNOME"_s, Qt::CaseInsensitive);
    const QString gsettings = gnome ? QStandardPaths::findExecutable(u"gsettings"_s) : QString();
    if (!gsettings.isEmpty()) {
        const auto interface = u"org.gnome.desktop.interface"_s;
        if (auto contrast =
                gnomeSetting(gsettings, u"org.gnome.desktop.a11y.interface"_s, u"high-contrast"_s)) {
            report.highContrast = flagFrom(*contrast).value_or(false);
        }
        if (auto animations = gnomeSetting(gsettings, interface, u"enable-animations"_s)) {
            // The setting has the opposite sense, so it is negated. Text that is neither true nor
            // false counts as animations enabled.
            report.disableAnimations = !flagFrom(*animations).value_or(true);
        }
        if (auto scaling = gnomeSetting(gsettings, interface, u"text-scaling-factor"_s)) {
            report.textScale = scaleFrom(*scaling).value_or(0.0);
        }
    }
    // The variables are read after the desktop's settings so that they overwrite them. Unset or
    // unrecognised text leaves the earlier value in place.
    if (auto contrast = flagFrom(environment.value(u"PARLIMA_HIGH_CONTRAST"_s))) {
        report.highContrast = *contrast;
    }
    if (auto reduce = flagFrom(environment.value(u"PARLIMA_REDUCE_MOTION"_s))) {
        report.disableAnimations = *reduce;
    }
    if (auto scale = scaleFrom(environment.value(u"PARLIMA_TEXT_SCALE"_s))) {
        report.textScale = *scale;
    }
    return report;
}

} // namespace parlima
