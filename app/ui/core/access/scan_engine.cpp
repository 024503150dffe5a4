// SPDX-License-Identifier: GPL-3.0-or-later
#include "scan_engine.h"

namespace parlima {

// Moves a highlight through a tree of groups and items, driven purely by the times the caller
// passes in. A position is a group path plus a slot in that group, and the slot just past the
// group's children is the "back up one level" entry. Changes of level go through enter(), steps
// within a level through moveOn(). The tree is asked again at each use, so after it changes
// revalidate() has to run before the stored position can be relied on.
ScanEngine::ScanEngine(const ScanTree &tree)
    : m_tree(tree)
{
}

void ScanEngine::configure(ScanMode mode, int intervalMilliseconds, int loops)
{
    m_mode = mode;
    // With an interval of 0 each new deadline would equal the last, and advanceTo() would run
    // through the loops at once and pause. A deadline already set keeps its time; the new interval
    // counts from the next move.
    m_interval = qMax(1, intervalMilliseconds);
    m_loops = qMax(1, loops);
}

void ScanEngine::start(qint64 now)
{
    m_running = true;
    m_paused = false;
    enter({}, -1, now);
}

void ScanEngine::resumeAt(int index, std::optional<int> inside, qint64 now)
{
    m_running = true;
    m_paused = false;
    const ScanPath group{index};
    // The index is checked before the tree is asked about the group. An entry that cannot be
    // entered is highlighted in the top group instead.
    if (inside && index >= 0 && index < m_tree.childCount({}) && m_tree.isGroup(group) &&
        m_tree.childCount(group) > 0) {
        enter(group, *inside, now);
    } else {
        enter({}, index, now);
    }
}

void ScanEngine::stop()
{
    m_running = false;
    m_paused = false;
    m_group.clear();
    m_index.reset();
    m_deadline.reset();
    m_heldRemaining.reset();
    ++m_moves;
}

std::optional<ScanPath> ScanEngine::highlighted() const
{
    if (!m_running || m_paused || !m_index) {
        return std::nullopt;
    }
    ScanPath path = m_group;
    path.append(*m_index);
    return path;
}

bool ScanEngine::backHighlighted() const
{
    return highlighted() && *m_index == m_tree.childCount(m_group);
}

std::optional<qint64> ScanEngine::nextDeadline() const
{
    if (m_mode != ScanMode::automatic || !highlighted()) {
        return std::nullopt;
    }
    return m_deadline;
}

void ScanEngine::advanceTo(qint64 now)
{
    while (const std::optional<qint64> due = nextDeadline()) {
        if (*due > now) {
            return;
        }
        // Moving from the due time rather than from now keeps the rhythm after a late call: at
        // interval 1000, due 1000 and now 3500 it moves for 1000, 2000 and 3000, and leaves 4000
        // as the deadline.
        moveOn(*due, true);
    }
}

void ScanEngine::step(qint64 now)
{
    if (!m_running) {
        return;
    }
    if (m_paused) {
        start(now);
        return;
    }
    moveOn(now, m_mode == ScanMode::automatic);
}

std::optional<ScanPath> ScanEngine::choose(qint64 now)
{
    if (!m_running) {
        return std::nullopt;
    }
    if (m_paused) {
        start(now);
        return std::nullopt;
    }
    const std::optional<ScanPath> path = highlighted();
    if (!path) {
        return std::nullopt;
    }
    if (backHighlighted()) {
        if (m_group.isEmpty()) {
            start(now);
            return ScanPath{};
        }
        // From the group {2, 1} this returns to the group {2} with slot 1 highlighted.
        ScanPath above = m_group;
        const int left = above.takeLast();
        enter(above, left, now);
        return std::nullopt;
    }
    if (m_tree.isGroup(*path)) {
        enter(*path, -1, now);
        return std::nullopt;
    }
    start(now);
    return path;
}

void ScanEngine::setHeld(bool held, qint64 now)
{
    // A deadline of 5000 held at 4200 keeps 800, so a release at 9000 makes it 9800. Being told
    // twice that the switch is held changes nothing, as the deadline is already empty.
    if (held && m_deadline && !m_heldRemaining) {
        m_heldRemaining = qMax<qint64>(0, *m_deadline - now);
        m_deadline.reset();
    } else if (!held && m_heldRemaining) {
        m_deadline = now + *m_heldRemaining;
        m_heldRemaining.reset();
    }
}

void ScanEngine::revalidate(qint64 now)
{
    if (!m_running || m_paused) {
        return;
    }
    if (!validGroup(m_group)) {
        start(now);
        return;
    }
    // The group still stands, so the highlight goes to its first usable slot, not to the top.
    if (!m_index || *m_index >= slotCount() || skipped(*m_index)) {
        enter(m_group, -1, now);
    }
}

int ScanEngine::slotCount() const
{
    return m_tree.childCount(m_group) + (m_group.isEmpty() && !m_tree.topLeavable() ? 0 : 1);
}

bool ScanEngine::skipped(int index) const
{
    // The back entry is never passed over, so a group below the top has a usable slot even when it
    // is empty.
    if (index >= m_tree.childCount(m_group)) {
        return false;
    }
    ScanPath path = m_group;
    path.append(index);
    return m_tree.isGroup(path) && m_tree.childCount(path) == 0;
}

std::optional<int> ScanEngine::firstSlot() const
{
    for (int index = 0; index < slotCount(); ++index) {
        if (!skipped(index)) {
            return index;
        }
    }
    return std::nullopt;
}

bool ScanEngine::validGroup(const ScanPath &group) const
{
    ScanPath prefix;
    for (const int index : group) {
        if (index < 0 || index >= m_tree.childCount(prefix)) {
            return false;
        }
        prefix.append(index);
        if (!m_tree.isGroup(prefix)) {
            return false;
        }
    }
    return true;
}

void ScanEngine::moveOn(qint64 at, bool countLoops)
{
    const int slotTotal = slotCount();
    if (!m_index || slotTotal == 0) {
        enter(m_group, -1, at);
        return;
    }
    int next = *m_index;
    // The bound ends the search after one round when the other slots are empty groups. With 3
    // slots and 2 loops, the first wrap goes on at slot 0 and the second pauses.
    for (int tried = 0; tried < slotTotal; ++tried) {
        ++next;
        if (next >= slotTotal) {
            next = 0;
            if (countLoops && ++m_loopsDone >= m_loops) {
                m_paused = true;
                m_deadline.reset();
                ++m_moves;
                return;
            }
        }
        if (!skipped(next)) {
            break;
        }
    }
    m_index = next;
    m_deadline = at + m_interval;
    ++m_moves;
}

void ScanEngine::enter(ScanPath group, int index, qint64 now)
{
    m_group = std::move(group);
    m_loopsDone = 0;
    m_heldRemaining.reset();
    // An index that is negative, past the end or on an empty group falls back to the first usable
    // slot.
    m_index = index >= 0 && index < slotCount() && !skipped(index) ? std::optional(index) : firstSlot();
    m_deadline = now + m_interval;
    ++m_moves;
}

} // namespace parlima
