// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief The texts of the profiles dialog, the profile name dialog, the dialog shown when the profiles cannot
 * be loaded and the export dialog, in Spanish (Rioplatense voseo) and English: the `profiles` group of
 * AppStrings. Texts that insert a value take it as their argument.
 */
class ProfileStrings
{
    // Exposes the wording of the profile dialogs to QML as read-only properties, plus three
    // invokable methods for texts that need a profile name. Each property getter passes a private
    // key to text(), which finds the sentence for the stored language. The object keeps no strings
    // of its own, so copies are small and equality depends on the language alone. To add a fixed
    // text, add a key, a table row at the same position, an accessor and a property; the first two
    // must agree in order.
    Q_GADGET
    Q_PROPERTY(QString deleteProfile READ deleteProfile CONSTANT FINAL)
    Q_PROPERTY(QString deleteProfileText READ deleteProfileText CONSTANT FINAL)
    Q_PROPERTY(QString importProfile READ importProfile CONSTANT FINAL)
    Q_PROPERTY(QString editingLockedHint READ editingLockedHint CONSTANT FINAL)
    Q_PROPERTY(QString activeProfile READ activeProfile CONSTANT FINAL)
    Q_PROPERTY(QString exportCopy READ exportCopy CONSTANT FINAL)
    Q_PROPERTY(QString importCopy READ importCopy CONSTANT FINAL)
    Q_PROPERTY(QString createProfile READ createProfile CONSTANT FINAL)
    Q_PROPERTY(QString renameProfile READ renameProfile CONSTANT FINAL)
    Q_PROPERTY(QString profileName READ profileName CONSTANT FINAL)
    Q_PROPERTY(QString enterName READ enterName CONSTANT FINAL)
    Q_PROPERTY(QString saveProfile READ saveProfile CONSTANT FINAL)
    Q_PROPERTY(QString unavailableTitle READ unavailableTitle CONSTANT FINAL)
    Q_PROPERTY(QString unavailableText READ unavailableText CONSTANT FINAL)
    Q_PROPERTY(QString retryProfiles READ retryProfiles CONSTANT FINAL)
    Q_PROPERTY(QString preferencesSection READ preferencesSection CONSTANT FINAL)
    Q_PROPERTY(QString vocabularySection READ vocabularySection CONSTANT FINAL)
    Q_PROPERTY(QString boardsSection READ boardsSection CONSTANT FINAL)
    Q_PROPERTY(QString savedSection READ savedSection CONSTANT FINAL)
    Q_PROPERTY(QString exportTitle READ exportTitle CONSTANT FINAL)
    Q_PROPERTY(QString exportIntro READ exportIntro CONSTANT FINAL)
    Q_PROPERTY(QString chooseDestination READ chooseDestination CONSTANT FINAL)
    Q_PROPERTY(QString accessSection READ accessSection CONSTANT FINAL)
    Q_PROPERTY(QString changeFailed READ changeFailed CONSTANT FINAL)

public:
    // Called without arguments, it uses a default-built TextLanguage. That form must remain
    // available, because a type registered with Q_DECLARE_METATYPE has to be default
    // constructible.
    explicit ProfileStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    // The accessors can use Key although it is declared further down, because bodies written
    // inside a class are compiled as if the whole class were already known.
    [[nodiscard]] QString deleteProfile() const { return text(Key::deleteProfile); }
    [[nodiscard]] QString deleteProfileText() const { return text(Key::deleteProfileText); }
    [[nodiscard]] QString importProfile() const { return text(Key::importProfile); }
    // Names the way out as well as the obstacle: editing is unlocked from the menu. If that moves
    // elsewhere, both languages of this text must follow.
    [[nodiscard]] QString editingLockedHint() const { return text(Key::editingLockedHint); }
    [[nodiscard]] QString activeProfile() const { return text(Key::activeProfile); }
    [[nodiscard]] QString exportCopy() const { return text(Key::exportCopy); }
    [[nodiscard]] QString importCopy() const { return text(Key::importCopy); }
    [[nodiscard]] QString createProfile() const { return text(Key::createProfile); }
    [[nodiscard]] QString renameProfile() const { return text(Key::renameProfile); }
    [[nodiscard]] QString profileName() const { return text(Key::profileName); }
    [[nodiscard]] QString enterName() const { return text(Key::enterName); }
    [[nodiscard]] QString saveProfile() const { return text(Key::saveProfile); }
    [[nodiscard]] QString unavailableTitle() const { return text(Key::unavailableTitle); }
    // Tells the user that the main catalog can still be used while the preferences are out of
    // reach, so it fits only where that holds.
    [[nodiscard]] QString unavailableText() const { return text(Key::unavailableText); }
    [[nodiscard]] QString retryProfiles() const { return text(Key::retryProfiles); }
    // This accessor and the three after it, with accessSection() further down, name groups of
    // data; the export dialog's introduction asks which data to include.
    [[nodiscard]] QString preferencesSection() const { return text(Key::preferencesSection); }
    [[nodiscard]] QString vocabularySection() const { return text(Key::vocabularySection); }
    [[nodiscard]] QString boardsSection() const { return text(Key::boardsSection); }
    [[nodiscard]] QString savedSection() const { return text(Key::savedSection); }
    [[nodiscard]] QString exportTitle() const { return text(Key::exportTitle); }
    // Warns that the copy is readable, which is why it asks for a private folder. Keep both halves
    // together when rewording.
    [[nodiscard]] QString exportIntro() const { return text(Key::exportIntro); }
    [[nodiscard]] QString chooseDestination() const { return text(Key::chooseDestination); }
    [[nodiscard]] QString accessSection() const { return text(Key::accessSection); }
    [[nodiscard]] QString changeFailed() const { return text(Key::changeFailed); }

    // These three are invokable methods and not properties because each needs the name of a
    // profile; their patterns stand in the source file and have no key.
    Q_INVOKABLE [[nodiscard]] QString renameProfileNamed(const QString &name) const;
    Q_INVOKABLE [[nodiscard]] QString deleteProfileNamed(const QString &name) const;
    Q_INVOKABLE [[nodiscard]] QString deleteProfileTitle(const QString &name) const;

    // Comparing the language is enough, since the table and the patterns are the same for all
    // objects.
    bool operator==(const ProfileStrings &other) const { return m_language == other.m_language; }

private:
    // The keys count from 0 in table order: deleteProfile is 0 and changeFailed is 23. Moving a
    // key without moving its row compiles, but puts wrong sentences on the screen.
    enum class Key {
        deleteProfile,
        deleteProfileText,
        importProfile,
        editingLockedHint,
        activeProfile,
        exportCopy,
        importCopy,
        createProfile,
        renameProfile,
        profileName,
        enterName,
        saveProfile,
        unavailableTitle,
        unavailableText,
        retryProfiles,
        preferencesSection,
        vocabularySection,
        boardsSection,
        savedSection,
        exportTitle,
        exportIntro,
        chooseDestination,
        // Stands apart from the other group names, and its row does too; what counts is that both
        // places match, not that related keys are neighbours.
        accessSection,
        changeFailed,
        // Takes the value 24, the number of keys before it, and so must remain the last entry. No
        // text belongs to it.
        count
    };

    // Declared below Key because a parameter type in a declaration must already be known at that
    // point, unlike names used inside method bodies.
    [[nodiscard]] QString text(Key key) const;

    TextLanguage m_language;
};

} // namespace parlima

// The macro specialises a Qt template, so it must be written at global scope, after the class is
// complete.
Q_DECLARE_METATYPE(parlima::ProfileStrings)
