// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief The texts of the edit lock: what a locked screen says, the PIN asked for unlocking, setting
 * and removing the PIN and every refusal, in Spanish (Rioplatense voseo) and English: the `editLock`
 * group of AppStrings.
 */
class EditLockStrings
{
    // Gives this plain value class a meta-object, so QML can read the properties and call the
    // invokable method without a QObject. A gadget has no signals, which is why the properties are
    // CONSTANT: to show another language, the owner has to hand out a new object and announce that
    // change itself.
    Q_GADGET
    Q_PROPERTY(QString locked READ locked CONSTANT FINAL)
    Q_PROPERTY(QString pinTitle READ pinTitle CONSTANT FINAL)
    Q_PROPERTY(QString pinText READ pinText CONSTANT FINAL)
    Q_PROPERTY(QString pinLabel READ pinLabel CONSTANT FINAL)
    Q_PROPERTY(QString unlock READ unlock CONSTANT FINAL)
    Q_PROPERTY(QString cancel READ cancel CONSTANT FINAL)
    Q_PROPERTY(QString wrongPin READ wrongPin CONSTANT FINAL)
    Q_PROPERTY(QString checkFailed READ checkFailed CONSTANT FINAL)
    Q_PROPERTY(QString pinNeeded READ pinNeeded CONSTANT FINAL)
    Q_PROPERTY(QString pinMenu READ pinMenu CONSTANT FINAL)
    Q_PROPERTY(QString pinSetupTitle READ pinSetupTitle CONSTANT FINAL)
    Q_PROPERTY(QString pinSetupText READ pinSetupText CONSTANT FINAL)
    Q_PROPERTY(QString pinSetupNone READ pinSetupNone CONSTANT FINAL)
    Q_PROPERTY(QString pinSetupActive READ pinSetupActive CONSTANT FINAL)
    Q_PROPERTY(QString newPin READ newPin CONSTANT FINAL)
    Q_PROPERTY(QString repeatPin READ repeatPin CONSTANT FINAL)
    Q_PROPERTY(QString savePin READ savePin CONSTANT FINAL)
    Q_PROPERTY(QString removePin READ removePin CONSTANT FINAL)
    Q_PROPERTY(QString close READ close CONSTANT FINAL)
    Q_PROPERTY(QString pinInvalid READ pinInvalid CONSTANT FINAL)
    Q_PROPERTY(QString pinsDiffer READ pinsDiffer CONSTANT FINAL)
    Q_PROPERTY(QString pinSaved READ pinSaved CONSTANT FINAL)
    Q_PROPERTY(QString pinRemoved READ pinRemoved CONSTANT FINAL)
    Q_PROPERTY(QString pinSaveFailed READ pinSaveFailed CONSTANT FINAL)
    Q_PROPERTY(QString pinRemoveFailed READ pinRemoveFailed CONSTANT FINAL)
    Q_PROPERTY(QString checking READ checking CONSTANT FINAL)

public:
    // The default argument also makes this the default constructor, giving a value-initialised
    // TextLanguage. Being explicit, it keeps a TextLanguage from turning into a set of texts
    // unnoticed.
    explicit EditLockStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    // A fixed text needs matching entries in four places: its property, its getter, its Key and
    // its row in the table. The getter looks the text up again at each call and stores nothing.
    [[nodiscard]] QString locked() const { return text(Key::locked); }
    [[nodiscard]] QString pinTitle() const { return text(Key::pinTitle); }
    [[nodiscard]] QString pinText() const { return text(Key::pinText); }
    [[nodiscard]] QString pinLabel() const { return text(Key::pinLabel); }
    [[nodiscard]] QString unlock() const { return text(Key::unlock); }
    [[nodiscard]] QString cancel() const { return text(Key::cancel); }
    [[nodiscard]] QString wrongPin() const { return text(Key::wrongPin); }
    [[nodiscard]] QString checkFailed() const { return text(Key::checkFailed); }
    [[nodiscard]] QString pinNeeded() const { return text(Key::pinNeeded); }
    [[nodiscard]] QString pinMenu() const { return text(Key::pinMenu); }
    // Reads the same as pinMenu today, but has its own Key and row, so the dialog title and the
    // menu entry can be reworded separately.
    [[nodiscard]] QString pinSetupTitle() const { return text(Key::pinSetupTitle); }
    [[nodiscard]] QString pinSetupText() const { return text(Key::pinSetupText); }
    [[nodiscard]] QString pinSetupNone() const { return text(Key::pinSetupNone); }
    [[nodiscard]] QString pinSetupActive() const { return text(Key::pinSetupActive); }
    [[nodiscard]] QString newPin() const { return text(Key::newPin); }
    [[nodiscard]] QString repeatPin() const { return text(Key::repeatPin); }
    [[nodiscard]] QString savePin() const { return text(Key::savePin); }
    [[nodiscard]] QString removePin() const { return text(Key::removePin); }
    [[nodiscard]] QString close() const { return text(Key::close); }
    // The limit of 4 to 8 digits is only wording here, and pinSetupText says it too. Nothing in
    // this class checks a PIN, so a new limit means editing both rows in both languages.
    [[nodiscard]] QString pinInvalid() const { return text(Key::pinInvalid); }
    [[nodiscard]] QString pinsDiffer() const { return text(Key::pinsDiffer); }
    [[nodiscard]] QString pinSaved() const { return text(Key::pinSaved); }
    [[nodiscard]] QString pinRemoved() const { return text(Key::pinRemoved); }
    [[nodiscard]] QString pinSaveFailed() const { return text(Key::pinSaveFailed); }
    [[nodiscard]] QString pinRemoveFailed() const { return text(Key::pinRemoveFailed); }
    [[nodiscard]] QString checking() const { return text(Key::checking); }
    // Invokable and not a property because the sentence depends on an argument.
    Q_INVOKABLE [[nodiscard]] QString waitSeconds(int seconds) const;

    // Comparing the language is enough, since the texts depend on nothing else in the object. A
    // new member that changes a text would have to be compared here as well.
    bool operator==(const EditLockStrings &other) const { return m_language == other.m_language; }

private:
    // The enumerators take the values 0, 1, 2 and so on, which tie them to the rows in the source
    // file. Do not give them explicit values or reorder them without moving the rows too.
    enum class Key {
        locked,
        pinTitle,
        pinText,
        pinLabel,
        unlock,
        cancel,
        wrongPin,
        checkFailed,
        pinNeeded,
        pinMenu,
        pinSetupTitle,
        pinSetupText,
        pinSetupNone,
        pinSetupActive,
        newPin,
        repeatPin,
        savePin,
        removePin,
        close,
        pinInvalid,
        pinsDiffer,
        pinSaved,
        pinRemoved,
        pinSaveFailed,
        pinRemoveFailed,
        checking,
        waitSeconds,
        // Not a text: standing last, it equals the number of real keys, here 27. New keys go
        // before it.
        count,
    };

    // Private, so callers can name a text only through the getters and waitSeconds.
    [[nodiscard]] QString text(Key key) const;

    // The object's whole state. No method changes it after construction; only assigning another
    // object does.
    TextLanguage m_language;
};

} // namespace parlima

// Lets the type travel in a QVariant. The macro specialises a Qt template, so it has to stand
// outside the namespace, after the complete class, and use the qualified name.
Q_DECLARE_METATYPE(parlima::EditLockStrings)
