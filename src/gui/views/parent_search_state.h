#pragma once

#include <QObject>
#include <QString>

namespace vantora {

// A text that tells when it changes.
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

// The parent picker's state, made on first use and kept for the rest of the run, so
// every opening of the picker starts from the last search.
namespace parent_search {
// The text of the picker's search field.
TextNotifier &search();
// Set to the search text on every change; the picker's list reads the parents again
// when it changes.
TextNotifier &query();
} // namespace parent_search

} // namespace vantora
