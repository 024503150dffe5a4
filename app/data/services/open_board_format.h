// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/models/card_picture_outcome.h"
#include "app/domain/models/personal_boards.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace parlima {

/**
 * @brief What one Open Board file (a board as .obf JSON, or a set of linked boards as an .obz zip)
 * would add to a profile, before anything changes.
 *
 * Every board and card has a fresh id; the ids of the file are kept as their exchange ids, so that a
 * board of the same id can be found in the profile and the file's ids are written back on export.
 */
struct BoardFileImport
{
    /** A card of a lone .obf that opens a board the file does not hold, by that board's id. */
    struct OutsideLink
    {
        QString boardId;
        QString cardId;
        QString target;
    };

    /** A card whose picture is still a file of the board file, waiting to become a card picture. */
    struct PictureCard
    {
        QString cardId;
        QString label;
        /** Its file, in pictureFiles. */
        qsizetype file = 0;
    };

    QString fileName;
    /** The boards, the root board first. Links between them name their fresh ids. */
    QList<PersonalBoard> boards;
    QList<OutsideLink> outsideLinks;
    /** The distinct PNG, JPEG and WebP files of the cards in pictureCards, as the board file holds them. */
    QList<QByteArray> pictureFiles;
    QList<PictureCard> pictureCards;
    int pictures = 0;         /**< pictures kept as the cards' own images */
    int picturesRefused = 0;  /**< pictures that could not become card pictures */
    int pictureAddresses = 0; /**< pictures only named by an address, kept as text */
    int sounds = 0;           /**< sounds kept as the cards' own sounds */
    /** One Spanish sentence for each thing left out, and why. */
    QStringList leftOut;
};

/** Largest .obf file read, in bytes. */
inline constexpr qsizetype maxBoardFileBytes = 8 * 1024 * 1024;
/** Largest .obz file read, in bytes. */
inline constexpr qsizetype maxBoardPackageBytes = 24 * 1024 * 1024;

/**
 * Reads an .obf or .obz (told apart by their first bytes) strictly and within fixed bounds: file size,
 * zip entries (count, each one's and the total unpacked size, paths that stay inside the package, no
 * links), JSON nesting and string lengths, boards, buttons, pictures, sounds and grid size. Pictures
 * must be the type they claim. PNG, JPEG and WebP pictures wait in pictureFiles, off their cards,
 * until withCardPictures() puts what the host made of them on the cards; other pictures, sounds that
 * break the card sound rules and links to boards a lone .obf does not hold are left out and said so.
 * Nothing is fetched. Throws FormatError with a Spanish sentence naming @p fileName and the reason.
 */
[[nodiscard]] BoardFileImport readBoardFile(const QString &fileName, const QByteArray &bytes);

/**
 * @p import with its waiting pictures placed: @p outcomes holds, for each of pictureFiles in turn,
 * what the host's picture conversion made of it. A kept picture goes on each of its cards; a refused
 * one leaves its cards without a picture, and a sentence for each names the card and the reason.
 * A missing outcome counts as a picture that could not be read.
 */
[[nodiscard]] BoardFileImport withCardPictures(BoardFileImport import,
                                               const QList<CardPictureOutcome> &outcomes);

/** The boards of the profile whose exchange id matches a board of the file, by name. */
[[nodiscard]] QStringList sameBoardNames(const PersonalBoards &current, const BoardFileImport &import);

/**
 * The profile's boards with the file's boards added: a board whose exchange id matches one of the
 * profile replaces it in place (@p replaceSame) or is added as a copy with its own id. Links of a lone
 * .obf to boards of the profile are joined to them; the others are left out (added to @p leftOut).
 * StateError when the boards would not fit: more boards than allowed, the media budget, or a boards
 * record larger than the profile store holds.
 */
[[nodiscard]] PersonalBoards importedInto(const PersonalBoards &current, const BoardFileImport &import,
                                          bool replaceSame, QStringList *leftOut = nullptr);

/** The id a board has in exchange files: the one it came with, else its own. */
[[nodiscard]] QString exchangeId(const PersonalBoard &board);

/**
 * The built-in board as exchange boards, "Tablero principal" first: with @p package, that board lists
 * the groups, each opening a board of the group's cards; without, it holds every card.
 */
[[nodiscard]] QList<PersonalBoard> builtInExchangeBoards(bool package);

/** A catalog pictogram to embed in an exported board, with its licence. */
struct ExportPicture
{
    QByteArray bytes;
    QString contentType;
};

/** The catalog picture of a symbol id, or none. */
using PictureSource = std::function<std::optional<ExportPicture>(const QString &symbolId)>;

/**
 * The boards as one .obf (@p package false; exactly one board) or as an .obz with every board, its
 * links, pictures and sounds embedded. Kept exchange fields are written back; cards that show an
 * ARASAAC pictogram embed it from @p pictures with its licence. Links to boards not written name them
 * by their exchange id when they are among @p others (the rest of the profile).
 */
[[nodiscard]] QByteArray writeBoardFile(const QList<PersonalBoard> &boards, bool package,
                                        const PictureSource &pictures = {},
                                        const QList<PersonalBoard> &others = {});

} // namespace parlima
