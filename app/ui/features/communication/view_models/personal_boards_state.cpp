// SPDX-License-Identifier: GPL-3.0-or-later
#include "personal_boards_state.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/board_file_strings.h"
#include "app/core/localization/normalize_search_text.h"
#include "app/core/localization/vocabulary_strings.h"
#include "app/domain/models/local_profile.h"
#include "channels/platform_exception.h"
#include "communication_view_model.h"
#include "symbol_list_model.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Turns stored boards and their cards into row maps for a QML list, and sends user edits back
// through CommunicationViewModel. PersonalBoardsState holds the last loaded boards, the open
// board's id and the search; refreshRows rebuilds the rows from them and hands them to
// BoardRowListModel. load must run first, because it clears m_closed and fills m_boards, without
// which an edit is dropped. Edits go through run, one at a time, as functions from the old boards
// to the new ones. BoardCardMedia separately holds the picture and sound of a card being edited.
// Counters and m_closed tell late coroutine results that they are stale.
bool matches(const QString &text, const QString &search)
{
    // The search has to arrive normalized, as setSearch stores it; only the text is normalized
    // here. An empty search matches everything.
    return search.isEmpty() || normalizeSearchText(text).contains(search);
}

/** The picture of a card's own image for QML, empty without one. */
QString ownImageSource(const BoardCard &card)
{
    if (!card.media() || !card.media()->image()) {
        return {};
    }
    return u"data:image/jpeg;base64,"_s + QString::fromLatin1(card.media()->image()->toBase64());
}

} // namespace

// The position in m_names fixes the role number, so data and roleNames must both count from
// Qt::UserRole + 1. Board rows and card rows share this one set of names, and a new key in
// refreshRows reaches QML only if it is listed here as well.
BoardRowListModel::BoardRowListModel(QObject *parent)
    : QAbstractListModel(parent)
    , m_names({"boardId", "name", "cardCount", "cardId", "label", "symbolId", "color", "imageSource",
               "ownImageSource", "pictogramMissing", "hasAudio", "playing", "empty", "customColor",
               "linkName", "hidden"})
{
}

int BoardRowListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count();
}

// Undoes the numbering of roleNames: role Qt::UserRole + 1 gives name 0, "boardId", and
// Qt::UserRole + 3 gives name 2, "cardCount". A key that the row lacks, such as "cardId" on a
// board row, reads as an invalid QVariant.
QVariant BoardRowListModel::data(const QModelIndex &index, int role) const
{
    const int name = role - Qt::UserRole - 1;
    // Built-in roles such as Qt::DisplayRole lie below Qt::UserRole and give a negative name, so
    // they are turned away here before m_names is indexed.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) || name < 0 ||
        name >= m_names.size()) {
        return {};
    }
    return m_rows.at(index.row()).value(QString::fromLatin1(m_names.at(name)));
}

QHash<int, QByteArray> BoardRowListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int i = 0; i < m_names.size(); ++i) {
        names.insert(Qt::UserRole + 1 + i, m_names.at(i));
    }
    return names;
}

// Replaces the whole content with a model reset, so views rebuild their delegates instead of
// following single row changes.
void BoardRowListModel::setRows(QList<QVariantMap> rows)
{
    // Compared before the move, since afterwards the old size is lost; the signal waits until the
    // reset has ended, so that a listener reads the new count.
    const bool countChanges = rows.size() != m_rows.size();
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    if (countChanges) {
        Q_EMIT countChanged();
    }
}

PersonalBoardsState::PersonalBoardsState(QObject *parent)
    : QObject(parent)
    , m_rows(new BoardRowListModel(this))
{
}

// Closing here stops a sound that is still playing and does nothing if close has already run.
PersonalBoardsState::~PersonalBoardsState()
{
    close();
}

// The old view model is disconnected first, otherwise its vocabulary changes would still rebuild
// the rows. Rows are not rebuilt here; that waits for load or the next vocabulary change.
void PersonalBoardsState::setCommunication(CommunicationViewModel *communication)
{
    if (m_communication == communication) {
        return;
    }
    if (m_communication) {
        disconnect(m_communication, nullptr, this, nullptr);
    }
    m_communication = communication;
    if (m_communication) {
        // Pictograms resolve as the vocabulary loads; editing controls follow the lock.
        connect(m_communication, &CommunicationViewModel::vocabularyChanged, this,
                &PersonalBoardsState::refreshRows);
    }
    Q_EMIT communicationChanged();
}

int PersonalBoardsState::boardCount() const
{
    return m_boards ? static_cast<int>(m_boards->boards().size()) : 0;
}

// Finds the open board by id on each call, so no pointer has to survive a reload. The result
// points into m_boards and must not be kept once load or run replaces them. Null means that the
// board list is showing, either because no id is set or because the id no longer exists.
const PersonalBoard *PersonalBoardsState::openBoardValue() const
{
    if (!m_boards || m_openBoardId.isEmpty()) {
        return nullptr;
    }
    for (const PersonalBoard &board : m_boards->boards()) {
        if (board.id() == m_openBoardId) {
            return &board;
        }
    }
    return nullptr;
}

// Searches the open board only, and the pointer has the same short life as that of openBoardValue.
const BoardCard *PersonalBoardsState::card(const QString &cardId) const
{
    const PersonalBoard *board = openBoardValue();
    if (!board) {
        return nullptr;
    }
    for (const BoardCard &card : board->cards()) {
        if (card.id() == cardId) {
            return &card;
        }
    }
    return nullptr;
}

QString PersonalBoardsState::openBoardName() const
{
    const PersonalBoard *board = openBoardValue();
    return board ? board->name() : QString();
}

int PersonalBoardsState::openBoardCardCount() const
{
    const PersonalBoard *board = openBoardValue();
    return board ? static_cast<int>(board->cards().size()) : 0;
}

// Builds one of two kinds of rows: the cards of the open board, or the board list when
// openBoardValue finds none. It is the single place that fills m_rows, so a change to the boards,
// the search, the open board or the playing card shows up only after a call to it.
void PersonalBoardsState::refreshRows()
{
    QList<QVariantMap> rows;
    QStringList lookUps;
    if (m_boards) {
        if (const PersonalBoard *board = openBoardValue()) {
            const bool editing = m_communication && !m_communication->editingLocked();
            // On a grid without a search the cells come in reading order, empty ones kept (a hidden
            // card is an empty cell unless editing), then the cards that sit in no cell.
            QList<const BoardCard *> shown;
            // A search turns the grid off, so matches are listed without gaps in the order of the
            // board's cards.
            const bool grid = !board->grid().isEmpty() && m_searchText.isEmpty();
            if (grid) {
                // With cells "a", "", "b" and cards a, b, c, shown becomes a, null, b, c. A cell
                // that names a card the board does not have also becomes null. Hidden cards count
                // as placed, so they are not appended a second time after the cells.
                QSet<QString> placed;
                for (const QString &cell : board->grid().cells) {
                    const BoardCard *found = cell.isEmpty() ? nullptr : card(cell);
                    shown.append(found);
                    if (found) {
                        placed.insert(found->id());
                    }
                }
                for (const BoardCard &each : board->cards()) {
                    if (!placed.contains(each.id())) {
                        shown.append(&each);
                    }
                }
            } else {
                for (const BoardCard &each : board->cards()) {
                    if (matches(each.label(), m_searchText)) {
                        shown.append(&each);
                    }
                }
            }
            for (const BoardCard *shownCard : std::as_const(shown)) {
                // In a grid the skipped card still needs an empty row, or the cards after it would
                // slide into the wrong cells. Without a grid it is simply left out.
                if (!shownCard || (shownCard->hidden() && !editing)) {
                    if (grid) {
                        rows.append({{u"cardId"_s, QString()}, {u"label"_s, QString()}, {u"empty"_s, true}});
                    }
                    continue;
                }
                const BoardCard &card = *shownCard;
                // Stays empty when the card names no pictogram or when the pictogram is not known
                // yet; the row tells these cases apart through symbolId and pictogramMissing.
                std::optional<AacSymbol> symbol;
                if (card.symbol() && m_communication) {
                    symbol = m_communication->knownSymbol(*card.symbol());
                    // Each pictogram is looked up once; its tile waits for the answer.
                    if (!symbol && !m_lookups.contains(*card.symbol())) {
                        // m_lookups remembers what was ever asked and m_pendingLookups what is
                        // still unanswered. Both are filled before lookUp starts, so a rebuild in
                        // the meantime neither asks again nor reports the pictogram as missing too
                        // early.
                        m_lookups.insert(*card.symbol());
                        m_pendingLookups.insert(*card.symbol());
                        lookUps.append(*card.symbol());
                    }
                }
                QString linkName;
                if (card.linkBoardId()) {
                    // The link holds only an id, so the name is read afresh and follows a rename;
                    // a deleted target shows the text for a missing link.
                    const PersonalBoard *target = m_boards->board(*card.linkBoardId());
                    linkName = target ? target->name() : BoardFileStrings().linkMissing();
                }
                // pictogramMissing is true only for a card that names a pictogram which is neither
                // known nor still being looked up. customColor is padded to eight hex digits
                // because Qt reads that form as #AARRGGBB: 0x00ff8800 prints as "ff8800" and
                // becomes "#00ff8800", where the zeros keep the alpha in its place.
                rows.append({
                    {u"cardId"_s, card.id()},
                    {u"label"_s, card.label()},
                    {u"symbolId"_s, card.symbol().value_or(QString())},
                    {u"color"_s, card.color()},
                    {u"imageSource"_s, symbol ? SymbolListModel::imageSourceOf(*symbol) : QString()},
                    {u"ownImageSource"_s, ownImageSource(card)},
                    {u"pictogramMissing"_s, card.symbol().has_value() && !symbol.has_value() &&
                                                !m_pendingLookups.contains(*card.symbol())},
                    {u"hasAudio"_s, card.media() && card.media()->audio().has_value()},
                    {u"playing"_s, card.id() == m_playingCardId},
                    {u"empty"_s, false},
                    {u"customColor"_s, card.rgb()
                                           ? u"#"_s + QString::number(*card.rgb(), 16).rightJustified(8, u'0')
                                           : QString()},
                    {u"linkName"_s, linkName},
                    {u"hidden"_s, card.hidden()},
                });
            }
        } else {
            for (const PersonalBoard &board : m_boards->boards()) {
                if (matches(board.name(), m_searchText)) {
                    // Board rows carry just these three keys, and the card roles read as invalid
                    // values on them.
                    rows.append({{u"boardId"_s, board.id()},
                                 {u"name"_s, board.name()},
                                 {u"cardCount"_s, static_cast<int>(board.cards().size())}});
                }
            }
        }
    }
    m_rows->setRows(std::move(rows));
    Q_EMIT stateChanged();
    // Started once the rows are set: a lookup that answers at once shows its tile again from here.
    for (const QString &symbolId : std::as_const(lookUps)) {
        // This can call refreshRows again before the loop ends. That is why the ids sit in a local
        // list, and the nested call finds them in m_lookups and does not start them twice.
        lookUp(symbolId);
    }
}

// Needed at each opening, since nothing else clears m_closed and results are thrown away while it
// is set. A call while busy or without a view model does nothing.
void PersonalBoardsState::load()
{
    if (m_busy || !m_communication) {
        return;
    }
    m_closed = false;
    m_busy = true;
    m_failed = false;
    Q_EMIT stateChanged();
    const QPointer<PersonalBoardsState> self(this);
    // The shared pointer keeps the view model alive while the coroutine waits, whereas the
    // QPointer lets this object go and turns null. shared_from_this needs a view model that is
    // owned by a shared_ptr.
    const std::shared_ptr<CommunicationViewModel> communication = m_communication->shared_from_this();
    // The coroutine takes its values as parameters, not captures: parameters are stored in the
    // coroutine's frame, while captures would die with the temporary lambda at the first
    // suspension.
    QCoro::connect(
        [](QPointer<PersonalBoardsState> self,
           std::shared_ptr<CommunicationViewModel> communication) -> QCoro::Task<> {
            std::optional<PersonalBoards> boards;
            try {
                boards = co_await communication->loadBoards();
            } catch (...) {
                boards.reset();
            }
            // Must come before any use of the members, as this object may be gone after the await.
            // m_busy needs no reset on this path because close has already cleared it.
            if (!self || self->m_closed) {
                co_return;
            }
            self->m_busy = false;
            if (boards) {
                self->m_boards = std::move(boards);
            } else {
                // Without boards the dialog says they are unavailable; with them, that the reload failed.
                self->m_failed = self->m_boards.has_value();
            }
            self->refreshRows();
        }(self, communication),
        this, [] {});
}

// Common path of all edits. The change receives the boards as an argument and finds its target by
// id, so it holds no pointers into m_boards. A call while busy is dropped, not queued. On success
// the returned boards replace m_boards; on an exception the old ones stay and m_failed is set.
// openAfter names a board to open once the change has succeeded.
void PersonalBoardsState::run(Change change, std::optional<QString> openAfter)
{
    if (m_busy || !m_communication || !m_boards) {
        return;
    }
    // Blocks further edits, loads and navigation until the answer is back, so that two changes do
    // not overlap.
    m_busy = true;
    m_failed = false;
    Q_EMIT stateChanged();
    const QPointer<PersonalBoardsState> self(this);
    const std::shared_ptr<CommunicationViewModel> communication = m_communication->shared_from_this();
    QCoro::connect(
        [](QPointer<PersonalBoardsState> self, std::shared_ptr<CommunicationViewModel> communication,
           Change change, std::optional<QString> openAfter) -> QCoro::Task<> {
            std::optional<PersonalBoards> boards;
            try {
                boards = co_await communication->updateBoards(std::move(change));
            } catch (...) {
                boards.reset();
            }
            // Closing drops only the result here; the update that was started is not cancelled.
            if (!self || self->m_closed) {
                co_return;
            }
            self->m_busy = false;
            if (boards) {
                self->m_boards = std::move(boards);
                if (openAfter) {
                    // Set before the signal and after m_boards is replaced, so a listener of
                    // boardCreated already finds the new board open.
                    self->m_openBoardId = *openAfter;
                    Q_EMIT self->boardCreated(*openAfter);
                }
            } else {
                self->m_failed = true;
            }
            // Deleting the open board ends here: its id no longer resolves, so it is cleared and
            // the list is shown.
            if (!self->openBoardValue()) {
                self->m_openBoardId.clear();
            }
            self->refreshRows();
        }(self, communication, std::move(change), std::move(openAfter)),
        this, [] {});
}

// Opening from the list starts a new trail, so the link history and the search are dropped. An
// unknown id leads back to the list.
void PersonalBoardsState::openBoard(const QString &boardId)
{
    if (m_busy || !m_boards) {
        return;
    }
    m_openBoardId = boardId;
    m_history.clear();
    m_searchOpen = false;
    m_searchText.clear();
    if (!openBoardValue()) {
        m_openBoardId.clear();
    }
    refreshRows();
}

// With board A opened from the list and B through a link, the history holds A: the first call
// returns to A, the second finds the history empty and shows the list. If the earlier board has
// since been deleted, the rest of the trail is dropped too.
void PersonalBoardsState::back()
{
    if (m_busy) {
        return;
    }
    // Back along the links first, then to the list.
    m_openBoardId = m_history.isEmpty() ? QString() : m_history.takeLast();
    if (!openBoardValue()) {
        m_openBoardId.clear();
        m_history.clear();
    }
    m_searchOpen = false;
    m_searchText.clear();
    refreshRows();
}

// Closing the search also clears its text; otherwise the rows would stay filtered with no field to
// show why.
void PersonalBoardsState::setSearchOpen(bool open)
{
    m_searchOpen = open;
    if (!open) {
        m_searchText.clear();
    }
    refreshRows();
}

void PersonalBoardsState::setSearch(const QString &text)
{
    // Normalized once here so that matches can compare it directly with each normalized name or
    // label.
    m_searchText = normalizeSearchText(text);
    refreshRows();
}

void PersonalBoardsState::setAddSeveral(bool on)
{
    m_addSeveral = on;
    Q_EMIT stateChanged();
}

void PersonalBoardsState::createBoard(const QString &name)
{
    // The id is made before the change runs, because the same id both saves the board and tells
    // run what to open afterwards.
    const QString id = LocalProfile::newId();
    run([id, name](const PersonalBoards &boards) { return boards.save(PersonalBoard(id, name)); }, id);
}

// The board is built anew with the same id, so cards, grid and exchange have to be passed along or
// the rename would lose them. An id that is not found returns the boards unchanged.
void PersonalBoardsState::renameBoard(const QString &boardId, const QString &name)
{
    run([boardId, name](const PersonalBoards &boards) {
        for (const PersonalBoard &board : boards.boards()) {
            if (board.id() == boardId) {
                return boards.save(
                    PersonalBoard(board.id(), name, board.cards(), board.grid(), board.exchange()));
            }
        }
        return boards;
    });
}

void PersonalBoardsState::deleteBoard(const QString &boardId)
{
    run([boardId](const PersonalBoards &boards) { return boards.remove(boardId); });
}

// Swaps two places rather than shifting the boards between them: in A, B, C a delta of 1 on A
// gives B, A, C, and a delta of 2 gives C, B, A. A target outside the list leaves the order as it
// was.
void PersonalBoardsState::moveBoard(const QString &boardId, int delta)
{
    run([boardId, delta](const PersonalBoards &boards) {
        QList<PersonalBoard> list = boards.boards();
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (list.at(i).id() == boardId) {
                const qsizetype to = i + delta;
                if (to >= 0 && to < list.size()) {
                    list.swapItemsAt(i, to);
                }
                break;
            }
        }
        return PersonalBoards(list);
    });
}

void PersonalBoardsState::duplicateBoard(const QString &boardId, const QString &name)
{
    run([boardId, name](const PersonalBoards &boards) { return boards.duplicateBoard(boardId, name); });
}

// Adds a new card when cardId is empty and otherwise replaces the card with that id on the open
// board. A label that is empty after trimming or longer than 80 UTF-16 units is refused without
// setting m_failed, so the caller has to check it beforehand. Empty image or audio means none, so
// an editor must pass back the media it wants to keep.
void PersonalBoardsState::saveCard(const QString &cardId, const QString &label, const QString &symbolId,
                                   int color, const QByteArray &image, const QByteArray &audio,
                                   bool voiceInsteadOfAudio)
{
    const PersonalBoard *board = openBoardValue();
    const QString trimmed = label.trimmed();
    if (!board || trimmed.isEmpty() || trimmed.size() > 80) {
        return;
    }
    std::optional<CardMedia> media;
    // CardMedia can throw on data it does not accept; the failure is then reported at once and no
    // update is started.
    try {
        if (!image.isEmpty() || !audio.isEmpty()) {
            media = CardMedia(image.isEmpty() ? std::nullopt : std::optional<QByteArray>(image),
                              audio.isEmpty() ? std::nullopt : std::optional<QByteArray>(audio));
        }
    } catch (...) {
        m_failed = true;
        Q_EMIT stateChanged();
        return;
    }
    // An edited card keeps what the editor does not show (spoken text, link, action, kept fields);
    // choosing another palette color drops an imported RGB color.
    const BoardCard *edited = cardId.isEmpty() ? nullptr : card(cardId);
    BoardCard::Fields fields = edited ? edited->fields() : BoardCard::Fields{};
    fields.id = cardId.isEmpty() ? LocalProfile::newId() : cardId;
    fields.label = trimmed;
    fields.symbol = symbolId.isEmpty() ? std::nullopt : std::optional<QString>(symbolId);
    // Compares with the clamped value, the one that is stored: a color of 7 becomes 4, so a card
    // that already has 4 keeps its RGB color.
    if (edited && edited->color() != std::clamp(color, 0, 4)) {
        fields.rgb.reset();
    }
    fields.color = std::clamp(color, 0, 4);
    fields.media = media;
    // The flag has no meaning without a sound, so it is dropped together with the audio.
    fields.voiceInsteadOfAudio = voiceInsteadOfAudio && !audio.isEmpty();
    const BoardCard saved(std::move(fields));
    // Copied out because the change may run after m_boards, and with it the board pointer, has
    // been replaced.
    const QString boardId = board->id();
    run([boardId, saved](const PersonalBoards &boards) {
        for (const PersonalBoard &board : boards.boards()) {
            if (board.id() != boardId) {
                continue;
            }
            QList<BoardCard> cards = board.cards();
            // An existing card is replaced at its index, which keeps its place in the order; a
            // card that is not found is appended.
            const auto at = std::find_if(cards.begin(), cards.end(),
                                         [&saved](const BoardCard &card) { return card.id() == saved.id(); });
            if (at == cards.end()) {
                return boards.save(board.withAppended(saved));
            }
            *at = saved;
            return boards.save(board.withCards(cards));
        }
        // Raises an error instead of returning the boards unchanged, so that a card the user has
        // just written does not vanish as if it had been saved.
        throw StateError(VocabularyStrings().boardGone());
    });
}

// A card that is already gone removes nothing, and a missing board returns the boards unchanged,
// so deleting twice is no error.
void PersonalBoardsState::deleteCard(const QString &cardId)
{
    const QString boardId = m_openBoardId;
    run([boardId, cardId](const PersonalBoards &boards) {
        for (const PersonalBoard &board : boards.boards()) {
            if (board.id() == boardId) {
                QList<BoardCard> cards = board.cards();
                cards.removeIf([&cardId](const BoardCard &card) { return card.id() == cardId; });
                return boards.save(board.withCards(cards));
            }
        }
        return boards;
    });
}

// Moves within the grid if the board has one, otherwise within the card list; both swap two places
// and ignore a target out of range. For example, with cells "a", "", "b" a delta of 1 on a gives
// "", "a", "b". The order of the cards themselves is untouched on a grid.
void PersonalBoardsState::moveCard(const QString &cardId, int delta)
{
    const QString boardId = m_openBoardId;
    run([boardId, cardId, delta](const PersonalBoards &boards) {
        for (const PersonalBoard &board : boards.boards()) {
            if (board.id() != boardId) {
                continue;
            }
            if (!board.grid().isEmpty()) {
                // On a grid the card changes cell with its neighbour, an empty cell included.
                BoardGrid grid = board.grid();
                // A card that sits in no cell gives -1 and does not move.
                const qsizetype i = grid.cells.indexOf(cardId);
                if (i >= 0 && i + delta >= 0 && i + delta < grid.cells.size()) {
                    grid.cells.swapItemsAt(i, i + delta);
                }
                return boards.save(board.withGrid(grid));
            }
            QList<BoardCard> cards = board.cards();
            for (qsizetype i = 0; i < cards.size(); ++i) {
                if (cards.at(i).id() == cardId) {
                    if (i + delta >= 0 && i + delta < cards.size()) {
                        cards.swapItemsAt(i, i + delta);
                    }
                    break;
                }
            }
            return boards.save(board.withCards(cards));
        }
        return boards;
    });
}

// Lists the boards other than the open one. Full boards stay in the list with a flag, so the view
// can show them without offering them as a target.
QVariantList PersonalBoardsState::moveTargets() const
{
    QVariantList targets;
    if (!m_boards) {
        return targets;
    }
    for (const PersonalBoard &board : m_boards->boards()) {
        if (board.id() != m_openBoardId) {
            targets.append(QVariantMap{{u"boardId"_s, board.id()},
                                       {u"name"_s, board.name()},
                                       {u"full"_s, board.cards().size() >= PersonalBoard::maxCards}});
        }
    }
    return targets;
}

void PersonalBoardsState::moveCardToBoard(const QString &cardId, const QString &boardId)
{
    const QString from = m_openBoardId;
    run([cardId, from, boardId](const PersonalBoards &boards) {
        return boards.moveCard(cardId, from, boardId);
    });
}

// The three keys are present even for an unknown card, and missing media comes as an empty array,
// the same form in which saveCard takes it.
QVariantMap PersonalBoardsState::cardMedia(const QString &cardId) const
{
    const BoardCard *found = card(cardId);
    const bool voice = found && found->voiceInsteadOfAudio();
    if (!found || !found->media()) {
        return {{u"image"_s, QByteArray()}, {u"audio"_s, QByteArray()}, {u"voice"_s, voice}};
    }
    return {{u"image"_s, found->media()->image().value_or(QByteArray())},
            {u"audio"_s, found->media()->audio().value_or(QByteArray())},
            {u"voice"_s, voice}};
}

// Asks for one pictogram and rebuilds the rows when the answer is in. The returned value is
// ignored because refreshRows reads the result through knownSymbol. After a failure the id leaves
// m_pendingLookups but stays in m_lookups, so the tile turns to missing and is not asked for
// again.
void PersonalBoardsState::lookUp(const QString &symbolId)
{
    // The tile shows the pictogram (or "Pictograma ausente") when the answer comes back.
    if (!m_communication) {
        m_pendingLookups.remove(symbolId);
        return;
    }
    const QPointer<PersonalBoardsState> self(this);
    const std::shared_ptr<CommunicationViewModel> communication = m_communication->shared_from_this();
    QCoro::connect(
        [](QPointer<PersonalBoardsState> self, std::shared_ptr<CommunicationViewModel> communication,
           QString symbolId) -> QCoro::Task<> {
            try {
                (void)co_await communication->findPersonalReference(symbolId);
            } catch (...) {
            }
            if (!self) {
                co_return;
            }
            // Kept when the dialog closed meanwhile, so that it shows the answer when it opens again.
            self->m_pendingLookups.remove(symbolId);
            if (!self->m_closed) {
                self->refreshRows();
            }
        }(self, communication, symbolId),
        this, [] {});
}

// Works only while editing is locked. A link comes first, then a known action, and otherwise the
// card is added to the message. Returns true for ":speak" or for a card added with m_addSeveral
// off; navigation, clearing, adding several and refused calls return false.
bool PersonalBoardsState::activateCard(const QString &cardId)
{
    const BoardCard *found = card(cardId);
    if (!found || m_busy || !m_communication || !m_communication->editingLocked()) {
        return false;
    }
    if (found->linkBoardId()) {
        // A card that opens another board opens it here, as a group opens on the home screen.
        if (m_boards && m_boards->board(*found->linkBoardId())) {
            m_history.append(m_openBoardId);
            m_openBoardId = *found->linkBoardId();
            m_searchOpen = false;
            m_searchText.clear();
            refreshRows();
        }
        return false;
    }
    // An action that matches none of these four falls through, and the card is added like an
    // ordinary one.
    if (found->action()) {
        const QString &action = *found->action();
        if (action == u":clear"_s) {
            m_communication->clear();
            return false;
        }
        if (action == u":backspace"_s) {
            m_communication->removeLast();
            return false;
        }
        if (action == u":home"_s) {
            // Emptied first so that back goes straight to the list instead of to the previous
            // linked board.
            m_history.clear();
            back();
            return false;
        }
        if (action == u":speak"_s) {
            Q_EMIT speakRequested();
            return true;
        }
    }
    m_communication->activity()->noteSource(ActivityRecorder::Source::PersonalBoard);
    std::optional<AacSymbol> symbol;
    // A pictogram that is not known at this moment does not block the card: its message text is
    // added without a picture.
    if (found->symbol()) {
        symbol = m_communication->knownSymbol(*found->symbol());
    }
    // A card with a sound of its own is heard with it now and when the message is spoken.
    if (symbol) {
        m_communication->addSymbol(symbol->copyWith(found->messageText()), found->heardAudio());
    } else {
        m_communication->addText(found->messageText(), found->heardAudio());
    }
    if (m_addSeveral) {
        ++m_addedCount;
        Q_EMIT stateChanged();
        return false;
    }
    return true;
}

// Starts the card's sound, or stops it if that card is the one marked as playing.
void PersonalBoardsState::toggleCardAudio(const QString &cardId)
{
    const BoardCard *found = card(cardId);
    if (!found || !m_communication || m_busy) {
        return;
    }
    const std::shared_ptr<CommunicationViewModel> communication = m_communication->shared_from_this();
    // Raised before either path, so that a playback still waiting sees a different number. If A
    // plays with token 1 and B starts with token 2, the end of A finds 1 against 2 and leaves B
    // marked as playing.
    const quint64 token = ++m_audioToken;
    const QPointer<PersonalBoardsState> self(this);
    if (m_playingCardId == cardId) {
        m_playingCardId.clear();
        refreshRows();
        // Errors while stopping are swallowed, as the row has already been set back to not
        // playing.
        QCoro::connect(
            [](std::shared_ptr<CommunicationViewModel> communication) -> QCoro::Task<> {
                try {
                    co_await communication->stopCardAudio();
                } catch (...) {
                }
            }(communication),
            this, [] {});
        return;
    }
    if (!found->media() || !found->media()->audio()) {
        return;
    }
    m_playingCardId = cardId;
    m_audioFailed = false;
    refreshRows();
    // The sound is passed by value, so the coroutine owns its bytes and does not depend on the
    // board still being there.
    QCoro::connect(
        [](QPointer<PersonalBoardsState> self, std::shared_ptr<CommunicationViewModel> communication,
           QByteArray bytes, quint64 token) -> QCoro::Task<> {
            bool played = true;
            try {
                co_await communication->playPersonalAudio(std::move(bytes));
            } catch (...) {
                played = false;
            }
            if (!self || self->m_closed || token != self->m_audioToken) {
                co_return;
            }
            self->m_playingCardId.clear();
            self->m_audioFailed = !played;
            self->refreshRows();
        }(self, communication, *found->media()->audio(), token),
        this, [] {});
}

// Resets the view state but keeps m_boards, which a later load replaces. It emits no signal; load
// announces the fresh state at the next opening. A second call returns at once.
void PersonalBoardsState::close()
{
    if (m_closed) {
        return;
    }
    // From here on, load and run results are discarded, and the raised token does the same for
    // playback. Since those coroutines then return before clearing m_busy, it has to be cleared
    // here, or the next load would be refused.
    m_closed = true;
    ++m_audioToken;
    // Opened again, the dialog starts from the board list.
    m_busy = false;
    m_failed = false;
    m_openBoardId.clear();
    m_searchOpen = false;
    m_searchText.clear();
    m_addSeveral = false;
    m_addedCount = 0;
    if (!m_playingCardId.isEmpty() && m_communication) {
        const std::shared_ptr<CommunicationViewModel> communication = m_communication->shared_from_this();
        m_playingCardId.clear();
        QCoro::connect(
            [](std::shared_ptr<CommunicationViewModel> communication) -> QCoro::Task<> {
                try {
                    co_await communication->stopCardAudio();
                } catch (...) {
                }
            }(communication),
            this, [] {});
    }
}

BoardCardMedia::BoardCardMedia(QObject *parent)
    : QObject(parent)
{
}

void BoardCardMedia::setCommunication(CommunicationViewModel *communication)
{
    m_communication = communication;
    Q_EMIT mediaChanged();
}

QString BoardCardMedia::imageSource() const
{
    return m_image.isEmpty() ? QString()
                             : u"data:image/jpeg;base64,"_s + QString::fromLatin1(m_image.toBase64());
}

QVariantList BoardCardMedia::messagePictograms() const
{
    QVariantList pictograms;
    if (m_communication) {
        for (const AacSymbol &symbol : m_communication->messageSymbols()) {
            pictograms.append(QVariantMap{{u"symbolId"_s, symbol.symbolId()}, {u"label"_s, symbol.label()}});
        }
    }
    return pictograms;
}

// Starts a new edit with the given media and must be called whenever the editor turns to another
// card. The raised m_edit makes a pick still running for the previous card discard its result, and
// because that pick then leaves m_busy alone, it is cleared here.
void BoardCardMedia::reset(const QByteArray &image, const QByteArray &audio)
{
    stopPreview();
    ++m_edit;
    m_image = image;
    m_audio = audio;
    m_busy = false;
    m_imageFailed = false;
    m_imageProblem.clear();
    m_audioFailed = false;
    m_previewFailed = false;
    Q_EMIT mediaChanged();
}

void BoardCardMedia::pickImage()
{
    pick(true);
}

void BoardCardMedia::pickAudio()
{
    pick(false);
}

// Shared by pickImage and pickAudio; the flag chooses the picker, the check and the fields that
// are written. One pick runs at a time, and a playing preview is stopped first.
void BoardCardMedia::pick(bool image)
{
    if (m_busy || !m_communication) {
        return;
    }
    stopPreview();
    m_busy = true;
    m_imageFailed = false;
    m_imageProblem.clear();
    m_audioFailed = false;
    Q_EMIT mediaChanged();
    const quint64 edit = m_edit;
    const QPointer<BoardCardMedia> self(this);
    const std::shared_ptr<CommunicationViewModel> communication = m_communication->shared_from_this();
    QCoro::connect(
        [](QPointer<BoardCardMedia> self, std::shared_ptr<CommunicationViewModel> communication, bool image,
           quint64 edit) -> QCoro::Task<> {
            std::optional<QByteArray> bytes;
            bool failed = false;
            QString problem;
            try {
                if (image) {
                    auto picking = communication->pickImage();
                    bytes = co_await std::move(picking);
                } else {
                    auto picking = communication->pickAudio();
                    bytes = co_await std::move(picking);
                }
            } catch (const PlatformException &error) {
                failed = true;
                // The reason is read only when the details hold a string; with other details, or
                // another kind of exception, the image counts as failed with an empty problem
                // text.
                const QString *reason = error.details().getIf<QString>();
                problem = reason == nullptr ? QString() : *reason;
            } catch (...) {
                failed = true;
            }
            if (!self || edit != self->m_edit) {
                co_return;
            }
            self->m_busy = false;
            // The host checks pictures but hands sounds over as read: a sound the card could not
            // keep is refused here, before it is edited into a card that would then fail to save.
            if (bytes && !(image ? CardMedia::isValidJpeg(*bytes) : CardMedia::isValidWav(*bytes))) {
                bytes.reset();
                failed = true;
            }
            // No bytes and no exception is not a failure: the earlier picture or sound stays and
            // no error is shown. A failed pick keeps the earlier one too.
            if (bytes) {
                (image ? self->m_image : self->m_audio) = *bytes;
            }
            (image ? self->m_imageFailed : self->m_audioFailed) = failed;
            if (image && failed) {
                self->m_imageProblem = problem;
            }
            Q_EMIT self->mediaChanged();
        }(self, communication, image, edit),
        this, [] {});
}

void BoardCardMedia::removeImage()
{
    m_image.clear();
    Q_EMIT mediaChanged();
}

// The preview is stopped first, so that a sound which is no longer part of the card does not go on
// playing.
void BoardCardMedia::removeAudio()
{
    stopPreview();
    m_audio.clear();
    Q_EMIT mediaChanged();
}

// Takes a finished recording as the card's sound. One that is not valid WAV sets m_audioFailed and
// leaves the earlier sound in place.
void BoardCardMedia::useRecording(const QByteArray &sound)
{
    stopPreview();
    const bool valid = CardMedia::isValidWav(sound);
    if (valid) {
        m_audio = sound;
    }
    m_audioFailed = !valid;
    Q_EMIT mediaChanged();
}

// A second call while previewing stops the sound. A preview does not start during a pick, which
// may be about to replace the audio.
void BoardCardMedia::togglePreview()
{
    if (m_previewing) {
        stopPreview();
        return;
    }
    if (m_audio.isEmpty() || !m_communication || m_busy) {
        return;
    }
    m_previewing = true;
    m_previewFailed = false;
    Q_EMIT mediaChanged();
    // stopPreview raises the same counter, so a playback that ends after being stopped or
    // restarted no longer matches and cannot clear the newer state.
    const quint64 token = ++m_previewToken;
    const QPointer<BoardCardMedia> self(this);
    const std::shared_ptr<CommunicationViewModel> communication = m_communication->shared_from_this();
    QCoro::connect(
        [](QPointer<BoardCardMedia> self, std::shared_ptr<CommunicationViewModel> communication,
           QByteArray bytes, quint64 token) -> QCoro::Task<> {
            bool played = true;
            try {
                co_await communication->playPersonalAudio(std::move(bytes));
            } catch (...) {
                played = false;
            }
            if (!self || token != self->m_previewToken) {
                co_return;
            }
            self->m_previewing = false;
            self->m_previewFailed = !played;
            Q_EMIT self->mediaChanged();
        }(self, communication, m_audio, token),
        this, [] {});
}

// Does nothing unless a preview is running, so other methods call it without checking. The state
// is reset and announced before the stop request, so the view does not wait for the player, and
// errors from stopping are ignored.
void BoardCardMedia::stopPreview()
{
    if (!m_previewing) {
        return;
    }
    ++m_previewToken;
    m_previewing = false;
    Q_EMIT mediaChanged();
    if (m_communication) {
        const std::shared_ptr<CommunicationViewModel> communication = m_communication->shared_from_this();
        QCoro::connect(
            [](std::shared_ptr<CommunicationViewModel> communication) -> QCoro::Task<> {
                try {
                    co_await communication->stopCardAudio();
                } catch (...) {
                }
            }(communication),
            this, [] {});
    }
}

} // namespace parlima
