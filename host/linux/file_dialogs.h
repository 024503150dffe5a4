// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace parlima {

/** @brief What one file dialog asks the user for. */
struct FileDialogRequest
{
    enum class Mode {
        save, /**< a new or existing file to write; overwriting asks for confirmation */
        open, /**< an existing file to read */
    };

    Mode mode = Mode::open;
    QString title;
    QString filterName;    /**< the one file type offered, e.g. "Imagen JPEG" */
    QStringList patterns;  /**< its name patterns, e.g. "*.jpg", "*.jpeg" */
    QString suggestedName; /**< save only: the proposed file name */
    QString defaultSuffix; /**< save only: appended when the chosen name has no suffix */
};

/** @brief How a file dialog ended. */
struct FileDialogChoice
{
    enum class Outcome {
        chosen,      /**< the user chose the file at `path` */
        cancelled,   /**< the user closed the dialog without choosing */
        unavailable, /**< no dialog could be shown, or it gave no file-system path */
    };

    Outcome outcome = Outcome::unavailable;
    QString path;

    [[nodiscard]] static FileDialogChoice chosen(QString path) { return {Outcome::chosen, std::move(path)}; }
    [[nodiscard]] static FileDialogChoice cancelled() { return {Outcome::cancelled, {}}; }
    [[nodiscard]] static FileDialogChoice unavailable() { return {Outcome::unavailable, {}}; }
};

/**
 * @brief Shows the desktop's file dialogs, one at a time.
 *
 * `show` returns at once; @p done is called exactly once when the dialog ends, on the thread that
 * owns the dialogs (possibly before `show` returns, when no dialog can be shown). Destroying the
 * dialogs closes any open dialog; its @p done is then not called.
 */
class FileDialogs
{
public:
    using Done = std::function<void(FileDialogChoice choice)>;

    virtual ~FileDialogs() = default;
    virtual void show(const FileDialogRequest &request, Done done) = 0;
};

} // namespace parlima
