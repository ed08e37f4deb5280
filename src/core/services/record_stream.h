#pragma once

#include "core/backend/document_store.h"

#include <QList>
#include <QObject>
#include <QString>

namespace vantora {

// A live list: updated() after every delivery (the first one included), failed() when
// a read fails. Lives on the thread that created it.
class LiveStream : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    bool hasData() const { return m_hasData; }
    const QString &error() const { return m_error; }
    // The watch that feeds this stream; cancelled with the stream.
    void setWatch(std::unique_ptr<WatchHandle> watch) { m_watch = std::move(watch); }

Q_SIGNALS:
    void updated();
    void failed(const QString &message);

protected:
    void markDelivered() { m_hasData = true; m_error.clear(); Q_EMIT updated(); }
    void markFailed(const QString &message) { m_error = message; Q_EMIT failed(message); }

private:
    std::unique_ptr<WatchHandle> m_watch;
    bool m_hasData = false;
    QString m_error;
};

// The latest full list of one collection's records.
template<class Record>
class RecordStream : public LiveStream
{
public:
    using LiveStream::LiveStream;

    const QList<Record> &latest() const { return m_latest; }

    void deliver(QList<Record> records)
    {
        m_latest = std::move(records);
        markDelivered();
    }
    void fail(const QString &message) { markFailed(message); }

private:
    QList<Record> m_latest;
};

} // namespace vantora
