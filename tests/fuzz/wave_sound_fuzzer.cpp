// SPDX-License-Identifier: GPL-3.0-or-later
// A card sound: any bytes are refused or give a layout whose samples lie inside the file and keep
// every limit of an accepted sound.
#include "sound/wave_sound.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file = fuzzing::bytesOf(data, size);
    const std::optional<WaveSound> sound = WaveSound::parse(file);
    if (!sound) {
        return 0;
    }
    FUZZ_CHECK(file.size() >= 44 && file.size() <= WaveSound::maxFileBytes);
    FUZZ_CHECK(sound->channelCount == 1 || sound->channelCount == 2);
    FUZZ_CHECK(sound->sampleRate >= 8000 && sound->sampleRate <= 48000);
    const qsizetype block = 2 * qsizetype(sound->channelCount);
    FUZZ_CHECK(sound->dataSize > 0 && sound->dataSize % block == 0);
    FUZZ_CHECK(sound->dataOffset >= 44 - 8 && sound->dataOffset + sound->dataSize <= file.size());
    FUZZ_CHECK(sound->dataSize <= qsizetype(WaveSound::maxSeconds) * sound->sampleRate * block);
    return 0;
}
