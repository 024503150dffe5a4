// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLoggingCategory>
#include <QString>

#include <exception>

// The application's diagnostic categories. Their debug output is off unless enabled, for example
// with QT_LOGGING_RULES="parlima.*=true" for a bug report. A line says what failed and where; it
// never holds message text, profile data, file contents or keys.

/** The encrypted profile store: the profile directory, records and their writes. */
Q_DECLARE_LOGGING_CATEGORY(lcVault)
/** Speaking, stopping and the voices. */
Q_DECLARE_LOGGING_CATEGORY(lcSpeech)
/** Backups, pictures and card sounds through the documents channel. */
Q_DECLARE_LOGGING_CATEGORY(lcDocuments)
/** The profile session: start-up, the message on screen, the history. */
Q_DECLARE_LOGGING_CATEGORY(lcSession)
/** Learned transitions and suggestions. */
Q_DECLARE_LOGGING_CATEGORY(lcPrediction)
/** Sentences made from the cards. */
Q_DECLARE_LOGGING_CATEGORY(lcSentence)
/** The language-model settings and their keys. */
Q_DECLARE_LOGGING_CATEGORY(lcSettings)

namespace parlima {

/**
 * What kind of failure @p failure is, fit for a log line: the error's type, and the stable code of
 * a host error. Never its message, which may quote stored or typed content.
 */
[[nodiscard]] QString failureKind(const std::exception_ptr &failure);

} // namespace parlima
