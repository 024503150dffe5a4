// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/async/serial_queue.h"
#include "app/core/errors/app_errors.h"
#include "app/core/localization/storage_strings.h"
#include "app/data/services/bounded_json.h"
#include "app/data/services/encrypted_local_snapshots.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief One profile record whose value has a codec (the saved-items library, the personal boards),
 * kept in memory after the first read and changed only through update().
 *
 * Operations run one after another in call order. Every value is encoded and decoded again before it
 * is written, so the reader's rules are also the writer's. Values are shared immutable objects: an
 * update whose transform returns the very object it was given writes nothing.
 */
template <typename T>
class EncryptedProfileDataStore : public std::enable_shared_from_this<EncryptedProfileDataStore<T>>
{
public:
    using Value = std::shared_ptr<const T>;
    using Decode = std::function<T(const nlohmann::ordered_json &)>;
    using Encode = std::function<nlohmann::ordered_json(const T &)>;
    using Transform = std::function<Value(Value)>;

    [[nodiscard]] static std::shared_ptr<EncryptedProfileDataStore>
    create(std::shared_ptr<EncryptedLocalSnapshots> snapshots, QString recordName, T emptyValue,
           Decode decode, Encode encode)
    {
        return std::shared_ptr<EncryptedProfileDataStore>(
            new EncryptedProfileDataStore(std::move(snapshots), std::move(recordName), std::move(emptyValue),
                                          std::move(decode), std::move(encode)));
    }

    /** The stored value (the empty value when nothing is stored); FormatError for a damaged record. */
    [[nodiscard]] QCoro::Task<Value> load()
    {
        auto self = this->shared_from_this();
        std::function<QCoro::Task<Value>()> operation = [self]() { return self->current(); };
        co_return co_await self->m_queue.run(std::move(operation));
    }

    /** Applies @p transform to the stored value, stores the result and returns it as now stored. */
    [[nodiscard]] QCoro::Task<Value> update(Transform transform)
    {
        auto self = this->shared_from_this();
        std::function<QCoro::Task<Value>()> operation = [self, transform]() {
            return self->apply(transform);
        };
        co_return co_await self->m_queue.run(std::move(operation));
    }

private:
    EncryptedProfileDataStore(std::shared_ptr<EncryptedLocalSnapshots> snapshots, QString recordName,
                              T emptyValue, Decode decode, Encode encode)
        : m_snapshots(std::move(snapshots))
        , m_recordName(std::move(recordName))
        , m_emptyValue(std::make_shared<const T>(std::move(emptyValue)))
        , m_decode(std::move(decode))
        , m_encode(std::move(encode))
    {
    }

    QCoro::Task<Value> current()
    {
        auto self = this->shared_from_this();
        // A copy: QCoro 0.8 moves out of a non-const lvalue given to co_return, which would empty the cache.
        if (m_cached) {
            co_return Value(m_cached);
        }
        auto read = m_snapshots->load(m_recordName);
        const std::optional<QString> text = co_await std::move(read);
        if (!text) {
            m_cached = m_emptyValue;
            co_return Value(m_cached);
        }
        const nlohmann::ordered_json document = parse(*text);
        m_cached = std::make_shared<const T>(m_decode(document));
        co_return Value(m_cached);
    }

    QCoro::Task<Value> apply(Transform transform)
    {
        auto self = this->shared_from_this();
        auto read = current();
        const Value before = co_await std::move(read);
        const Value after = transform(before);
        if (after == before) {
            co_return before;
        }
        // The round trip applies every read rule to the value about to be written.
        const nlohmann::ordered_json encoded = m_encode(*after);
        auto decoded = std::make_shared<const T>(m_decode(encoded));
        const QString text = QString::fromStdString(encoded.dump());
        try {
            auto save = m_snapshots->save(m_recordName, text);
            co_await std::move(save);
        } catch (...) {
            // What the vault holds now is unknown; the next read asks it again.
            m_cached.reset();
            throw;
        }
        m_cached = decoded;
        co_return Value(m_cached);
    }

    static nlohmann::ordered_json parse(const QString &text)
    {
        std::optional<nlohmann::ordered_json> document =
            json::parseBoundedJson(text, json::storedRecordBounds);
        if (!document) {
            throw FormatError(StorageStrings().invalidRecord());
        }
        return std::move(*document);
    }

    std::shared_ptr<EncryptedLocalSnapshots> m_snapshots;
    QString m_recordName;
    Value m_emptyValue;
    Decode m_decode;
    Encode m_encode;
    SerialQueue m_queue;
    Value m_cached;
};

} // namespace parlima
