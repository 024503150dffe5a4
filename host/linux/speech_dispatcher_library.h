// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <speech-dispatcher/libspeechd.h>

namespace parlima {

/**
 * @brief The functions of the desktop speech service's client library (libspeechd), loaded when
 * first asked for.
 *
 * Parlima is not linked against libspeechd: the library is opened with dlopen the first time a
 * service voice is listed or spoken, so the program starts and speaks with its built-in voice on a
 * computer without it. Only the header's types are used at build time.
 */
struct SpeechDispatcherLibrary
{
    decltype(&spd_open2) open2 = nullptr;
    decltype(&spd_close) close = nullptr;
    decltype(&spd_say) say = nullptr;
    decltype(&spd_cancel) cancel = nullptr;
    decltype(&spd_pause) pause = nullptr;
    decltype(&spd_resume) resume = nullptr;
    decltype(&spd_set_notification_on) setNotificationOn = nullptr;
    decltype(&spd_list_modules) listModules = nullptr;
    decltype(&spd_set_output_module) setOutputModule = nullptr;
    decltype(&spd_list_synthesis_voices) listSynthesisVoices = nullptr;
    decltype(&free_spd_voices) freeVoices = nullptr;
    decltype(&spd_set_synthesis_voice) setSynthesisVoice = nullptr;
    decltype(&spd_set_language) setLanguage = nullptr;
    decltype(&spd_set_voice_rate) setVoiceRate = nullptr;
    decltype(&spd_set_voice_pitch) setVoicePitch = nullptr;
    decltype(&spd_set_volume) setVolume = nullptr;
    /** free() of the C library libspeechd allocates with (for the lists it returns). */
    void (*freeMemory)(void *) = nullptr;

    /** The loaded library; nothing when libspeechd is not installed or lacks a function. */
    [[nodiscard]] static const SpeechDispatcherLibrary *load();

    /**
     * spd_open2 for this client. When it cannot connect, libspeechd keeps the texts it formats for
     * the error (with glib's g_strdup_printf) and never frees them; in a sanitizer build the leak
     * checker is told to disregard what this one call allocates on this thread. A suppression cannot
     * name the frame: libspeechd and glib keep no frame pointers, so the checker's stack of that
     * block ends at __vasprintf_internal.
     */
    [[nodiscard]] SPDConnection *openConnection(char **error) const;
};

} // namespace parlima
