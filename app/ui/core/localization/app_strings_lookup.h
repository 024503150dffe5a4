// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/app_strings.h"

#include <QLocale>
#include <QObject>
#include <QtQml/qqml.h>

namespace parlima {

/** @brief Makes the catalogue readable in QML as a value (`appStrings`). */
struct AppStringsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::AppStrings)
    QML_VALUE_TYPE(appStrings)
};

/** @brief Makes the vocabulary texts group readable in QML as a value (`vocabularyStrings`). */
struct VocabularyStringsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::VocabularyStrings)
    QML_VALUE_TYPE(vocabularyStrings)
};

/** @brief Makes the saved-items texts group readable in QML as a value (`savedItemsStrings`). */
struct SavedItemsStringsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::SavedItemsStrings)
    QML_VALUE_TYPE(savedItemsStrings)
};

/**
 * @brief The catalogue for the locale of the nearest localised control, as `AppStrings.of(locale)`:
 * screens write `AppStrings.of(root.locale).speak`, where the root fixes the locale.
 */
class AppStringsLookup : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AppStrings)
    QML_SINGLETON

public:
    explicit AppStringsLookup(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    /** The catalogue for @p locale: English for English, Spanish for every other language. */
    Q_INVOKABLE [[nodiscard]] parlima::AppStrings of(const QLocale &locale) const
    {
        return m_delegate.load(locale);
    }

private:
    AppStringsDelegate m_delegate;
};

} // namespace parlima
