// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/activity_record.h"

#include <QByteArray>
#include <QSet>
#include <QString>

namespace parlima {

/** The program's name and version as the exported files give it ("Parlima 0.1.0"). */
[[nodiscard]] QString activityExportProgram();

/**
 * The words of the built-in vocabulary (the built-in cards' words and the grammar's core words), in
 * lower case: what an anonymised export keeps and what the progress page counts as core vocabulary.
 */
[[nodiscard]] const QSet<QString> &builtInCoreVocabulary();

/** Whether every word of @p text is in builtInCoreVocabulary(). */
[[nodiscard]] bool isCoreVocabulary(const QString &text);

/**
 * The record for a therapist who must not learn who or when: every date moved back by @p shiftDays
 * whole days (times of day are kept) and every word outside the built-in vocabulary replaced by
 * "[palabra]"; cards that are not built-in lose their id.
 */
[[nodiscard]] ActivityRecord anonymisedActivity(const ActivityRecord &record, qint64 shiftDays);

/**
 * The record as a LAM (Language Activity Monitoring) text: a header of "###" lines naming the program
 * and warning about its private content, a date line "*[YY-MM-DD=yy-mm-dd]*" before the first event of
 * each day, then one line per event: the time of day as hh:mm:ss (24 hours), a method code and the
 * content in double quotes ("SMP" for a card, "WPR" for a suggested card, "SPE" for typed text, "SPK" for
 * a spoken message, "CTL" for undo and clear). Double quotes inside the content become single ones.
 */
[[nodiscard]] QByteArray activityAsLam(const ActivityRecord &record);

/**
 * The record as an Open Board Log (JSON, "format": "open-board-log-0.1"): one session per day, each
 * with its events in order — "button" for a selection (label, button id, spoken false), "utterance" for
 * a spoken message (its text), "action" for undo (":backspace"-like ":undo") and clear (":clear") —,
 * each with an "id" and an ISO 8601 "timestamp" with the local offset. How a card was reached and
 * chosen goes in "ext_parlima_source" and "ext_parlima_access".
 */
[[nodiscard]] QByteArray activityAsOpenBoardLog(const ActivityRecord &record);

} // namespace parlima
