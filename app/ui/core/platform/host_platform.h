// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief Gives QML the name of the platform the host runs on ("Linux", "Windows"), as the host reported
 * it when the application started, for the texts about the system's voices, settings and user account.
 */
class HostPlatform : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString name READ name CONSTANT FINAL)
    /** Whether the host opens a settings page that helps with voices (else none is offered). */
    Q_PROPERTY(bool speechSettings READ speechSettings CONSTANT FINAL)

public:
    explicit HostPlatform(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    /** The host's platform name from now on, for every window. */
    static void setName(QString name);
    [[nodiscard]] static QString current();

    [[nodiscard]] QString name() const { return current(); }

    static void setSpeechSettings(bool available);
    [[nodiscard]] bool speechSettings() const;
};

} // namespace parlima
