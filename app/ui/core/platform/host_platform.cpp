// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_platform.h"

namespace parlima {

namespace {

// Keeps the platform name and the speech-settings flag in function-local statics shared by all
// instances, empty and false until set. The properties have no change signal, so set both before
// QML reads them.
QString &storedName()
{
    static QString name;
    return name;
}

} // namespace

void HostPlatform::setName(QString name)
{
    storedName() = std::move(name);
}

QString HostPlatform::current()
{
    return storedName();
}

namespace {

bool &storedSpeechSettings()
{
    static bool available = false;
    return available;
}

} // namespace

void HostPlatform::setSpeechSettings(bool available)
{
    storedSpeechSettings() = available;
}

bool HostPlatform::speechSettings() const
{
    return storedSpeechSettings();
}

} // namespace parlima
