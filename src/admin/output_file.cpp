#include "output_file.h"

#include "command_context.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vantora::admin {

namespace {

[[noreturn]] void cannotWrite(const QString &path, const QString &reason)
{
    throw CommandError{QStringLiteral("Cannot write %1: %2").arg(path, reason)};
}

void writeInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size())
        cannotWrite(path, file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        cannotWrite(path, file.errorString());
}

} // namespace

void writeOutputFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (info.isDir())
        cannotWrite(path, QStringLiteral("it is a folder"));
    if (info.exists() && !info.isFile()) {
        writeInPlace(path, bytes);
        return;
    }
    QSaveFile file(path);
    const bool written = file.open(QIODevice::WriteOnly)
            && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            && file.write(bytes) == bytes.size() && file.commit();
    if (!written)
        cannotWrite(path, file.errorString());
}

} // namespace vantora::admin
