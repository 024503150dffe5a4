// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/profile_library.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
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

    /** Reads the library (its history pruned). */
    Q_INVOKABLE void load();
    /** Appends the message's pictograms that are not favourites yet, in message order. */
    Q_INVOKABLE void saveMessagePictograms();
    Q_INVOKABLE void renameFavorite(const QString &id, const QString &label);
    /** Moves an item one place up (-1) or down (+1). */
    Q_INVOKABLE void moveFavorite(const QString &id, int delta);
    Q_INVOKABLE void removeFavorite(const QString &id);
    Q_INVOKABLE void movePhrase(const QString &id, int delta);
    Q_INVOKABLE void removePhrase(const QString &id);
    /** Stores the switch with an empty history, in either direction. */
    Q_INVOKABLE void setHistoryEnabled(bool enabled);
    Q_INVOKABLE void clearHistory();

Q_SIGNALS:
    void communicationChanged();
    void stateChanged();
    void libraryChanged();

private:
    using Change = std::function<ProfileLibrary(const ProfileLibrary &library)>;

    static QCoro::Task<> runLoad(QPointer<ProfileLibraryViewModel> self,
                                 CommunicationViewModel *communication);
    static QCoro::Task<> runChange(QPointer<ProfileLibraryViewModel> self,
                                   CommunicationViewModel *communication, Change change);
    void change(Change change);
    [[nodiscard]] bool matches(const QString &text) const;
    void setState(bool loading, bool busy, QString errorText);

    QPointer<CommunicationViewModel> m_communication;
    std::optional<ProfileLibrary> m_library;
    bool m_loading = false;
    bool m_busy = false;
    QString m_errorText;
    QString m_query;
    QString m_normalizedQuery;
};

} // namespace parlima
