// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/core/localization/app_strings.h"

#include <QMetaProperty>
#include <QRegularExpression>

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace parlima;

namespace {

// Compares the string catalog with its expected wording in Spanish and English, through the C++
// methods and through the Qt properties that the interface reads. A table of member pointers and
// literal texts drives the check of the main group, and a count of QString properties ties that
// table to the catalog. The nested groups are flattened by a helper into one map per locale, so
// two languages or two regions can be compared whole. Further tests cover the choice of language
// by locale and the methods that put values into a sentence.
struct Expected
{
    // Serves two purposes: it labels a failed check, and it is the property name looked up in the
    // meta-object. It must therefore match the spelling of the property exactly, including case.
    const char *key;
    // A pointer to a const member function without arguments, so the loop can call the same text
    // on a Spanish and an English object. Texts that take values do not fit this signature and are
    // checked in a separate test.
    QString (AppStrings::*text)() const;
    QString spanish;
    QString english;
};

// Holds one row for each QString property of the main group. A new property needs a new row here,
// because the test compares the number of rows with the number of such properties. Keep each key
// to a single row: only the totals are compared, so a repeated key would make up for an absent
// one.
const std::vector<Expected> &expectedTexts()
{
    // Built on the first call and shared afterwards, so the reference returned stays valid for the
    // loop and for the later size check.
    static const std::vector<Expected> expected = {
        {"menu", &AppStrings::menu, u"Menú"_s, u"Menu"_s},
        {"help", &AppStrings::help, u"Ayuda"_s, u"Help"_s},
        {"privacyAndData", &AppStrings::privacyAndData, u"Privacidad y datos"_s, u"Privacy and data"_s},
        {"configureModels", &AppStrings::configureModels, u"Configurar modelos"_s, u"Configure models"_s},
        {"accessibility", &AppStrings::accessibility, u"Accesibilidad"_s, u"Accessibility"_s},
        {"chooseVoice", &AppStrings::chooseVoice, u"Elegir voz"_s, u"Choose voice"_s},
        {"lockEditing", &AppStrings::lockEditing, u"Bloquear edición"_s, u"Lock editing"_s},
        {"unlockEditing", &AppStrings::unlockEditing, u"Desbloquear edición"_s, u"Unlock editing"_s},
        {"unlockEditingTitle", &AppStrings::unlockEditingTitle, u"¿Desbloquear la edición?"_s,
         u"Unlock editing?"_s},
        {"unlockEditingText", &AppStrings::unlockEditingText,
         u"Con la edición desbloqueada se pueden cambiar perfiles, tableros y tarjetas. Para volver a bloquearla, elegí «Bloquear edición» en el menú."_s,
         u"With editing unlocked, profiles, boards and cards can be changed. To lock it again, choose «Lock editing» in the menu."_s},
        {"unlockEditingConfirm", &AppStrings::unlockEditingConfirm, u"Sí, desbloquear"_s, u"Yes, unlock"_s},
        {"localMode", &AppStrings::localMode, u"Modo local"_s, u"Local mode"_s},
        {"cancel", &AppStrings::cancel, u"Cancelar"_s, u"Cancel"_s},
        {"save", &AppStrings::save, u"Guardar"_s, u"Save"_s},
        {"restoreDefaults", &AppStrings::restoreDefaults, u"Restablecer"_s, u"Restore defaults"_s},
        {"settingsSaveFailed", &AppStrings::settingsSaveFailed, u"No se pudieron guardar los ajustes."_s,
         u"Could not save the settings."_s},
        {"touchPreview", &AppStrings::touchPreview, u"Probá la pulsación acá"_s, u"Try a touch here"_s},
        {"touchSelected", &AppStrings::touchSelected, u"Tarjeta seleccionada"_s, u"Card selected"_s},
        {"noTouchHold", &AppStrings::noTouchHold, u"Seleccionar al tocar"_s, u"Select immediately"_s},
        {"touchHold", &AppStrings::touchHold, u"Mantener pulsado para elegir tarjetas"_s,
         u"Touch and hold to select cards"_s},
        {"reduceMotion", &AppStrings::reduceMotion, u"Reducir movimiento"_s, u"Reduce motion"_s},
        {"highContrast", &AppStrings::highContrast, u"Contraste alto"_s, u"High contrast"_s},
        {"textSize", &AppStrings::textSize, u"Tamaño del texto"_s, u"Text size"_s},
        {"microphoneActive", &AppStrings::microphoneActive, u"Micrófono activo"_s, u"Microphone active"_s},
        {"requestingMicrophonePermission", &AppStrings::requestingMicrophonePermission,
         u"Solicitando permiso de micrófono"_s, u"Requesting microphone permission"_s},
        {"stopListening", &AppStrings::stopListening, u"Detener escucha"_s, u"Stop listening"_s},
        {"phrase", &AppStrings::phrase, u"Tu mensaje"_s, u"Your message"_s},
        {"speak", &AppStrings::speak, u"Reproducir mensaje"_s, u"Speak message"_s},
        {"stop", &AppStrings::stop, u"Detener voz"_s, u"Stop voice"_s},
        {"pauseVoice", &AppStrings::pauseVoice, u"Pausar voz"_s, u"Pause voice"_s},
        {"resumeVoice", &AppStrings::resumeVoice, u"Reanudar desde el inicio"_s,
         u"Resume from the beginning"_s},
        {"continueVoice", &AppStrings::continueVoice, u"Reanudar voz"_s, u"Resume voice"_s},
        {"clear", &AppStrings::clear, u"Limpiar mensaje"_s, u"Clear message"_s},
        {"deleteLast", &AppStrings::deleteLast, u"Borrar último"_s, u"Delete last"_s},
        {"redo", &AppStrings::redo, u"Rehacer"_s, u"Redo"_s},
        {"undo", &AppStrings::undo, u"Deshacer"_s, u"Undo"_s},
        {"play", &AppStrings::play, u"Reproducir"_s, u"Play"_s},
        {"generatedSentence", &AppStrings::generatedSentence, u"Oración para reproducir"_s,
         u"Sentence to speak"_s},
        {"personalCards", &AppStrings::personalCards, u"Mis tarjetas"_s, u"My cards"_s},
        {"library", &AppStrings::library, u"Biblioteca"_s, u"Library"_s},
        {"suggestions", &AppStrings::suggestions, u"Sugerencias"_s, u"Suggestions"_s},
        {"access", &AppStrings::access, u"Acceso"_s, u"Access"_s},
        {"accessTouch", &AppStrings::accessTouch, u"Tocar"_s, u"Touch"_s},
        {"accessScanning", &AppStrings::accessScanning, u"Escaneo con pulsadores"_s, u"Switch scanning"_s},
        {"accessDwell", &AppStrings::accessDwell, u"Selección por permanencia"_s, u"Dwell selection"_s},
        {"scanAutomatic", &AppStrings::scanAutomatic, u"Automático: un pulsador elige"_s,
         u"Automatic: one switch selects"_s},
        {"scanStep", &AppStrings::scanStep, u"Paso a paso: un pulsador avanza y el otro elige"_s,
         u"Step by step: one switch moves, the other selects"_s},
        {"scanInterval", &AppStrings::scanInterval, u"Intervalo del escaneo"_s, u"Scan interval"_s},
        {"scanLoops", &AppStrings::scanLoops, u"Vueltas antes de pausar"_s, u"Rounds before pausing"_s},
        {"firstSwitch", &AppStrings::firstSwitch, u"Pulsador 1"_s, u"Switch 1"_s},
        {"secondSwitch", &AppStrings::secondSwitch, u"Pulsador 2"_s, u"Switch 2"_s},
        {"pressNewKey", &AppStrings::pressNewKey, u"Apretá la tecla nueva"_s, u"Press the new key"_s},
        {"mouseSwitches", &AppStrings::mouseSwitches, u"Usar los botones del mouse como pulsadores"_s,
         u"Use the mouse buttons as switches"_s},
        {"auditoryScanning", &AppStrings::auditoryScanning,
         u"Escaneo auditivo: leer cada opción en voz baja"_s,
         u"Auditory scanning: read each option quietly"_s},
        {"dwellTime", &AppStrings::dwellTime, u"Tiempo de permanencia"_s, u"Dwell time"_s},
        {"acceptanceTime", &AppStrings::acceptanceTime, u"Tiempo de aceptación"_s, u"Acceptance time"_s},
        {"noAcceptanceTime", &AppStrings::noAcceptanceTime, u"Sin tiempo de aceptación"_s,
         u"No acceptance time"_s},
        {"scanBack", &AppStrings::scanBack, u"Volver"_s, u"Back"_s},
        {"scroll", &AppStrings::scroll, u"Desplazar"_s, u"Scroll"_s},
        {"close", &AppStrings::close, u"Cerrar"_s, u"Close"_s},
        {"tryAgain", &AppStrings::tryAgain, u"Volver a intentar"_s, u"Try again"_s},
        {"back", &AppStrings::back, u"Volver"_s, u"Back"_s},
        {"orderMessage", &AppStrings::orderMessage, u"Ordenar mensaje"_s, u"Arrange message"_s},
        {"keyboard", &AppStrings::keyboard, u"Teclado"_s, u"Keyboard"_s},
        {"keyboardSpace", &AppStrings::keyboardSpace, u"Espacio"_s, u"Space"_s},
        {"keyboardDeleteLast", &AppStrings::keyboardDeleteLast, u"Borrar la última letra"_s,
         u"Delete the last letter"_s},
        {"keyboardClear", &AppStrings::keyboardClear, u"Borrar todo"_s, u"Clear all"_s},
        {"keyboardDone", &AppStrings::keyboardDone, u"Listo"_s, u"Done"_s},
        {"keyboardMatches", &AppStrings::keyboardMatches, u"Coincidencias"_s, u"Matches"_s},
        {"adjustMore", &AppStrings::adjustMore, u"Más"_s, u"More"_s},
        {"adjustLess", &AppStrings::adjustLess, u"Menos"_s, u"Less"_s},
        {"adjustDone", &AppStrings::adjustDone, u"Listo"_s, u"Done"_s},
        {"reviewBeforeSpeaking", &AppStrings::reviewBeforeSpeaking, u"Revisar antes de hablar"_s,
         u"Review before speaking"_s},
        {"speakEachCard", &AppStrings::speakEachCard, u"Decir cada tarjeta al elegirla"_s,
         u"Say each card when chosen"_s},
    };
    return expected;
}

} // namespace

// Reads each row three ways: the method on the Spanish object, the method on the English object,
// and the property by name on the Spanish one. The last read catches a property that is bound to
// the wrong method, which the two direct calls would not notice.
TEST(AppStrings, EveryTextInSpanishAndEnglish)
{
    const AppStrings spanish(QLocale(u"es_AR"_s));
    const AppStrings english(QLocale(u"en_US"_s));
    for (const Expected &expected : expectedTexts()) {
        EXPECT_EQ((spanish.*expected.text)(), expected.spanish) << expected.key;
        EXPECT_EQ((english.*expected.text)(), expected.english) << expected.key;
        // The same text is read by the interface under the key's name.
        const int index = AppStrings::staticMetaObject.indexOfProperty(expected.key);
        // indexOfProperty gives -1 for an unknown name. The assertion leaves the test there,
        // before the index is used to read a property.
        ASSERT_GE(index, 0) << expected.key;
        EXPECT_EQ(AppStrings::staticMetaObject.property(index).readOnGadget(&spanish).toString(),
                  expected.spanish)
            << expected.key;
    }
    // Every text the interface can read is checked above (the groups are checked below).
    const QMetaObject &meta = AppStrings::staticMetaObject;
    // Counts in the other direction, from the catalog to the table. The loop above finds rows
    // without a property, while this total finds properties without a row.
    std::size_t texts = 0;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        // The type test leaves out properties that return a whole group, since those are gadgets
        // and not strings and have no row in the table.
        texts += meta.property(i).metaType() == QMetaType::fromType<QString>() ? 1 : 0;
    }
    EXPECT_EQ(texts, expectedTexts().size());
}

// Separates two answers that are easy to confuse: whether the delegate supports a locale, and
// which language it loads. For fr_FR isSupported is false, yet load still returns usable strings,
// in Spanish. Region and separator do not matter for English: en, en_GB and en-AU load the same
// wording.
TEST(AppStrings, EnglishOnlyForEnglishLocalesSpanishForEveryOtherLanguage)
{
    struct Case
    {
        QString name;
        bool supported;
        bool english;
    };
    // An unknown code such as "xx" makes QLocale fall back to its C locale, so that row also shows
    // that the C locale is unsupported and gets Spanish texts.
    const std::vector<Case> cases = {
        {u"es_AR"_s, true, false}, {u"es_ES"_s, true, false},  {u"es"_s, true, false},
        {u"en_US"_s, true, true},  {u"en_GB"_s, true, true},   {u"en"_s, true, true},
        {u"en-AU"_s, true, true},  {u"fr_FR"_s, false, false}, {u"pt_BR"_s, false, false},
        {u"iw"_s, false, false}, // legacy code of Hebrew
        {u"xx"_s, false, false}, // not a language
    };
    const AppStringsDelegate delegate;
    for (const Case &c : cases) {
        const QLocale locale(c.name);
        EXPECT_EQ(delegate.isSupported(locale), c.supported) << c.name.toStdString();
        const AppStrings strings = delegate.load(locale);
        // The object keeps the locale it was asked for even when the texts fall back. Loading
        // fr_FR gives Spanish wording, but locale() still reports fr_FR.
        EXPECT_EQ(strings.locale(), locale);
        EXPECT_EQ(strings.speak(), c.english ? u"Speak message"_s : u"Reproducir mensaje"_s)
            << c.name.toStdString();
        EXPECT_EQ(strings.touchPreview(), c.english ? u"Try a touch here"_s : u"Probá la pulsación acá"_s)
            << c.name.toStdString();
    }
    // Confirms the premise of the "iw" row: Qt recognises the old code as Hebrew. Without this,
    // the row could pass merely as another unknown language.
    EXPECT_EQ(QLocale(u"iw"_s).language(), QLocale::Hebrew);
    EXPECT_FALSE(delegate.shouldReload(AppStringsDelegate()));
    // Strings built without a locale use Argentine Spanish, which other tests rely on when they
    // default-construct a group.
    EXPECT_EQ(AppStrings().locale(), QLocale(QLocale::Spanish, QLocale::Argentina));
}

namespace {

/** Every text of the catalog as the interface reads it: "group.key" (or "key" for the main group) to text.
 */
std::map<QString, QString> textsOf(const AppStrings &strings)
{
    std::map<QString, QString> texts;
    const QMetaObject &meta = AppStrings::staticMetaObject;
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        // The variant owns the group object read from the property. It must stay alive through the
        // inner loop, which reads the texts from its constData() pointer.
        const QVariant value = property.readOnGadget(&strings);
        if (property.metaType() == QMetaType::fromType<QString>()) {
            texts[QString::fromLatin1(property.name())] = value.toString();
            continue;
        }
        // For a group this is the meta-object of the gadget type. It is null for a type that has
        // none, so a property that is neither a string nor a gadget is reported below.
        const QMetaObject *group = property.metaType().metaObject();
        // An ASSERT macro cannot be used here because it returns without a value, and this
        // function returns a map. The failure is recorded with EXPECT and the null pointer is then
        // skipped by hand.
        EXPECT_NE(group, nullptr) << property.name();
        if (group == nullptr) {
            continue;
        }
        // A group without properties would add nothing to the map and could go unnoticed, so it is
        // reported here by name.
        EXPECT_GT(group->propertyCount(), 0) << property.name();
        for (int j = group->propertyOffset(); j < group->propertyCount(); ++j) {
            const QMetaProperty text = group->property(j);
            texts[QString::fromLatin1(property.name()) + u'.' + QString::fromLatin1(text.name())] =
                text.readOnGadget(value.constData()).toString();
        }
    }
    return texts;
}

} // namespace

// Discovers the texts through the meta-object instead of listing them, so a text added to a group
// is covered without a change here. Only the group names are written out, which makes the test
// fail if one of them is no longer exposed.
TEST(AppStrings, EveryGroupHasEveryTextInBothLanguagesAndFollowsTheLocale)
{
    const std::map<QString, QString> spanish = textsOf(AppStrings(QLocale(u"es_AR"_s)));
    const std::map<QString, QString> english = textsOf(AppStrings(QLocale(u"en_US"_s)));
    for (const QString &group : {u"vocabulary"_s, u"savedItems"_s, u"home"_s, u"profiles"_s, u"voice"_s,
                                 u"review"_s, u"models"_s, u"privacy"_s}) {
        // The dot is part of the prefix because main-group keys can begin with a group's name.
        // Without it, "reviewBeforeSpeaking" would count as proof that the "review" group exists.
        const bool found = std::ranges::any_of(
            spanish, [&](const auto &text) { return text.first.startsWith(group + u'.'); });
        EXPECT_TRUE(found) << group.toStdString();
    }
    // Stops the test if the two maps differ in size, before the loop looks up Spanish keys in the
    // English map. at() throws when a key is absent.
    ASSERT_EQ(spanish.size(), english.size());
    for (const auto &[key, text] : spanish) {
        EXPECT_FALSE(text.isEmpty()) << key.toStdString();
        EXPECT_FALSE(english.at(key).isEmpty()) << key.toStdString();
        // A text without a value never shows a placeholder.
        EXPECT_FALSE(QRegularExpression(u"%\\d"_s).match(text + english.at(key)).hasMatch())
            << key.toStdString();
    }

    struct Case
    {
        QString locale;
        bool english;
    };
    const std::vector<Case> cases = {
        {u"en_US"_s, true}, {u"en_GB"_s, true}, {u"es_AR"_s, false}, {u"es_ES"_s, false}, {u"fr_FR"_s, false},
    };
    for (const Case &c : cases) {
        // Compares whole maps, so a single text that varies by region fails: en_GB must equal
        // en_US, and es_ES must equal es_AR. The fr_FR row shows that the fallback to Spanish
        // reaches the groups as well as the main texts.
        EXPECT_EQ(textsOf(AppStrings(QLocale(c.locale))), c.english ? english : spanish)
            << c.locale.toStdString();
    }
}

// These methods take arguments, so they are not properties and the walks over the meta-object
// never reach them. Each language has its own sentence, and the checks fix the order of the
// arguments: position(2, 5) reads as item 2 out of 5, not the reverse.
TEST(AppStrings, TextsWithValuesInsertThemAsWritten)
{
    const AppStrings spanish(QLocale(u"es_AR"_s));
    const AppStrings english(QLocale(u"en_GB"_s));
    EXPECT_EQ(spanish.review().position(2, 5), u"Posición 2 de 5"_s);
    EXPECT_EQ(english.review().position(2, 5), u"Position 2 of 5"_s);
    EXPECT_EQ(spanish.home().elementPosition(u"AGUA"_s, 1, 3), u"AGUA, elemento 1 de 3"_s);
    EXPECT_EQ(spanish.profiles().deleteProfileTitle(u"Ana"_s), u"¿Borrar el perfil «Ana»?"_s);
    EXPECT_EQ(english.voice().optionTitle(2, u"Spanish (Spain)"_s), u"Option 2 · Spanish (Spain)"_s);
    // The number is inserted as given, and a space stands before the percent sign: 55 becomes "55
    // %".
    EXPECT_EQ(spanish.voice().rateHeading(55), u"Velocidad: 55 %"_s);
    // The platform's name comes from the caller; a value holding a placeholder stays as written.
    EXPECT_EQ(
        spanish.privacy().copiesText(u"Linux %2"_s),
        u"Los perfiles se cifran con la cuenta de Linux %2. Las copias exportadas se guardan donde elijas. "
        u"El borrado local no elimina esas copias."_s);
    EXPECT_EQ(english.privacy().areaFailed(u"50%1"_s),
              u"50%1: Could not erase and verify. Data of this group may remain."_s);
}
