// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/linux/file_dialogs.h"

#include <QWindow>

#include <memory>

namespace parlima {

/**
 * @brief The file dialogs of a Linux desktop: the xdg-desktop-portal's chooser first, and Qt's own
 * dialog when no portal answers (none in the session, or it refused the request or gave no local
 * file), so that saving a backup or choosing a picture works on any desktop.
 */
class DesktopFileDialogs : public FileDialogs
{
public:
    /** The portal and Qt dialogs, owned by @p owner (may be null), on the session bus. */
    explicit DesktopFileDialogs(QWindow *owner);
    /** Any two dialogs: @p second is shown when @p first ends `unavailable`. */
    DesktopFileDialogs(std::unique_ptr<FileDialogs> first, std::unique_ptr<FileDialogs> second);
    ~DesktopFileDialogs() override = default;

    void show(const FileDialogRequest &request, Done done) override;

private:
    std::unique_ptr<FileDialogs> m_first;
    std::unique_ptr<FileDialogs> m_second;
};

} // namespace parlima
