// SPDX-License-Identifier: GPL-3.0-or-later
#include "speech_dispatcher_library.h"

#include <dlfcn.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <mutex>

namespace parlima {

namespace {

// Binds libspeechd at run time. The library is opened once per process, a table of function
// pointers is filled through resolve, and the table is published only when every lookup succeeded,
// so a caller with a non-null table can call through any member. A failed load is remembered too:
// later calls return null without trying again.
template <typename Function>
bool resolve(void *handle, const char *name, Function &target)
{
    target = reinterpret_cast<Function>(dlsym(handle, name));
    return target != nullptr;
}

} // namespace

const SpeechDispatcherLibrary *SpeechDispatcherLibrary::load()
{
    // Opened once per process and never closed: its threads may outlive any one user.
    static std::once_flag once;
    static const SpeechDispatcherLibrary *loaded = nullptr;
    // Callers that arrive during the first load wait here until the lambda is done, so none of
    // them reads loaded too early. An early return from the lambda also counts as done.
    std::call_once(once, [] {
        void *handle = dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            return;
        }
        auto *library = new SpeechDispatcherLibrary();
        const bool complete =
            resolve(handle, "spd_open2", library->open2) && resolve(handle, "spd_close", library->close) &&
            resolve(handle, "spd_say", library->say) && resolve(handle, "spd_cancel", library->cancel) &&
            resolve(handle, "spd_pause", library->pause) && resolve(handle, "spd_resume", library->resume) &&
            resolve(handle, "spd_set_notification_on", library->setNotificationOn) &&
            resolve(handle, "spd_list_modules", library->listModules) &&
            resolve(handle, "spd_set_output_module", library->setOutputModule) &&
            resolve(handle, "spd_list_synthesis_voices", library->listSynthesisVoices) &&
            resolve(handle, "free_spd_voices", library->freeVoices) &&
            resolve(handle, "spd_set_synthesis_voice", library->setSynthesisVoice) &&
            resolve(handle, "spd_set_language", library->setLanguage) &&
            resolve(handle, "spd_set_voice_rate", library->setVoiceRate) &&
            resolve(handle, "spd_set_voice_pitch", library->setVoicePitch) &&
            resolve(handle, "spd_set_volume", library->setVolume);
        if (!complete) {
            // loaded is still null, so nobody has seen the table, and both it and the handle can
            // be released.
            delete library;
            dlclose(handle);
            return;
        }
        library->freeMemory = std::free;
        loaded = library;
    });
    return loaded;
}

SPDConnection *SpeechDispatcherLibrary::openConnection(char **error) const
{
#if defined(__SANITIZE_ADDRESS__)
    // Lives until the return statement has made its call, so it covers the whole of open2 and
    // nothing else.
    const __lsan::ScopedDisabler librarysOwnLeaks;
#endif
    return open2("parlima", "speech", nullptr, SPD_MODE_THREADED, nullptr, 1, error);
}

} // namespace parlima
