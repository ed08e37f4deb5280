#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vantora {

// What the front desk received from a family: an amount per child and how it was paid.
struct DeskPayment
{
    struct Line
    {
        QString studentId;
        qint64 amount = 0; // minor units
    };

    QString parentId;
    QList<Line> lines;
    QString method; // one of methods()
    QString reference;

    // "cash", "cheque", "transfer", "card".
    static const QStringList &methods();
    // Cheques, transfers and card slips are known by their reference.
    static bool needsReference(const QString &method);
};

} // namespace vantora
