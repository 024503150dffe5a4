// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/access_settings.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/** @brief Makes the access settings readable in QML as a value (`accessSettings`). */
struct AccessSettingsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::AccessSettings)
    QML_VALUE_TYPE(accessSettings)
};

/**
 * @brief Gives QML access settings of its own as `AccessSettingsValues.of({loops: 2, ...})`: the
 * defaults with the properties given (named as AccessSettings names them).
 */
class AccessSettingsFactory : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AccessSettingsValues)
    QML_SINGLETON

public:
    explicit AccessSettingsFactory(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    Q_INVOKABLE [[nodiscard]] parlima::AccessSettings of(const QVariantMap &properties) const
    {
        AccessSettings settings;
        for (auto property = properties.cbegin(); property != properties.cend(); ++property) {
            settings = settings.with(property.key(), property.value());
        }
        return settings;
    }
};

} // namespace parlima
