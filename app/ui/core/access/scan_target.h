// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqml.h>

namespace parlima {

class ScanTarget;

/** @brief The open scopes, in the order they opened; changed() tells when one opens or closes. */
class ScanScopeRegistry : public QObject
{
    Q_OBJECT

public:
    QList<QPointer<ScanTarget>> open;

Q_SIGNALS:
    void changed();
    /** A text field was chosen by scanning or dwell: it wants the on-screen keyboard. */
    void textEntryRequested(QQuickItem *field);
    /** A slider was chosen by scanning or dwell: it wants the adjuster of its steps. */
    void adjustRequested(QQuickItem *slider);
};

/**
 * @brief Marks what switch scanning and dwell selection go through, as the attached property
 * `ScanTarget` of any item (or of a dialog):
 *
 * - `ScanTarget.kind: ScanTarget.Item`: a card or control that is chosen as a whole.
 * - `ScanTarget.Group`: a group entered when chosen, holding the targets inside it.
 * - `ScanTarget.Rows`: a group whose items are scanned row by row, as they are laid out.
 * - `ScanTarget.Scope`: a dialog; while it is open, scanning and dwell stay inside it.
 *
 * `ScanTarget.leading: true` puts a target first in its group instead of in reading order. After a
 * choice the scan goes on from the zone chosen in; in a scope with `ScanTarget.startsOver: true` it
 * starts again at the scope's top.
 *
 * Items without a kind are passed through: the targets inside them belong to the group around them.
 * Choosing a target emits chosen() when a handler is connected, and otherwise presses the item the
 * way assistive technology does (its accessible press action).
 *
 * Drop-downs, sliders and text fields need no mark: recognised() makes every ComboBox an item whose
 * list is a scope of its own while open (a list scope: its buttons are its entries, and leaving it
 * closes it), every Slider an item that asks for the adjuster of its steps when chosen, and every
 * editable text field an item that asks for the on-screen keyboard when chosen.
 */
class ScanTarget : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("ScanTarget is an attached property.")
    QML_ATTACHED(parlima::ScanTarget)
    Q_PROPERTY(Kind kind READ kind WRITE setKind NOTIFY kindChanged FINAL)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY labelChanged FINAL)
    Q_PROPERTY(bool leading READ leading WRITE setLeading NOTIFY leadingChanged FINAL)
    Q_PROPERTY(bool startsOver READ startsOver WRITE setStartsOver NOTIFY startsOverChanged FINAL)

public:
    enum Kind {
        None,  /**< passed through */
        Item,  /**< chosen as a whole */
        Group, /**< entered when chosen */
        Rows,  /**< entered when chosen, its items scanned row by row */
        Scope, /**< a dialog that keeps scanning inside while open */
    };
    Q_ENUM(Kind)

    explicit ScanTarget(QObject *attachee);
    ~ScanTarget() override;

    static ScanTarget *qmlAttachedProperties(QObject *object) { return new ScanTarget(object); }
    /** The attached object of @p object, when QML gave it one. */
    [[nodiscard]] static ScanTarget *of(QObject *object);
    /** Every open scope, the most recently opened last. */
    [[nodiscard]] static QList<ScanTarget *> openScopes();
    /** Tells when a scope opens or closes, and when a text field or a slider wants its helper. */
    [[nodiscard]] static ScanScopeRegistry *scopeNotifier();
    /**
     * The target of @p item: its own when it has a kind; a new item target for a drop-down, a
     * slider, an editable text field, or (with @p inList) a button of an open list; otherwise null.
     */
    [[nodiscard]] static ScanTarget *recognised(QQuickItem *item, bool inList);

    [[nodiscard]] Kind kind() const { return m_kind; }
    void setKind(Kind kind);
    /** The text spoken in auditory scanning; the item's accessible name when empty. */
    [[nodiscard]] const QString &label() const { return m_label; }
    void setLabel(const QString &label);
    /** Whether the target comes first in its group, whatever its place (the action most often wanted). */
    [[nodiscard]] bool leading() const { return m_leading; }
    void setLeading(bool leading);
    /**
     * Whether, in this scope, the scan starts again at its top after each choice (where what comes
     * first changes with every choice) instead of going on from the zone chosen in.
     */
    [[nodiscard]] bool startsOver() const { return m_startsOver; }
    void setStartsOver(bool startsOver);

    /** The item the target stands for: the attachee, or a dialog's own item. */
    [[nodiscard]] QQuickItem *item() const;
    /** Whether the target is shown now. */
    [[nodiscard]] bool shown() const;
    /** The label, or the item's accessible name. */
    [[nodiscard]] QString spokenLabel() const;
    /** Whether this scope is a drop-down's open list. */
    [[nodiscard]] bool isList() const { return m_list; }
    /** Chooses the target (see the class comment). */
    void choose();
    /** Closes a list scope (its "back up one level" entry was chosen). */
    void leave();

Q_SIGNALS:
    void kindChanged();
    void labelChanged();
    void leadingChanged();
    void startsOverChanged();
    void chosen();

private Q_SLOTS:
    void scopeShownChanged();

private:
    void watchScope();

    Kind m_kind = None;
    bool m_list = false;
    bool m_leading = false;
    bool m_startsOver = false;
    QString m_label;
    QMetaObject::Connection m_shownConnection;
};

} // namespace parlima
