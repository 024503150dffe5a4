// SPDX-License-Identifier: GPL-3.0-or-later
#include "pictogram_files.h"

#include "pictogram_image_provider.h"

#include <QFileInfo>
#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace parlima {

// Answers from the provider registered with this object's own QML engine, so a path is judged by
// the same resolve() that a later load uses. Without an engine, or with another prefix or provider
// type, the answer is false.
bool PictogramFiles::exists(const QString &source) const
{
    const QString prefix = u"image://"_s + QString::fromLatin1(PictogramImageProvider::providerId) + u'/';
    QQmlEngine *engine = qmlEngine(this);
    if (engine == nullptr || !source.startsWith(prefix)) {
        return false;
    }
    const auto *provider = dynamic_cast<const PictogramImageProvider *>(
        engine->imageProvider(QString::fromLatin1(PictogramImageProvider::providerId)));
    if (provider == nullptr) {
        return false;
    }
    const QString file = provider->resolve(source.mid(prefix.size()));
    return !file.isEmpty() && QFileInfo(file).isFile();
}

} // namespace parlima
