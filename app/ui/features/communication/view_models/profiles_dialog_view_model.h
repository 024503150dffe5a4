// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/domain/models/local_profiles.h"
#include "app/ui/features/communication/view_models/profile_session_view_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <exception>
#include <optional>

namespace parlima {

/**
 * @brief The profiles dialog's own state while it is open: its copy of the directory, whether a change
 * is being saved, the error and status lines, and an opened copy waiting for confirmation.
 *
 * Every change of the directory is computed here and saved through the profile session; a change of
 * the active profile replaces the session, so the dialog is asked to close (closeRequested).
 */
class ProfilesDialogViewModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        parlima::ProfileSessionViewModel *session READ session WRITE setSession NOTIFY sessionChanged FINAL)
    /** One entry per profile in directory order: {id, name, active}. */
    Q_PROPERTY(QVariantList profiles READ profiles NOTIFY directoryChanged FINAL)
    /** Fewer than 20 profiles: creating and importing are offered. */
    Q_PROPERTY(bool canAddProfile READ canAddProfile NOTIFY directoryChanged FINAL)
    /** Editing is not locked in the communication view model: create, rename, delete and import. */
    Q_PROPERTY(bool editingAllowed READ editingAllowed NOTIFY editingAllowedChanged FINAL)
    Q_PROPERTY(bool busy READ busy NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged FINAL)
    /** An opened copy waits for "Importar perfil". */
    Q_PROPERTY(bool confirmingImport READ confirmingImport NOTIFY stateChanged FINAL)
    Q_PROPERTY(QString importTitle READ importTitle NOTIFY stateChanged FINAL)
    /** What the import will create, one line each, for the chosen groups only. */
    Q_PROPERTY(QStringList importLines READ importLines NOTIFY stateChanged FINAL)

public:
    static constexpr qsizetype maxProfiles = LocalProfiles::maxProfiles;

    explicit ProfilesDialogViewModel(QObject *parent = nullptr);

    [[nodiscard]] ProfileSessionViewModel *session() const { return m_session; }
    void setSession(ProfileSessionViewModel *session);

    [[nodiscard]] QVariantList profiles() const;
    [[nodiscard]] bool canAddProfile() const;
    [[nodiscard]] bool editingAllowed() const;
    [[nodiscard]] bool busy() const { return m_busy; }
    [[nodiscard]] QString errorText() const { return m_errorText; }
    [[nodiscard]] QString statusText() const { return m_statusText; }
    [[nodiscard]] bool confirmingImport() const { return m_import.has_value(); }
    [[nodiscard]] QString importTitle() const;
    [[nodiscard]] QStringList importLines() const;

    Q_INVOKABLE void select(const QString &id);
    Q_INVOKABLE void create(const QString &name);
    Q_INVOKABLE void rename(const QString &id, const QString &name);
    Q_INVOKABLE void remove(const QString &id);
    /** Saves a copy of the active profile with the groups named in @p sections. */
    Q_INVOKABLE void exportCopy(const QStringList &sections);
    /** Opens a copy the user chooses; when it checks out, confirmingImport turns on. */
    Q_INVOKABLE void chooseImport();
    Q_INVOKABLE void confirmImport();
    Q_INVOKABLE void cancelImport();

    /** The sentence shown for a failed export or import. */
    [[nodiscard]] static QString copyFailureText(const std::exception_ptr &failure);

Q_SIGNALS:
    void sessionChanged();
    void directoryChanged();
    void editingAllowedChanged();
    void stateChanged();
    /** The active profile changed: its session is being replaced, so the dialog closes. */
    void closeRequested();

private:
    /** @brief A directory change to save, with the profile whose records go with it. */
    struct Change
    {
        LocalProfiles profiles;
        std::optional<QString> removeProfile;
    };

    static QCoro::Task<> commit(QPointer<ProfilesDialogViewModel> self, ProfileSessionViewModel *session,
                                std::optional<Change> change);
    static QCoro::Task<> runExport(QPointer<ProfilesDialogViewModel> self, ProfileSessionViewModel *session,
                                   ProfileCopySections sections);
    static QCoro::Task<> runChooseImport(QPointer<ProfilesDialogViewModel> self,
                                         ProfileSessionViewModel *session);
    static QCoro::Task<> runApplyImport(QPointer<ProfilesDialogViewModel> self, ProfileImportSummary summary);

    /** A change computed from the current directory; none when the directory refuses it. */
    void startCommit(std::optional<Change> change);
    void setState(bool busy, QString errorText, QString statusText);

    QPointer<ProfileSessionViewModel> m_session;
    QMetaObject::Connection m_lockConnection;
    LocalProfiles m_profiles = LocalProfiles::initial();
    bool m_busy = false;
    QString m_errorText;
    QString m_statusText;
    std::optional<ProfileImportSummary> m_import;
};

} // namespace parlima
