// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace parlima {

/**
 * @brief The passphrase dialog's side of a store whose key a passphrase protects, or may: opening
 * the store with it at start, or choosing one where no system keyring keeps the key. Once the store
 * opens, the dialog closes and then has the start-up load the profiles again (which replaces the
 * screen it was opened from).
 *
 * The passphrase passes through on its way to the vault and is kept nowhere here.
 */
class StoragePassphrase : public QObject, public std::enable_shared_from_this<StoragePassphrase>
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The profile session makes the passphrase part.")
    /** A passphrase is being checked or set; the dialog's fields and buttons are off meanwhile. */
    Q_PROPERTY(bool busy READ busy NOTIFY changed FINAL)
    /** Why the last try did not open the store, in Spanish; empty otherwise. */
    Q_PROPERTY(QString message READ message NOTIFY changed FINAL)
    /** The store waits for its passphrase: the dialog asks for it at start. */
    Q_PROPERTY(bool needed READ needed NOTIFY changed FINAL)
    /** No system keyring keeps the key: a passphrase may protect the store instead. */
    Q_PROPERTY(bool offered READ offered NOTIFY changed FINAL)

public:
    /** Hands the passphrase to the vault; throws an AppError with the sentence to show. */
    using Operation = std::function<QCoro::Task<>(QString)>;

    [[nodiscard]] static std::shared_ptr<StoragePassphrase> create(Operation unlock, Operation protect);

    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString message() const { return m_message; }
    [[nodiscard]] bool needed() const;
    [[nodiscard]] bool offered() const;
    /** Why the store could not be used at the last load, as the vault named it; empty when it could. */
    void setStorageProblem(const QString &problem);

    /** Opens the store with @p passphrase; finished() says whether it opened. */
    Q_INVOKABLE void unlock(const QString &passphrase);
    /**
     * Protects the store with @p passphrase, which must have at least 8 characters and equal
     * @p repeated; finished() says whether it is protected (and so open).
     */
    Q_INVOKABLE void protect(const QString &passphrase, const QString &repeated);
    Q_INVOKABLE void clearMessage();

Q_SIGNALS:
    void changed();
    void finished(bool opened);

private:
    StoragePassphrase(Operation unlock, Operation protect);

    QCoro::Task<> run(Operation operation, QString passphrase);
    void setMessage(const QString &message);

    Operation m_unlock;
    Operation m_protect;
    bool m_busy = false;
    QString m_message;
    QString m_problem;
};

} // namespace parlima
