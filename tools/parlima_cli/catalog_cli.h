// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/async/run_to_completion.h"
#include "app/data/repositories/local_pictogram_catalog_repository.h"
#include "app/domain/models/aac_symbol.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <optional>

namespace parlima::cli {

/**
 * The catalog repository over @p catalogFile, or over the catalog asset in the data folder
 * beside the executable when no file is given.
 */
[[nodiscard]] std::shared_ptr<LocalPictogramCatalogRepository> openCatalog(const QString &catalogFile);

/** Every field of @p symbol, in a fixed order. */
[[nodiscard]] nlohmann::ordered_json symbolToJson(const AacSymbol &symbol);

/** @p value as one line of UTF-8 on standard output. */
void printJson(const nlohmann::ordered_json &value);

} // namespace parlima::cli
