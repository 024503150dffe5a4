// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup_announcer.h"

#include "app/ui/features/communication/view_models/communication_view_model.h"
#include "app/ui/features/communication/view_models/symbol_list_model.h"

#include <QQuickWindow>

#include <chrono>
#include <cstdio>

namespace parlima {

namespace {

/** The first visible card under @p item, depth first. */
QQuickItem *firstCard(QQuickItem *item)
{
    // Depth first and in child order. A hidden child is skipped with everything beneath it, so a
    // card on a hidden page is not found.
    for (QQuickItem *child : item->childItems()) {
        if (!child->isVisible()) {
            continue;
        }
        // Types defined in QML get a generated suffix on their class name, hence the prefix test.
        // A cell with no width yet is not taken, but its own children are still searched.
        if (QByteArray(child->metaObject()->className()).startsWith("SymbolCell") && child->width() > 0) {
            return child;
        }
        if (QQuickItem *card = firstCard(child)) {
            return card;
        }
    }
    return nullptr;
}

// The steady clock does not jump when the system time is set, so a press and a later frame can be
// subtracted even when read on different threads.
qint64 nowNanoseconds()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void announce(const char *line)
{
    std::fputs(line, stderr);
    std::fflush(stderr);
}

} // namespace

void StartupAnnouncer::boardShown(QQuickItem *item, CommunicationViewModel *viewModel)
{
    // The flag is set after these checks, so a call made before the item has a window does not use
    // up the single announcement. An unset variable counts as empty.
    if (m_announced || item == nullptr || item->window() == nullptr ||
        qEnvironmentVariableIsEmpty("PARLIMA_ANNOUNCE_BOARD")) {
        return;
    }
    m_announced = true;
    QQuickWindow *window = item->window();
    const QPointer<QQuickItem> board(item);
    const QPointer<CommunicationViewModel> model(viewModel);
    // The handler must disconnect itself, but its handle exists only once connect has returned.
    // Sharing the handle lets the lambda reach it later.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        window, &QQuickWindow::frameSwapped, this,
        [this, connection, board, model]() {
            QObject::disconnect(*connection);
            announce("parlima: board shown\n");
            if (!qEnvironmentVariableIsEmpty("PARLIMA_ANNOUNCE_TAPS") && board && model) {
                // Back on the GUI thread: the items may be read there.
                QMetaObject::invokeMethod(this, [this, board, model]() {
                    // Checked again because the board or the model may have been destroyed while
                    // this call waited in the event queue.
                    if (board && model) {
                        followTaps(board, model);
                    }
                });
            }
        },
        Qt::DirectConnection);
    // An idle scene draws nothing, so a frame is requested; otherwise frameSwapped might not come.
    window->update();
}

void StartupAnnouncer::followTaps(QQuickItem *board, CommunicationViewModel *viewModel)
{
    QQuickItem *card = firstCard(board);
    if (card == nullptr) {
        announce("parlima: no card to tap\n");
        return;
    }
    // The middle of the card in screen coordinates: a card of 120 by 80 maps its local point (60,
    // 40).
    const QPointF center = card->mapToGlobal(QPointF(card->width() / 2, card->height() / 2));
    std::fprintf(stderr, "parlima: card at %d %d\n", int(center.x()), int(center.y()));
    std::fflush(stderr);

    QQuickWindow *window = board->window();
    window->installEventFilter(this);
    connect(viewModel, &CommunicationViewModel::messageChanged, this, [this, window]() {
        // Changes with no press behind them are ignored. The flag is cleared when the change is
        // synchronised, so a press yields one message time.
        if (m_messagePending) {
            m_messageChanged = true;
            window->update();
        }
    });
    for (SymbolListModel *suggestions : {viewModel->suggestions()->recommendationsModel(),
                                         viewModel->suggestions()->boardRecommendationsModel()}) {
        const auto changed = [this, window]() {
            // Zero means no press so far. There is no pending flag here, so later changes after
            // the same press are timed too.
            if (m_pressedAt.load() != 0) {
                m_suggestionsChanged = true;
                window->update();
            }
        };
        connect(suggestions, &QAbstractItemModel::modelReset, this, changed);
        connect(suggestions, &QAbstractItemModel::rowsInserted, this, changed);
        connect(suggestions, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(suggestions, &QAbstractItemModel::dataChanged, this, changed);
    }
    // The frame that shows a change is the first one synchronised after it.
    connect(
        window, &QQuickWindow::afterSynchronizing, this,
        [this]() {
            // Moves the plain flags into the atomic ones that the swap handler reads, so a frame
            // synchronised before the change is not credited with it.
            if (m_messageChanged) {
                m_messageChanged = false;
                m_messagePending = false;
                m_messageSynced = true;
            }
            if (m_suggestionsChanged) {
                m_suggestionsChanged = false;
                m_suggestionsSynced = true;
            }
        },
        Qt::DirectConnection);
    connect(
        window, &QQuickWindow::frameSwapped, this,
        [this]() {
            const double micros = double(nowNanoseconds() - m_pressedAt.load()) / 1000.0;
            // The exchange reads and clears in one step, so later frames do not report the same
            // change again.
            if (m_messageSynced.exchange(false)) {
                std::fprintf(stderr, "parlima: tap shown %.0f us\n", micros);
            }
            if (m_suggestionsSynced.exchange(false)) {
                std::fprintf(stderr, "parlima: tap suggestions %.0f us\n", micros);
            }
            std::fflush(stderr);
        },
        Qt::DirectConnection);
}

bool StartupAnnouncer::eventFilter(QObject *watched, QEvent *event)
{
    // A new press restarts the clock and drops changes left from the previous one. The event is
    // passed on, so the card still reacts.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin) {
        m_pressedAt = nowNanoseconds();
        m_messagePending = true;
        m_messageChanged = false;
        m_suggestionsChanged = false;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace parlima
