// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/private_data_deletion.h"
#include "app/domain/use_cases/delete_private_data.h"
#include "app/ui/features/communication/view_models/private_data_area_list_model.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief What an erasure of private data works on: the session's state in memory, which it quiets
 * before the stored data goes and brings in line with the erased data after. The communication view
 * model is the one implementation.
 */
class ErasableSession
{
public:
    virtual ~ErasableSession() = default;

    /** Keeps the owner (and so its erasure) alive while a coroutine of theirs waits. */
    [[nodiscard]] virtual std::shared_ptr<void> keepAlive() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
    /** Another exclusive operation (leaving the profile, an export) holds the barrier. */
    [[nodiscard]] virtual bool exclusiveOperationRuns() const = 0;
    /** Whether editing is locked; when it is, the session says so and how to unlock. */
    [[nodiscard]] virtual bool refusedWhileLocked() = 0;
    /** The erasure of @p areas begins: pending work is dropped and the message erased when asked for. */
    virtual void beginErasure(const QList<PrivateDataArea> &areas) = 0;
    /** Whether speech and listening both stopped. */
    [[nodiscard]] virtual QCoro::Task<bool> confirmStop() = 0;
    /** The erasure ended with @p result: what was erased goes from memory too. */
    virtual void applyErasure(const PrivateDataDeletionResult &result) = 0;
    /** The erasure is over: the screen, when still there, shows it and loads the profile again. */
    [[nodiscard]] virtual QCoro::Task<> afterErasure() = 0;
};

/**
 * @brief The erasure of private data as the privacy screen sees it: the areas this session can erase
 * (the message included), whether an erasure runs, and the verified result of the last one.
 */
class PrivateDataErasure : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The communication view model makes its erasure of private data.")

    // — NOTIFY deletionChanged.
    /** The areas this session can erase, the message included (roles area, label, description). */
    Q_PROPERTY(parlima::PrivateDataAreaListModel *deletableAreas READ deletableAreasModel CONSTANT FINAL)
    Q_PROPERTY(bool deletingPrivateData READ deletingPrivateData NOTIFY deletionChanged FINAL)
    /** A deletion has finished in this session. */
    Q_PROPERTY(bool hasDeletionResult READ hasDeletionResult NOTIFY deletionChanged FINAL)
    /** Areas (Area values) of the last deletion erased and read back empty. */
    Q_PROPERTY(QVariantList lastErasedAreas READ lastErasedAreas NOTIFY deletionChanged FINAL)
    /** Areas (Area values) of the last deletion whose erasure or check failed. */
    Q_PROPERTY(QVariantList lastFailedAreas READ lastFailedAreas NOTIFY deletionChanged FINAL)
    /** The last deletion confirmed that speech and listening stopped. */
    Q_PROPERTY(bool lastStopVerified READ lastStopVerified NOTIFY deletionChanged FINAL)

public:
    PrivateDataErasure(ErasableSession &session, std::shared_ptr<DeletePrivateData> deletion,
                       QObject *parent = nullptr);

    /** The areas this session can erase: those of the deletion use case, plus the message. */
    [[nodiscard]] QList<PrivateDataArea> deletableAreas() const;
    [[nodiscard]] PrivateDataAreaListModel *deletableAreasModel() const { return m_deletableAreas; }
    [[nodiscard]] bool deletingPrivateData() const { return m_deleting; }
    [[nodiscard]] const std::optional<PrivateDataDeletionResult> &lastDeletion() const
    {
        return m_lastDeletion;
    }
    [[nodiscard]] bool hasDeletionResult() const { return m_lastDeletion.has_value(); }
    [[nodiscard]] QVariantList lastErasedAreas() const;
    [[nodiscard]] QVariantList lastFailedAreas() const;
    [[nodiscard]] bool lastStopVerified() const { return m_lastDeletion && m_lastDeletion->stopVerified(); }

    /**
     * Erases @p areas (each deletable) with the speech stopped and reads them back; the message is
     * erased in memory. True when every area was erased and the stop confirmed; false at once while
     * inactive, during another exclusive operation or for an area that is not deletable.
     */
    [[nodiscard]] QCoro::Task<bool> deletePrivateData(QList<PrivateDataArea> areas);
    /** Starts deletePrivateData() for Area values; deletionFinished reports it. */
    Q_INVOKABLE void requestDeletePrivateData(const QVariantList &areas);

    /** Brings the list of areas up to date. */
    void refreshModel();

Q_SIGNALS:
    void deletionChanged();
    /** requestDeletePrivateData() ended. */
    void deletionFinished(bool successful);

private:
    QCoro::Task<> deleteForQml(QList<PrivateDataArea> areas);

    ErasableSession &m_session;
    std::shared_ptr<DeletePrivateData> m_deletion;
    bool m_deleting = false;
    std::optional<PrivateDataDeletionResult> m_lastDeletion;
    PrivateDataAreaListModel *m_deletableAreas = nullptr;
};

} // namespace parlima
