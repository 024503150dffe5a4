// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/app_strings.h"

#include <QLocale>
#include <QObject>
#include <QtQml/qqml.h>

namespace parlima {

/** @brief Makes the catalog readable in QML as a value (`appStrings`). */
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

/** @brief Makes the board files texts group readable in QML as a value (`boardFileStrings`). */
struct BoardFileStringsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::BoardFileStrings)
    QML_VALUE_TYPE(boardFileStrings)
};

/** @brief Makes the edit lock texts group readable in QML as a value (`editLockStrings`). */
struct EditLockStringsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::EditLockStrings)
    QML_VALUE_TYPE(editLockStrings)
};

/** @brief Makes the passphrase texts group readable in QML as a value (`passphraseStrings`). */
struct PassphraseStringsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::PassphraseStrings)
    QML_VALUE_TYPE(passphraseStrings)
};

/** @brief Makes the saved-items texts group readable in QML as a value (`savedItemsStrings`). */
struct SavedItemsStringsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::SavedItemsStrings)
    QML_VALUE_TYPE(savedItemsStrings)
};

/** @brief Makes the home texts group readable in QML as a value (`homeStrings`). */
struct HomeStringsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::HomeStrings)
    QML_VALUE_TYPE(homeStrings)
};

/** @brief Makes the profiles texts group readable in QML as a value (`profileStrings`). */
struct ProfileStringsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::ProfileStrings)
    QML_VALUE_TYPE(profileStrings)
};

/** @brief Makes the voice texts group readable in QML as a value (`voiceStrings`). */
struct VoiceStringsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::VoiceStrings)
    QML_VALUE_TYPE(voiceStrings)
};

/** @brief Makes the review texts group readable in QML as a value (`reviewStrings`). */
struct ReviewStringsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::ReviewStrings)
    QML_VALUE_TYPE(reviewStrings)
};

/** @brief Makes the models texts group readable in QML as a value (`modelStrings`). */
struct ModelStringsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::ModelStrings)
    QML_VALUE_TYPE(modelStrings)
};

/** @brief Makes the privacy texts group readable in QML as a value (`privacyStrings`). */
struct PrivacyStringsValueType
{
    Q_GADGET
    QML_FOREIGN(parlima::PrivacyStrings)
    QML_VALUE_TYPE(privacyStrings)
};

/**
 * @brief The catalog for the locale of the nearest localised control, as `AppStrings.of(locale)`:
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

    /** The catalog for @p locale: English for English, Spanish for every other language. */
    Q_INVOKABLE [[nodiscard]] parlima::AppStrings of(const QLocale &locale) const
    {
        return m_delegate.load(locale);
    }

private:
    AppStringsDelegate m_delegate;
};

} // namespace parlima
