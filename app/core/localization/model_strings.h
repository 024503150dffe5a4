// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/core/localization/text_table.h"

#include <QMetaType>
#include <QObject>
#include <QString>

namespace parlima {

/**
 * @brief The texts of the language-model settings page, in Spanish (Rioplatense voseo) and English: the
 * `models` group of AppStrings. Texts that insert a value take it as their argument. Texts that name the
 * platform take its name from the host.
 */
class ModelStrings
{
    // Q_GADGET gives the class the property and invokable reflection of Qt without making it a
    // QObject, so it stays a plain value that can be copied, assigned and compared. A gadget has
    // no signals, so none of these properties can announce a change. CONSTANT states that a given
    // value's texts stay the same. To show another language, the owner has to hand out a new
    // ModelStrings, not alter one in place.
    Q_GADGET
    Q_PROPERTY(QString title READ title CONSTANT FINAL)
    Q_PROPERTY(QString loadFailed READ loadFailed CONSTANT FINAL)
    Q_PROPERTY(QString providerAndModel READ providerAndModel CONSTANT FINAL)
    Q_PROPERTY(QString chooseProvider READ chooseProvider CONSTANT FINAL)
    Q_PROPERTY(QString provider READ provider CONSTANT FINAL)
    Q_PROPERTY(QString modelId READ modelId CONSTANT FINAL)
    Q_PROPERTY(QString hideKey READ hideKey CONSTANT FINAL)
    Q_PROPERTY(QString showKey READ showKey CONSTANT FINAL)
    Q_PROPERTY(QString keyStored READ keyStored CONSTANT FINAL)
    Q_PROPERTY(QString acceptTerms READ acceptTerms CONSTANT FINAL)
    Q_PROPERTY(QString acceptanceNote READ acceptanceNote CONSTANT FINAL)
    Q_PROPERTY(QString useModel READ useModel CONSTANT FINAL)
    Q_PROPERTY(QString cannotActivate READ cannotActivate CONSTANT FINAL)
    Q_PROPERTY(QString saveForLater READ saveForLater CONSTANT FINAL)
    Q_PROPERTY(QString testConnection READ testConnection CONSTANT FINAL)
    Q_PROPERTY(QString deleteKey READ deleteKey CONSTANT FINAL)
    Q_PROPERTY(QString remotePaused READ remotePaused CONSTANT FINAL)
    Q_PROPERTY(QString geminiBaseUrl READ geminiBaseUrl CONSTANT FINAL)
    Q_PROPERTY(QString chatEndpoint READ chatEndpoint CONSTANT FINAL)
    Q_PROPERTY(QString erasureInProgress READ erasureInProgress CONSTANT FINAL)
    Q_PROPERTY(QString settingsLoadFailed READ settingsLoadFailed CONSTANT FINAL)
    Q_PROPERTY(QString keyLoadFailed READ keyLoadFailed CONSTANT FINAL)
    Q_PROPERTY(QString writeModelId READ writeModelId CONSTANT FINAL)
    Q_PROPERTY(QString writeValidUrl READ writeValidUrl CONSTANT FINAL)
    Q_PROPERTY(QString savedForLater READ savedForLater CONSTANT FINAL)
    Q_PROPERTY(QString keyDeleted READ keyDeleted CONSTANT FINAL)
    Q_PROPERTY(QString saveFailed READ saveFailed CONSTANT FINAL)

public:
    // The default argument lets Qt create the gadget with no arguments, in which case the language
    // is whatever a value-initialized TextLanguage stands for. The constructor is explicit, so a
    // bare TextLanguage never turns into a set of texts by accident in a call or a comparison.
    explicit ModelStrings(TextLanguage language = {})
        : m_language(language)
    {
    }

    // Each getter down to saveFailed passes the enumerator of its own name to text(), and a
    // property above names that getter in its READ clause. A new text without arguments therefore
    // needs a property, a getter and a Key. The getters store nothing and look the text up on each
    // call.
    [[nodiscard]] QString title() const { return text(Key::title); }
    [[nodiscard]] QString loadFailed() const { return text(Key::loadFailed); }
    [[nodiscard]] QString providerAndModel() const { return text(Key::providerAndModel); }
    [[nodiscard]] QString chooseProvider() const { return text(Key::chooseProvider); }
    [[nodiscard]] QString provider() const { return text(Key::provider); }
    [[nodiscard]] QString modelId() const { return text(Key::modelId); }
    [[nodiscard]] QString hideKey() const { return text(Key::hideKey); }
    [[nodiscard]] QString showKey() const { return text(Key::showKey); }
    [[nodiscard]] QString keyStored() const { return text(Key::keyStored); }
    [[nodiscard]] QString acceptTerms() const { return text(Key::acceptTerms); }
    [[nodiscard]] QString acceptanceNote() const { return text(Key::acceptanceNote); }
    [[nodiscard]] QString useModel() const { return text(Key::useModel); }
    [[nodiscard]] QString cannotActivate() const { return text(Key::cannotActivate); }
    [[nodiscard]] QString saveForLater() const { return text(Key::saveForLater); }
    [[nodiscard]] QString testConnection() const { return text(Key::testConnection); }
    [[nodiscard]] QString deleteKey() const { return text(Key::deleteKey); }
    [[nodiscard]] QString remotePaused() const { return text(Key::remotePaused); }
    [[nodiscard]] QString geminiBaseUrl() const { return text(Key::geminiBaseUrl); }
    [[nodiscard]] QString chatEndpoint() const { return text(Key::chatEndpoint); }
    [[nodiscard]] QString erasureInProgress() const { return text(Key::erasureInProgress); }
    [[nodiscard]] QString settingsLoadFailed() const { return text(Key::settingsLoadFailed); }
    [[nodiscard]] QString keyLoadFailed() const { return text(Key::keyLoadFailed); }
    [[nodiscard]] QString writeModelId() const { return text(Key::writeModelId); }
    [[nodiscard]] QString writeValidUrl() const { return text(Key::writeValidUrl); }
    [[nodiscard]] QString savedForLater() const { return text(Key::savedForLater); }
    [[nodiscard]] QString keyDeleted() const { return text(Key::keyDeleted); }
    [[nodiscard]] QString saveFailed() const { return text(Key::saveFailed); }

    // Texts with an inserted value need an argument, which a property getter cannot take. They are
    // Q_INVOKABLE functions instead, so that QML can call them on the gadget. They have no entry
    // in Key.
    Q_INVOKABLE [[nodiscard]] QString providerNamed(const QString &provider) const;
    Q_INVOKABLE [[nodiscard]] QString keyEncrypted(const QString &platform) const;
    Q_INVOKABLE [[nodiscard]] QString settingsStorage(const QString &platform) const;

    // Comparing the language is enough, because it is the only state: two objects with the same
    // language answer each getter alike. A new data member would have to be compared here too.
    bool operator==(const ModelStrings &other) const { return m_language == other.m_language; }

private:
    // The enumeration is scoped because its names repeat those of the getters. Unscoped
    // enumerators such as title would clash with the member function title() in the same class.
    enum class Key {
        title,
        loadFailed,
        providerAndModel,
        chooseProvider,
        provider,
        modelId,
        hideKey,
        showKey,
        keyStored,
        acceptTerms,
        acceptanceNote,
        useModel,
        cannotActivate,
        saveForLater,
        testConnection,
        deleteKey,
        remotePaused,
        geminiBaseUrl,
        chatEndpoint,
        erasureInProgress,
        settingsLoadFailed,
        keyLoadFailed,
        writeModelId,
        writeValidUrl,
        savedForLater,
        keyDeleted,
        saveFailed,
        // Not a text but the number of texts: the values start at 0 for title and reach 26 for
        // saveFailed, so this one is 27. It holds that number only while it stays last and no
        // enumerator is given an explicit value.
        count
    };

    // Private, because Key is private as well: callers reach a text through its getter and cannot
    // ask for count.
    [[nodiscard]] QString text(Key key) const;

    // Set by the constructor and changed afterwards only by assigning a whole object.
    TextLanguage m_language;
};

} // namespace parlima

// The macro specializes a Qt template in the global namespace, so it stands outside parlima and
// spells the qualified name. It also needs the class to be complete at this point.
Q_DECLARE_METATYPE(parlima::ModelStrings)
