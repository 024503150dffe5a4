// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/models/card_picture_outcome.h"
#include "channels/method_channel.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace parlima {

/**
 * @brief The application's client of "app.kivora/local_documents": the host's file dialogs for profile
 * copies and card media, its card picture check and its card sound player.
 *
 * It keeps no state of its own. The host's channel errors reach the caller unchanged as
 * PlatformException; an answer of a kind the host never sends is a FormatError.
 */
class LocalDocumentService : public std::enable_shared_from_this<LocalDocumentService>
{
public:
    [[nodiscard]] static std::shared_ptr<LocalDocumentService> create(BinaryMessenger &messenger);

    /** The bytes of the copy the user chose; none when the dialog was cancelled. */
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> openBackup();
    /** True when the copy was saved, false when the dialog was cancelled. */
    [[nodiscard]] QCoro::Task<bool> saveBackup(QByteArray contents);
    /** A board file the user chose: its name and bytes. */
    struct BoardFile
    {
        QString name;
        QByteArray contents;
    };
    /** The board file (.obf or .obz) the user chose; none when the dialog was cancelled. */
    [[nodiscard]] QCoro::Task<std::optional<BoardFile>> openBoards();
    /** True when the board file was saved (offered as @p name), false when the dialog was cancelled. */
    [[nodiscard]] QCoro::Task<bool> saveBoards(QString name, QByteArray contents);
    /** True when the activity file was saved (offered as @p name, .lam or .obl), false when cancelled. */
    [[nodiscard]] QCoro::Task<bool> saveActivity(QString name, QByteArray contents);
    /** The bytes of the picture the user chose; none when the dialog was cancelled. */
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> pickImage();
    /** The bytes of the sound the user chose; none when the dialog was cancelled. */
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> pickAudio();
    /** Whether the host accepts every picture; an empty list is valid without asking. */
    [[nodiscard]] QCoro::Task<bool> validateImages(QList<QByteArray> images);
    /**
     * What the host's picture conversion makes of each picture file (PNG, JPEG or WebP) in turn: a
     * card picture or the reason it was refused. An empty list is answered without asking.
     */
    [[nodiscard]] QCoro::Task<QList<CardPictureOutcome>> cardPictures(QList<QByteArray> files);
    /** Completes when the sound has ended or was stopped. */
    [[nodiscard]] QCoro::Task<> playCardAudio(QByteArray contents);
    /** Completes when the card sound is stopped. */
    [[nodiscard]] QCoro::Task<> stopCardAudio();

    /** Hears how loud the input is while a recording runs, from 0 (silence) to 1. */
    using LevelListener = std::function<void(double level)>;
    /**
     * Records a card sound from the default input until stopRecording() or ten seconds: a card WAV,
     * or none when nothing was recorded. @p onLevel hears the input's loudness meanwhile; a new
     * recording replaces the one that runs (which then gives none).
     */
    [[nodiscard]] QCoro::Task<std::optional<QByteArray>> recordCardAudio(LevelListener onLevel);
    /** Ends the recording; its recordCardAudio() completes with what was recorded. */
    [[nodiscard]] QCoro::Task<> stopRecording();

private:
    explicit LocalDocumentService(BinaryMessenger &messenger);

    QCoro::Task<std::optional<QByteArray>> chosenFile(QString method);

    MethodChannel m_channel;
    /** The listener of the recording that runs; shared with the channel's handler of level calls. */
    std::shared_ptr<LevelListener> m_levelListener = std::make_shared<LevelListener>();
};

} // namespace parlima
