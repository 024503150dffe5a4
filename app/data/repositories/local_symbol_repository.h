// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/local_symbol_provider.h"
#include "app/domain/models/aac_symbol.h"
#include "app/domain/repositories/symbol_repository.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace parlima {

/** The card of a built-in record. */
[[nodiscard]] AacSymbol toSymbol(const SymbolRecord &record);

/**
 * @brief The built-in cards of one profile session: mapped from the provider's records on the first
 * call and kept for the session.
 */
class LocalSymbolRepository : public SymbolRepository,
                              public std::enable_shared_from_this<LocalSymbolRepository>
{
public:
    explicit LocalSymbolRepository(std::shared_ptr<const LocalSymbolProvider> provider);

    [[nodiscard]] QCoro::Task<QList<AacSymbol>> all() override;

private:
    std::shared_ptr<const LocalSymbolProvider> m_provider;
    std::optional<QList<AacSymbol>> m_symbols;
};

} // namespace parlima
