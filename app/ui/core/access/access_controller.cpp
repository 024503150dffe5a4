// SPDX-License-Identifier: GPL-3.0-or-later
#include "access_controller.h"

#include "app/ui/core/access/choice_method.h"

#include "scan_target.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QSet>

namespace parlima {

namespace {

/** How often the dwell ring is redrawn while it fills. */
constexpr int dwellFrameMilliseconds = 33;
/** How often a scan with nothing to highlight (a screen still being laid out) looks again. */
constexpr int emptyScanRetryMilliseconds = 250;
/** How stale the targets may be while the pointer moves. */
constexpr int pointerRebuildMilliseconds = 100;
/** How far a resting pointer may wander (a tremor, a head pointer's noise) without leaving its target. */
constexpr qreal jitterPixels = 8;
/** How long nothing is chosen after a choice or a new dialog while the pointer stays still. */
constexpr int quietMilliseconds = 800;

QRectF itemRect(const QQuickItem *item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QRectF rectOf(const ItemScanTree::Node *node)
{
    if (node == nullptr) {
        return {};
    }
    if (node->target != nullptr && node->item != nullptr) {
        return node->item->mapRectToScene(QRectF(0, 0, node->item->width(), node->item->height()));
    }
    QRectF united;
    for (const ItemScanTree::Node &child : node->children) {
        united = united.united(rectOf(&child));
    }
    // A block of a long list is drawn where the list shows it.
    return node->block ? united.intersected(node->clip) : united;
}

/** The items (not groups or lines) under @p node. */
void collectItems(const ItemScanTree::Node *node, QSet<const QQuickItem *> &into)
{
    if (node == nullptr) {
        return;
    }
    if (!node->group) {
        into.insert(node->item.data());
        return;
    }
    for (const ItemScanTree::Node &child : node->children) {
        collectItems(&child, into);
    }
}

QString labelOf(const ItemScanTree::Node *node)
{
    if (node == nullptr) {
        return {};
    }
    if (node->target != nullptr) {
        return node->target->spokenLabel();
    }
    if (node->block && !node->children.isEmpty()) {
        // A block of a long list is named by its first row, which it always shows (the others may not
        // be made yet).
        const QString first = labelOf(&node->children.first());
        return first.isEmpty() ? first : first + QStringLiteral(" …");
    }
    // A line of cards is read out as the cards it holds.
    QStringList labels;
    for (const ItemScanTree::Node &child : node->children) {
        labels.append(labelOf(&child));
    }
    labels.removeAll(QString());
    return labels.join(QStringLiteral(", "));
}

} // namespace

AccessController::AccessController(QObject *parent)
    : QObject(parent)
    , m_systemClock(new SystemAccessClock(this))
{
    setClock(nullptr);
    connect(ScanTarget::scopeNotifier(), SIGNAL(changed()), this, SLOT(scopesChanged()),
            Qt::QueuedConnection);
    connect(ScanTarget::scopeNotifier(), &ScanScopeRegistry::textEntryRequested, this,
            &AccessController::textFieldChosen);
    connect(ScanTarget::scopeNotifier(), &ScanScopeRegistry::adjustRequested, this,
            &AccessController::sliderChosen);
}

AccessController::~AccessController()
{
    if (m_window != nullptr) {
        m_window->removeEventFilter(this);
    }
}

void AccessController::setRoot(QQuickItem *root)
{
    if (m_root == root) {
        return;
    }
    if (m_root != nullptr) {
        disconnect(m_root, nullptr, this, nullptr);
    }
    m_root = root;
    if (m_root != nullptr) {
        connect(m_root, &QQuickItem::windowChanged, this, &AccessController::watchWindow);
    }
    watchWindow();
    restart();
    Q_EMIT rootChanged();
}

void AccessController::setClock(AccessClock *clock)
{
    AccessClock *next = clock != nullptr ? clock : m_systemClock;
    if (m_clock == next) {
        return;
    }
    if (m_clock != nullptr) {
        m_clock->cancelWake();
    }
    disconnect(m_clockConnection);
    m_clock = next;
    m_clockConnection = connect(m_clock, &AccessClock::woke, this, &AccessController::onWoke);
    restart();
    Q_EMIT clockChanged();
}

void AccessController::setSettings(const AccessSettings &settings)
{
    if (m_settings == settings) {
        return;
    }
    m_settings = settings;
    m_filter.setAcceptanceMilliseconds(m_settings.acceptanceMilliseconds());
    restart();
    Q_EMIT settingsChanged();
}

void AccessController::setBackLabel(const QString &label)
{
    if (m_backLabel == label) {
        return;
    }
    m_backLabel = label;
    Q_EMIT backLabelChanged();
}

void AccessController::componentComplete()
{
    m_complete = true;
    restart();
}

void AccessController::restart()
{
    if (!m_complete || m_clock == nullptr) {
        return;
    }
    const qint64 now = m_clock->now();
    m_filter.reset();
    m_dwellTracker.reset();
    m_dwellTracker.setDwellMilliseconds(m_settings.dwellMilliseconds());
    m_dwellItem = nullptr;
    m_engine.configure(m_settings.scanMode(), m_settings.intervalMilliseconds(), m_settings.loops());
    rebuildTree();
    if (method() == SwitchScanning && m_root != nullptr) {
        m_engine.start(now);
    } else {
        m_engine.stop();
    }
    publish(now);
    schedule();
}

void AccessController::watchWindow()
{
    QQuickWindow *window = m_root != nullptr ? m_root->window() : nullptr;
    if (window == m_window) {
        return;
    }
    if (m_window != nullptr) {
        m_window->removeEventFilter(this);
    }
    disconnect(m_frameConnection);
    m_window = window;
    if (m_window != nullptr) {
        m_window->installEventFilter(this);
        m_frameConnection = connect(m_window, &QQuickWindow::afterAnimating, this, &AccessController::follow);
    }
    Q_EMIT layerChanged();
}

QQuickItem *AccessController::layer() const
{
    return m_window != nullptr ? m_window->contentItem() : nullptr;
}

ScanTarget *AccessController::activeScope() const
{
    const QList<ScanTarget *> scopes = ScanTarget::openScopes();
    for (auto scope = scopes.crbegin(); scope != scopes.crend(); ++scope) {
        QQuickItem *item = (*scope)->item();
        if (item != nullptr && m_window != nullptr && item->window() == m_window) {
            return *scope;
        }
    }
    return nullptr;
}

QQuickItem *AccessController::activeRoot() const
{
    const ScanTarget *scope = activeScope();
    return scope != nullptr ? scope->item() : m_root.data();
}

void AccessController::rebuildTree()
{
    const QQuickItem *before = m_tree.root();
    if (method() == Touch) {
        m_tree.rebuild(nullptr);
    } else {
        const ScanTarget *scope = activeScope();
        m_tree.rebuild(scope != nullptr ? scope->item() : m_root.data(), scope != nullptr && scope->isList());
    }
    if (m_tree.root() != before) {
        Q_EMIT scannedChanged();
    }
}

void AccessController::refresh(qint64 now)
{
    if (method() == Touch) {
        return;
    }
    QQuickItem *scanned = activeRoot();
    const bool moved = scanned != m_tree.root();
    rebuildTree();
    m_lastRebuild = now;
    if (method() != SwitchScanning) {
        if (moved) {
            quieten(now);
        }
        return;
    }
    if (moved) {
        // A dialog opened or closed: scanning starts at the top of what is shown now.
        m_filter.reset();
        m_engine.start(now);
    } else {
        m_engine.revalidate(now);
    }
}

void AccessController::settle(qint64 now)
{
    m_settling = true;
    for (int steps = 0; steps < 10000; ++steps) {
        std::optional<qint64> due;
        int source = -1;
        const auto consider = [&](std::optional<qint64> at, int which) {
            if (at && *at <= now && (!due || *at < *due)) {
                due = at;
                source = which;
            }
        };
        consider(m_filter.nextDeadline(), 0);
        consider(m_engine.nextDeadline(), 1);
        if (method() == Dwell) {
            consider(m_dwellTracker.nextDeadline(), 2);
        }
        if (!due) {
            break;
        }
        if (source == 0) {
            const QList<std::pair<int, qint64>> counted = m_filter.advanceTo(*due);
            for (const auto &[id, at] : counted) {
                switchCounted(id, at);
            }
        } else if (source == 1) {
            m_engine.advanceTo(*due);
        } else if (const std::optional<quintptr> chosen = m_dwellTracker.advanceTo(*due)) {
            if (m_dwellItem != nullptr && quintptr(m_dwellItem.data()) == *chosen) {
                // What is chosen may change the screen under the pointer.
                quieten(*due);
                if (m_dwellItem == m_tree.root()) {
                    if (ScanTarget *scope = activeScope(); scope != nullptr && scope->isList()) {
                        scope->leave();
                    }
                } else if (m_dwellItem->inherits("QQuickScrollBar")) {
                    // A scroll bar pages its view towards the pointer, again after each dwell while
                    // the pointer stays: a pointer user scrolls a long list this way.
                    if (ItemScanTree::page(m_dwellItem, m_pointer)) {
                        m_dwellTracker.pointAt(0, *due);
                        m_dwellTracker.pointAt(quintptr(m_dwellItem.data()), *due);
                    }
                } else if (ScanTarget *target = ScanTarget::of(m_dwellItem)) {
                    const ChoiceMethod::Scope dwell(ActivityAccessMethod::dwell);
                    target->choose();
                }
            }
        }
    }
    m_settling = false;
}

void AccessController::switchDown(int id)
{
    const qint64 now = m_clock->now();
    settle(now);
    refresh(now);
    if (m_filter.press(id, now)) {
        switchCounted(id, now);
    } else if (m_filter.pending(id)) {
        // The highlight waits while the switch is held, so it chooses what was highlighted at the press.
        m_engine.setHeld(true, now);
    }
    publish(now);
    schedule();
}

void AccessController::switchUp(int id)
{
    const qint64 now = m_clock->now();
    settle(now);
    if (m_filter.release(id, now)) {
        switchCounted(id, now);
    }
    if (!m_filter.anyPending()) {
        m_engine.setHeld(false, now);
    }
    publish(now);
    schedule();
}

void AccessController::switchCounted(int id, qint64 at)
{
    m_engine.setHeld(false, at);
    if (m_settings.stepScanning() && id == 0) {
        m_engine.step(at);
        return;
    }
    const std::optional<ScanPath> chosen = m_engine.choose(at);
    if (!chosen) {
        return;
    }
    if (chosen->isEmpty()) {
        // The back entry of an open list: close it and go back to what it was opened from.
        if (ScanTarget *scope = activeScope(); scope != nullptr && scope->isList()) {
            scope->leave();
        }
        refresh(at);
        return;
    }
    const ItemScanTree::Node *node = m_tree.node(*chosen);
    const QPointer<ScanTarget> target = node != nullptr ? node->target : nullptr;
    const ItemScanTree::Node *zone = m_tree.node({chosen->first()});
    const QPointer<QQuickItem> zoneItem = zone != nullptr ? zone->item : nullptr;
    const QString zoneLabel = labelOf(zone);
    QSet<const QQuickItem *> zoneItems;
    collectItems(zone, zoneItems);
    if (target != nullptr) {
        const ChoiceMethod::Scope switches(m_settings.stepScanning() ? ActivityAccessMethod::twoSwitches
                                                                     : ActivityAccessMethod::oneSwitch);
        target->choose();
    }
    // What was chosen may have changed the screen.
    QQuickItem *const scanned = m_tree.root();
    refresh(at);
    if (m_tree.root() == scanned) {
        resumeAfter(*chosen, zoneItem, zoneLabel, zoneItems, at);
    }
}

void AccessController::resumeAfter(const ScanPath &chosen, QQuickItem *zone, const QString &zoneLabel,
                                   const QSet<const QQuickItem *> &zoneItems, qint64 now)
{
    if (const ScanTarget *scope = activeScope(); chosen.size() < 2 || zone == nullptr ||
                                                 !m_engine.running() ||
                                                 (scope != nullptr && scope->startsOver())) {
        return;
    }
    for (int index = 0; index < m_tree.childCount({}); ++index) {
        const ItemScanTree::Node *node = m_tree.node({index});
        if (node == nullptr || node->item != zone) {
            continue;
        }
        // A zone that now shows something else (a group opened, or closed again) is gone into at
        // once, on the first of its entries that is wholly new (the cards, not the zone's own title
        // line); otherwise the next choice is likely near the last one: the scan starts on its zone.
        if (labelOf(node) == zoneLabel) {
            m_engine.resumeAt(index, std::nullopt, now);
            return;
        }
        int fresh = -1;
        for (int entry = 0; entry < int(node->children.size()) && fresh < 0; ++entry) {
            QSet<const QQuickItem *> items;
            collectItems(&node->children[entry], items);
            if (!items.isEmpty() && !items.intersects(zoneItems)) {
                fresh = entry;
            }
        }
        m_engine.resumeAt(index, fresh, now);
        return;
    }
}

void AccessController::pointerAt(QPointF scenePoint)
{
    const qint64 now = m_clock->now();
    settle(now);
    if (now - m_lastRebuild >= pointerRebuildMilliseconds || m_tree.root() != activeRoot()) {
        refresh(now);
    }
    pointTo(scenePoint, true, now);
    publish(now);
    schedule();
}

void AccessController::pointTo(QPointF scenePoint, bool moved, qint64 now)
{
    if (moved && (scenePoint - m_quietFrom).manhattanLength() > jitterPixels) {
        m_dwellTracker.endQuiet(now);
    }
    m_pointer = scenePoint;
    m_pointerKnown = true;
    // Each target is found by its own rectangle; the one under the pointer keeps it while the pointer
    // wanders a few pixels past its edge.
    const ItemScanTree::Node *node = m_tree.itemAt(scenePoint);
    QQuickItem *item = node != nullptr ? node->item.data() : m_tree.scrollBarAt(scenePoint);
    if (item != m_dwellItem && m_dwellItem != nullptr && m_tree.root() != nullptr &&
        m_tree.root()->isAncestorOf(m_dwellItem) && m_dwellItem->isVisible() &&
        itemRect(m_dwellItem)
            .adjusted(-jitterPixels, -jitterPixels, jitterPixels, jitterPixels)
            .contains(scenePoint)) {
        item = m_dwellItem;
    }
    // Resting beside an open list, inside the window, leaves it the way its back entry does.
    QQuickItem *list = m_tree.topLeavable() ? m_tree.root() : nullptr;
    if (item == nullptr && list != nullptr && m_window != nullptr &&
        QRectF(0, 0, m_window->width(), m_window->height()).contains(scenePoint) &&
        !itemRect(list).contains(scenePoint)) {
        item = list;
    }
    m_dwellItem = item;
    m_dwellTracker.pointAt(quintptr(item), now);
}

void AccessController::quieten(qint64 now)
{
    m_quietFrom = m_pointer;
    m_dwellTracker.quietUntil(now + quietMilliseconds);
}

void AccessController::publish(qint64 now)
{
    QRectF rect;
    QString label;
    bool group = false;
    const bool moved = m_engine.moves() != m_publishedMoves;
    if (const std::optional<ScanPath> path = m_engine.highlighted()) {
        const bool back = m_engine.backHighlighted();
        const ItemScanTree::Node *node = m_tree.node(back ? m_engine.group() : *path);
        // Brought into view once, when the highlight comes to it; a long list makes the rows it scrolled
        // to, which are read at once (the entries stay where they are).
        if (!back && moved && m_tree.scrollIntoView(node)) {
            rebuildTree();
            node = m_tree.node(*path);
        }
        rect = rectOf(node);
        group = !back && node != nullptr && node->group;
        label = back ? m_backLabel : labelOf(node);
    }
    if (moved || rect != m_highlightRect || label != m_highlightLabel || group != m_highlightIsGroup) {
        m_publishedMoves = m_engine.moves();
        m_highlightRect = rect;
        m_highlightIsGroup = group;
        m_highlightLabel = label;
        Q_EMIT highlightChanged();
        if (moved && m_settings.auditoryScanning() && !label.isEmpty()) {
            Q_EMIT speakLabel(label);
        }
    }

    const QRectF dwellRect = method() == Dwell && m_dwellItem != nullptr ? itemRect(m_dwellItem) : QRectF();
    const double progress = method() == Dwell ? m_dwellTracker.progress(now) : 0.0;
    if (dwellRect != m_dwellRect || progress != m_dwellProgress) {
        m_dwellRect = dwellRect;
        m_dwellProgress = progress;
        Q_EMIT dwellChanged();
    }
}

void AccessController::follow()
{
    if (method() == Touch || m_settling) {
        return;
    }
    QRectF rect;
    if (m_engine.highlighted()) {
        rect = rectOf(m_tree.node(m_engine.backHighlighted() ? m_engine.group() : *m_engine.highlighted()));
    }
    if (rect != m_highlightRect) {
        m_highlightRect = rect;
        Q_EMIT highlightChanged();
    }
    const QRectF dwellRect = method() == Dwell && m_dwellItem != nullptr ? itemRect(m_dwellItem) : QRectF();
    if (dwellRect != m_dwellRect) {
        m_dwellRect = dwellRect;
        Q_EMIT dwellChanged();
    }
}

void AccessController::schedule()
{
    if (m_clock == nullptr) {
        return;
    }
    std::optional<qint64> next;
    const auto consider = [&next](std::optional<qint64> at) {
        if (at && (!next || *at < *next)) {
            next = at;
        }
    };
    consider(m_filter.nextDeadline());
    consider(m_engine.nextDeadline());
    if (method() == SwitchScanning && m_engine.running() && !m_engine.paused() && !m_engine.highlighted()) {
        consider(m_clock->now() + emptyScanRetryMilliseconds);
    }
    // Frames only while a ring fills: a pointer resting on what it chose costs nothing.
    if (method() == Dwell && m_dwellTracker.nextDeadline()) {
        consider(m_dwellTracker.nextDeadline());
        consider(m_clock->now() + dwellFrameMilliseconds);
    }
    // While the screen settles after a change, what comes under a still pointer is looked for again.
    if (const qint64 now = m_clock->now(); method() == Dwell && m_pointerKnown && m_dwellTracker.quiet(now)) {
        consider(std::min(now + pointerRebuildMilliseconds, m_dwellTracker.quietEnd()));
    }
    if (next) {
        m_clock->wakeAt(*next);
    } else {
        m_clock->cancelWake();
    }
}

void AccessController::onWoke()
{
    if (m_settling) {
        return;
    }
    const qint64 now = m_clock->now();
    settle(now);
    // The ring's frames come thirty times a second: the targets are read again at most every
    // pointerRebuildMilliseconds then, and at once when another dialog is shown.
    if (method() != Dwell || now - m_lastRebuild >= pointerRebuildMilliseconds ||
        m_tree.root() != activeRoot()) {
        refresh(now);
    }
    if (method() == Dwell && m_pointerKnown) {
        // The screen may have changed under a pointer that did not move.
        pointTo(m_pointer, false, now);
    }
    publish(now);
    schedule();
}

void AccessController::scopesChanged()
{
    if (method() == Touch || m_clock == nullptr) {
        return;
    }
    const qint64 now = m_clock->now();
    settle(now);
    refresh(now);
    if (method() == Dwell && m_pointerKnown) {
        pointTo(m_pointer, false, now);
    }
    publish(now);
    schedule();
}

void AccessController::textFieldChosen(QQuickItem *field)
{
    if (method() != Touch && field != nullptr && m_window != nullptr && field->window() == m_window) {
        Q_EMIT textEntryRequested(field);
    }
}

void AccessController::sliderChosen(QQuickItem *slider)
{
    if (method() != Touch && slider != nullptr && m_window != nullptr && slider->window() == m_window) {
        Q_EMIT adjustRequested(slider);
    }
}

int AccessController::switchKey(int id) const
{
    return id == 0 ? m_settings.firstSwitchKey() : m_settings.secondSwitchKey();
}

int AccessController::switchOfKey(int key) const
{
    // Enter on the keypad is the same switch as Return.
    const int normalized = key == Qt::Key_Enter ? int(Qt::Key_Return) : key;
    for (int id = 0; id < 2; ++id) {
        const int code = switchKey(id) == Qt::Key_Enter ? int(Qt::Key_Return) : switchKey(id);
        if (code == normalized) {
            return id;
        }
    }
    return -1;
}

bool AccessController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || method() == Touch) {
        return QObject::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int id = method() == SwitchScanning ? switchOfKey(key->key()) : -1;
        if (id < 0) {
            break;
        }
        // The system's repeats of a held key are swallowed; the filter sees only the real press.
        if (!key->isAutoRepeat()) {
            event->type() == QEvent::KeyPress ? switchDown(id) : switchUp(id);
        }
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        if (method() != SwitchScanning || !m_settings.mouseSwitches()) {
            break;
        }
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int id = mouse->button() == Qt::LeftButton ? 0 : mouse->button() == Qt::RightButton ? 1 : -1;
        if (id < 0) {
            break;
        }
        if (event->type() == QEvent::MouseButtonPress) {
            switchDown(id);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            switchUp(id);
        }
        return true;
    }
    case QEvent::MouseMove:
        if (method() == Dwell) {
            pointerAt(static_cast<QMouseEvent *>(event)->scenePosition());
        }
        break;
    case QEvent::Leave:
        if (method() == Dwell) {
            pointerAt(QPointF(-1e9, -1e9));
            m_pointerKnown = false;
        }
        break;
    case QEvent::FocusOut:
        // Releases that happen elsewhere never arrive: forget the switches held.
        m_filter.reset();
        m_engine.setHeld(false, m_clock->now());
        schedule();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace parlima
