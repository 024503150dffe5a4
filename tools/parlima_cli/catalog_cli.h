// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/repositories/local_pictogram_catalog_repository.h"
#include "app/domain/models/aac_symbol.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QEventLoop>

#include <nlohmann/json.hpp>

#include <exception>
#include <memory>
#include <optional>

namespace parlima::cli {

namespace detail {

template <typename T>
struct Completion
{
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
};

template <typename T>
QCoro::Task<> complete(QCoro::Task<T> task, Completion<T> *completion)
{
    try {
        completion->value.emplace(co_await std::move(task));
    } catch (...) {
        completion->error = std::current_exception();
    }
    completion->done = true;
    completion->loop.quit();
}

} // namespace detail

/** Runs the event loop until @p task finishes; returns its value or rethrows its exception. */
template <typename T>
T runToCompletion(QCoro::Task<T> task)
{
    detail::Completion<T> completion;
    auto running = detail::complete(std::move(task), &completion);
    if (!completion.done) {
        completion.loop.exec();
    }
    if (completion.error) {
        std::rethrow_exception(completion.error);
    }
    return std::move(*completion.value);
}

/**
 * The catalogue repository over @p catalogFile, or over the catalogue asset in the data folder
 * beside the executable when no file is given.
 */
[[nodiscard]] std::shared_ptr<LocalPictogramCatalogRepository> openCatalog(const QString &catalogFile);

/** Every field of @p symbol, in a fixed order. */
[[nodiscard]] nlohmann::ordered_json symbolToJson(const AacSymbol &symbol);

/** @p value as one line of UTF-8 on standard output. */
void printJson(const nlohmann::ordered_json &value);

} // namespace parlima::cli
