// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_review.h"

#include <QPointer>

namespace parlima {

MessageReview::MessageReview(ReviewedMessage &message, QObject *parent)
    : QObject(parent)
    , m_message(message)
{
}

int MessageReview::literalIndex() const
{
    // The literal text is appended after the wordings in present(), so with two wordings in rows 0
    // and 1 its row is 2.
    return m_literal.isEmpty() ? -1 : static_cast<int>(m_options.size());
}

bool MessageReview::selectedEdited() const
{
    return m_selected >= 0 && m_selected < m_texts.size() && m_selected < m_originals.size() &&
           m_texts.at(m_selected) != m_originals.at(m_selected);
}

bool MessageReview::canConfirm() const
{
    return m_selected >= 0 && m_selected < m_texts.size() && !m_texts.at(m_selected).trimmed().isEmpty();
}

void MessageReview::start(bool saveOnly, bool shown)
{
    // Cancelling first returns a running realisation to idle, which would otherwise refuse the new
    // one as busy, and makes the earlier request's revision stale.
    m_message.cancelPendingReview();
    setDialogDue(false);
    auto realizing = realize(Request{.saveOnly = saveOnly, .shown = shown, .revision = std::nullopt});
    Q_UNUSED(realizing);
}

QCoro::Task<> MessageReview::realize(Request request)
{
    const QPointer<MessageReview> guard(this);
    // The realisation takes its revision before it first waits: that is the one this request is for.
    auto realizing = m_message.realizeOptionsForReview();
    const qint64 revision = m_message.reviewRevision();
    request.revision = revision;
    // Stored before the wait, so a later start() replaces it and this coroutine can recognise
    // afterwards that it was superseded.
    m_pending = request;
    std::optional<QStringList> options;
    try {
        options = co_await std::move(realizing);
    } catch (...) {
        // The realisation reports its own failures as state.
    }
    // Nothing here keeps the review alive during the wait, so no member may be touched before this
    // check.
    if (!guard) {
        co_return;
    }
    const QStringList realized = options.value_or(QStringList());
    // Sent for superseded requests as well, and before the checks below, so a review started by a
    // receiver of the signal is noticed there.
    Q_EMIT reviewFinished(revision, realized);
    // A later request took its place, or the message moved on meanwhile.
    if (!m_pending || m_pending->revision != revision) {
        co_return;
    }
    m_pending.reset();
    if (!m_message.isReviewCurrent(revision)) {
        co_return;
    }
    present(revision, realized, request.saveOnly, request.shown);
}

void MessageReview::present(qint64 revision, const QStringList &realized, bool saveOnly, bool shown)
{
    const QString literal = m_message.literalText().trimmed();
    QStringList options = realized;
    if (options.isEmpty() && !literal.isEmpty()) {
        options << literal;
    }
    if (options.isEmpty()) {
        return;
    }
    // Speaking at once leaves the review presented earlier, its choice and its draft unchanged.
    if (!shown) {
        m_message.requestSpeakMessage(options.first());
        Q_EMIT spokenWithoutReview();
        return;
    }
    // When nothing was realised, the literal text is already the only option, and offering it
    // again would show it twice.
    const QString offered =
        !realized.isEmpty() && m_message.offersLiteralText(realized) ? literal : QString();
    m_revision = revision;
    m_composition = m_message.compositionRevision();
    m_options = options;
    m_literal = offered;
    m_originals = options;
    if (!offered.isEmpty()) {
        m_originals << offered;
    }
    m_saveOnly = saveOnly;
    m_canSave = m_message.hasLibraryStore();
    m_canReorder = m_message.messageLength() > 1;
    // The draft of the same message and wordings comes back.
    const bool fits = m_draft && m_draft->composition == m_composition && m_draft->options == options &&
                      m_draft->texts.size() == m_originals.size() && m_draft->selected >= 0 &&
                      m_draft->selected < m_originals.size();
    // A draft fits only row for row: with two wordings and a literal text it holds three texts,
    // and if the literal is no longer offered there are two originals, so the draft is not used.
    m_texts = fits ? m_draft->texts : m_originals;
    m_selected = fits ? m_draft->selected : 0;
    const int literalRow = literalIndex();
    // A literal row that the draft had selected or edited is shown at once, so that the edit is
    // not hidden.
    m_literalShown = literalRow >= 0 && (m_selected == literalRow || m_texts.at(literalRow) != offered);
    Q_EMIT presentedChanged();
    Q_EMIT choiceChanged();
    if (!m_current) {
        m_current = true;
        Q_EMIT currentChanged();
    }
    setDialogDue(true);
}

void MessageReview::dialogShown()
{
    setDialogDue(false);
}

void MessageReview::select(int index)
{
    if (index < 0 || index >= m_texts.size() || index == m_selected) {
        return;
    }
    m_selected = index;
    Q_EMIT choiceChanged();
    keepDraft();
}

void MessageReview::edit(int index, const QString &text)
{
    if (index < 0 || index >= m_texts.size() || m_texts.at(index) == text) {
        return;
    }
    m_texts[index] = text;
    // Editing a row also selects it, so confirm() takes the text edited last.
    m_selected = index;
    Q_EMIT choiceChanged();
    keepDraft();
}

void MessageReview::restore()
{
    if (m_selected >= 0 && m_selected < m_originals.size()) {
        edit(m_selected, m_originals.at(m_selected));
    }
    keepDraft();
}

void MessageReview::useLiteral()
{
    const int literalRow = literalIndex();
    if (literalRow < 0) {
        return;
    }
    m_literalShown = true;
    m_selected = literalRow;
    Q_EMIT choiceChanged();
    keepDraft();
}

bool MessageReview::confirm(bool save)
{
    // A dialog may still be open after the message has changed; its decision must not speak or
    // save a wording of the old message.
    if (!canConfirm() || !m_revision || !m_message.isReviewCurrent(*m_revision)) {
        return false;
    }
    const QString text = m_texts.at(m_selected).trimmed();
    if (save) {
        m_message.requestSaveReviewedPhrase(text);
        return false;
    }
    m_message.requestSpeakMessage(text);
    return true;
}

void MessageReview::applyOrder(const QStringList &elementIds)
{
    if (!m_revision || !m_message.isReviewCurrent(*m_revision)) {
        return;
    }
    // Closing is requested before the order changes, while the review is still current. An order
    // that changes nothing closes the dialog too, but starts no new review.
    Q_EMIT closeRequested();
    const qint64 before = m_message.compositionRevision();
    m_message.applyReviewOrder(elementIds);
    if (m_message.compositionRevision() != before) {
        start(m_saveOnly, true);
    }
}

void MessageReview::forgetDraft()
{
    m_draft.reset();
}

void MessageReview::refresh()
{
    // A draft belongs to one composition; once the message moves on, its texts no longer describe
    // the cards.
    if (m_draft && m_draft->composition != m_message.compositionRevision()) {
        m_draft.reset();
    }
    const bool current = m_revision && m_message.isReviewCurrent(*m_revision);
    if (current != m_current) {
        m_current = current;
        Q_EMIT currentChanged();
    }
    // A dialog that has not opened yet is withdrawn when its review lapses.
    if (m_dialogDue && !current) {
        setDialogDue(false);
    }
}

void MessageReview::keepDraft()
{
    // Choices made after the message changed are not kept, so a stale dialog cannot replace the
    // draft.
    if (m_revision && m_message.isReviewCurrent(*m_revision) &&
        m_message.compositionRevision() == m_composition) {
        m_draft = Draft{
            .composition = m_composition, .options = m_options, .selected = m_selected, .texts = m_texts};
    }
}

void MessageReview::setDialogDue(bool due)
{
    if (m_dialogDue == due) {
        return;
    }
    m_dialogDue = due;
    Q_EMIT dialogDueChanged();
}

} // namespace parlima
