/*
 * Stores 150 parents, opens the picker from the parent information page and compares the entries
 * in its model with what was stored. Reading happens in two steps, a first screenful and then the
 * whole list, so the tests wait for the final content and place their special parents, 120 and
 * 137, in the later part.
 */
#include "route_names.h"
#include "views/parent_picker.h"
#include "views/parent_picker_model.h"
#include "views/parent_picker_search.h"
#include "harness/ui_harness.h"

#include <QListView>
#include <QTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

// More parents than the picker's first screenful, which it reads on its own.
constexpr int kParents = 150;

// Pads to three digits, so 7 gives `p007` and text order equals number order. Without the zeros
// `p10` would sort before `p2`, and the expected list would not match.
QString parentId(int index) { return u"p%1"_s.arg(index, 3, 10, QLatin1Char('0')); }

// Only parent 137 has a name that does not start with `Family`, so a search for it can have just
// one result.
QString familyName(int index) { return index == 137 ? u"Zerrouki"_s : u"Family%1"_s.arg(index); }

} // namespace

// The parent picker shows its first screenful before all parents are read, then the
// whole list; a search finds parents beyond the first screenful.
class ParentPickerPagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup() { m_ui.reset(); }

    void listsEveryParentInIdentifierOrder();
    void searchFindsParentsBeyondTheFirstScreenful();
    void unreadableParentBeyondTheFirstScreenfulSaysError();

private:
    ParentPicker *openPicker();
    QStringList shownEntries(ParentPicker *picker) const;

    std::unique_ptr<UiHarness> m_ui;
};

void ParentPickerPagesTest::init()
{
    // The search texts live outside the harness and outlast it. Uncleared, the `zerr` typed in one
    // test would still filter the list in the next.
    parent_search::search().setValue(QString());
    parent_search::query().setValue(QString());
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
    // Written in reverse, so that the order shown is the store's doing.
    for (int i = kParents - 1; i >= 0; --i) {
        m_ui->backend().set(u"Parent/"_s + parentId(i),
                            {{u"id"_s, parentId(i)}, {u"name"_s, u"Name%1"_s.arg(i)}, {u"familyName"_s, familyName(i)}});
    }
    QVERIFY(m_ui->startSignedIn());
}

ParentPicker *ParentPickerPagesTest::openPicker()
{
    if (!m_ui->navigator()->pushNamed(routes::parentInfo()))
        return nullptr;
    if (!UiHarness::waitFor([this] { return m_ui->find(u"parentsAlreadyExistButton"_s) != nullptr; }))
        return nullptr;
    UiHarness::click(m_ui->find(u"parentsAlreadyExistButton"_s));
    if (!UiHarness::waitFor([this] { return m_ui->find(u"parentPicker"_s) != nullptr; }))
        return nullptr;
    return m_ui->find<ParentPicker>(u"parentPicker"_s);
}

// Reads the rows of the model, not those painted, so the result does not depend on scrolling.
QStringList ParentPickerPagesTest::shownEntries(ParentPicker *picker) const
{
    QStringList entries;
    for (int row = 0; row < picker->model()->rowCount(); ++row)
        entries.append(picker->model()->index(row).data().toString());
    return entries;
}

void ParentPickerPagesTest::listsEveryParentInIdentifierOrder()
{
    ParentPicker *picker = openPicker();
    QVERIFY(picker);
    QStringList expected;
    for (int i = 0; i < kParents; ++i)
        expected.append(u"Name%1 %2"_s.arg(i).arg(familyName(i)));
    QTRY_COMPARE(shownEntries(picker), expected);
    QVERIFY(picker->list()->isVisible());
    QVERIFY(!m_ui->textShown(u"Error"_s));
}

void ParentPickerPagesTest::searchFindsParentsBeyondTheFirstScreenful()
{
    ParentPicker *picker = openPicker();
    QVERIFY(picker);
    // Typing starts once all 150 are listed. The lower-case `zerr` must then match the start of
    // `Zerrouki`, whatever the case.
    QTRY_COMPARE(picker->model()->rowCount(), kParents);
    UiHarness::type(picker->searchField(), u"zerr"_s);
    QTRY_COMPARE(shownEntries(picker), QStringList{u"Name137 Zerrouki"_s});
    QTRY_VERIFY(picker->list()->isVisible());
}

void ParentPickerPagesTest::unreadableParentBeyondTheFirstScreenfulSaysError()
{
    // A number in place of the name makes this one parent unreadable. It replaces the good
    // document before the picker opens.
    m_ui->backend().set(u"Parent/"_s + parentId(120), {{u"id"_s, parentId(120)}, {u"name"_s, qint64(42)}});
    ParentPicker *picker = openPicker();
    QVERIFY(picker);
    // The first screenful is readable and shows; the whole list cannot be read.
    QTRY_VERIFY(m_ui->textShown(u"Error"_s));
    QVERIFY(!picker->list()->isVisible());
}

QTEST_MAIN(ParentPickerPagesTest)
#include "tst_parent_picker_pages.moc"
