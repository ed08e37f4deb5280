/*
 * Tests the pages for adding and editing an event, from opening them to the stored document and
 * the list that shows it. Each test starts with a clock fixed at 10 January 2024, a new harness
 * and a signed-in administrator. The add page is reached by its tile or the list's button, while
 * the edit page is mostly pushed directly with an event that has just been stored. Helpers then
 * type text and choose dates through the calendar dialog, and the tests press the page's button
 * and wait for the backend to change. Afterwards they check the fields, dialogs and navigation,
 * since a page stays open after saving.
 */
#include "components/side_bar_shell.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "core/clock.h"
#include "harness/ui_harness.h"
#include "route_arguments.h"
#include "route_names.h"
#include "screens/custom_screen1.h"
#include "support/store_faults.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/date_picker_dialog.h"
#include "toolkit/progress_dialog.h"
#include "toolkit/side_bar.h"
#include "toolkit/side_bar_cell.h"
#include "toolkit/snack_bar.h"
#include "views/edit_event.h"
#include "views/event_info.h"
#include "views/event_messages_view.h"
#include "views/event_messages_view_event_card.h"
#include "views/event_messages_view_event_model.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QListView>
#include <QtTest>

using namespace vantora;
using namespace vantora::test;
using namespace Qt::StringLiterals;

namespace {

// The order matters: addRefusesAnEmptyField() uses the positions as numbers, with 0 for the title,
// 1 for the start, 2 for the end and 3 for the description.
const QStringList kFields{u"titleField"_s, u"startDateField"_s, u"endDateField"_s, u"descriptionField"_s};

// An event stored by an older version, its start date in another form.
EventModel storedEvent()
{
    // The blanks in the start date make any rewriting visible: a page that parsed and reformatted
    // it could not give back exactly this text.
    return {u"e1"_s, u"Open day"_s, u"5 / 9 / 2024"_s, u"9/6/2024"_s, u"Parents are welcome"_s};
}

} // namespace

class EventFormsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void newEventPageStartsEmpty();
    void addRefusesAnEmptyField_data();
    void addRefusesAnEmptyField();
    void addStoresTheEventAsTyped();
    void calendarOffersTodayToJanuaryFirstAfterNext_data();
    void calendarOffersTodayToJanuaryFirstAfterNext();
    void chosenDatesAreWrittenMonthDayYear_data();
    void chosenDatesAreWrittenMonthDayYear();
    void editShowsStoredValuesAndKeepsEmptiedOnes();
    void editWritesBackUntouchedTextUnchanged();
    void failedWritesAreReported_data();
    void failedWritesAreReported();
    void changesShowInTheListWhenGoingBack();

private:
    EventInfo *openNewEvent();
    EditEvent *openEdit(const EventModel &event);
    CustomTextFormField *field(const QString &name) const;
    void pickDate(const QString &fieldName, const QDate &date);
    void fillNewEvent(const QString &title, const QDate &start, const QDate &end, const QString &description);
    void clear(const QString &fieldName);
    EventModel onlyStoredEvent() const;

    std::unique_ptr<UiHarness> m_ui;
};

void EventFormsTest::init()
{
    // Set before the harness exists, so pages see the fixed day from the start. The dates chosen
    // in these tests lie between that day and 1 January 2026, the range the calendar offers.
    Clock::setFixed(QDateTime(QDate(2024, 1, 10), QTime(10, 0)));
    m_ui = std::make_unique<UiHarness>();
    m_ui->seedAdministrator();
    QVERIFY(m_ui->startSignedIn());
}

void EventFormsTest::cleanup()
{
    // The window goes first, so no page is still alive when the fixed time is lifted.
    m_ui.reset();
    Clock::setFixed(std::nullopt);
}

// Follows the user's path through the tile on the start page, and gives nullptr if the page does
// not appear in time.
EventInfo *EventFormsTest::openNewEvent()
{
    UiHarness::click(m_ui->find(u"tileAddEvent"_s));
    if (!UiHarness::waitFor([this] { return qobject_cast<EventInfo *>(m_ui->top()) != nullptr; }))
        return nullptr;
    return qobject_cast<EventInfo *>(m_ui->top());
}

// Stores the event before opening the page, so that a later save has a document to update. The
// event must have an id, because it is dereferenced to build the path, for example "Event/e1". The
// page gets its values from the route argument, without going through the list.
EditEvent *EventFormsTest::openEdit(const EventModel &event)
{
    m_ui->backend().set(u"Event/"_s + *event.id, event.toJson());
    if (!m_ui->navigator()->pushNamed(routes::editEvent(), QVariant::fromValue(event)))
        return nullptr;
    return qobject_cast<EditEvent *>(m_ui->top());
}

CustomTextFormField *EventFormsTest::field(const QString &name) const
{
    return m_ui->find<CustomTextFormField>(name);
}

// The date fields are read-only, so a date is set the way a user does it: click, choose, confirm.
// Waiting for the dialog to close keeps the next click from reaching the page while it is still
// covered.
void EventFormsTest::pickDate(const QString &fieldName, const QDate &date)
{
    UiHarness::click(field(fieldName));
    QTRY_VERIFY(qobject_cast<DatePickerDialog *>(m_ui->top()));
    m_ui->find<QCalendarWidget>(u"datePickerCalendar"_s)->setSelectedDate(date);
    UiHarness::click(m_ui->find(u"datePickerOk"_s));
    QTRY_VERIFY(!qobject_cast<DatePickerDialog *>(m_ui->top()));
}

void EventFormsTest::fillNewEvent(const QString &title, const QDate &start, const QDate &end,
                                  const QString &description)
{
    UiHarness::type(field(u"titleField"_s), title);
    pickDate(u"startDateField"_s, start);
    pickDate(u"endDateField"_s, end);
    UiHarness::type(field(u"descriptionField"_s), description);
}

// UiHarness::type() adds to the text already there, so emptying a field takes real key presses:
// select everything, then delete. The focus is set first so that the editor is ready to receive
// them.
void EventFormsTest::clear(const QString &fieldName)
{
    QWidget *editor = field(fieldName)->editor();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Backspace);
}

// Gives an empty model unless exactly one event is stored. A waiting comparison with a real text
// then keeps retrying, or fails, and never reads an arbitrary event out of several.
EventModel EventFormsTest::onlyStoredEvent() const
{
    const QList<Document> stored = m_ui->backend().all(EventModel::collection());
    return stored.size() == 1 ? EventModel::fromJson(stored.first().data, stored.first().id) : EventModel{};
}

void EventFormsTest::newEventPageStartsEmpty()
{
    QVERIFY(openNewEvent());
    QCOMPARE(m_ui->navigator()->top()->name, routes::eventInfo());
    QCOMPARE(m_ui->find<CustomText>(u"appBarTitle"_s)->text(), u"Add Event"_s);
    QVERIFY(m_ui->textShown(u"Event's Information"_s));
    for (const QString &label : {u"Event Title"_s, u"Start Date"_s, u"End Date"_s, u"Description"_s})
        QVERIFY2(m_ui->textShown(label), qPrintable(label));
    for (const QString &name : kFields)
        QCOMPARE(field(name)->text(), QString());
    QVERIFY(field(u"startDateField"_s)->isReadOnly());
    QVERIFY(field(u"endDateField"_s)->isReadOnly());
    CustomTextFormField *description = field(u"descriptionField"_s);
    QCOMPARE(description->maxLength(), std::optional<int>(250));
    QCOMPARE(description->maxLines(), std::optional<int>(6));
    // A quarter of the window high (its counter beneath comes on top), far taller than a one-line field.
    const int quarter = int(m_ui->window()->height() * 0.25);
    // Retried because the layout may still be settling. With a window 800 high, the quarter is
    // 200: the description must be 200 to 239 high and the title field under 100.
    QTRY_VERIFY(description->height() >= quarter);
    QVERIFY(description->height() < quarter + 40);
    QVERIFY(field(u"titleField"_s)->height() < quarter / 2);
    auto *add = m_ui->find<CustomButton>(u"addButton"_s);
    QCOMPARE(add->text(), u"Add"_s);
    QCOMPARE(add->accessibleName(), u"Add"_s);
    QCOMPARE(add->trailingIcon(), u"arrow_forward"_s);
    m_ui->grabIfAsked(u"new_event"_s);
}

void EventFormsTest::addRefusesAnEmptyField_data()
{
    // The row holds a position in kFields, and the field's name serves as the row's name in the
    // test output.
    QTest::addColumn<int>("empty");
    for (int i = 0; i < kFields.size(); ++i)
        QTest::newRow(qPrintable(kFields.at(i))) << i;
}

void EventFormsTest::addRefusesAnEmptyField()
{
    QFETCH(int, empty);
    QVERIFY(openNewEvent());
    // Every field but one; the date fields cannot be emptied by typing.
    if (empty != 0)
        UiHarness::type(field(u"titleField"_s), u"Open day"_s);
    if (empty != 1)
        pickDate(u"startDateField"_s, QDate(2024, 2, 1));
    if (empty != 2)
        pickDate(u"endDateField"_s, QDate(2024, 2, 2));
    if (empty != 3)
        UiHarness::type(field(u"descriptionField"_s), u"Welcome"_s);
    // Makes sure that the chosen field really is the empty one, so the refusal below is caused by
    // it.
    QCOMPARE(field(kFields.at(empty))->text(), QString());
    UiHarness::click(m_ui->find(u"addButton"_s));
    // Looked up without waiting, so the refusal has to be shown by the time the click returns.
    auto *bar = m_ui->window()->findChild<SnackBar *>(u"snackBar"_s);
    QVERIFY(bar);
    QCOMPARE(bar->text(), u"Please fill all the fields"_s);
    QCOMPARE(bar->background(), palette::errorRed());
    QVERIFY(qobject_cast<EventInfo *>(m_ui->top()));
    // A write sent by mistake could arrive after the click. The pause gives it time to show up
    // before the store is checked for being empty.
    QTest::qWait(100);
    QVERIFY(m_ui->backend().all(EventModel::collection()).isEmpty());
}

void EventFormsTest::addStoresTheEventAsTyped()
{
    QVERIFY(openNewEvent());
    // Blanks count as a title; an end before the start is accepted.
    fillNewEvent(u"   "_s, QDate(2024, 9, 5), QDate(2024, 3, 1), u"Bring a hat"_s);
    UiHarness::click(m_ui->find(u"addButton"_s));
    QTRY_COMPARE(m_ui->backend().all(EventModel::collection()).size(), 1);
    const EventModel stored = onlyStoredEvent();
    const Document document = m_ui->backend().all(EventModel::collection()).first();
    // The new event's id is stored inside the document too and must equal the document's own id.
    QCOMPARE(stored.id, OptionalText(document.id));
    QCOMPARE(stored.title, OptionalText(u"   "_s));
    QCOMPARE(stored.startDate, OptionalText(u"9/5/2024"_s));
    QCOMPARE(stored.endDate, OptionalText(u"3/1/2024"_s));
    QCOMPARE(stored.description, OptionalText(u"Bring a hat"_s));
    const QStringList keys = EventModel::keys();
    // Comparing sets of keys catches both a missing key and an extra one, whatever their order.
    QCOMPARE(QSet<QString>(document.data.keyBegin(), document.data.keyEnd()), QSet<QString>(keys.begin(), keys.end()));

    // The progress dialog closes; the page stays with its fields.
    QTRY_VERIFY(qobject_cast<EventInfo *>(m_ui->top()));
    // A closed dialog may still exist as a child of the window, so the test asks whether it is
    // visible and not whether it is found.
    for (const ProgressDialog *progress : m_ui->window()->findChildren<ProgressDialog *>())
        QVERIFY(!progress->isVisible());
    QCOMPARE(field(u"titleField"_s)->text(), u"   "_s);
    QCOMPARE(field(u"startDateField"_s)->text(), u"9/5/2024"_s);

    // The page is still filled in, so pressing again adds a second event under a new id and does
    // not overwrite the first.
    UiHarness::click(m_ui->find(u"addButton"_s));
    QTRY_COMPARE(m_ui->backend().all(EventModel::collection()).size(), 2);
    const QList<Document> both = m_ui->backend().all(EventModel::collection());
    QVERIFY(both.at(0).id != both.at(1).id);
    for (const Document &each : both)
        QCOMPARE(each.data.value(u"id"_s).toString(), each.id);
}

void EventFormsTest::calendarOffersTodayToJanuaryFirstAfterNext_data()
{
    QTest::addColumn<bool>("editPage");
    QTest::addColumn<QString>("fieldName");
    QTest::newRow("new, start") << false << u"startDateField"_s;
    QTest::newRow("new, end") << false << u"endDateField"_s;
    QTest::newRow("edit, start") << true << u"startDateField"_s;
    QTest::newRow("edit, end") << true << u"endDateField"_s;
}

void EventFormsTest::calendarOffersTodayToJanuaryFirstAfterNext()
{
    QFETCH(bool, editPage);
    QFETCH(QString, fieldName);
    // The two helpers return different pointer types, and the conditional operator needs a common
    // one; the cast to QWidget provides it.
    QVERIFY(editPage ? static_cast<QWidget *>(openEdit(storedEvent())) : openNewEvent());
    const QString before = field(fieldName)->text();
    UiHarness::click(field(fieldName));
    QTRY_VERIFY(qobject_cast<DatePickerDialog *>(m_ui->top()));
    auto *calendar = m_ui->find<QCalendarWidget>(u"datePickerCalendar"_s);
    // The calendar opens on today even on the edit page, where the fields already hold dates in
    // September 2024.
    QCOMPARE(calendar->selectedDate(), QDate(2024, 1, 10));
    QCOMPARE(calendar->minimumDate(), QDate(2024, 1, 10));
    // Today is in 2024 and next year is 2025, so the last day offered is 1 January 2026.
    QCOMPARE(calendar->maximumDate(), QDate(2026, 1, 1));
    UiHarness::click(m_ui->find(u"datePickerCancel"_s));
    QTRY_VERIFY(!qobject_cast<DatePickerDialog *>(m_ui->top()));
    // Cancelling leaves the text as it was: empty on the new page, the stored date on the edit
    // page.
    QCOMPARE(field(fieldName)->text(), before);
}

void EventFormsTest::chosenDatesAreWrittenMonthDayYear_data()
{
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<QString>("key");
    QTest::newRow("start") << u"startDateField"_s << u"startDate"_s;
    QTest::newRow("end") << u"endDateField"_s << u"endDate"_s;
}

void EventFormsTest::chosenDatesAreWrittenMonthDayYear()
{
    QFETCH(QString, fieldName);
    QFETCH(QString, key);
    // On the edit page too, so that every card shows its two dates in the same order.
    QVERIFY(openEdit(storedEvent()));
    // 5 September tells the two orders apart: month first gives "9/5/2024", day first would give
    // "5/9/2024". There are no leading zeros either.
    pickDate(fieldName, QDate(2024, 9, 5));
    QCOMPARE(field(fieldName)->text(), u"9/5/2024"_s);
    UiHarness::click(m_ui->find(u"editButton"_s));
    QTRY_COMPARE(onlyStoredEvent().toJson().value(key).toString(), u"9/5/2024"_s);
    // The other date, not chosen again, keeps its stored text.
    const QString otherKey = key == u"startDate"_s ? u"endDate"_s : u"startDate"_s;
    // In the "end" row this is the start date, which must still read "5 / 9 / 2024" with its
    // blanks.
    QCOMPARE(onlyStoredEvent().toJson().value(otherKey), storedEvent().toJson().value(otherKey));
}

void EventFormsTest::editShowsStoredValuesAndKeepsEmptiedOnes()
{
    QVERIFY(openEdit(storedEvent()));
    QCOMPARE(m_ui->navigator()->top()->name, routes::editEvent());
    QCOMPARE(m_ui->find<CustomText>(u"appBarTitle"_s)->text(), u"Edit Event"_s);
    QCOMPARE(m_ui->find<CustomButton>(u"editButton"_s)->text(), u"Edit"_s);
    QCOMPARE(field(u"titleField"_s)->text(), u"Open day"_s);
    QCOMPARE(field(u"startDateField"_s)->text(), u"5 / 9 / 2024"_s);
    QCOMPARE(field(u"endDateField"_s)->text(), u"9/6/2024"_s);
    QCOMPARE(field(u"descriptionField"_s)->text(), u"Parents are welcome"_s);
    m_ui->grabIfAsked(u"edit_event"_s);

    UiHarness::type(field(u"titleField"_s), u" 2024"_s);
    clear(u"descriptionField"_s);
    UiHarness::click(m_ui->find(u"editButton"_s));
    // The changed title is the sign that the save has arrived; the other values are read only
    // after that, so they are not taken from the old document.
    QTRY_COMPARE(onlyStoredEvent().title, OptionalText(u"Open day 2024"_s));
    const EventModel stored = onlyStoredEvent();
    QCOMPARE(stored.id, OptionalText(u"e1"_s));
    QCOMPARE(stored.description, OptionalText(u"Parents are welcome"_s));
    QCOMPARE(stored.startDate, OptionalText(u"5 / 9 / 2024"_s));
    QCOMPARE(stored.endDate, OptionalText(u"9/6/2024"_s));
    // The page is on top again once the progress dialog has gone, which the next round of typing
    // relies on.
    QTRY_VERIFY(qobject_cast<EditEvent *>(m_ui->top()));
    // The emptied description stays empty on the page although the store kept the old text.
    QCOMPARE(field(u"descriptionField"_s)->text(), QString());

    // A second "Edit" with the title emptied keeps the title just stored.
    clear(u"titleField"_s);
    UiHarness::type(field(u"descriptionField"_s), u"Everyone is welcome"_s);
    UiHarness::click(m_ui->find(u"editButton"_s));
    QTRY_COMPARE(onlyStoredEvent().description, OptionalText(u"Everyone is welcome"_s));
    // The title kept is "Open day 2024" from the first save, not the "Open day" the page was
    // opened with, so the page has to remember what it last stored.
    QCOMPARE(onlyStoredEvent().title, OptionalText(u"Open day 2024"_s));
}

void EventFormsTest::editWritesBackUntouchedTextUnchanged()
{
    // Written by another program: longer than may be typed, and a title over two lines.
    EventModel event = storedEvent();
    // The sentence is 21 characters long with its final blank, so 15 copies make 315, above the
    // 250 the description field accepts.
    const QString longDescription = QString(u"Parents are welcome. "_s).repeated(15);
    // Guards the test itself: if the limit were raised past this length, the rest would no longer
    // prove anything.
    QVERIFY(longDescription.size() > EventForm::descriptionLimit);
    event.title = u"Open\nday"_s;
    event.description = longDescription;
    QVERIFY(openEdit(event));
    QCOMPARE(field(u"descriptionField"_s)->text(), longDescription);

    // Typing cannot make it longer, but what was not touched is not cut.
    UiHarness::type(field(u"descriptionField"_s), u"!"_s);
    QCOMPARE(field(u"descriptionField"_s)->text(), longDescription);
    // Changing one date gives the save a visible result to wait for, since the long description
    // and the two-line title are expected to stay the same.
    pickDate(u"endDateField"_s, QDate(2024, 9, 7));
    UiHarness::click(m_ui->find(u"editButton"_s));
    QTRY_COMPARE(onlyStoredEvent().endDate, OptionalText(u"9/7/2024"_s));
    QCOMPARE(onlyStoredEvent().description, OptionalText(longDescription));
    QCOMPARE(onlyStoredEvent().title, OptionalText(u"Open\nday"_s));
}

void EventFormsTest::failedWritesAreReported_data()
{
    // The reason is a text the alert must contain. For refused writes it is the message handed to
    // refuseWrites(); for the deleted event it is the event's id, "e1".
    QTest::addColumn<bool>("editPage");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("reason");
    QTest::newRow("add refused") << false << false << u"The disk is full"_s;
    QTest::newRow("edit refused") << true << false << u"The disk is full"_s;
    QTest::newRow("edit of a deleted event") << true << true << u"e1"_s;
}

void EventFormsTest::failedWritesAreReported()
{
    QFETCH(bool, editPage);
    QFETCH(bool, deleted);
    QFETCH(QString, reason);
    if (editPage) {
        QVERIFY(openEdit(storedEvent()));
        // Makes the field read "Open day!" while the store holds "Open day", so the two can be
        // told apart at the end.
        UiHarness::type(field(u"titleField"_s), u"!"_s);
    } else {
        QVERIFY(openNewEvent());
        fillNewEvent(u"Open day"_s, QDate(2024, 2, 1), QDate(2024, 2, 2), u"Welcome"_s);
    }
    // The fault is arranged only once the page is open, because openEdit() itself writes the event
    // and would otherwise be refused or have its event removed too early.
    if (deleted)
        await(m_ui->backend().app().run([](BackendApp &app) { app.store().remove(u"Event/e1"_s); }));
    else
        QVERIFY(refuseWrites(m_ui->backend().settings().databasePath(), u"Event"_s, reason));
    // The page and the depth are remembered before the click, to show later that the very same
    // page comes back and not a new one.
    QWidget *form = m_ui->top();
    const int depth = m_ui->navigator()->depth();
    UiHarness::click(m_ui->find(editPage ? u"editButton"_s : u"addButton"_s));

    QTRY_VERIFY(qobject_cast<AlertDialog *>(m_ui->top()));
    QCOMPARE(m_ui->find<QLabel>(u"alertTitle"_s)->text(), u"Error"_s);
    QVERIFY(m_ui->find<QLabel>(u"alertText"_s)->text().contains(reason));
    // One level more than before means the alert alone was added, with no progress dialog left
    // beneath it.
    QCOMPARE(m_ui->navigator()->depth(), depth + 1);
    for (const ProgressDialog *progress : m_ui->window()->findChildren<ProgressDialog *>())
        QVERIFY(!progress->isVisible());
    m_ui->grabIfAsked(editPage ? u"edit_event_failed"_s : u"new_event_failed"_s);

    UiHarness::click(m_ui->find(u"alertButton_Ok"_s));
    QTRY_COMPARE(m_ui->top(), form);
    QCOMPARE(field(u"titleField"_s)->text(), editPage ? u"Open day!"_s : u"Open day"_s);
    // Three outcomes are covered: a refused edit leaves the old title in the store, while a
    // refused add and an edit of a deleted event both leave no event at all.
    if (editPage && !deleted)
        QCOMPARE(onlyStoredEvent().title, OptionalText(u"Open day"_s));
    else
        QVERIFY(m_ui->backend().all(EventModel::collection()).isEmpty());
}

void EventFormsTest::changesShowInTheListWhenGoingBack()
{
    m_ui->backend().set(u"Event/e1"_s, storedEvent().toJson());
    auto *shell = qobject_cast<CustomScreen1 *>(m_ui->top());
    QVERIFY(shell);
    // The side bar cells are reached by position, so this depends on the events page being the
    // fourth entry.
    UiHarness::click(shell->shell()->sideBar()->cells().at(3));
    QTRY_VERIFY(m_ui->find(u"eventMessagesView"_s));
    auto *view = m_ui->find<EventMessagesView>(u"eventMessagesView"_s);
    QTRY_COMPARE(view->events()->rowCount(), 1);

    // Edited through the card's pencil.
    QListView *list = view->eventsList();
    const QRect card = list->visualRect(view->events()->index(0));
    auto *delegate = qobject_cast<EventMessagesViewEventCard *>(list->itemDelegate());
    // visualRect() gives the card's place in the viewport's coordinates, so the click goes to the
    // viewport, at the middle of the pencil area the delegate reports for that card.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, delegate->editButtonRect(card).center());
    QTRY_VERIFY(qobject_cast<EditEvent *>(m_ui->top()));
    UiHarness::type(field(u"titleField"_s), u" for families"_s);
    UiHarness::click(m_ui->find(u"editButton"_s));
    QTRY_COMPARE(onlyStoredEvent().title, OptionalText(u"Open day for families"_s));
    // The store can change before the progress dialog has closed, so the test waits for the page
    // to be on top before it clicks the back button.
    QTRY_VERIFY(qobject_cast<EditEvent *>(m_ui->top()));
    UiHarness::click(m_ui->find(u"backButton"_s));
    // The view is the one found at the beginning and is not reopened, so the new title proves that
    // it refreshes when the user comes back.
    QTRY_COMPARE(view->events()->index(0).data().toString(), u"Open day for families"_s);

    // Added through "Add a New Event".
    UiHarness::click(view->actionButton());
    QTRY_VERIFY(qobject_cast<EventInfo *>(m_ui->top()));
    fillNewEvent(u"Sports day"_s, QDate(2024, 6, 1), QDate(2024, 6, 1), u"Bring trainers"_s);
    UiHarness::click(m_ui->find(u"addButton"_s));
    QTRY_COMPARE(m_ui->backend().all(EventModel::collection()).size(), 2);
    QTRY_VERIFY(qobject_cast<EventInfo *>(m_ui->top()));
    UiHarness::click(m_ui->find(u"backButton"_s));
    QTRY_COMPARE(view->events()->rowCount(), 2);
    // The titles are collected first because the position of the new event in the list is not part
    // of what is tested.
    QStringList titles;
    for (int row = 0; row < 2; ++row)
        titles.append(view->events()->index(row).data().toString());
    QVERIFY(titles.contains(u"Sports day"_s));
}

QTEST_MAIN(EventFormsTest)
#include "tst_event_forms.moc"
