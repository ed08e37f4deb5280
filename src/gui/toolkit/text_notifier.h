#pragma once

#include <QObject>
#include <QString>

namespace vantora {

// A text that tells when it changes: state shared by screens that outlive each other.
class TextNotifier : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const QString &value() const { return m_value; }
    // Announces changed() only when the text differs from the held one.
    void setValue(const QString &value);

Q_SIGNALS:
    void changed(const QString &value);

private:
    QString m_value;
};

} // namespace vantora
