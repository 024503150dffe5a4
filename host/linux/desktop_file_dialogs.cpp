// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_file_dialogs.h"

#include "host/host_log_categories.h"
#include "host/linux/portal_file_dialogs.h"
#include "host/linux/qt_file_dialogs.h"

namespace parlima {

// Shows a file dialog through the desktop portal and turns to Qt's own dialog only when the portal
// reports that it is unavailable.
DesktopFileDialogs::DesktopFileDialogs(QWindow *owner)
    : DesktopFileDialogs(std::make_unique<PortalFileDialogs>(owner), std::make_unique<QtFileDialogs>(owner))
{
}

// Takes ownership of both dialogs; their order is the order in which they are tried.
DesktopFileDialogs::DesktopFileDialogs(std::unique_ptr<FileDialogs> first,
                                       std::unique_ptr<FileDialogs> second)
    : m_first(std::move(first))
    , m_second(std::move(second))
{
}

void DesktopFileDialogs::show(const FileDialogRequest &request, Done done)
{
    // The request is copied into the callback because the fallback needs it after this call may
    // have returned. The callback also uses this object, which must live until the answer comes.
    m_first->show(request, [this, request, done = std::move(done)](FileDialogChoice choice) mutable {
        if (choice.outcome != FileDialogChoice::Outcome::unavailable) {
            done(std::move(choice));
            return;
        }
        qCDebug(lcHostDocuments) << "the desktop's file chooser did not answer: using Qt's file dialog";
        m_second->show(request, std::move(done));
    });
}

} // namespace parlima
