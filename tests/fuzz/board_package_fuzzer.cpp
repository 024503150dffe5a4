// SPDX-License-Identifier: GPL-3.0-or-later
// An .obz package (zip bytes) either opens within its bounds or fails with a FormatError; every file it
// names reads within the bounds too, and the boards it holds, written again, read back.
#include "app/core/errors/app_errors.h"
#include "app/data/services/board_package.h"
#include "app/data/services/open_board_format.h"
#include "tests/fuzz/fuzz_support.h"

using namespace parlima;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = fuzzing::bytesOf(data, size);
    try {
        BoardPackage package(QStringLiteral("fuzz.obz"), bytes);
        for (const char *path : {"manifest.json", "boards/1.obf", "images/m1.jpg"}) {
            try {
                FUZZ_CHECK(package.read(QString::fromLatin1(path)).size() <= BoardPackage::maxEntryBytes);
            } catch (const FormatError &) {
            }
        }
    } catch (const FormatError &) {
    }
    try {
        const BoardFileImport import = readBoardFile(QStringLiteral("fuzz.obz"), bytes);
        const PersonalBoards boards = importedInto(PersonalBoards(), import, true);
        try {
            (void)readBoardFile(QStringLiteral("again.obz"), writeBoardFile(boards.boards(), true));
        } catch (const FormatError &) {
            FUZZ_CHECK(!"boards read from a package do not read again once written");
        }
    } catch (const FormatError &) {
    } catch (const StateError &) {
    } catch (const ArgumentError &) {
    }
    return 0;
}
