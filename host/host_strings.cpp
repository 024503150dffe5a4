// SPDX-License-Identifier: GPL-3.0-or-later
#include "host_strings.h"

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Supplies the host's Spanish texts through functions that take no input and share no state, so
// they can be called in any order. Messages and hints are full sentences with a final period;
// chooser titles, filter labels and suggested file names have none. EspeakEngine, for one, hands
// three of the messages to PcmStream::fail().
QString HostStrings::espeakUnavailable()
{
    // The _s suffix builds the QString from UTF-16 data laid out at compile time, so returning it
    // allocates nothing and the accents don't depend on a runtime codec.
    return u"eSpeak NG no está disponible."_s;
}

QString HostStrings::espeakVoiceFailed()
{
    return u"eSpeak NG no pudo cargar la voz."_s;
}

// Used when espeak_Synth() returns an error. An utterance whose stream was closed by its reader
// ends without this message.
QString HostStrings::espeakSynthesisFailed()
{
    return u"eSpeak NG no pudo sintetizar el texto."_s;
}

QString HostStrings::localVoiceFailed()
{
    return u"No se pudo reproducir la voz local."_s;
}

QString HostStrings::openVoiceSettings()
{
    return u"Abrí los ajustes de voz de Linux."_s;
}

QString HostStrings::dictationUnsupported()
{
    return u"Dictado sin soporte en Linux."_s;
}

QString HostStrings::installSpanishVoice()
{
    return u"Instalá una voz local en español."_s;
}

QString HostStrings::noAudioOutput()
{
    return u"No hay una salida de audio disponible."_s;
}

QString HostStrings::audioOutputFailed()
{
    return u"La salida de audio falló."_s;
}

QString HostStrings::audioOutputStopped()
{
    return u"La salida de audio dejó de reproducir."_s;
}

QString HostStrings::soundFormatUnplayable()
{
    return u"El formato del sonido no se puede reproducir."_s;
}

QString HostStrings::noAudioInput()
{
    return u"No hay una entrada de audio disponible."_s;
}

QString HostStrings::chooserOpen()
{
    return u"Ya hay un selector de archivos abierto."_s;
}

QString HostStrings::copyTooLarge()
{
    return u"La copia supera el tamaño permitido."_s;
}

QString HostStrings::fileFailed()
{
    return u"No se pudo leer o escribir el archivo."_s;
}

QString HostStrings::cardSoundFailed()
{
    return u"No se pudo reproducir el audio."_s;
}

QString HostStrings::recordingFailed()
{
    return u"No se pudo grabar el audio."_s;
}

QString HostStrings::saveCopyTitle()
{
    return u"Guardar copia del perfil"_s;
}

QString HostStrings::openCopyTitle()
{
    return u"Abrir copia del perfil"_s;
}

// A label only, without a pattern such as *.json; the extension appears in copyFileName().
QString HostStrings::copyFilter()
{
    return u"Copia Parlima"_s;
}

QString HostStrings::copyFileName()
{
    return u"Parlima-perfil.json"_s;
}

QString HostStrings::choosePictureTitle()
{
    return u"Elegir imagen"_s;
}

// Names the same three formats that CardPicture::fromFile() accepts by content, so a change to one
// needs the other.
QString HostStrings::pictureFilter()
{
    return u"Imagen PNG, JPEG o WebP"_s;
}

QString HostStrings::chooseSoundTitle()
{
    return u"Elegir audio"_s;
}

QString HostStrings::soundFilter()
{
    return u"Audio PCM WAV"_s;
}

QString HostStrings::importBoardsTitle()
{
    return u"Importar tableros"_s;
}

QString HostStrings::exportBoardsTitle()
{
    return u"Exportar tableros"_s;
}

QString HostStrings::boardsFilter()
{
    return u"Tableros Open Board"_s;
}

QString HostStrings::boardsFileName()
{
    return u"Parlima-tableros.obz"_s;
}

QString HostStrings::exportActivityTitle()
{
    return u"Exportar la actividad"_s;
}

QString HostStrings::lamFilter()
{
    return u"Actividad LAM"_s;
}

QString HostStrings::oblFilter()
{
    return u"Open Board Log"_s;
}

// The .lam extension goes with lamFilter(); oblFilter() has no suggested name of its own here.
QString HostStrings::activityFileName()
{
    return u"Parlima-actividad.lam"_s;
}

QString HostStrings::localDataUnreachable()
{
    return u"No se pudo acceder a los datos locales."_s;
}

QString HostStrings::unknownLocalRecord()
{
    return u"Registro local desconocido."_s;
}

} // namespace parlima
