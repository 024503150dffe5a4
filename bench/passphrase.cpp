// SPDX-License-Identifier: GPL-3.0-or-later
// Times what a passphrase costs where it protects the vault key instead of the keyring: deriving
// the wrapping key with Argon2id at the limits a new passphrase gets (once per start, on a worker
// thread, while the dialog says it is opening), and wrapping and unwrapping the key with it.
// Prints each figure, then one JSON object with the medians on the last line.
#include "host/linux/passphrase_key_file.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace parlima;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int runs = 7;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main()
{
    const char text[] = "mate con facturas";
    WipedBytes passphrase(qsizetype(sizeof(text) - 1));
    std::memcpy(passphrase.data(), text, sizeof(text) - 1);
    const std::optional<VaultKey> key = VaultKey::generate();
    if (!key) {
        std::fprintf(stderr, "no secure memory for a key\n");
        return 1;
    }
    std::vector<double> derive;
    std::vector<double> unwrap;
    for (int run = 0; run < runs; ++run) {
        Clock::time_point start = Clock::now();
        const std::optional<PassphraseKeyFile::WrappingKey> wrapping =
            PassphraseKeyFile::deriveNew(passphrase);
        derive.push_back(millisecondsSince(start));
        if (!wrapping) {
            std::fprintf(stderr, "the derivation failed\n");
            return 1;
        }
        const QByteArray file = PassphraseKeyFile::wrap(*key, *wrapping);
        start = Clock::now();
        const bool opened = PassphraseKeyFile::unwrap(file, *wrapping).has_value();
        unwrap.push_back(millisecondsSince(start));
        if (!opened) {
            std::fprintf(stderr, "the key did not unwrap\n");
            return 1;
        }
        std::printf("run %d: derive %.1f ms, unwrap %.3f ms\n", run + 1, derive.back(), unwrap.back());
    }
    const nlohmann::json figures = {{"deriveMedianMs", median(derive)}, {"unwrapMedianMs", median(unwrap)}};
    std::printf("%s\n", figures.dump().c_str());
    return 0;
}
