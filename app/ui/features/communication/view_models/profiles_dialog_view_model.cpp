// SPDX-License-Identifier: GPL-3.0-or-later
#include "profiles_dialog_view_model.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/profile_copy_strings.h"
#include "app/core/localization/profile_strings.h"
#include "app/ui/features/communication/view_models/communication_view_model.h"
#include "channels/local_documents_channel.h"
#include "channels/platform_exception.h"

#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Drives the profiles dialog: edits to the directory of profiles, and export and import of
// portable copies. An edit builds a changed directory from the local one, and commit() stores it
// through the session before the local one is replaced. Import takes two steps: a chosen copy
// waits in m_import while its title and lines are shown, then it is applied or dropped. The
// operations share one busy flag, raised before a coroutine starts and lowered by setState() when
// it ends. The coroutines are static and hold a QPointer, checked after each wait, because the
// dialog may be gone by then.
QString changeFailed()
{
    return ProfileStrings().changeFailed();
}

} // namespace

ProfilesDialogViewModel::ProfilesDialogViewModel(QObject *parent)
    : QObject(parent)
{
}

void ProfilesDialogViewModel::setSession(ProfileSessionViewModel *session)
{
    if (m_session == session) {
        return;
    }
    if (m_session) {
        disconnect(m_session, nullptr, this, nullptr);
    }
    // This connection comes from the communication view model, not the session, so the disconnect
    // above does not cover it.
    disconnect(m_lockConnection);
    m_session = session;
    if (m_session) {
        m_profiles = m_session->profiles();
        connect(m_session, &ProfileSessionViewModel::directoryChanged, this, [this] {
            // Refreshed before the signal, so handlers that call profiles() read the new
            // directory.
            m_profiles = m_session->profiles();
            Q_EMIT directoryChanged();
        });
        if (CommunicationViewModel *communication = m_session->communication()) {
            m_lockConnection = connect(communication, &CommunicationViewModel::editingLockedChanged, this,
                                       &ProfilesDialogViewModel::editingAllowedChanged);
        }
    }
    // Emitted for a null session too, since the values read through the session change with it.
    Q_EMIT sessionChanged();
    Q_EMIT directoryChanged();
    Q_EMIT editingAllowedChanged();
}

QVariantList ProfilesDialogViewModel::profiles() const
{
    QVariantList entries;
    for (const LocalProfile &profile : m_profiles.profiles()) {
        entries.append(QVariantMap{{u"id"_s, profile.id()},
                                   {u"name"_s, profile.name()},
                                   {u"active"_s, profile.id() == m_profiles.activeId()}});
    }
    return entries;
}

// False once the directory holds maxProfiles entries; the last profile can be added at maxProfiles
// - 1.
bool ProfilesDialogViewModel::canAddProfile() const
{
    return m_profiles.profiles().size() < maxProfiles;
}

// False without a session or its communication view model. The edit methods here do not consult
// it; by its contract, the session's saveProfiles() refuses changes other than selecting while
// editing is locked.
bool ProfilesDialogViewModel::editingAllowed() const
{
    const CommunicationViewModel *communication = m_session ? m_session->communication() : nullptr;
    return communication != nullptr && !communication->editingLocked();
}

QString ProfilesDialogViewModel::importTitle() const
{
    return m_import ? ProfileCopyStrings().importTitle(m_import->name) : QString();
}

// Empty until a copy is waiting. The line order is fixed here, whatever the order of the sections:
// a copy with 12 vocabulary entries, 3 favourites and 5 phrases gives the new profile's name, then
// the vocabulary line, then the saved line. Boards add two lines, cards and media.
QStringList ProfilesDialogViewModel::importLines() const
{
    if (!m_import) {
        return {};
    }
    const ProfileImportSummary &summary = *m_import;
    const ProfileCopyStrings texts;
    QStringList lines{texts.importCreates(summary.destinationName)};
    if (summary.sections.contains(ProfileCopySection::preferences)) {
        lines.append(ProfileStrings().preferencesSection());
    }
    if (summary.sections.contains(ProfileCopySection::vocabulary)) {
        lines.append(texts.importVocabulary(QString::number(summary.vocabularyCount)));
    }
    if (summary.sections.contains(ProfileCopySection::boards)) {
        lines.append(
            texts.importBoards(QString::number(summary.boardCount), QString::number(summary.boardCardCount)));
        lines.append(texts.importMedia(QString::number(summary.images), QString::number(summary.audios)));
    }
    if (summary.sections.contains(ProfileCopySection::saved)) {
        lines.append(texts.importSaved(QString::number(summary.favorites), QString::number(summary.phrases)));
    }
    if (summary.sections.contains(ProfileCopySection::access)) {
        lines.append(ProfileStrings().accessSection());
    }
    if (summary.sections.contains(ProfileCopySection::activity)) {
        lines.append(texts.importActivity(QString::number(summary.activityEvents)));
    }
    return lines;
}

void ProfilesDialogViewModel::select(const QString &id)
{
    if (m_busy || id == m_profiles.activeId()) {
        return;
    }
    std::optional<Change> change;
    try {
        // select() gives a changed directory and m_profiles stays as it is until the save
        // succeeds. If it throws, the change stays empty and commit() reports the general failure
        // text.
        change = Change{m_profiles.select(id), std::nullopt};
    } catch (const std::exception &) {
    }
    startCommit(std::move(change));
}

void ProfilesDialogViewModel::create(const QString &name)
{
    if (m_busy) {
        return;
    }
    std::optional<Change> change;
    try {
        change = Change{m_profiles.create(name), std::nullopt};
    } catch (const std::exception &) {
    }
    startCommit(std::move(change));
}

void ProfilesDialogViewModel::rename(const QString &id, const QString &name)
{
    if (m_busy) {
        return;
    }
    std::optional<Change> change;
    try {
        change = Change{m_profiles.rename(id, name), std::nullopt};
    } catch (const std::exception &) {
    }
    startCommit(std::move(change));
}

void ProfilesDialogViewModel::remove(const QString &id)
{
    if (m_busy) {
        return;
    }
    std::optional<Change> change;
    try {
        // The id goes along so that the session deletes the profile's records in the same write as
        // the directory.
        change = Change{m_profiles.remove(id), id};
    } catch (const std::exception &) {
    }
    startCommit(std::move(change));
}

void ProfilesDialogViewModel::startCommit(std::optional<Change> change)
{
    if (!m_session) {
        return;
    }
    // Clears the previous error but keeps the status, such as the note that a copy was saved.
    setState(true, {}, m_statusText);
    // A QCoro task starts running at once, and dropping its handle does not cancel it.
    [[maybe_unused]] auto running = commit(QPointer(this), m_session, std::move(change));
}

QCoro::Task<> ProfilesDialogViewModel::commit(QPointer<ProfilesDialogViewModel> self,
                                              ProfileSessionViewModel *session, std::optional<Change> change)
{
    // Nothing has been awaited yet, so self still exists and needs no check.
    if (!change) {
        self->setState(false, changeFailed(), self->m_statusText);
        co_return;
    }
    // Read before the wait, because directoryChanged can replace m_profiles while the save runs.
    const QString activeBefore = self->m_profiles.activeId();
    const LocalProfiles next = change->profiles;
    try {
        co_await session->saveProfiles(change->profiles, change->removeProfile);
    } catch (const std::exception &) {
        if (self) {
            self->setState(false, changeFailed(), self->m_statusText);
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    // With A active, selecting B gives B != A: the dialog asks to close and leaves its list alone,
    // as the session is being replaced. Renaming A keeps the id, so the dialog stays open and
    // shows the new list.
    if (next.activeId() != activeBefore) {
        self->setState(false, {}, {});
        Q_EMIT self->closeRequested();
        co_return;
    }
    self->m_profiles = next;
    Q_EMIT self->directoryChanged();
    self->setState(false, {}, self->m_statusText);
}

void ProfilesDialogViewModel::exportCopy(const QStringList &sections)
{
    if (m_busy || !m_session) {
        return;
    }
    ProfileCopySections chosen;
    for (const QString &name : sections) {
        // Names that match no section are skipped.
        if (const std::optional<ProfileCopySection> section = profileCopySectionNamed(name)) {
            chosen.insert(*section);
        }
    }
    setState(true, {}, {});
    [[maybe_unused]] auto running = runExport(QPointer(this), m_session, std::move(chosen));
}

QCoro::Task<> ProfilesDialogViewModel::runExport(QPointer<ProfilesDialogViewModel> self,
                                                 ProfileSessionViewModel *session,
                                                 ProfileCopySections sections)
{
    QString error;
    QString status;
    try {
        // False means the user cancelled, which leaves both texts empty: neither an error nor a
        // success is shown.
        if (co_await session->exportProfile(std::move(sections))) {
            status = ProfileCopyStrings().copySaved();
        }
    } catch (...) {
        error = copyFailureText(std::current_exception());
    }
    if (self) {
        self->setState(false, error, status);
    }
}

void ProfilesDialogViewModel::chooseImport()
{
    if (m_busy || !m_session) {
        return;
    }
    // Dropped before setState() signals, so the earlier copy's summary disappears as soon as a new
    // choice starts.
    m_import.reset();
    setState(true, {}, {});
    [[maybe_unused]] auto running = runChooseImport(QPointer(this), m_session);
}

QCoro::Task<> ProfilesDialogViewModel::runChooseImport(QPointer<ProfilesDialogViewModel> self,
                                                       ProfileSessionViewModel *session)
{
    QString error;
    std::optional<ProfileImportSummary> summary;
    try {
        summary = co_await session->chooseImport();
    } catch (...) {
        error = copyFailureText(std::current_exception());
    }
    if (self) {
        // Set before setState() signals, so the title and lines are read from the new summary.
        // After a cancel or a failure it is empty.
        self->m_import = std::move(summary);
        self->setState(false, error, {});
    }
}

void ProfilesDialogViewModel::confirmImport()
{
    if (m_busy || !m_import) {
        return;
    }
    // Taking the summary out means a copy can be applied only once; after a failure the user has
    // to choose the file again. The coroutine receives it by value, which keeps the apply function
    // alive while it runs.
    ProfileImportSummary summary = *std::exchange(m_import, std::nullopt);
    setState(true, {}, {});
    [[maybe_unused]] auto running = runApplyImport(QPointer(this), std::move(summary));
}

QCoro::Task<> ProfilesDialogViewModel::runApplyImport(QPointer<ProfilesDialogViewModel> self,
                                                      ProfileImportSummary summary)
{
    try {
        co_await summary.apply();
    } catch (...) {
        if (self) {
            self->setState(false, copyFailureText(std::current_exception()), {});
        }
        co_return;
    }
    // Applying switches to the new profile, so this view model may no longer exist here.
    if (self) {
        self->setState(false, {}, {});
        Q_EMIT self->closeRequested();
    }
}

// Needs no busy check: m_import is already empty while a copy is being chosen or applied, so this
// cannot disturb either.
void ProfilesDialogViewModel::cancelImport()
{
    if (!m_import) {
        return;
    }
    m_import.reset();
    Q_EMIT stateChanged();
}

// Rethrows the stored exception to sort it by type. A format error can bring its own message, a
// platform error is matched by the refusal reason in its details, and anything else gets the
// general copy failure text.
QString ProfilesDialogViewModel::copyFailureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const FormatError &error) {
        // The copy's own reason (too large, not JSON, a newer version, a bad field) when it gives one.
        return error.message().isEmpty() ? ProfileCopyStrings().damagedFile() : error.message();
    } catch (const PlatformException &error) {
        // The file itself was refused before it was read as a copy.
        const QString *reason = error.details().getIf<QString>();
        // The pointer is null when the details hold no string.
        const QString why = reason == nullptr ? QString() : *reason;
        if (why == channels::documents::refusalReason::tooLarge) {
            return ProfileCopyStrings().tooLarge();
        }
        if (why == channels::documents::refusalReason::empty) {
            return ProfileCopyStrings().emptyFile();
        }
        if (why == channels::documents::refusalReason::notAFile) {
            return ProfileCopyStrings().notAFile();
        }
        if (why == channels::documents::refusalReason::unreadable) {
            return ProfileCopyStrings().unreadableFile();
        }
        return ProfileCopyStrings().copyFailed();
    } catch (...) {
        return ProfileCopyStrings().copyFailed();
    }
}

// Replaces all three values before a single signal, so handlers never see a mix of old and new. A
// caller that wants to keep a text must pass the current one back in.
void ProfilesDialogViewModel::setState(bool busy, QString errorText, QString statusText)
{
    m_busy = busy;
    m_errorText = std::move(errorText);
    m_statusText = std::move(statusText);
    Q_EMIT stateChanged();
}

} // namespace parlima
