// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/aac_symbol.h"

#include <QList>

namespace parlima {

/** @brief One page of a catalogue search: its symbols and the number of matches in all pages. */
struct PictogramSearchPage
{
    QList<AacSymbol> symbols;
    qsizetype total = 0;
};

} // namespace parlima
