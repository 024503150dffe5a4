// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/aac_symbol.h"

#include <QCoro/QCoroTask>
#include <QList>

namespace parlima {

/** @brief Every card a profile's boards can show, in board order. */
class SymbolRepository
{
public:
    virtual ~SymbolRepository() = default;

    [[nodiscard]] virtual QCoro::Task<QList<AacSymbol>> all() = 0;
};

} // namespace parlima
