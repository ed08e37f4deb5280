/*
 * Writes a command's bytes to a path by one of two routes. Regular files and new paths go to a
 * temporary file that is synced and then renamed over the target, while existing pipes, devices
 * and the like are opened and written directly. Both routes share DescriptorDevice::writeAll, and
 * failures end in a CommandError naming the path and the reason.
 */
#include "output_file.h"

#include "command_context.h"
#include "descriptor_device.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace vantora::admin {

namespace {

[[noreturn]] void cannotWrite(const QString &path, const QString &reason)
{
    throw CommandError{QStringLiteral("Cannot write %1: %2").arg(path, reason)};
}

// Call this directly after the failing system call, because a later call may overwrite errno.
QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Written whole through a descriptor, so that a failure gives the system's reason.
void writeTo(int descriptor, const QString &path, const QByteArray &bytes)
{
    const std::optional<QString> failure = DescriptorDevice::writeAll(descriptor, bytes.constData(), bytes.size());
    // Closing comes before the failure check so that the descriptor is released on both outcomes;
    // the write's own reason then takes precedence.
    const bool closed = ::close(descriptor) == 0;
    if (failure)
        cannotWrite(path, *failure);
    if (!closed)
        cannotWrite(path, systemReason());
}

void writeInPlace(const QString &path, const QByteArray &bytes)
{
    // There is no O_CREAT, so a target that vanished since the check gives an error instead of a
    // new file. Opening a named pipe waits here until a reader opens it.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (descriptor < 0)
        cannotWrite(path, systemReason());
    writeTo(descriptor, path, bytes);
}

// Beside the target (mkostemp makes it 0600) and renamed over it once complete, so that
// a failure leaves the old file as it was.
void writeReplacing(const QString &path, const QByteArray &bytes)
{
    // mkostemp overwrites the XXXXXX in this buffer, so afterwards it holds the real name that
    // rename and unlink need.
    QByteArray partial = QFile::encodeName(path) + ".partial-XXXXXX";
    const int descriptor = ::mkostemp(partial.data(), O_CLOEXEC);
    if (descriptor < 0)
        cannotWrite(path, systemReason());
    try {
        const std::optional<QString> failure = DescriptorDevice::writeAll(descriptor, bytes.constData(), bytes.size());
        // The bytes must reach the disk before the rename, or a crash could leave the target's
        // name on incomplete content.
        if (failure || ::fsync(descriptor) != 0) {
            // The reason is fetched before close, which could change errno.
            const QString reason = failure.value_or(systemReason());
            ::close(descriptor);
            cannotWrite(path, reason);
        }
        if (::close(descriptor) != 0)
            cannotWrite(path, systemReason());
        if (std::rename(partial.constData(), QFile::encodeName(path).constData()) != 0)
            cannotWrite(path, systemReason());
    } catch (...) {
        ::unlink(partial.constData());
        throw;
    }
}

} // namespace

void writeOutputFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo info(path);
    if (info.isDir())
        cannotWrite(path, QStringLiteral("it is a folder"));
    // A path that does not exist yet fails this test and takes the replacing route.
    if (info.exists() && !info.isFile()) {
        writeInPlace(path, bytes);
        return;
    }
    writeReplacing(path, bytes);
}

} // namespace vantora::admin
