// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/access_settings.h"

#include <QList>
#include <QtGlobal>

#include <optional>

namespace parlima {

/** @brief Where an entry sits: its index in the top group, then in each group below. */
using ScanPath = QList<int>;

/** @brief The groups and items scanning moves through, asked afresh at every step. */
class ScanTree
{
public:
    virtual ~ScanTree() = default;

    /** How many entries the group at @p group holds (the empty path is the top); 0 when it is none. */
    [[nodiscard]] virtual int childCount(const ScanPath &group) const = 0;
    /** Whether the entry at @p path is a group (it is entered when chosen) rather than an item. */
    [[nodiscard]] virtual bool isGroup(const ScanPath &path) const = 0;
    /** Whether the top group ends with a "back up one level" entry too, which leaves what is scanned. */
    [[nodiscard]] virtual bool topLeavable() const { return false; }
};

/**
 * @brief Where the scanning highlight is and how it moves through a ScanTree.
 *
 * The highlight starts on the first entry of the top group. Choosing a group enters it; every group
 * below the top ends with a "back up one level" entry that returns to the group above with the
 * highlight on the group it left. Choosing an item reports it and starts again at the top. Empty
 * groups are passed over. A leavable tree's top group ends with that entry too: choosing it reports
 * the empty path (leave what is scanned, such as an open list) and starts again at the top.
 *
 * In automatic scanning the highlight moves on every interval and scanning pauses, with nothing
 * highlighted, after it has gone round one group the given number of times; the next choice then
 * starts again at the top instead of choosing. In step scanning it moves only when told to and never
 * pauses. Times are milliseconds of one clock, given by the caller, so tests control them.
 */
class ScanEngine
{
public:
    explicit ScanEngine(const ScanTree &tree);

    void configure(ScanMode mode, int intervalMilliseconds, int loops);

    /** Starts (or starts again) at the first entry of the top group. */
    void start(qint64 now);
    /**
     * Starts (or starts again) on the entry @p index of the top group, or, given @p inside, inside it
     * on its entry @p inside (its first when that is none) when it is a group that holds something;
     * on the first entry of the top group when @p index is none.
     */
    void resumeAt(int index, std::optional<int> inside, qint64 now);
    void stop();

    [[nodiscard]] bool running() const { return m_running; }
    [[nodiscard]] bool paused() const { return m_running && m_paused; }
    /** The group the highlight moves in. */
    [[nodiscard]] const ScanPath &group() const { return m_group; }
    /** The highlighted entry; nothing when stopped, paused or when there is nothing to scan. */
    [[nodiscard]] std::optional<ScanPath> highlighted() const;
    /** Whether the highlight is on the group's "back up one level" entry. */
    [[nodiscard]] bool backHighlighted() const;
    /** Counts every change of the highlight, so that a caller can tell one happened. */
    [[nodiscard]] quint64 moves() const { return m_moves; }

    /** When the highlight moves by itself next (automatic scanning only). */
    [[nodiscard]] std::optional<qint64> nextDeadline() const;
    /** Moves the highlight once for each interval that has ended by @p now. */
    void advanceTo(qint64 now);
    /** Moves the highlight to the next entry (step scanning; a paused scan starts again). */
    void step(qint64 now);
    /** Chooses the highlighted entry; gives the item chosen, if it was an item, or the empty path to leave.
     */
    std::optional<ScanPath> choose(qint64 now);
    /** Stops the highlight where it is while a switch is held, and lets it go on afterwards. */
    void setHeld(bool held, qint64 now);
    /** After the tree changed: keeps the highlight where it still fits, else starts at the top. */
    void revalidate(qint64 now);

private:
    /** Entries at the current level, counting the "back up one level" entry. */
    [[nodiscard]] int slotCount() const;
    [[nodiscard]] bool skipped(int index) const;
    [[nodiscard]] std::optional<int> firstSlot() const;
    [[nodiscard]] bool validGroup(const ScanPath &group) const;
    void moveOn(qint64 at, bool countLoops);
    void enter(ScanPath group, int index, qint64 now);

    const ScanTree &m_tree;
    ScanMode m_mode = ScanMode::automatic;
    int m_interval = 1500;
    int m_loops = 3;

    bool m_running = false;
    bool m_paused = false;
    ScanPath m_group;
    std::optional<int> m_index;
    int m_loopsDone = 0;
    std::optional<qint64> m_deadline;
    std::optional<qint64> m_heldRemaining;
    quint64 m_moves = 0;
};

} // namespace parlima
