// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief The texts of the passphrase that protects the profiles where no system keyring does: asking
 * for it at start, choosing one (and that a forgotten one cannot be recovered), and every refusal, in
 * Spanish (Rioplatense voseo) and English: the `passphrase` group of AppStrings.
 */
class PassphraseStrings
{
    // The macro leaves the access level at private, so the public section has to be opened again
    // after the properties. The properties are found by name at run time, which means their order
    // here is free, unlike that of Key. Renaming one breaks the QML that reads it without any
    // error from the C++ compiler.
    Q_GADGET
    Q_PROPERTY(QString unlockTitle READ unlockTitle CONSTANT FINAL)
    Q_PROPERTY(QString unlockText READ unlockText CONSTANT FINAL)
    Q_PROPERTY(QString passphraseLabel READ passphraseLabel CONSTANT FINAL)
    Q_PROPERTY(QString open READ open CONSTANT FINAL)
    Q_PROPERTY(QString notNow READ notNow CONSTANT FINAL)
    Q_PROPERTY(QString wrong READ wrong CONSTANT FINAL)
    Q_PROPERTY(QString opening READ opening CONSTANT FINAL)
    Q_PROPERTY(QString protectTitle READ protectTitle CONSTANT FINAL)
    Q_PROPERTY(QString protectText READ protectText CONSTANT FINAL)
    Q_PROPERTY(QString noRecovery READ noRecovery CONSTANT FINAL)
    Q_PROPERTY(QString newLabel READ newLabel CONSTANT FINAL)
    Q_PROPERTY(QString repeatLabel READ repeatLabel CONSTANT FINAL)
    Q_PROPERTY(QString protect READ protect CONSTANT FINAL)
    Q_PROPERTY(QString tooShort READ tooShort CONSTANT FINAL)
    Q_PROPERTY(QString differ READ differ CONSTANT FINAL)
    Q_PROPERTY(QString refused READ refused CONSTANT FINAL)
    Q_PROPERTY(QString failed READ failed CONSTANT FINAL)
    Q_PROPERTY(QString bannerUnlock READ bannerUnlock CONSTANT FINAL)
    Q_PROPERTY(QString bannerProtect READ bannerProtect CONSTANT FINAL)

public:
    /** The fewest characters a new passphrase may have. */
    static constexpr int minimumLength = 8;

    // One language is fixed per object, so switching languages means building a new object and
    // replacing the old one.
    explicit PassphraseStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    [[nodiscard]] QString unlockTitle() const { return text(Key::unlockTitle); }
    [[nodiscard]] QString unlockText() const { return text(Key::unlockText); }
    [[nodiscard]] QString passphraseLabel() const { return text(Key::passphraseLabel); }
    [[nodiscard]] QString open() const { return text(Key::open); }
    [[nodiscard]] QString notNow() const { return text(Key::notNow); }
    // Says that the passphrase itself was not accepted, whereas failed() says that the profiles
    // could not be opened and gives no cause. Callers have to keep the two cases apart.
    [[nodiscard]] QString wrong() const { return text(Key::wrong); }
    [[nodiscard]] QString opening() const { return text(Key::opening); }
    [[nodiscard]] QString protectTitle() const { return text(Key::protectTitle); }
    [[nodiscard]] QString protectText() const { return text(Key::protectText); }
    [[nodiscard]] QString noRecovery() const { return text(Key::noRecovery); }
    [[nodiscard]] QString newLabel() const { return text(Key::newLabel); }
    [[nodiscard]] QString repeatLabel() const { return text(Key::repeatLabel); }
    [[nodiscard]] QString protect() const { return text(Key::protect); }
    // The sentence spells out the 8 in both languages instead of inserting minimumLength. If that
    // constant changes, both literals in the table have to change with it.
    [[nodiscard]] QString tooShort() const { return text(Key::tooShort); }
    [[nodiscard]] QString differ() const { return text(Key::differ); }
    // The text tells the user to press Retry by the label of that button, so relabelling the
    // button means editing this text as well.
    [[nodiscard]] QString refused() const { return text(Key::refused); }
    [[nodiscard]] QString failed() const { return text(Key::failed); }
    [[nodiscard]] QString bannerUnlock() const { return text(Key::bannerUnlock); }
    [[nodiscard]] QString bannerProtect() const { return text(Key::bannerProtect); }

    // Allows a new set of texts to be recognized as equal to the current one without comparing the
    // 19 texts.
    bool operator==(const PassphraseStrings &other) const { return m_language == other.m_language; }

private:
    // The order is part of the contract with the table in text(), whose rows follow it one by one.
    // Inserting a name in the middle without its row would shift the texts of the keys after it.
    enum class Key {
        unlockTitle,
        unlockText,
        passphraseLabel,
        open,
        notNow,
        wrong,
        opening,
        protectTitle,
        protectText,
        noRecovery,
        newLabel,
        repeatLabel,
        protect,
        tooShort,
        differ,
        refused,
        failed,
        bannerUnlock,
        bannerProtect,
        // Equals 19, one more than bannerProtect, which is 18. New keys go before it.
        count,
    };

    // Returns a QString by value, which is cheap because Qt strings share their data implicitly.
    [[nodiscard]] QString text(Key key) const;

    TextLanguage m_language;
};

} // namespace parlima

// Lets the class travel in a QVariant, as a property value does on its way to QML.
Q_DECLARE_METATYPE(parlima::PassphraseStrings)
