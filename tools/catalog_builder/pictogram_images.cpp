// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictogram_images.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentMap>

#include <atomic>

using namespace Qt::Literals::StringLiterals;

namespace parlima::catalog {

namespace {

// Converts numbered PNG pictograms into square WebP files, several at a time. The public function
// selects the sources, creates the target folder before any worker needs it, and runs the
// conversion of one image for each. Workers share the arguments, which they only read, and three
// atomic counters.
constexpr int side = 300;

enum class Outcome { converted, upToDate, failed };

Outcome convertOne(const QFileInfo &source, const QString &targetFolder, int quality)
{
    const QString target = QDir(targetFolder).filePath(source.completeBaseName() + u".webp"_s);
    const QFileInfo existing(target);
    // Only the times are compared, so a run with another quality leaves targets that are up to
    // date as they are.
    if (existing.exists() && existing.lastModified() >= source.lastModified()) {
        return Outcome::upToDate;
    }
    QImageReader reader(source.filePath());
    QImage image = reader.read();
    if (image.isNull()) {
        return Outcome::failed;
    }
    image = image.convertToFormat(QImage::Format_ARGB32)
                .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.width() != side || image.height() != side) {
        // Not square: center it on a transparent square.
        QImage square(side, side, QImage::Format_ARGB32);
        square.fill(Qt::transparent);
        QPainter painter(&square);
        // A 600 × 300 source has been scaled to 300 × 150, so it is drawn at x = 0, y = 75.
        painter.drawImage((side - image.width()) / 2, (side - image.height()) / 2, image);
        painter.end();
        image = square;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        return Outcome::failed;
    }
    QImageWriter writer(&file, "webp");
    writer.setQuality(quality);
    if (!writer.write(image) || !file.commit()) {
        return Outcome::failed;
    }
    return Outcome::converted;
}

} // namespace

ImageConversion convertPictogramImages(const QString &sourceFolder, const QString &targetFolder, int quality)
{
    static const QRegularExpression numbered(u"^[0-9]+\\.png$"_s);
    QList<QFileInfo> sources;
    for (const QFileInfo &file : QDir(sourceFolder).entryInfoList({u"*.png"_s}, QDir::Files, QDir::Name)) {
        // The pattern is stricter than the name filter: «12.png» passes, «12b.png» does not.
        if (numbered.match(file.fileName()).hasMatch()) {
            sources.append(file);
        }
    }
    QDir().mkpath(targetFolder);
    std::atomic<int> converted = 0;
    std::atomic<int> upToDate = 0;
    std::atomic<int> failed = 0;
    // Returns when all sources are done, so the counters read below are final.
    QtConcurrent::blockingMap(sources, [&](const QFileInfo &source) {
        switch (convertOne(source, targetFolder, quality)) {
        case Outcome::converted:
            ++converted;
            break;
        case Outcome::upToDate:
            ++upToDate;
            break;
        case Outcome::failed:
            ++failed;
            break;
        }
    });
    return {converted.load(), upToDate.load(), failed.load()};
}

} // namespace parlima::catalog
