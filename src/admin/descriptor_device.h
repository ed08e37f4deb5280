#pragma once

#include <QIODevice>
#include <QString>

#include <optional>

namespace vantora::admin {

// A write-only device on a file descriptor that it does not own. Every write goes to the
// system at once, whole; a failed one leaves the system's reason ("No space left on
// device", "Broken pipe") in errorString(), which QFile does not always give.
class DescriptorDevice : public QIODevice
{
public:
    explicit DescriptorDevice(int descriptor);

    // Writes all of `bytes` to the descriptor; the system's reason when it can't.
    static std::optional<QString> writeAll(int descriptor, const char *data, qint64 size);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    int m_descriptor;
};

} // namespace vantora::admin
