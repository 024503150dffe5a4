// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_window.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Gives the window its title and starting geometry, and later brings it back into view.
HostWindow::HostWindow(QWindow *parent)
    : QQuickView(parent)
{
    setTitle(u"Parlima"_s);
    setMinimumSize(minimumContentSize);
    resize(initialSize);
    setPosition(origin);
}

void HostWindow::bringToFront()
{
    // Clears only the minimised flag, so a maximised window stays maximised.
    setWindowStates(windowStates() & ~Qt::WindowMinimized);
    show();
    raise();
    requestActivate();
}

} // namespace parlima
