// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace parlima {

/**
 * @brief One built-in card as compiled into the application. Its identifier is a stable key in
 * stored data (prediction graph, quick-access row, saved phrases) and never changes.
 */
struct SymbolRecord
{
    QString identifier;
    QString lemma;
    QString label; /**< the lemma in upper case */
    QString emoji; /**< fallback glyph; empty outside the core group */
    int pictogram = 0;
    QString partOfSpeech;
    QString category;
    QStringList alternativeWords;
    QStringList tags;
};

} // namespace parlima
