// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main/profile_copy_procedures.h"

#include "app/core/errors/app_errors.h"
#include "app/core/localization/edit_lock_strings.h"
#include "app/data/services/local_document_service.h"
#include "app/domain/repositories/access_settings_repository.h"
#include "app/domain/repositories/local_profiles_repository.h"
#include "app/domain/repositories/personal_vocabulary_repository.h"
#include "app/domain/repositories/profile_repository.h"

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

namespace {

// Writes the active profile's chosen groups to a portable file, and turns such a file into a new
// profile. Export reads the stores inside one exclusive read and encodes the result after that
// read has ended. Import works in two stages: chooseImport() decodes, checks and counts, and
// leaves in the summary a function bound to the directory as it was, the directory as it will be,
// and the copy. applyImport() goes on only while the session's directory still equals the earlier
// one. storeImport() then saves the access settings first and the vault records second, and takes
// the settings back if the vault write fails.
QList<QByteArray> cardImages(const PersonalBoards &boards)
{
    QList<QByteArray> images;
    for (const PersonalBoard &board : boards.boards()) {
        for (const BoardCard &card : board.cards()) {
            if (card.media() && card.media()->image()) {
                images.append(*card.media()->image());
            }
        }
    }
    return images;
}

} // namespace

std::shared_ptr<ProfileCopyProcedures> ProfileCopyProcedures::create(Dependencies dependencies)
{
    // The constructor is private, so make_shared cannot reach it. The object must be owned by a
    // shared_ptr because the coroutines below call shared_from_this().
    return std::shared_ptr<ProfileCopyProcedures>(new ProfileCopyProcedures(std::move(dependencies)));
}

ProfileCopyProcedures::ProfileCopyProcedures(Dependencies dependencies)
    : m_dependencies(std::move(dependencies))
{
}

QCoro::Task<bool> ProfileCopyProcedures::exportProfile(ProfileCopySections sections)
{
    // The coroutine frame owns the object through self, so m_dependencies stays valid across the
    // co_awaits even if the session lets go of its pointer.
    auto self = shared_from_this();
    // A copy holds the whole profile: only a caregiver makes one.
    if (m_dependencies.editingLocked()) {
        throw StateError(EditLockStrings().locked());
    }
    if (sections.empty()) {
        throw FormatError(u"Elegí al menos un grupo para exportar."_s);
    }
    // The lambda is not a coroutine itself: it passes its captures to readActiveProfile(), whose
    // frame keeps its own copies, so they need not outlive the call.
    std::function<QCoro::Task<PortableProfile>()> read = [self, sections]() {
        return self->readActiveProfile(sections);
    };
    const PortableProfile copy = co_await m_dependencies.exclusiveRead(std::move(read));
    const QByteArray bytes = copy.encode();
    co_return co_await m_dependencies.documents->saveBackup(bytes);
}

QCoro::Task<PortableProfile> ProfileCopyProcedures::readActiveProfile(ProfileCopySections sections)
{
    auto self = shared_from_this();
    const LocalProfile active = m_dependencies.currentProfiles().active();
    // A group that was not chosen keeps its default value, and so does a chosen one whose store is
    // null. The copy still lists the latter in its sections.
    UserProfile preferences;
    if (sections.contains(ProfileCopySection::preferences)) {
        preferences = co_await m_dependencies.preferences->load();
    }
    QList<SavedPictogram> vocabulary;
    if (sections.contains(ProfileCopySection::vocabulary)) {
        vocabulary = co_await m_dependencies.vocabulary->savedPictograms();
    }
    PersonalBoards boards;
    if (sections.contains(ProfileCopySection::boards) && m_dependencies.boardsStore) {
        const BoardsStore::Value stored = co_await m_dependencies.boardsStore->load();
        boards = *stored;
    }
    ProfileLibrary library;
    if (sections.contains(ProfileCopySection::saved) && m_dependencies.libraryStore) {
        const LibraryStore::Value stored = co_await m_dependencies.libraryStore->load();
        library = *stored;
    }
    AccessSettings access;
    if (sections.contains(ProfileCopySection::access) && m_dependencies.accessSettingsOf) {
        access = m_dependencies.accessSettingsOf(active.id())->load();
    }
    ActivityRecord activity;
    if (sections.contains(ProfileCopySection::activity) && m_dependencies.activityStore) {
        const std::shared_ptr<const ActivityRecord> stored = co_await m_dependencies.activityStore->load();
        activity = *stored;
    }
    co_return PortableProfile(sections, active, preferences, vocabulary, boards, library, access, activity);
}

QCoro::Task<std::optional<ProfileImportSummary>> ProfileCopyProcedures::chooseImport()
{
    auto self = shared_from_this();
    if (m_dependencies.editingLocked()) {
        throw StateError(EditLockStrings().locked());
    }
    const std::optional<QByteArray> bytes = co_await m_dependencies.documents->openBackup();
    if (!bytes) {
        co_return std::nullopt;
    }
    const PortableProfile copy = PortableProfile::decode(*bytes);

    // The codec checks the pictures' sizes; only the host can tell whether each one really decodes.
    const QList<QByteArray> images = cardImages(copy.boards());
    if (!co_await m_dependencies.documents->validateImages(images)) {
        throw FormatError(u"La copia contiene una imagen inválida."_s);
    }

    const LocalProfiles before = m_dependencies.currentProfiles();
    // before is left as it is; only after contains the new profile, as its active one. The
    // destination name is read from after because it may differ from the name in the copy.
    const LocalProfiles after = before.create(copy.profile().name(), copy.profile().id());

    ProfileImportSummary summary;
    summary.name = copy.profile().name();
    summary.destinationName = after.active().name();
    summary.sections = copy.sections();
    summary.vocabularyCount = copy.vocabulary().size();
    summary.activityEvents = copy.activity().events().size();
    summary.boardCount = copy.boards().boards().size();
    for (const PersonalBoard &board : copy.boards().boards()) {
        // Two boards with 3 and 5 cards add 3 + 5 = 8 here. A card with both a picture and a sound
        // counts once in images and once in audios.
        summary.boardCardCount += board.cards().size();
        for (const BoardCard &card : board.cards()) {
            if (card.media() && card.media()->image()) {
                ++summary.images;
            }
            if (card.media() && card.media()->audio()) {
                ++summary.audios;
            }
        }
    }
    summary.favorites = copy.library().favorites().size();
    summary.phrases = copy.library().phrases().size();
    // The function owns both directories, the decoded copy and this object, so applying needs no
    // second look at the file.
    summary.apply = [self, before, after, copy]() { return self->applyImport(before, after, copy); };
    co_return summary;
}

QCoro::Task<> ProfileCopyProcedures::applyImport(LocalProfiles before, LocalProfiles after,
                                                 PortableProfile copy)
{
    auto self = shared_from_this();
    // Time passes between the summary and apply(). If a profile was added meanwhile, storing after
    // would drop it, so a directory that differs from before stops the import.
    if (!m_dependencies.sessionAlive() || m_dependencies.editingLocked() ||
        !(m_dependencies.currentProfiles() == before)) {
        throw StateError(u"Cambió la lista de perfiles. Volvé a abrir la copia."_s);
    }
    std::map<QString, QString> records;
    const QMap<QString, QString> texts = copy.records();
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        records.emplace(it.key(), it.value());
    }
    std::function<QCoro::Task<>()> work = [self, after, records, copy]() {
        return self->storeImport(after, records, copy);
    };
    // If this throws, profilesChanged() is not reached and the session keeps its present
    // directory.
    co_await m_dependencies.leaveProfile(std::move(work));
    // The vault now holds the new directory; the start-up switches to it.
    m_dependencies.profilesChanged(after);
}

QCoro::Task<> ProfileCopyProcedures::storeImport(LocalProfiles after, std::map<QString, QString> records,
                                                 PortableProfile copy)
{
    auto self = shared_from_this();
    std::shared_ptr<AccessSettingsRepository> access;
    if (copy.sections().contains(ProfileCopySection::access) && m_dependencies.accessSettingsOf) {
        // Before the vault write: a failure here leaves nothing imported.
        access = m_dependencies.accessSettingsOf(after.active().id());
        access->save(copy.access());
    }
    try {
        co_await m_dependencies.directoryStore->restore(after, records);
    } catch (...) {
        if (access) {
            try {
                // erase() is synchronous, which matters because a handler may not contain
                // co_await. Once the inner handler ends, the throw below passes on the vault's
                // error, not this one.
                access->erase();
            } catch (const std::exception &) {
                // The settings of a profile that does not exist are never read.
            }
        }
        throw;
    }
}

} // namespace parlima
