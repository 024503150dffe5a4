// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "host/linux/file_dialogs.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

class QFileDialog;

namespace parlima {

/**
 * @brief Qt's own file dialog (QtWidgets), for desktops where no xdg-desktop-portal answers.
 *
 * The dialog is application-modal and stays above its owner window. It offers the one file type of
 * the request, confirms overwriting an existing file and appends the default suffix itself. Qt's
 * dialog is used, never a platform one: on Linux the platform's route is the portal that just did
 * not answer. Without a QApplication (widgets cannot be shown) every request ends `unavailable`.
 */
class QtFileDialogs : public QObject, public FileDialogs
{
    Q_OBJECT
public:
    explicit QtFileDialogs(QWindow *owner, QObject *parent = nullptr);
    /** Closes the dialog that is still open; its `done` is not called. */
    ~QtFileDialogs() override;

    void show(const FileDialogRequest &request, Done done) override;

private:
    void finish(int result);

    QPointer<QWindow> m_owner;
    QPointer<QFileDialog> m_dialog;
    Done m_done;
};

} // namespace parlima
