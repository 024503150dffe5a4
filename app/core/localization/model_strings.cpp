// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_strings.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Words the language model settings in Spanish or English: labels, notes about what is stored, and
// the result of loading, saving or deleting. Texts without values are pairs in a table that is
// filled once, on the first call, and looked up by Key with the object's language. Three further
// methods insert a provider or platform name into sentences kept beside their code. All of it is
// wording only: no method here reads a setting, a key or the state of the service.
QString ModelStrings::text(Key key) const
{
    // In the order of Key: Spanish, then English.
    static const auto texts = makeTextTable<Key>({
        {u"Modelos de lenguaje"_s, u"Language models"_s},                              // title
        {u"No se pudo cargar la configuración."_s, u"Could not load the settings."_s}, // loadFailed
        {u"Proveedor y modelo"_s, u"Provider and model"_s},                            // providerAndModel
        {u"Seleccioná un proveedor y guardá su configuración en este dispositivo."_s,
         u"Select a provider and save its settings on this device."_s}, // chooseProvider
        {u"Proveedor"_s, u"Provider"_s},                                // provider
        {u"ID del modelo"_s, u"Model ID"_s},                            // modelId
        {u"Ocultar clave"_s, u"Hide key"_s},                            // hideKey
        {u"Mostrar clave"_s, u"Show key"_s},                            // showKey
        {u"Hay una clave guardada para este proveedor. Dejá el campo vacío para conservarla."_s,
         u"A key is stored for this provider. Leave the field empty to keep it."_s},     // keyStored
        {u"Acepto las condiciones del proveedor"_s, u"I accept the provider's terms"_s}, // acceptTerms
        {u"Esta aceptación se guarda para más adelante; no habilita envíos en esta versión."_s,
         u"This acceptance is kept for later; it does not enable sending in this version."_s}, // acceptanceNote
        {u"Usar este modelo en la app"_s, u"Use this model in the app"_s},                     // useModel
        {u"No se puede activar desde esta pantalla mientras los modelos remotos estén pausados."_s,
         u"It cannot be turned on from this screen while remote models are paused."_s}, // cannotActivate
        {u"Guardar para más adelante"_s, u"Save for later"_s},                          // saveForLater
        {u"Probar conexión ahora"_s, u"Test the connection now"_s},                     // testConnection
        {u"Eliminar clave de este proveedor"_s, u"Delete this provider's key"_s},       // deleteKey
        {u"Los modelos remotos están pausados. Guardar una configuración o una clave no activa el servicio ni envía mensajes. La comunicación usa el motor local."_s,
         u"Remote models are paused. Saving a configuration or a key does not turn the service on or send messages. Communication uses the local engine."_s}, // remotePaused
        {u"URL base de Gemini"_s, u"Gemini base URL"_s},                     // geminiBaseUrl
        {u"Endpoint de chat completions"_s, u"Chat completions endpoint"_s}, // chatEndpoint
        {u"Hay un borrado en curso. Volvé a intentar cuando termine."_s,
         u"An erasure is in progress. Try again when it ends."_s}, // erasureInProgress
        {u"No se pudo cargar la configuración del modelo."_s,
         u"The model's settings could not be loaded."_s}, // settingsLoadFailed
        {u"No se pudo cargar la clave del proveedor. Volvé a intentar."_s,
         u"The provider's key could not be loaded. Try again."_s},                    // keyLoadFailed
        {u"Escribí el identificador del modelo."_s, u"Type the model identifier."_s}, // writeModelId
        {u"Escribí una URL de API válida."_s, u"Type a valid API URL."_s},            // writeValidUrl
        {u"Configuración guardada para más adelante. No se enviaron mensajes; las sugerencias locales siguen activas."_s,
         u"Settings saved for later. No messages were sent; local suggestions stay on."_s}, // savedForLater
        {u"Clave de este proveedor eliminada. Las demás claves se conservan. Se usará el motor local."_s,
         u"This provider's key was deleted. The other keys are kept. The local engine will be used."_s}, // keyDeleted
        {u"No se pudo guardar la configuración. Volvé a intentar."_s,
         u"The settings could not be saved. Try again."_s}, // saveFailed
    });
    // The initialisation of the static table runs once even if two threads make the first call
    // together; later calls only read it. Rows and keys are paired by order, so title, the first
    // row, belongs to the key with the value 0.
    return texts.text(key, m_language);
}

// Differs from the fixed label "Provider" in the table: this one joins the label and the chosen
// name into a single phrase.
QString ModelStrings::providerNamed(const QString &provider) const
{
    // The name is inserted as given and not translated: "Gemini" gives "Proveedor: Gemini" or
    // "Provider: Gemini". An empty name leaves the label and colon with nothing after them.
    return m_language.withValues(u"Proveedor: %1"_s, u"Provider: %1"_s, provider);
}

// Tells the user where the key is kept, naming the platform the caller passes. The sentence is the
// same whatever the name, so the caller has to use it only where the statement is true.
QString ModelStrings::keyEncrypted(const QString &platform) const
{
    // With "Linux" the English text ends in "the secure storage of Linux." The full stop belongs
    // to the template, so the name should come without one.
    return m_language.withValues(u"La clave se guarda cifrada mediante el almacenamiento seguro de %1."_s,
                                 u"The key is stored encrypted in the secure storage of %1."_s, platform);
}

// Covers both kinds of data in one text: the settings in local preferences and each provider's key
// in secure storage. A change in where either is kept means revising both language versions here,
// and the key's part in keyEncrypted too.
QString ModelStrings::settingsStorage(const QString &platform) const
{
    // The marker stands in a different place in each language: "para el usuario de %1" against "of
    // the %1 user". Whole sentences with a marker allow this, while joining fixed pieces around
    // the name would force one word order on both.
    return m_language.withValues(
        u"La configuración se guarda en preferencias locales. Cada proveedor conserva su propia clave en el almacenamiento seguro cifrado para el usuario de %1."_s,
        u"The settings are stored in local preferences. Each provider keeps its own key in the encrypted secure storage of the %1 user."_s,
        platform);
}

} // namespace parlima
