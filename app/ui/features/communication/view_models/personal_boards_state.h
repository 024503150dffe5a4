// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/open_board_format.h"
#include "app/domain/models/personal_boards.h"

#include <QAbstractListModel>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace parlima {

class CommunicationViewModel;

/**
 * @brief The rows the personal boards dialog shows: the boards of the list, or the cards of the open
 * board, each as a map of named values (`boardId`, `name`, `cardCount`; or `cardId`, `label`,
 * `symbolId`, `color`, `imageSource`, `pictogramMissing`, `hasAudio`, `playing`).
 */
class BoardRowListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The boards dialog's state owns its rows.")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    explicit BoardRowListModel(QObject *parent = nullptr);

    [[nodiscard]] int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return static_cast<int>(m_rows.size()); }
    Q_INVOKABLE [[nodiscard]] QVariantMap get(int row) const { return m_rows.value(row); }

    void setRows(QList<QVariantMap> rows);

Q_SIGNALS:
    void countChanged();

private:
    QList<QByteArray> m_names;
    QList<QVariantMap> m_rows;
};

/**
 * @brief The state of the personal boards dialog while it is open: the boards as last loaded or
 * stored, the open board, the search, add-several mode with its counter, the card whose sound plays,
 * and one operation at a time with its failure.
 *
 * The dialog makes one (`PersonalBoardsState { communication: … }`) and loads it when it opens. Every
 * change is a transformation of the stored boards that the communication view model applies and
 * stores (refused while editing is locked); a failure keeps the previous boards. Results that come back
 * after the dialog went away are dropped.
 */
class PersonalBoardsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(parlima::CommunicationViewModel *communication READ communication WRITE setCommunication NOTIFY
                   communicationChanged FINAL)
    // NOTIFY stateChanged: everything below changes together after an operation.
    Q_PROPERTY(bool loaded READ loaded NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged FINAL)
    /** The last operation failed; the previous boards are kept. */
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged FINAL)
    Q_PROPERTY(int boardCount READ boardCount NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString openBoardId READ openBoardId NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString openBoardName READ openBoardName NOTIFY stateChanged FINAL)
    /** Cards of the open board, before the search. */
    Q_PROPERTY(int openBoardCardCount READ openBoardCardCount NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool searchOpen READ searchOpen NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString searchText READ searchText NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool addSeveral READ addSeveral NOTIFY stateChanged FINAL)
    Q_PROPERTY(int addedCount READ addedCount NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString playingCardId READ playingCardId NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool audioFailed READ audioFailed NOTIFY stateChanged FINAL)
    /** The open board's grid columns; 0 when its cards flow in list order. */
    Q_PROPERTY(int openBoardColumns READ openBoardColumns NOTIFY stateChanged FINAL)
    /** A linked board was opened from another: going back returns there. */
    Q_PROPERTY(bool backToBoard READ backToBoard NOTIFY stateChanged FINAL)
    /** The last import or export said this (its result, or why a file was refused); empty otherwise. */
    Q_PROPERTY(QString notice READ notice NOTIFY stateChanged FINAL)
    // NOTIFY importChanged: what a chosen file would import, shown before anything changes.
    Q_PROPERTY(bool importPending READ importPending NOTIFY importChanged FINAL)
    Q_PROPERTY(QString importFileName READ importFileName NOTIFY importChanged FINAL)
    /** One line per board of the file: its name and card count. */
    Q_PROPERTY(QStringList importBoards READ importBoards NOTIFY importChanged FINAL)
    Q_PROPERTY(QString importMedia READ importMedia NOTIFY importChanged FINAL)
    Q_PROPERTY(QStringList importLeftOut READ importLeftOut NOTIFY importChanged FINAL)
    /** The profile's boards that a board of the file would replace or sit beside as a copy. */
    Q_PROPERTY(QStringList importSameBoards READ importSameBoards NOTIFY importChanged FINAL)
    /** The boards of the list, or the cards of the open board, after the search. */
    Q_PROPERTY(parlima::BoardRowListModel *rows READ rows CONSTANT FINAL)

public:
    explicit PersonalBoardsState(QObject *parent = nullptr);
    ~PersonalBoardsState() override;

    [[nodiscard]] CommunicationViewModel *communication() const { return m_communication; }
    void setCommunication(CommunicationViewModel *communication);

    [[nodiscard]] bool loaded() const { return m_boards.has_value(); }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool failed() const { return m_failed; }
    [[nodiscard]] int boardCount() const;
    [[nodiscard]] const QString &openBoardId() const { return m_openBoardId; }
    [[nodiscard]] QString openBoardName() const;
    [[nodiscard]] int openBoardCardCount() const;
    [[nodiscard]] bool searchOpen() const { return m_searchOpen; }
    [[nodiscard]] const QString &searchText() const { return m_searchText; }
    [[nodiscard]] bool addSeveral() const { return m_addSeveral; }
    [[nodiscard]] int addedCount() const { return m_addedCount; }
    [[nodiscard]] const QString &playingCardId() const { return m_playingCardId; }
    [[nodiscard]] bool audioFailed() const { return m_audioFailed; }
    [[nodiscard]] BoardRowListModel *rows() const { return m_rows; }
    [[nodiscard]] int openBoardColumns() const;
    [[nodiscard]] bool backToBoard() const { return !m_history.isEmpty(); }
    [[nodiscard]] const QString &notice() const { return m_notice; }
    [[nodiscard]] bool importPending() const { return m_import.has_value(); }
    [[nodiscard]] QString importFileName() const;
    [[nodiscard]] QStringList importBoards() const;
    [[nodiscard]] QString importMedia() const;
    [[nodiscard]] QStringList importLeftOut() const;
    [[nodiscard]] QStringList importSameBoards() const;
    [[nodiscard]] const std::optional<PersonalBoards> &boards() const { return m_boards; }

    /** Loads the stored boards (the dialog opened, or "Reintentar"). */
    Q_INVOKABLE void load();
    Q_INVOKABLE void openBoard(const QString &boardId);
    /** Back to the board list. */
    Q_INVOKABLE void back();
    /** Opens or closes the search; closing clears it. */
    Q_INVOKABLE void setSearchOpen(bool open);
    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void setAddSeveral(bool on);

    Q_INVOKABLE void createBoard(const QString &name);
    Q_INVOKABLE void renameBoard(const QString &boardId, const QString &name);
    Q_INVOKABLE void deleteBoard(const QString &boardId);
    Q_INVOKABLE void moveBoard(const QString &boardId, int delta);
    Q_INVOKABLE void duplicateBoard(const QString &boardId, const QString &name);

    /**
     * Saves a card of the open board from the card editor: a new one (empty @p cardId) at the end, or the
     * edited one in place. @p symbolId may be empty; @p image and @p audio may be empty. With
     * @p voiceInsteadOfAudio the voice says the card even though it has a sound of its own.
     */
    Q_INVOKABLE void saveCard(const QString &cardId, const QString &label, const QString &symbolId, int color,
                              const QByteArray &image, const QByteArray &audio,
                              bool voiceInsteadOfAudio = false);
    Q_INVOKABLE void deleteCard(const QString &cardId);
    Q_INVOKABLE void moveCard(const QString &cardId, int delta);
    /** The other boards, for "Mover a otro tablero": maps with `boardId`, `name` and `full`. */
    Q_INVOKABLE [[nodiscard]] QVariantList moveTargets() const;
    Q_INVOKABLE void moveCardToBoard(const QString &cardId, const QString &boardId);
    /**
     * The card's own picture and sound, for the card editor: `image`, `audio` (byte arrays, maybe empty)
     * and `voice` (the voice says the card instead of its sound).
     */
    Q_INVOKABLE [[nodiscard]] QVariantMap cardMedia(const QString &cardId) const;

    /**
     * A tile was activated (editing locked): its pictogram (with the card's label) or its label as text
     * goes into the message. Returns whether the dialog closes (not in add-several mode).
     */
    Q_INVOKABLE bool activateCard(const QString &cardId);
    /** Plays the card's own sound, or stops it when it plays. */
    Q_INVOKABLE void toggleCardAudio(const QString &cardId);
    /** The dialog closes: any card sound stops and late results are dropped. */
    Q_INVOKABLE void close();

    /**
     * "Importar tableros…": the file dialog, then the file is read (and its pictures checked by the host)
     * and shown as a preview; nothing changes yet. A refused file is said in the notice.
     */
    Q_INVOKABLE void chooseImport();
    /** Imports the previewed file, all of it or nothing, replacing boards of the same id or not. */
    Q_INVOKABLE void confirmImport(bool replaceSame);
    Q_INVOKABLE void cancelImport();
    /**
     * Exports the open board (.obf) or, from the list, every board (.obz) through the file dialog, with
     * their pictures, sounds and the catalog's pictures of their pictograms.
     */
    Q_INVOKABLE void exportBoards();
    /** Exports the built-in board (.obz: its groups as linked boards) through the file dialog. */
    Q_INVOKABLE void exportBuiltIn();

Q_SIGNALS:
    void communicationChanged();
    void stateChanged();
    /** A board was created; the dialog opens it. */
    void boardCreated(const QString &boardId);
    void importChanged();
    /** A ":speak" card was activated: the dialog closes and the message is reviewed and spoken. */
    void speakRequested();

private:
    using Change = std::function<PersonalBoards(const PersonalBoards &)>;
    void run(Change change, std::optional<QString> openAfter = std::nullopt);
    void refreshRows();
    void exportFile(QList<PersonalBoard> chosen, bool package, QString name);
    /** Asks for a card's pictogram that refreshRows() marked as pending. */
    void lookUp(const QString &symbolId);
    [[nodiscard]] const PersonalBoard *openBoardValue() const;
    [[nodiscard]] const BoardCard *card(const QString &cardId) const;

    QPointer<CommunicationViewModel> m_communication;
    BoardRowListModel *m_rows;
    std::optional<PersonalBoards> m_boards;
    bool m_busy = false;
    bool m_failed = false;
    QString m_openBoardId;
    bool m_searchOpen = false;
    QString m_searchText;
    bool m_addSeveral = false;
    int m_addedCount = 0;
    QString m_playingCardId;
    bool m_audioFailed = false;
    quint64 m_audioToken = 0;
    bool m_closed = false;
    QSet<QString> m_lookups;
    QSet<QString> m_pendingLookups;
    /** The boards opened through links, most recent last. */
    QStringList m_history;
    QString m_notice;
    std::optional<BoardFileImport> m_import;
};

/**
 * @brief The card editor's picture and sound: picked through the documents channel (which checks
 * them), removed, and the sound previewed. Results that come back after the editor closed or after a
 * newer pick are dropped.
 */
class BoardCardMedia : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(parlima::CommunicationViewModel *communication READ communication WRITE setCommunication NOTIFY
                   mediaChanged FINAL)
    // NOTIFY mediaChanged.
    Q_PROPERTY(QByteArray image READ image NOTIFY mediaChanged FINAL)
    Q_PROPERTY(QByteArray audio READ audio NOTIFY mediaChanged FINAL)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY mediaChanged FINAL)
    Q_PROPERTY(bool hasAudio READ hasAudio NOTIFY mediaChanged FINAL)
    /** The picture as an image source for QML, empty without one. */
    Q_PROPERTY(QString imageSource READ imageSource NOTIFY mediaChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY mediaChanged FINAL)
    Q_PROPERTY(bool previewing READ previewing NOTIFY mediaChanged FINAL)
    Q_PROPERTY(bool imageFailed READ imageFailed NOTIFY mediaChanged FINAL)
    /** Why the last picture was refused, as the host named it; empty when it did not say. */
    Q_PROPERTY(QString imageProblem READ imageProblem NOTIFY mediaChanged FINAL)
    Q_PROPERTY(bool audioFailed READ audioFailed NOTIFY mediaChanged FINAL)
    Q_PROPERTY(bool previewFailed READ previewFailed NOTIFY mediaChanged FINAL)

public:
    explicit BoardCardMedia(QObject *parent = nullptr);

    [[nodiscard]] CommunicationViewModel *communication() const { return m_communication; }
    void setCommunication(CommunicationViewModel *communication);
    [[nodiscard]] const QByteArray &image() const { return m_image; }
    [[nodiscard]] const QByteArray &audio() const { return m_audio; }
    [[nodiscard]] bool hasImage() const { return !m_image.isEmpty(); }
    [[nodiscard]] bool hasAudio() const { return !m_audio.isEmpty(); }
    [[nodiscard]] QString imageSource() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] bool previewing() const { return m_previewing; }
    [[nodiscard]] bool imageFailed() const { return m_imageFailed; }
    [[nodiscard]] const QString &imageProblem() const { return m_imageProblem; }
    [[nodiscard]] bool audioFailed() const { return m_audioFailed; }
    [[nodiscard]] bool previewFailed() const { return m_previewFailed; }

    /** The pictograms of the message being composed, for the pictogram selector: `symbolId`, `label`. */
    Q_INVOKABLE [[nodiscard]] QVariantList messagePictograms() const;
    /** Starts an edit with the card's own picture and sound (either may be empty). */
    Q_INVOKABLE void reset(const QByteArray &image, const QByteArray &audio);
    Q_INVOKABLE void pickImage();
    Q_INVOKABLE void pickAudio();
    Q_INVOKABLE void removeImage();
    Q_INVOKABLE void removeAudio();
    /** Takes a sound recorded in the editor; refused (audioFailed) when it is not a card sound. */
    Q_INVOKABLE void useRecording(const QByteArray &sound);
    Q_INVOKABLE void togglePreview();
    /** Ends any preview; the editor closes or starts another pick. */
    Q_INVOKABLE void stopPreview();

Q_SIGNALS:
    void mediaChanged();

private:
    void pick(bool image);

    QPointer<CommunicationViewModel> m_communication;
    QByteArray m_image;
    QByteArray m_audio;
    bool m_busy = false;
    bool m_previewing = false;
    bool m_imageFailed = false;
    QString m_imageProblem;
    bool m_audioFailed = false;
    bool m_previewFailed = false;
    quint64 m_edit = 0;
    quint64 m_previewToken = 0;
};

} // namespace parlima
