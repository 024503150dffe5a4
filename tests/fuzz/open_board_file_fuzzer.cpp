// SPDX-License-Identifier: GPL-3.0-or-later
// An Open Board file (.obf JSON, or whatever bytes) either reads within its bounds or fails with a
// FormatError; what it reads imports into an empty profile (or does not fit, a StateError) and, written
// again, reads back.
#include "app/core/errors/app_errors.h"
#include "app/data/services/open_board_format.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzzing::bytesOf(data, size);
    try {
        const BoardFileImport import = readBoardFile(QStringLiteral("fuzz.obf"), bytes);
        const PersonalBoards boards = importedInto(PersonalBoards(), import, true);
        for (const PersonalBoard &board : boards.boards()) {
            try {
                (void)readBoardFile(QStringLiteral("again.obf"),
                                    writeBoardFile({board}, false, {}, boards.boards()));
            } catch (const FormatError &) {
                FUZZ_CHECK(!"a board read from a file does not read again once written");
            }
        }
    } catch (const FormatError &) {
    } catch (const StateError &) {
    } catch (const ArgumentError &) {
    }
    return 0;
}
