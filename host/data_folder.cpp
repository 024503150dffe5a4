// SPDX-License-Identifier: GPL-3.0-or-later
#include "data_folder.h"

#include <QDir>
#include <QFileInfo>

#ifndef PARLIMA_DATA_FROM_BIN
// Picks the data folder by testing which candidate is a directory on disk. A build can define this
// path itself for another layout, relative to the executable's folder.
#define PARLIMA_DATA_FROM_BIN "../share/parlima"
#endif

using namespace Qt::Literals::StringLiterals;

namespace parlima {

QString dataFolderFor(const QString &executableFolder)
{
    const QDir folder(executableFolder);
    const QString beside = folder.filePath(u"data"_s);
    if (QFileInfo(beside).isDir()) {
        return beside;
    }
    // cleanPath resolves the "..": /opt/bin gives /opt/share/parlima.
    const QString installed = QDir::cleanPath(folder.filePath(QStringLiteral(PARLIMA_DATA_FROM_BIN)));
    if (QFileInfo(installed).isDir()) {
        return installed;
    }
    return beside;
}

} // namespace parlima
