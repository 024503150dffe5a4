// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/access_settings.h"
#include "app/ui/core/access/access_clock.h"
#include "app/ui/core/access/dwell_tracker.h"
#include "app/ui/core/access/scan_engine.h"
#include "app/ui/core/access/switch_filter.h"
#include "item_scan_tree.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QSet>
#include <QtQml/qqmlparserstatus.h>
#include <QtQml/qqmlregistration.h>

namespace parlima {

/**
 * @brief Switch scanning and dwell selection over one screen and the dialogs it opens.
 *
 * The screen gives its root item and the profile's access settings. With switch scanning the
 * controller takes the switch keys (and, when asked, the mouse buttons) from the window, moves a
 * highlight through the screen's ScanTarget groups and items and chooses what the switch selects;
 * while a ScanTarget.Scope (a dialog) is open, it scans that instead, and returns to the screen when it
 * closes. An open drop-down list is such a scope too: its entries, then a "back up one level" entry
 * that closes it. Choosing a text field asks for the on-screen keyboard (textEntryRequested()), and
 * choosing a slider for the adjuster that moves it a step at a time (adjustRequested()). With
 * dwell selection it chooses the item the pointer rests on; resting beside an open list closes it.
 * ScanHighlight and DwellRing draw what it reports.
 */
class AccessController : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *root READ root WRITE setRoot NOTIFY rootChanged FINAL)
    Q_PROPERTY(parlima::AccessClock *clock READ clock WRITE setClock NOTIFY clockChanged FINAL)
    Q_PROPERTY(parlima::AccessSettings settings READ settings WRITE setSettings NOTIFY settingsChanged FINAL)
    Q_PROPERTY(Method method READ method NOTIFY settingsChanged FINAL)
    Q_PROPERTY(QString backLabel READ backLabel WRITE setBackLabel NOTIFY backLabelChanged FINAL)

    Q_PROPERTY(bool scanning READ scanning NOTIFY highlightChanged FINAL)
    Q_PROPERTY(bool paused READ paused NOTIFY highlightChanged FINAL)
    Q_PROPERTY(QRectF highlightRect READ highlightRect NOTIFY highlightChanged FINAL)
    Q_PROPERTY(bool highlightIsBack READ highlightIsBack NOTIFY highlightChanged FINAL)
    Q_PROPERTY(bool highlightIsGroup READ highlightIsGroup NOTIFY highlightChanged FINAL)
    Q_PROPERTY(QQuickItem *layer READ layer NOTIFY layerChanged FINAL)
    Q_PROPERTY(QQuickItem *scanned READ scanned NOTIFY scannedChanged FINAL)
    Q_PROPERTY(QString highlightLabel READ highlightLabel NOTIFY highlightChanged FINAL)
    Q_PROPERTY(QRectF dwellRect READ dwellRect NOTIFY dwellChanged FINAL)
    Q_PROPERTY(double dwellProgress READ dwellProgress NOTIFY dwellChanged FINAL)

public:
    /** As AccessMethod counts them. */
    enum Method {
        Touch,          /**< no scanning, no dwell */
        SwitchScanning, /**< the highlight and the switches */
        Dwell,          /**< resting the pointer */
    };
    Q_ENUM(Method)

    explicit AccessController(QObject *parent = nullptr);
    ~AccessController() override;

    [[nodiscard]] QQuickItem *root() const { return m_root; }
    void setRoot(QQuickItem *root);
    [[nodiscard]] AccessClock *clock() const { return m_clock; }
    void setClock(AccessClock *clock);

    /** The profile's access settings the controller runs on; the defaults until they are given. */
    [[nodiscard]] const AccessSettings &settings() const { return m_settings; }
    void setSettings(const AccessSettings &settings);
    [[nodiscard]] Method method() const { return static_cast<Method>(m_settings.methodIndex()); }
    [[nodiscard]] const QString &backLabel() const { return m_backLabel; }
    void setBackLabel(const QString &label);

    [[nodiscard]] bool scanning() const { return m_engine.running(); }
    [[nodiscard]] bool paused() const { return m_engine.paused(); }
    /** Where the highlight is, in the window's coordinates; empty when nothing is highlighted. */
    [[nodiscard]] QRectF highlightRect() const { return m_highlightRect; }
    [[nodiscard]] bool highlightIsBack() const { return m_engine.backHighlighted(); }
    /** Whether the highlight is on a zone, a group or a line rather than on one item. */
    [[nodiscard]] bool highlightIsGroup() const { return m_highlightIsGroup; }
    /**
     * Where the highlight and the dwell ring are drawn: the window's content item, in which they go
     * above the dialogs; null while the screen is in no window.
     */
    [[nodiscard]] QQuickItem *layer() const;
    /**
     * What is scanned or pointed in now: the screen's root, the page shown or the open dialog; null
     * with touch. What tells assistive technology about the highlight goes inside it, so that it is
     * read with the dialog rather than behind it.
     */
    [[nodiscard]] QQuickItem *scanned() const { return m_tree.root(); }
    [[nodiscard]] const QString &highlightLabel() const { return m_highlightLabel; }
    [[nodiscard]] QRectF dwellRect() const { return m_dwellRect; }
    [[nodiscard]] double dwellProgress() const { return m_dwellProgress; }

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void rootChanged();
    void layerChanged();
    void scannedChanged();
    void clockChanged();
    void settingsChanged();
    void backLabelChanged();
    void highlightChanged();
    void dwellChanged();
    /** Auditory scanning: say @p label quietly and briefly, cutting off what was said before. */
    void speakLabel(const QString &label);
    /** A text field of the window was chosen: open the on-screen keyboard for @p field. */
    void textEntryRequested(QQuickItem *field);
    /** A slider of the window was chosen: open the adjuster of its steps for @p slider. */
    void adjustRequested(QQuickItem *slider);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void scopesChanged();
    void textFieldChosen(QQuickItem *field);
    void sliderChosen(QQuickItem *slider);

private:
    void restart();
    void watchWindow();
    /** The scope scanned now (the last one opened in the window), or null for the screen. */
    [[nodiscard]] ScanTarget *activeScope() const;
    [[nodiscard]] QQuickItem *activeRoot() const;
    void rebuildTree();
    /** Reads the targets again; starts at the top when the screen or dialog scanned has changed. */
    void refresh(qint64 now);
    /** Runs every timed step due by @p now, in the order they fall due. */
    void settle(qint64 now);
    void switchDown(int id);
    void switchUp(int id);
    void switchCounted(int id, qint64 at);
    void choose(const ItemScanTree::Node *node);
    void pointerAt(QPointF scenePoint);
    /** Finds what is under the pointer again; @p moved when the pointer moved to get there. */
    void pointTo(QPointF scenePoint, bool moved, qint64 now);
    /** After a choice or a new dialog: nothing is chosen until the pointer moves or a moment passes. */
    void quieten(qint64 now);
    /** Scanning goes on where the person was after choosing the item at @p chosen (the zone it is in). */
    void resumeAfter(const ScanPath &chosen, QQuickItem *zone, const QString &zoneLabel,
                     const QSet<const QQuickItem *> &zoneItems, qint64 now);
    void publish(qint64 now);
    /** Moves the drawn highlight and ring with their items (a view scrolled, a card moved). */
    void follow();
    void schedule();
    void onWoke();
    [[nodiscard]] int switchOfKey(int key) const;
    /** The key of the switch @p id (0 the first, 1 the second). */
    [[nodiscard]] int switchKey(int id) const;

    QPointer<QQuickItem> m_root;
    QPointer<QQuickWindow> m_window;
    QPointer<AccessClock> m_clock;
    SystemAccessClock *m_systemClock = nullptr;
    QMetaObject::Connection m_clockConnection;

    AccessSettings m_settings;
    QString m_backLabel;
    bool m_complete = false;

    ItemScanTree m_tree;
    ScanEngine m_engine{m_tree};
    SwitchFilter m_filter;
    DwellTracker m_dwellTracker;
    quint64 m_publishedMoves = 0;
    QRectF m_highlightRect;
    bool m_highlightIsGroup = false;
    QString m_highlightLabel;
    QMetaObject::Connection m_frameConnection;
    QPointF m_pointer;
    bool m_pointerKnown = false;
    /** Where the pointer was when the quiet time began: moving away from there ends it. */
    QPointF m_quietFrom;
    QPointer<QQuickItem> m_dwellItem;
    QRectF m_dwellRect;
    double m_dwellProgress = 0.0;
    bool m_settling = false;
    qint64 m_lastRebuild = 0;
};

} // namespace parlima
