// SPDX-License-Identifier: GPL-3.0-or-later
// The boards dialog's exchange files: importing an Open Board file (.obf, .obz) after a preview, and
// exporting the open board or every board.
#include "app/core/errors/app_errors.h"
#include "app/core/localization/board_file_strings.h"
#include "communication_view_model.h"
#include "personal_boards_state.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

/** A file name made from a board's name: letters, digits, spaces and dashes, then the extension. */
QString fileNameFor(const QString &name, const QString &extension)
{
    QString plain;
    for (const QChar c : name) {
        plain.append(c.isLetterOrNumber() || c == u'-' || c == u' ' ? c : u'-');
    }
    plain = plain.simplified().left(60);
    return (plain.isEmpty() ? u"Parlima-tableros"_s : plain) + extension;
}

/** What a failed file operation tells: the error's own sentence, else @p fallback. */
QString failureNotice(const std::exception_ptr &failure, const QString &fallback)
{
    // Throwing the error again lets the catch clauses sort it by type. The pointer must hold an
    // exception, so callers take it inside their own catch block.
    try {
        std::rethrow_exception(failure);
    } catch (const AppError &error) {
        return error.message();
    } catch (...) {
        return fallback;
    }
}

} // namespace

int PersonalBoardsState::openBoardColumns() const
{
    const PersonalBoard *board = openBoardValue();
    // Zero stands for no fixed grid: either no board is open or a search is on.
    return board && m_searchText.isEmpty() ? board->grid().columns : 0;
}

QString PersonalBoardsState::importFileName() const
{
    return m_import ? m_import->fileName : QString();
}

QStringList PersonalBoardsState::importBoards() const
{
    QStringList lines;
    if (m_import) {
        const BoardFileStrings strings;
        for (const PersonalBoard &board : m_import->boards) {
            lines.append(strings.boardSummary(board.name(), QString::number(board.cards().size())));
        }
    }
    return lines;
}

QString PersonalBoardsState::importMedia() const
{
    if (!m_import) {
        return {};
    }
    const BoardFileStrings strings;
    const QString found =
        strings.mediaFound(QString::number(m_import->pictures), QString::number(m_import->sounds));
    // Refused pictures are mentioned only when there are some; otherwise the line ends with the
    // pictures and sounds found.
    return m_import->picturesRefused == 0
               ? found
               : found + u" · "_s + strings.picturesRefused(m_import->picturesRefused);
}

QStringList PersonalBoardsState::importLeftOut() const
{
    return m_import ? m_import->leftOut : QStringList();
}

QStringList PersonalBoardsState::importSameBoards() const
{
    // The names are compared with the boards held now, so the answer can differ once m_boards
    // changes.
    return m_import && m_boards ? sameBoardNames(*m_boards, *m_import) : QStringList();
}

void PersonalBoardsState::chooseImport()
{
    // m_busy admits one file operation at a time; it is shared by import and export, and the
    // coroutines lower it when they finish.
    if (m_busy || !m_communication || !m_boards) {
        return;
    }
    // Raised before the coroutine starts, because that runs at once up to its first wait.
    m_busy = true;
    m_failed = false;
    m_notice.clear();
    Q_EMIT stateChanged();
    // The dialog's state may be deleted while the file is chosen, so it is held weakly and checked
    // after the wait. The view model is held strongly, as the coroutine calls it between waits.
    const QPointer<PersonalBoardsState> self(this);
    const std::shared_ptr<CommunicationViewModel> communication = m_communication->shared_from_this();
    // The lambda captures nothing and takes its values as parameters: those are copied into the
    // coroutine's frame, while captures would go with the lambda object at the end of this
    // statement.
    QCoro::connect(
        [](QPointer<PersonalBoardsState> self,
           std::shared_ptr<CommunicationViewModel> communication) -> QCoro::Task<> {
            std::optional<BoardFileImport> import;
            QString notice;
            try {
                auto opening = communication->openBoardFile();
                const std::optional<CommunicationViewModel::BoardFileChoice> file =
                    co_await std::move(opening);
                // Without a chosen file both the import and the notice stay empty, and the dialog
                // returns to rest without a message.
                if (file) {
                    BoardFileImport read = readBoardFile(file->name, file->contents);
                    // The file's pictures become card pictures as a picked one does, on the host.
                    auto converting = communication->convertPictures(read.pictureFiles);
                    const QList<CardPictureOutcome> outcomes = co_await std::move(converting);
                    import = withCardPictures(std::move(read), outcomes);
                }
            } catch (...) {
                notice = failureNotice(std::current_exception(), BoardFileStrings().openFailed());
            }
            // Nothing of the state may be touched before this check: it may have been deleted, or
            // the dialog closed, during the waits.
            if (!self || self->m_closed) {
                co_return;
            }
            self->m_busy = false;
            self->m_notice = notice;
            // Replaces any earlier preview, also with nothing when no file was chosen or reading
            // failed.
            self->m_import = std::move(import);
            Q_EMIT self->stateChanged();
            Q_EMIT self->importChanged();
        }(self, communication),
        this, [] {});
}

void PersonalBoardsState::cancelImport()
{
    // Nothing has been written at this point, so dropping the preview is all that cancelling
    // takes.
    m_import.reset();
    Q_EMIT importChanged();
}

void PersonalBoardsState::confirmImport(bool replaceSame)
{
    if (m_busy || !m_communication || !m_boards || !m_import) {
        return;
    }
    // Takes the preview out before the write starts, so it cannot be confirmed twice. After a
    // failed write the file has to be chosen again.
    const BoardFileImport import = *std::exchange(m_import, std::nullopt);
    Q_EMIT importChanged();
    m_busy = true;
    m_failed = false;
    m_notice.clear();
    Q_EMIT stateChanged();
    const QPointer<PersonalBoardsState> self(this);
    const std::shared_ptr<CommunicationViewModel> communication = m_communication->shared_from_this();
    QCoro::connect(
        [](QPointer<PersonalBoardsState> self, std::shared_ptr<CommunicationViewModel> communication,
           BoardFileImport import, bool replaceSame) -> QCoro::Task<> {
            std::optional<PersonalBoards> boards;
            QString notice;
            try {
                // One write through the barrier: the profile takes all the boards or none.
                CommunicationViewModel::BoardsChange change = [import,
                                                               replaceSame](const PersonalBoards &current) {
                    // Works on the boards handed to the change, not on the dialog's own copy,
                    // which may be older by the time of the write.
                    return importedInto(current, import, replaceSame);
                };
                auto updating = communication->updateBoards(std::move(change));
                boards = co_await std::move(updating);
                // The change holds its own copy of the import, so the boards can still be counted
                // here after it was moved away.
                notice = BoardFileStrings().imported(QString::number(import.boards.size()));
            } catch (...) {
                notice = failureNotice(std::current_exception(), BoardFileStrings().importFailed());
            }
            if (!self || self->m_closed) {
                co_return;
            }
            self->m_busy = false;
            self->m_notice = notice;
            // The dialog takes over the boards the update returned. After a failure it keeps those
            // it had and marks the notice as a failure.
            if (boards) {
                self->m_boards = std::move(boards);
            } else {
                self->m_failed = true;
            }
            self->refreshRows();
        }(self, communication, import, replaceSame),
        this, [] {});
}

void PersonalBoardsState::exportBoards()
{
    if (m_busy || !m_communication || !m_boards || m_boards->boards().isEmpty()) {
        return;
    }
    const PersonalBoard *open = openBoardValue();
    // An open board is exported alone as a plain .obf; with none open, all boards go together into
    // one .obz package.
    const QList<PersonalBoard> chosen = open ? QList<PersonalBoard>{*open} : m_boards->boards();
    exportFile(chosen, open == nullptr,
               open ? fileNameFor(open->name(), u".obf"_s) : u"Parlima-tableros.obz"_s);
}

void PersonalBoardsState::exportBuiltIn()
{
    if (m_busy || !m_communication || !m_boards) {
        return;
    }
    // The person's own boards may be empty here, unlike in exportBoards(), since the built-in ones
    // are what is written.
    exportFile(builtInExchangeBoards(true), true, u"Parlima-tablero-principal.obz"_s);
}

// Relies on its callers having checked m_busy, m_communication and m_boards; it uses them without
// looking again.
void PersonalBoardsState::exportFile(QList<PersonalBoard> chosen, bool package, QString name)
{
    m_busy = true;
    m_notice.clear();
    Q_EMIT stateChanged();
    const QPointer<PersonalBoardsState> self(this);
    const std::shared_ptr<CommunicationViewModel> communication = m_communication->shared_from_this();
    // Copied now, since the state and its boards may be gone by the time the file is written.
    const QList<PersonalBoard> others = m_boards->boards();
    QCoro::connect(
        [](QPointer<PersonalBoardsState> self, std::shared_ptr<CommunicationViewModel> communication,
           QList<PersonalBoard> chosen, bool package, QString name,
           QList<PersonalBoard> others) -> QCoro::Task<> {
            QString notice;
            try {
                // The catalog's pictures of the cards' pictograms go into the file with their licence.
                QHash<QString, QByteArray> pictures;
                for (const PersonalBoard &board : std::as_const(chosen)) {
                    for (const BoardCard &card : board.cards()) {
                        const bool ownImage = card.media() && card.media()->image();
                        // A card with an image of its own needs no catalog picture, and a
                        // pictogram already loaded is not asked for again: three cards with the
                        // same symbol load it once.
                        if (ownImage || !card.symbol() || pictures.contains(*card.symbol())) {
                            continue;
                        }
                        auto loading = communication->catalogPicture(*card.symbol());
                        const std::optional<QByteArray> bytes = co_await std::move(loading);
                        // A pictogram without a picture is left out of the table and does not end
                        // the export.
                        if (bytes) {
                            pictures.insert(*card.symbol(), *bytes);
                        }
                    }
                }
                // Refers to the local table instead of copying it, so it may be used only while
                // this block runs; the file is written from it before the table goes.
                const PictureSource source =
                    [&pictures](const QString &symbolId) -> std::optional<ExportPicture> {
                    const auto found = pictures.constFind(symbolId);
                    if (found == pictures.constEnd()) {
                        // Tells the writer that there is no picture for this symbol.
                        return std::nullopt;
                    }
                    return ExportPicture{*found, u"image/webp"_s};
                };
                QByteArray contents = writeBoardFile(chosen, package, source, others);
                auto saving = communication->saveBoardFile(std::move(name), std::move(contents));
                // When nothing was saved and no error was thrown, the notice stays empty, so the
                // dialog claims no export.
                if (co_await std::move(saving)) {
                    notice = BoardFileStrings().exported(QString::number(chosen.size()));
                }
            } catch (...) {
                notice = failureNotice(std::current_exception(), BoardFileStrings().saveFailed());
            }
            // The file may already be saved by now; only the report to the dialog is dropped.
            if (!self || self->m_closed) {
                co_return;
            }
            self->m_busy = false;
            self->m_notice = notice;
            Q_EMIT self->stateChanged();
        }(self, communication, std::move(chosen), package, std::move(name), others),
        this, [] {});
}

} // namespace parlima
