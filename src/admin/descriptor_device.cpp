/*
 * Passes QIODevice writes straight to a file descriptor, looping until all bytes are taken or the
 * system reports an error, whose text becomes the device's error string.
 */
#include "descriptor_device.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace vantora::admin {

DescriptorDevice::DescriptorDevice(int descriptor) : m_descriptor(descriptor)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

std::optional<QString> DescriptorDevice::writeAll(int descriptor, const char *data, qint64 size)
{
    while (size > 0) {
        // The system may take only part: if 4 of 10 bytes are written, the next round starts at
        // the fifth with 6 left.
        const ssize_t written = ::write(descriptor, data, size_t(size));
        if (written < 0) {
            // A signal interrupted the call before any byte was written, so the same range is
            // tried again.
            if (errno == EINTR)
                continue;
            return QString::fromLocal8Bit(std::strerror(errno));
        }
        data += written;
        size -= written;
    }
    return std::nullopt;
}

qint64 DescriptorDevice::writeData(const char *data, qint64 size)
{
    if (const std::optional<QString> failure = writeAll(m_descriptor, data, size)) {
        setErrorString(*failure);
        return -1;
    }
    return size;
}

} // namespace vantora::admin
