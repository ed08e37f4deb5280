/*
 * Checks what assistive technology gets from a list or table once a ListRowPresser is attached to
 * it. Rows are read and pressed through QAccessible, as a screen reader would, and the presser's
 * signal shows which row was meant.
 */
#include "toolkit/list_row_presser.h"

#include <QAccessible>
#include <QListView>
#include <QHeaderView>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QtTest>

using namespace vantora;
using namespace Qt::StringLiterals;

namespace {
enum class Change { InsertAbove, RemoveAbove, MoveAbove, RemoveHeld };

// The items are handed over without a parent; the model owns them once they are appended.
QList<QStandardItem *> row(const QStringList &cells)
{
    QList<QStandardItem *> items;
    for (const QString &cell : cells)
        items.append(new QStandardItem(cell));
    return items;
}
} // namespace

Q_DECLARE_METATYPE(Change)

// Rows pressed rather than selected, as assistive technology meets them: named by what
// they show, and a row held while the list changes answers for its own row.
class ToolkitPressedRowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tableRowIsNamedByItsShownColumns();
    void heldRowFollowsItsRow_data();
    void heldRowFollowsItsRow();
};

// The first shown column gives its bare text and later ones "header: value". Phone is hidden and
// Note is empty, so neither is spoken.
void ToolkitPressedRowsTest::tableRowIsNamedByItsShownColumns()
{
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({u"Child"_s, u"Group"_s, u"Phone"_s, u"Owed"_s, u"Note"_s});
    model.appendRow(row({u"Lea Benali"_s, u"KET 1 – Group 1"_s, u"0555"_s, u"500.00 DZD"_s, QString()}));
    QTableView table;
    table.setModel(&model);
    table.setColumnHidden(2, true);
    new ListRowPresser(&table);
    table.show();
    QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(&table);
    QCOMPARE(rows->role(), QAccessible::List);
    QCOMPARE(rows->child(0)->text(QAccessible::Name), u"Lea Benali, Group: KET 1 – Group 1, Owed: 500.00 DZD"_s);
    // In the order shown.
    table.horizontalHeader()->moveSection(3, 1);
    // moveSection takes visual positions: Owed goes from 3 to 1, ahead of Group, while the model's
    // columns stay as they were.
    QCOMPARE(rows->child(0)->text(QAccessible::Name), u"Lea Benali, Owed: 500.00 DZD, Group: KET 1 – Group 1"_s);

    // A list's row is its text alone.
    QListView list;
    list.setModel(&model);
    new ListRowPresser(&list);
    QCOMPARE(QAccessible::queryAccessibleInterface(&list)->child(0)->text(QAccessible::Name), u"Lea Benali"_s);
}

// The held row starts as row 1 of Adam, Sami, Zoe; the number is where Sami stands after the
// change.
void ToolkitPressedRowsTest::heldRowFollowsItsRow_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("heldRowAfter"); // -1: the row is gone
    QTest::newRow("a row comes above") << Change::InsertAbove << 2;
    QTest::newRow("a row above goes") << Change::RemoveAbove << 0;
    QTest::newRow("a row moves from above to below") << Change::MoveAbove << 0;
    QTest::newRow("the held row goes") << Change::RemoveHeld << -1;
}

void ToolkitPressedRowsTest::heldRowFollowsItsRow()
{
    QFETCH(Change, change);
    QFETCH(int, heldRowAfter);
    QStringListModel model({u"Adam"_s, u"Sami"_s, u"Zoe"_s});
    QListView list;
    list.setModel(&model);
    auto *presser = new ListRowPresser(&list);
    QSignalSpy pressed(presser, &ListRowPresser::pressed);
    QAccessibleInterface *rows = QAccessible::queryAccessibleInterface(&list);
    // Fetched before the change and kept across it, since the test is about an interface a client
    // already holds.
    QAccessibleInterface *held = rows->child(1);
    QCOMPARE(held->text(QAccessible::Name), u"Sami"_s);

    switch (change) {
    case Change::InsertAbove:
        // Gives Nour, Adam, Sami, Zoe, so Sami moves from 1 to 2.
        model.insertRow(0);
        model.setData(model.index(0), u"Nour"_s);
        break;
    case Change::RemoveAbove: model.removeRow(0); break;
    // The destination counts rows as they stood before the move, so 3 means the end: Sami, Zoe,
    // Adam.
    case Change::MoveAbove: QVERIFY(model.moveRow({}, 0, {}, 3)); break;
    case Change::RemoveHeld: model.removeRow(1); break;
    }
    // Pressed in every case, also when the row is gone, where no signal may follow.
    held->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    if (heldRowAfter < 0) {
        QVERIFY(!held->isValid());
        QVERIFY(held->text(QAccessible::Name).isEmpty());
        QVERIFY(held->actionInterface()->actionNames().isEmpty());
        QCOMPARE(pressed.size(), 0);
        // Zoe has taken over number 1 and answers there under her own name, apart from the dead
        // interface.
        QCOMPARE(rows->child(1)->text(QAccessible::Name), u"Zoe"_s);
        return;
    }
    QCOMPARE(held->text(QAccessible::Name), u"Sami"_s);
    QCOMPARE(rows->indexOfChild(held), heldRowAfter);
    // The same object is expected under the new number, not a second one for the same row.
    QCOMPARE(rows->child(heldRowAfter), held);
    QCOMPARE(pressed.size(), 1);
    // The index sent with the signal must lead to Sami in the changed model, not to whatever now
    // stands at row 1.
    QCOMPARE(pressed.first().first().value<QModelIndex>().data().toString(), u"Sami"_s);
}

QTEST_MAIN(ToolkitPressedRowsTest)
#include "tst_toolkit_pressed_rows.moc"
