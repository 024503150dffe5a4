// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief The texts of the sentence review and message order dialogs, in Spanish (Rioplatense voseo) and
 * English: the `review` group of AppStrings. Texts that insert a value take it as their argument.
 */
class ReviewStrings
{
    // The property names are what QML uses, looked up by name through the meta-object, so renaming
    // one also means changing the QML that reads it. FINAL keeps a derived type from overriding a
    // property.
    Q_GADGET
    Q_PROPERTY(QString phraseToSave READ phraseToSave CONSTANT FINAL)
    Q_PROPERTY(QString reviewOptions READ reviewOptions CONSTANT FINAL)
    Q_PROPERTY(QString restoreOption READ restoreOption CONSTANT FINAL)
    Q_PROPERTY(QString useLiteralText READ useLiteralText CONSTANT FINAL)
    Q_PROPERTY(QString reviewInterrupted READ reviewInterrupted CONSTANT FINAL)
    Q_PROPERTY(QString chooseTextToSave READ chooseTextToSave CONSTANT FINAL)
    Q_PROPERTY(QString chooseSentence READ chooseSentence CONSTANT FINAL)
    Q_PROPERTY(QString literalText READ literalText CONSTANT FINAL)
    Q_PROPERTY(QString savePhrase READ savePhrase CONSTANT FINAL)
    Q_PROPERTY(QString messageEmpty READ messageEmpty CONSTANT FINAL)
    Q_PROPERTY(QString applyOrder READ applyOrder CONSTANT FINAL)
    Q_PROPERTY(QString backToMessage READ backToMessage CONSTANT FINAL)

public:
    // The language is fixed for as long as the object keeps its value; there is no setter, and
    // only assigning another ReviewStrings changes it.
    explicit ReviewStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    [[nodiscard]] QString phraseToSave() const { return text(Key::phraseToSave); }
    [[nodiscard]] QString reviewOptions() const { return text(Key::reviewOptions); }
    [[nodiscard]] QString restoreOption() const { return text(Key::restoreOption); }
    [[nodiscard]] QString useLiteralText() const { return text(Key::useLiteralText); }
    [[nodiscard]] QString reviewInterrupted() const { return text(Key::reviewInterrupted); }
    [[nodiscard]] QString chooseTextToSave() const { return text(Key::chooseTextToSave); }
    [[nodiscard]] QString chooseSentence() const { return text(Key::chooseSentence); }
    [[nodiscard]] QString literalText() const { return text(Key::literalText); }
    // SavedItemsStrings has a savePhrase with the same words in a table of its own, so rewording
    // one leaves the other as it was.
    [[nodiscard]] QString savePhrase() const { return text(Key::savePhrase); }
    [[nodiscard]] QString messageEmpty() const { return text(Key::messageEmpty); }
    [[nodiscard]] QString applyOrder() const { return text(Key::applyOrder); }
    [[nodiscard]] QString backToMessage() const { return text(Key::backToMessage); }

    // Option and position numbers are printed as given, with no offset added, so a caller holding
    // an index from 0 adds 1 first.
    Q_INVOKABLE [[nodiscard]] QString optionNumber(int number) const;
    /** The option's caption is given in lower case. */
    Q_INVOKABLE [[nodiscard]] QString chooseOption(const QString &caption) const;
    /** The option's caption is given in lower case. */
    Q_INVOKABLE [[nodiscard]] QString editOption(const QString &caption) const;
    Q_INVOKABLE [[nodiscard]] QString position(int position, int count) const;
    // The two directions are separate sentences, not one template with a direction passed in, so
    // each can be translated as a whole.
    Q_INVOKABLE [[nodiscard]] QString moveEarlier(const QString &item) const;
    Q_INVOKABLE [[nodiscard]] QString moveLater(const QString &item) const;
    Q_INVOKABLE [[nodiscard]] QString removeItem(const QString &item) const;

    // Compares languages only, since the wording comes from a table common to all objects.
    bool operator==(const ReviewStrings &other) const { return m_language == other.m_language; }

private:
    // Private, so other code reaches the texts through the getters and never depends on the
    // numbering. Members can be reordered as long as the pairs in the .cpp table move with them.
    enum class Key {
        phraseToSave,
        reviewOptions,
        restoreOption,
        useLiteralText,
        reviewInterrupted,
        chooseTextToSave,
        chooseSentence,
        literalText,
        savePhrase,
        messageEmpty,
        applyOrder,
        backToMessage,
        // Equals 12 through its position alone. A key added after it would not be counted, so new
        // ones go above.
        count
    };

    [[nodiscard]] QString text(Key key) const;

    // Holds a single flag, English or not, so copying the object is cheap and copies no text.
    TextLanguage m_language;
};

} // namespace parlima

Q_DECLARE_METATYPE(parlima::ReviewStrings)
