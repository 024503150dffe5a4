// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "spanish_grammar.h"

#include <QHash>
#include <QString>

#include <optional>

namespace parlima {

/** @brief What the morphology lexicon knows of one word or multi-word expression. */
struct SpanishWordMorphology
{
    bool noun = false;
    std::optional<SpanishGender> gender{};
    /** True plural, false singular, absent when unknown. */
    std::optional<bool> plural{};
    /** The noun names a place (it may get an automatic article after "en"). */
    bool place = false;
    /** The word can be a predicate adjective. */
    bool adjective = false;
    /** The adjective changes its ending -o/-a with gender. */
    bool variableGender = false;

    bool operator==(const SpanishWordMorphology &other) const = default;
};

/** The morphology lexicon: lower-case word or expression → its entry. Read-only once built. */
using SpanishMorphologyLexicon = QHash<QString, SpanishWordMorphology>;

/**
 * Reads the lexicon's tab-separated text: one "word<TAB>flags" entry per line, where the flags are
 * letters tested anywhere in the rest of the line (n noun; f/m gender; p/s number; l place; v or a
 * adjective, v variable gender). Lines without a tab or starting with one are skipped; a later line
 * replaces an earlier one with the same word.
 */
[[nodiscard]] SpanishMorphologyLexicon parseSpanishMorphology(const QString &text);

} // namespace parlima
