// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_file_dialogs.h"

#include "host/host_log_categories.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** "Imagen JPEG (*.jpg *.jpeg *.JPG *.JPEG)": the dialog matches names case-sensitively. */
QString nameFilter(const FileDialogRequest &request)
{
    // Globs keep their order and each is followed by its upper-case form when that differs:
    // "*.jpg" gives "*.jpg *.JPG", while "*" equals its own upper case and is listed once.
    QStringList globs;
    for (const QString &glob : request.patterns) {
        globs.append(glob);
        if (glob.toUpper() != glob) {
            globs.append(glob.toUpper());
        }
    }
    return request.filterName + u" ("_s + globs.join(u' ') + u')';
}

QString startFolder()
{
    // The documents folder can be configured without having been created, so its existence is
    // checked and the home folder takes its place.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

QtFileDialogs::QtFileDialogs(QWindow *owner, QObject *parent)
    : QObject(parent)
    , m_owner(owner)
{
}

QtFileDialogs::~QtFileDialogs()
{
    // With `m_done` empty, finish() returns at once, so nothing that deleting the dialog sets off
    // can reach the caller.
    m_done = nullptr;
    delete m_dialog.data();
}

void QtFileDialogs::show(const FileDialogRequest &request, Done done)
{
    // A non-empty `m_done` marks a dialog as open. A second request is answered through its own
    // `done`, before show() returns, and leaves the first one undisturbed.
    if (m_done || qobject_cast<QApplication *>(QCoreApplication::instance()) == nullptr) {
        qCDebug(lcHostDocuments) << "Qt's file dialog cannot be shown here";
        done(FileDialogChoice::unavailable());
        return;
    }
    m_done = std::move(done);

    // The dialog has no parent to delete it. WA_DeleteOnClose frees it after use, and the QPointer
    // in `m_dialog` then turns null by itself.
    auto *dialog = new QFileDialog(nullptr, request.title, startFolder());
    m_dialog = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setNameFilter(nameFilter(request));
    if (request.mode == FileDialogRequest::Mode::save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setDefaultSuffix(request.defaultSuffix);
        dialog->selectFile(request.suggestedName);
    } else {
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    connect(dialog, &QFileDialog::finished, this, &QtFileDialogs::finish);
    // Above the owner window, as its transient child.
    dialog->winId();
    // windowHandle() is null until the native window exists, which is why winId() is called first.
    if (m_owner && dialog->windowHandle() != nullptr) {
        dialog->windowHandle()->setTransientParent(m_owner);
    }
    // show(), not open(): open() makes a dialog modal to its parent widget, and it has none.
    dialog->show();
}

void QtFileDialogs::finish(int result)
{
    if (!m_done || !m_dialog) {
        return;
    }
    const QStringList files = m_dialog->selectedFiles();
    // The closed dialog may live a little longer, so it is cut off here and cannot end a later
    // request.
    m_dialog->disconnect(this);
    m_dialog = nullptr;
    if (result != QDialog::Accepted) {
        // std::exchange empties `m_done` before the callback runs, so the callback may call show()
        // again straight away.
        std::exchange(m_done, nullptr)(FileDialogChoice::cancelled());
    } else if (files.size() != 1 || files.front().isEmpty()) {
        std::exchange(m_done, nullptr)(FileDialogChoice::unavailable());
    } else {
        std::exchange(m_done, nullptr)(FileDialogChoice::chosen(files.front()));
    }
}

} // namespace parlima
