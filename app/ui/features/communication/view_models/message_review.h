// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace parlima {

/**
 * @brief What a review works on: the message, its realisation, and speaking or saving a wording.
 * The communication view model is the one implementation.
 */
class ReviewedMessage
{
public:
    virtual ~ReviewedMessage() = default;

    /** The candidate sentences of the message, or none (busy, empty, failed or changed meanwhile). */
    [[nodiscard]] virtual QCoro::Task<std::optional<QStringList>> realizeOptionsForReview() = 0;
    [[nodiscard]] virtual qint64 reviewRevision() const = 0;
    [[nodiscard]] virtual bool isReviewCurrent(qint64 revision) const = 0;
    virtual void cancelPendingReview() = 0;
    [[nodiscard]] virtual qint64 compositionRevision() const = 0;
    [[nodiscard]] virtual QString literalText() const = 0;
    [[nodiscard]] virtual bool offersLiteralText(const QStringList &options) const = 0;
    [[nodiscard]] virtual int messageLength() const = 0;
    [[nodiscard]] virtual bool hasLibraryStore() const = 0;
    virtual void applyReviewOrder(const QStringList &elementIds) = 0;
    /** Speaks the chosen wording of the message, with the cards' own sounds in their places. */
    virtual void requestSpeakMessage(const QString &text) = 0;
    virtual void requestSaveReviewedPhrase(const QString &text) = 0;
};

/**
 * @brief The review of the message before it is spoken or saved: the request under way, the wordings
 * shown, the person's choice and edits (kept as a draft while the message stays the same), and whether
 * the review still belongs to the message.
 *
 * The screen asks for a review with start(); once the wordings are there, `dialogDue` turns true and
 * the screen opens its dialog and says so with dialogShown(). Without review before speaking, the
 * first wording is said at once instead. The dialog binds to the wordings and hands every choice,
 * edit and confirmation back here; a decision taken on a review that is no longer current does
 * nothing.
 */
class MessageReview : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The communication view model makes its review.")

    /** A review is ready and waits for its dialog — NOTIFY dialogDueChanged. */
    Q_PROPERTY(bool dialogDue READ dialogDue NOTIFY dialogDueChanged FINAL)
    /** The review shown still belongs to the message on screen — NOTIFY currentChanged. */
    Q_PROPERTY(bool current READ current NOTIFY currentChanged FINAL)

    // The review shown — NOTIFY presentedChanged.
    /** The wordings offered (the main one first); the literal text alone when none was realised. */
    Q_PROPERTY(QStringList options READ options NOTIFY presentedChanged FINAL)
    /** The cards' own text, offered besides the wordings; empty when it is not worth offering. */
    Q_PROPERTY(QString literal READ literal NOTIFY presentedChanged FINAL)
    /** The wordings followed by the literal text, when offered: what each editable text started as. */
    Q_PROPERTY(QStringList originals READ originals NOTIFY presentedChanged FINAL)
    /** The review saves a phrase instead of speaking. */
    Q_PROPERTY(bool saveOnly READ saveOnly NOTIFY presentedChanged FINAL)
    Q_PROPERTY(bool canSave READ canSave NOTIFY presentedChanged FINAL)
    Q_PROPERTY(bool canReorder READ canReorder NOTIFY presentedChanged FINAL)

    // The person's choice — NOTIFY choiceChanged.
    /** One editable text per original. */
    Q_PROPERTY(QStringList texts READ texts NOTIFY choiceChanged FINAL)
    Q_PROPERTY(int selected READ selected NOTIFY choiceChanged FINAL)
    /** The row of the literal text; -1 when it is not offered. */
    Q_PROPERTY(int literalIndex READ literalIndex NOTIFY presentedChanged FINAL)
    /** The literal text's row is shown. */
    Q_PROPERTY(bool literalShown READ literalShown NOTIFY choiceChanged FINAL)
    /** The selected text differs from its original. */
    Q_PROPERTY(bool selectedEdited READ selectedEdited NOTIFY choiceChanged FINAL)
    /** The selected text is not blank: it can be spoken or saved. */
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY choiceChanged FINAL)

public:
    explicit MessageReview(ReviewedMessage &message, QObject *parent = nullptr);

    [[nodiscard]] bool dialogDue() const { return m_dialogDue; }
    [[nodiscard]] bool current() const { return m_current; }
    [[nodiscard]] const QStringList &options() const { return m_options; }
    [[nodiscard]] const QString &literal() const { return m_literal; }
    [[nodiscard]] const QStringList &originals() const { return m_originals; }
    [[nodiscard]] bool saveOnly() const { return m_saveOnly; }
    [[nodiscard]] bool canSave() const { return m_canSave; }
    [[nodiscard]] bool canReorder() const { return m_canReorder; }
    [[nodiscard]] const QStringList &texts() const { return m_texts; }
    [[nodiscard]] int selected() const { return m_selected; }
    [[nodiscard]] int literalIndex() const;
    [[nodiscard]] bool literalShown() const { return m_literalShown; }
    [[nodiscard]] bool selectedEdited() const;
    [[nodiscard]] bool canConfirm() const;

    /**
     * Reviews the message: realises it (dropping any review under way) and then either makes the
     * dialog due or, when @p shown is false, says the first wording at once. @p saveOnly reviews it
     * to be saved as a phrase.
     */
    Q_INVOKABLE void start(bool saveOnly, bool shown);
    /** The dialog of the due review is open (or could not open): it is no longer due. */
    Q_INVOKABLE void dialogShown();
    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void edit(int index, const QString &text);
    /** Gives the selected text its original wording back. */
    Q_INVOKABLE void restore();
    /** Shows the literal text's row and selects it. */
    Q_INVOKABLE void useLiteral();
    /**
     * Speaks the selected text (or saves it, with @p save) while the review is current; true when it
     * was spoken. Blank text does nothing (see `canConfirm`).
     */
    Q_INVOKABLE bool confirm(bool save);
    /**
     * The cards were reordered from the review: while it is current the review closes, the message takes
     * the new order and, when that changed it, it is reviewed again.
     */
    Q_INVOKABLE void applyOrder(const QStringList &elementIds);
    /** Forgets the draft (the application was hidden). */
    void forgetDraft();
    /** Re-reads whether the review is current; the owner calls it after each change of its state. */
    void refresh();

Q_SIGNALS:
    void dialogDueChanged();
    void currentChanged();
    void presentedChanged();
    void choiceChanged();
    /** A review ended its realisation: @p options is empty when none came back. */
    void reviewFinished(qint64 revision, const QStringList &options);
    /** Without review, the first wording is being said. */
    void spokenWithoutReview();
    /** The review's dialog is to close (its cards were reordered). */
    void closeRequested();

private:
    /** @brief The request under way: what it is for and whether its dialog is to be shown. */
    struct Request
    {
        bool saveOnly = false;
        bool shown = true;
        std::optional<qint64> revision;
    };
    /** @brief What the person chose and edited, kept for a later review of the same message. */
    struct Draft
    {
        qint64 composition = 0;
        QStringList options;
        int selected = 0;
        QStringList texts;
    };

    QCoro::Task<> realize(Request request);
    void present(qint64 revision, const QStringList &realized, bool saveOnly, bool shown);
    void keepDraft();
    void setDialogDue(bool due);

    ReviewedMessage &m_message;
    std::optional<Request> m_pending;
    std::optional<Draft> m_draft;
    bool m_dialogDue = false;
    bool m_current = false;
    /** The revision of the review presented; none before the first. */
    std::optional<qint64> m_revision;
    qint64 m_composition = 0;
    QStringList m_options;
    QString m_literal;
    QStringList m_originals;
    bool m_saveOnly = false;
    bool m_canSave = false;
    bool m_canReorder = false;
    QStringList m_texts;
    int m_selected = 0;
    bool m_literalShown = false;
};

} // namespace parlima
