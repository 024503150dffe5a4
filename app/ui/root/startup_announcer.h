// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <atomic>

namespace parlima {

class CommunicationViewModel;

/**
 * @brief Tells whoever started the process when the board first appeared with its cards: when the
 * variable PARLIMA_ANNOUNCE_BOARD is set, the line "parlima: board shown" goes to standard error once,
 * after the first frame that shows it has been drawn. Start-up measurements wait for that line.
 *
 * With PARLIMA_ANNOUNCE_TAPS set as well, it then names where the board's first card is on the
 * screen ("parlima: card at X Y") and times every press from the moment the window receives it: to
 * the first drawn frame after the message changed ("parlima: tap shown N us") and to each drawn frame
 * after the suggestions changed ("parlima: tap suggestions N us"; the last one after a press is the
 * engine's answer). Tap measurements press the card through the display server and read these lines.
 */
class StartupAnnouncer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit StartupAnnouncer(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    /**
     * The board is in @p item's window with every card; the next drawn frame shows it. Taps are
     * followed through @p viewModel.
     */
    Q_INVOKABLE void boardShown(QQuickItem *item, parlima::CommunicationViewModel *viewModel = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void followTaps(QQuickItem *board, CommunicationViewModel *viewModel);

    bool m_announced = false;
    // Set on the GUI thread; taken over while the scene synchronises (the GUI thread waits then).
    bool m_messagePending = false;
    bool m_messageChanged = false;
    bool m_suggestionsChanged = false;
    // Read on the render thread when the frame is swapped.
    std::atomic<qint64> m_pressedAt{0};
    std::atomic<bool> m_messageSynced{false};
    std::atomic<bool> m_suggestionsSynced{false};
};

} // namespace parlima
