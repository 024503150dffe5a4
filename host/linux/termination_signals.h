// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QSocketNotifier;

namespace parlima {

/**
 * @brief Turns SIGTERM, SIGINT and SIGHUP into a Qt signal on the event loop, so that a logout or a
 * terminal's Ctrl+C closes the window the normal way instead of killing the process mid-write.
 * One instance at a time; the previous dispositions come back when it is destroyed.
 */
class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

Q_SIGNALS:
    void received();

private:
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace parlima
