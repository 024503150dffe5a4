// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/profile_library.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace parlima {

class CommunicationViewModel;

/**
 * @brief The saved-items dialog's state while it is open: the profile's library as last read or
 * stored, the search query, and whether a change runs. Every change goes through the communication
 * view model's library update, one at a time.
 */
class ProfileLibraryViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(parlima::CommunicationViewModel *communication READ communication WRITE setCommunication NOTIFY
                   communicationChanged FINAL)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged FINAL)
    /** A library was read: the tabs are shown. */
    Q_PROPERTY(bool hasLibrary READ hasLibrary NOTIFY stateChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY libraryChanged FINAL)
    /** The favourites matching the query: {id, label, found}. */
    Q_PROPERTY(QVariantList favorites READ favorites NOTIFY libraryChanged FINAL)
    /** The saved phrases matching the query: {id, label, text}. */
    Q_PROPERTY(QVariantList phrases READ phrases NOTIFY libraryChanged FINAL)
    /** The spoken sentences matching the query: {text, date}. */
    Q_PROPERTY(QVariantList recent READ recent NOTIFY libraryChanged FINAL)
    Q_PROPERTY(int favoriteCount READ favoriteCount NOTIFY libraryChanged FINAL)
    Q_PROPERTY(int phraseCount READ phraseCount NOTIFY libraryChanged FINAL)
    Q_PROPERTY(int recentCount READ recentCount NOTIFY libraryChanged FINAL)
    Q_PROPERTY(bool historyEnabled READ historyEnabled NOTIFY libraryChanged FINAL)
    /** Whether the phrase composer held typed text when the dialog opened. */
    Q_PROPERTY(bool composerHasText READ composerHasText WRITE setComposerHasText NOTIFY actionsChanged FINAL)
    /** "Nueva frase": not busy, and room for one more phrase. */
    Q_PROPERTY(bool canAddPhrase READ canAddPhrase NOTIFY actionsChanged FINAL)
    /** "Duplicar frase" is offered: room for one more phrase. */
    Q_PROPERTY(bool canDuplicatePhrase READ canDuplicatePhrase NOTIFY actionsChanged FINAL)
    /** "Mover a posición" is offered for favourites: no query, and at least two of them. */
    Q_PROPERTY(bool canPlaceFavorites READ canPlaceFavorites NOTIFY actionsChanged FINAL)
    /** "Mover a posición" is offered for phrases: no query, and at least two of them. */
    Q_PROPERTY(bool canPlacePhrases READ canPlacePhrases NOTIFY actionsChanged FINAL)
    /** The message or the composer holds something the user would lose by replacing it. */
    Q_PROPERTY(bool messageHoldsSomething READ messageHoldsSomething NOTIFY actionsChanged FINAL)
    /** "Revisar y guardar mensaje": not busy, and the message or the composer holds something. */
    Q_PROPERTY(bool canReviewAndSave READ canReviewAndSave NOTIFY actionsChanged FINAL)

public:
    explicit ProfileLibraryViewModel(QObject *parent = nullptr);

    [[nodiscard]] CommunicationViewModel *communication() const { return m_communication; }
    void setCommunication(CommunicationViewModel *communication);

    [[nodiscard]] bool loading() const { return m_loading; }
    [[nodiscard]] bool hasLibrary() const { return m_library.has_value(); }
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] QString query() const { return m_query; }
    void setQuery(const QString &query);
    [[nodiscard]] QVariantList favorites() const;
    [[nodiscard]] QVariantList phrases() const;
    [[nodiscard]] QVariantList recent() const;
    [[nodiscard]] int favoriteCount() const;
    [[nodiscard]] int phraseCount() const;
    [[nodiscard]] int recentCount() const;
    [[nodiscard]] bool historyEnabled() const { return m_library && m_library->historyEnabled(); }
    [[nodiscard]] bool composerHasText() const { return m_composerHasText; }
    void setComposerHasText(bool composerHasText);
    [[nodiscard]] bool canAddPhrase() const;
    [[nodiscard]] bool canDuplicatePhrase() const;
    [[nodiscard]] bool canPlaceFavorites() const;
    [[nodiscard]] bool canPlacePhrases() const;
    [[nodiscard]] bool messageHoldsSomething() const;
    [[nodiscard]] bool canReviewAndSave() const;

    /** The labels of every favourite (or phrase), in their order, whatever the query. */
    Q_INVOKABLE [[nodiscard]] QStringList favoriteLabels() const;
    Q_INVOKABLE [[nodiscard]] QStringList phraseLabels() const;
    /** The position of the favourite (or phrase) with @p id in the whole list, or -1. */
    Q_INVOKABLE [[nodiscard]] int favoritePosition(const QString &id) const;
    Q_INVOKABLE [[nodiscard]] int phrasePosition(const QString &id) const;

    /** Reads the library (its history pruned). */
    Q_INVOKABLE void load();
    /** Appends the message's pictograms that are not favourites yet, in message order. */
    Q_INVOKABLE void saveMessagePictograms();
    Q_INVOKABLE void renameFavorite(const QString &id, const QString &label);
    /** Moves an item one place up (-1) or down (+1). */
    Q_INVOKABLE void moveFavorite(const QString &id, int delta);
    /** Moves an item to @p position (0-based) of the whole list. */
    Q_INVOKABLE void placeFavorite(const QString &id, int position);
    Q_INVOKABLE void removeFavorite(const QString &id);
    /**
     * Saves a new phrase (label and text are trimmed by the library). False when the change could not
     * start (another one runs); otherwise changeFinished() tells how it ended.
     */
    Q_INVOKABLE bool addPhrase(const QString &label, const QString &text);
    Q_INVOKABLE bool editPhrase(const QString &id, const QString &label, const QString &text);
    /** Saves a new phrase with @p label and @p text and the cards of the phrase with @p id. */
    Q_INVOKABLE bool duplicatePhrase(const QString &id, const QString &label, const QString &text);
    Q_INVOKABLE void movePhrase(const QString &id, int delta);
    Q_INVOKABLE void placePhrase(const QString &id, int position);
    Q_INVOKABLE void removePhrase(const QString &id);
    /** Stores the switch with an empty history, in either direction. */
    Q_INVOKABLE void setHistoryEnabled(bool enabled);
    Q_INVOKABLE void clearHistory();

Q_SIGNALS:
    void communicationChanged();
    void stateChanged();
    void libraryChanged();
    /** What the dialog's actions may do changed. */
    void actionsChanged();
    /** A change that started has been stored, or has failed. */
    void changeFinished(bool succeeded);

private:
    using Change = std::function<ProfileLibrary(const ProfileLibrary &library)>;

    static QCoro::Task<> runLoad(QPointer<ProfileLibraryViewModel> self,
                                 CommunicationViewModel *communication);
    static QCoro::Task<> runChange(QPointer<ProfileLibraryViewModel> self,
                                   CommunicationViewModel *communication, Change change);
    /** Starts @p change; false when it cannot start now. */
    bool change(Change change);
    [[nodiscard]] bool matches(const QString &text) const;
    void setState(bool loading, bool busy, QString errorText);

    QPointer<CommunicationViewModel> m_communication;
    std::optional<ProfileLibrary> m_library;
    bool m_loading = false;
    bool m_busy = false;
    QString m_errorText;
    QString m_query;
    QString m_normalizedQuery;
    bool m_composerHasText = false;
    QMetaObject::Connection m_messageConnection;
};

} // namespace parlima
