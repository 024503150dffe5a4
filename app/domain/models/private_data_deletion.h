// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

namespace parlima {

/** @brief A group of private data that can be erased on its own, in display order. */
enum class PrivateDataArea {
    preferences, /**< voice, accessibility, consents and the recommendation mode */
    vocabulary,  /**< the personal pictograms */
    learning,    /**< the learned transition counts */
    llm,         /**< the language-model settings and every provider's key */
    message,     /**< the message being composed; cleared by the communication view model */
    boards,      /**< the personal boards */
    saved,       /**< favourites and saved phrases */
    history,     /**< the recently spoken sentences */
    activity,    /**< the activity record and its switch */
};

/** Every area, in display order. */
[[nodiscard]] QList<PrivateDataArea> allPrivateDataAreas();
/** The name the deletion dialog shows for @p area. */
[[nodiscard]] QString privateDataAreaLabel(PrivateDataArea area);
/** What erasing @p area does, as the deletion dialog explains it. */
[[nodiscard]] QString privateDataAreaDescription(PrivateDataArea area);

/**
 * @brief The verified outcome of one deletion: the areas erased and read back empty, the areas whose
 * erasure or verification failed (each in erasing order, each once), whether stopping speech and
 * listening was confirmed, and whether earlier copies of the store were made unreadable (its key
 * replaced) after the erasure.
 */
class PrivateDataDeletionResult
{
public:
    PrivateDataDeletionResult(QList<PrivateDataArea> erasedAreas, QList<PrivateDataArea> failedAreas,
                              bool stopVerified, bool earlierCopiesSealed = true);

    [[nodiscard]] const QList<PrivateDataArea> &erasedAreas() const { return m_erasedAreas; }
    [[nodiscard]] const QList<PrivateDataArea> &failedAreas() const { return m_failedAreas; }
    [[nodiscard]] bool stopVerified() const { return m_stopVerified; }
    [[nodiscard]] bool earlierCopiesSealed() const { return m_earlierCopiesSealed; }
    /** No area failed, the stop was confirmed and no earlier copy of the store still opens. */
    [[nodiscard]] bool successful() const
    {
        return m_failedAreas.isEmpty() && m_stopVerified && m_earlierCopiesSealed;
    }

    bool operator==(const PrivateDataDeletionResult &other) const = default;

private:
    QList<PrivateDataArea> m_erasedAreas;
    QList<PrivateDataArea> m_failedAreas;
    bool m_stopVerified;
    bool m_earlierCopiesSealed;
};

} // namespace parlima
