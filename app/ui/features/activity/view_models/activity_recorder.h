// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/data/services/encrypted_profile_data_store.h"
#include "app/domain/models/activity_record.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace parlima {

class DataMutationBarrier;

/**
 * @brief The profile's activity record while the communication screen runs: the switch that turns it
 * on, and the events of the message being composed.
 *
 * While the switch is on, each selection (its card, where it came from and how it was chosen), each
 * undo and clear, and each spoken message (its text, how many selections went into it and the time
 * from its first selection to speaking) is kept in memory and appended to the encrypted record when
 * the message ends — spoken or cleared —, so a message costs at most one write, through the data
 * mutation barrier. While it is off, nothing is kept, not even in memory. Without profile storage
 * there is no record and the switch cannot be turned on.
 */
class ActivityRecorder : public QObject, public std::enable_shared_from_this<ActivityRecorder>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The activity recorder belongs to the communication view model.")
    Q_PROPERTY(bool available READ available CONSTANT FINAL)
    Q_PROPERTY(bool enabled READ enabled NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool saving READ saving NOTIFY stateChanged FINAL)
    /** Why the last change of the switch or the record failed; empty when it did not. */
    Q_PROPERTY(QString error READ error NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool exporting READ exporting NOTIFY exportChanged FINAL)
    /** The last export was saved; exportFailed: it could not be made or saved (neither when cancelled). */
    Q_PROPERTY(bool exported READ exported NOTIFY exportChanged FINAL)
    Q_PROPERTY(bool exportFailed READ exportFailed NOTIFY exportChanged FINAL)

public:
    using Store = EncryptedProfileDataStore<ActivityRecord>;
    /** The local time now, with its offset from UTC. */
    using Clock = std::function<QDateTime()>;
    /** Saves @p contents through the file dialog, offering @p name; false when the dialog was cancelled. */
    using FileSaver = std::function<QCoro::Task<bool>(QString name, QByteArray contents)>;

    /** @brief The file an export writes. */
    enum class ExportFormat {
        Lam,          /**< Language Activity Monitoring text (.lam) */
        OpenBoardLog, /**< Open Board Log JSON (.obl) */
    };
    Q_ENUM(ExportFormat)

    /** @brief Where a selection came from (ActivitySource, named for QML). */
    enum class Source {
        QuickAccess = static_cast<int>(ActivitySource::quickAccess),
        Group = static_cast<int>(ActivitySource::group),
        Suggestion = static_cast<int>(ActivitySource::suggestion),
        Search = static_cast<int>(ActivitySource::search),
        SavedPhrase = static_cast<int>(ActivitySource::savedPhrase),
        PersonalBoard = static_cast<int>(ActivitySource::personalBoard),
        Typed = static_cast<int>(ActivitySource::typed),
    };
    Q_ENUM(Source)

    /** A recorder over @p store (none without profile storage); writes go through @p barrier. */
    [[nodiscard]] static std::shared_ptr<ActivityRecorder>
    create(std::shared_ptr<Store> store, std::shared_ptr<DataMutationBarrier> barrier, Clock clock = {});

    [[nodiscard]] bool available() const { return m_store != nullptr; }
    [[nodiscard]] bool enabled() const { return m_enabled; }
    [[nodiscard]] bool saving() const { return m_saving > 0; }
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] bool exporting() const { return m_exporting; }
    [[nodiscard]] bool exported() const { return m_exported; }
    [[nodiscard]] bool exportFailed() const { return m_exportFailed; }

    /** Where exports are saved (the documents channel's file dialog); without one nothing is exported. */
    void setFileSaver(FileSaver saver) { m_saveFile = std::move(saver); }
    /**
     * The stored record (with the current message's events written first) as a file of @p format,
     * saved through the file dialog; @p anonymised moves the dates back by a random number of days and
     * hides the words outside the built-in vocabulary. True when saved.
     */
    [[nodiscard]] QCoro::Task<bool> exportActivity(ExportFormat format, bool anonymised);
    Q_INVOKABLE void requestExport(parlima::ActivityRecorder::ExportFormat format, bool anonymised);
    /** The stored record, after the writes asked for before; empty without storage or when unreadable. */
    [[nodiscard]] QCoro::Task<ActivityRecord> storedRecord();

    /** Turns recording on or off for the profile (stored at once). */
    Q_INVOKABLE void requestSetEnabled(bool enabled);
    /** The next selection came from @p source (called just before it is made). */
    Q_INVOKABLE void noteSource(parlima::ActivityRecorder::Source source);

    /** Reads the switch from the record; a damaged record leaves it off. */
    [[nodiscard]] QCoro::Task<> load();
    [[nodiscard]] QCoro::Task<> setEnabled(bool enabled);
    /** Writes what the current message has gathered so far, after every write already asked for. */
    [[nodiscard]] QCoro::Task<> flush();

    /** A card (@p card its id, empty for text) or a text labelled @p label went into the message. */
    void selected(const QString &card, const QString &label);
    /** The message @p text is spoken; the message's events are written. */
    void spoken(const QString &text);
    void undone();
    /** The message was emptied; the message's events are written. */
    void cleared();
    /** Private data was erased: what is held in memory goes, and the switch is read again. */
    void erased();

    /** Drops the message's events (the profile is left or the session ends). */
    void dispose();

Q_SIGNALS:
    void stateChanged();
    void exportChanged();

private:
    ActivityRecorder(std::shared_ptr<Store> store, std::shared_ptr<DataMutationBarrier> barrier, Clock clock);

    /** @brief An instant in milliseconds since the epoch (UTC) and the clock's offset from UTC in minutes. */
    struct Stamp
    {
        qint64 at;
        int offsetMinutes;
    };
    [[nodiscard]] Stamp stampNow() const;
    void append(ActivityEvent event);
    void endMessage();
    void setError(QString error);

    std::shared_ptr<Store> m_store;
    std::shared_ptr<DataMutationBarrier> m_barrier;
    Clock m_clock;
    FileSaver m_saveFile;
    bool m_exporting = false;
    bool m_exportFailed = false;
    bool m_exported = false;
    bool m_enabled = false;
    bool m_disposed = false;
    int m_saving = 0;
    QString m_error;
    std::optional<ActivitySource> m_nextSource;
    QList<ActivityEvent> m_pending;
    /** When the first selection of the current message was made, and how many it has had. */
    std::optional<qint64> m_firstSelectionAt;
    int m_selections = 0;
    /** Raised by every erasure, so a write that was gathered before it is never stored after it. */
    quint64 m_epoch = 0;
};

} // namespace parlima
