// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/grammar/spanish_grammar.h"

#include <QStringView>

#include <array>
#include <optional>

namespace parlima {

/** Five forms of one tense, in person order (yo, vos, él, nosotros, ellos). */
using SpanishFiveForms = std::array<QString, 5>;

/** @brief One verb as a line of a conjugation table writes it. */
struct SpanishVerbRow
{
    SpanishVerbForms forms;
    /** The present subjunctive, where the line gives it. */
    std::optional<SpanishFiveForms> subjunctive;
};

/**
 * Reads one line of a conjugation table, tab-separated: the infinitive, then the present, the
 * preterite, the imperfect and the future, each as five comma-separated forms in person order, then
 * the "vos" command (may be empty), and optionally the present subjunctive as five forms. Nothing
 * when the line has another shape or its future is not a stem and the regular endings.
 */
[[nodiscard]] std::optional<SpanishVerbRow> parseSpanishVerbRow(QStringView line);

/** The built-in verbs as written in `built_in_verbs.tsv`, compiled into the library. */
[[nodiscard]] QStringView builtInSpanishVerbsText();

} // namespace parlima
