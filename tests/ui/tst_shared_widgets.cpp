/*
 * Checks the shared form and display widgets one at a time, without a backend or any pages. Each
 * test builds its own widget, drives it with simulated keys, mouse clicks or accessibility calls,
 * and reads back its text, signals, colours or size. Text fields have two kinds of editor, a
 * `QLineEdit` for one line and a `QPlainTextEdit` otherwise, so many of their tests run once for
 * each through a `maxLines` column. The tests share no state except the application's fonts,
 * loaded once before the first of them.
 */
#include "const/custom_button.h"
#include "const/custom_information_display.h"
#include "const/custom_manage_student_container.h"
#include "const/custom_messages_container.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/custom_toggle_button.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace vantora;
using namespace Qt::StringLiterals;

namespace {

// Lets a data table keep its line limit in a plain int column: 0 or less stands for no limit, so 0
// gives `nullopt` and 3 gives 3.
std::optional<int> optionalLines(int lines)
{
    return lines > 0 ? std::optional<int>(lines) : std::nullopt;
}

// An object without an accessibility interface gives an empty name, so the comparison fails with a
// message instead of the test crashing on null.
QString accessibleName(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QString();
}

} // namespace

// The functions ending in `_data` fill the table for the test of the same name, which then runs
// once for each row.
class TestSharedWidgets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void lineBreaks_data();
    void lineBreaks();
    void maxLengthStopsTyping_data();
    void maxLengthStopsTyping();
    void maxLengthCutsInsertionAtCursor();
    void setTextKeepsStoredTextOverTheLimit();
    void obscureTextHidesCharacters();
    void editorShowsTheFieldBackground_data();
    void editorShowsTheFieldBackground();
    void readOnlyFieldEmitsClicked_data();
    void readOnlyFieldEmitsClicked();
    void editableFieldDoesNotEmitClicked();
    void readOnlyFieldRefusesAssistiveTechnologyEdits_data();
    void readOnlyFieldRefusesAssistiveTechnologyEdits();
    void readOnlyFieldIsPressedByAssistiveTechnology_data();
    void readOnlyFieldIsPressedByAssistiveTechnology();
    void multiLineFieldGrowsWithoutMaxLines();
    void fieldAccessibleName();

    void toggleHalvesEmitToggled_data();
    void toggleHalvesEmitToggled();
    void toggleShowsActiveHalf();

    void buttonKeyboardActivation_data();
    void buttonKeyboardActivation();
    void buttonAccessibility();
    void manageStudentContainerIsAButton();
    void messagesContainerHoldsContent();

    void textElides_data();
    void textElides();
    void informationDisplayKeepsFullValue();
};

// Qt Test calls this once, before the first test. Several tests depend on text widths and heights,
// so the fonts have to be there before a widget is measured.
void TestSharedWidgets::initTestCase()
{
    loadApplicationFonts();
}

void TestSharedWidgets::lineBreaks_data()
{
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("no limit") << 0 << u"ab\ncd"_s << true;
    QTest::newRow("three lines") << 3 << u"ab\ncd"_s << true;
    // Enter adds nothing to a one-line field, so "ab", Enter, "cd" gives "abcd".
    QTest::newRow("one line") << 1 << u"abcd"_s << false;
}

// Shows that the line limit decides the class of the editor. A change of limit can therefore bring
// another editor object, so `editor()` has to be asked again after `setMaxLines()` and an older
// pointer not kept.
void TestSharedWidgets::lineBreaks()
{
    QFETCH(int, maxLines);
    QFETCH(QString, expected);
    QFETCH(bool, multiLine);
    CustomTextFormField field(u"Message"_s);
    field.setMaxLines(optionalLines(maxLines));
    QCOMPARE(field.isMultiLine(), multiLine);
    QCOMPARE(qobject_cast<QLineEdit *>(field.editor()) != nullptr, !multiLine);
    QTest::keyClicks(field.editor(), u"ab"_s);
    QTest::keyClick(field.editor(), Qt::Key_Return);
    QTest::keyClicks(field.editor(), u"cd"_s);
    QCOMPARE(field.text(), expected);
}

void TestSharedWidgets::maxLengthStopsTyping_data()
{
    QTest::addColumn<int>("maxLines");
    QTest::newRow("multi-line") << 0;
    QTest::newRow("single line") << 1;
}

void TestSharedWidgets::maxLengthStopsTyping()
{
    QFETCH(int, maxLines);
    CustomTextFormField field(u"Note"_s);
    field.setMaxLines(optionalLines(maxLines));
    field.setMaxLength(250);
    QSignalSpy changes(&field, &CustomTextFormField::textChanged);
    QCOMPARE(field.counterText(), u"0/250"_s);
    // Ten characters more than the limit: the first 250 are kept and the rest dropped.
    QTest::keyClicks(field.editor(), QString(260, u'x'));
    QCOMPARE(field.text().size(), 250);
    QCOMPARE(field.counterText(), u"250/250"_s);
    // At least one signal for each accepted character. The exact number is left open, but the last
    // signal must carry the full 250 characters.
    QVERIFY(changes.size() >= 250);
    QCOMPARE(changes.last().at(0).toString().size(), 250);
    const auto labels = field.findChildren<CustomText *>();
    // Looks for a label that really carries the counter, as `counterText()` alone does not prove
    // it is displayed. The field is never shown here, so `isVisible()` would be false for each
    // label; `isHidden()` tells only whether the label itself was hidden.
    const bool counterShown = std::any_of(labels.cbegin(), labels.cend(), [](const CustomText *label) {
        return !label->isHidden() && label->text() == u"250/250"_s;
    });
    QVERIFY(counterShown);
}

// When a full field is typed into in the middle, the new characters have to go, not the old end.
// Cutting to ten characters from the right would leave "0123XYZ456" and lose "789". The cursor
// must stay at 4 as well, or the next key would land in the wrong place.
void TestSharedWidgets::maxLengthCutsInsertionAtCursor()
{
    CustomTextFormField field(u"Note"_s);
    field.setMaxLength(10);
    field.setText(u"0123456789"_s);
    // No line limit was set, so the field has its multi-line editor.
    auto *edit = qobject_cast<QPlainTextEdit *>(field.editor());
    QVERIFY(edit);
    QTextCursor cursor = edit->textCursor();
    cursor.setPosition(4);
    edit->setTextCursor(cursor);
    QTest::keyClicks(edit, u"XYZ"_s);
    QCOMPARE(field.text(), u"0123456789"_s);
    QCOMPARE(edit->textCursor().position(), 4);
}

void TestSharedWidgets::setTextKeepsStoredTextOverTheLimit()
{
    // The limit is for typing: a longer text that was set stays whole, can be shortened,
    // and can't grow.
    CustomTextFormField field(u"Note"_s);
    field.setMaxLength(5);
    field.setText(u"abcdefgh"_s);
    QCOMPARE(field.text(), u"abcdefgh"_s);
    // The counter tells the truth about a text over the limit, 8 of 5, rather than stopping at 5.
    QCOMPARE(field.counterText(), u"8/5"_s);
    auto *edit = qobject_cast<QPlainTextEdit *>(field.editor());
    QVERIFY(edit);
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, u"X"_s);
    QCOMPARE(field.text(), u"abcdefgh"_s);
    // From 8 to 7 characters is still over the limit of 5, yet it has to be accepted, or a long
    // stored text could never be shortened by hand.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(field.text(), u"abcdefg"_s);
    // Taking the limit away also empties the counter.
    field.setMaxLength(std::nullopt);
    QVERIFY(field.counterText().isEmpty());
}

// Hiding changes only what is displayed: `text()` gives the real characters throughout, and they
// survive the switch back.
void TestSharedWidgets::obscureTextHidesCharacters()
{
    CustomTextFormField field(u"Password"_s);
    field.setObscureText(true);
    // An obscured field has a `QLineEdit` even though no line limit was set, as the echo mode
    // belongs to that class.
    auto *line = qobject_cast<QLineEdit *>(field.editor());
    QVERIFY(line);
    QTest::keyClicks(line, u"s3cret"_s);
    QCOMPARE(field.text(), u"s3cret"_s);
    QCOMPARE(line->echoMode(), QLineEdit::Password);
    QVERIFY(!line->displayText().contains(u"s3cret"_s));
    field.setObscureText(false);
    QCOMPARE(field.text(), u"s3cret"_s);
    // Asks for the editor again instead of using `line`, since switching the hiding off may have
    // replaced it. The new one must have the label as its accessible name too.
    QCOMPARE(field.editor()->accessibleName(), u"Password"_s);
}

void TestSharedWidgets::editorShowsTheFieldBackground_data()
{
    QTest::addColumn<bool>("obscure");
    QTest::addColumn<int>("maxLines");
    QTest::newRow("line") << false << 1;
    QTest::newRow("obscured") << true << 1;
    QTest::newRow("multi-line") << false << 0;
}

// Draws the field into an image and reads one pixel inside the editor, to prove that the editor
// does not paint a background of its own over the field's colour.
void TestSharedWidgets::editorShowsTheFieldBackground()
{
    QFETCH(bool, obscure);
    QFETCH(int, maxLines);
    const QColor fill = QColor::fromRgb(0x12, 0x34, 0x56);
    CustomTextFormField field(u"Password"_s);
    field.setMaxLines(optionalLines(maxLines));
    field.setObscureText(obscure);
    field.setBackgroundColor(fill);
    field.setBorderWidth(0);
    field.setFieldWidth(300);
    field.setFieldHeight(60);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    const QImage image = field.grab().toImage();
    const QWidget *editor = field.editor();
    // Right of any hint text, inside the editor.
    const QPoint probe = editor->geometry().topRight() + QPoint(-10, editor->height() / 2);
    // The probe is in logical pixels and the image in device pixels. On a screen with ratio 2, the
    // point (290, 30) is found at (580, 60) in the image.
    QCOMPARE(image.pixelColor(probe * image.devicePixelRatio()), fill);
}

// A key of 0 stands for a mouse click; the other values are key codes.
void TestSharedWidgets::readOnlyFieldEmitsClicked_data()
{
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<int>("key");
    QTest::newRow("line, mouse") << 1 << 0;
    QTest::newRow("line, space") << 1 << int(Qt::Key_Space);
    QTest::newRow("line, enter") << 1 << int(Qt::Key_Return);
    QTest::newRow("multi-line, mouse") << 0 << 0;
    QTest::newRow("multi-line, space") << 0 << int(Qt::Key_Space);
}

// A read-only field acts like a button. Each way of pressing it gives exactly one `clicked`, and
// the space bar must not leave a space in the text.
void TestSharedWidgets::readOnlyFieldEmitsClicked()
{
    QFETCH(int, maxLines);
    QFETCH(int, key);
    CustomTextFormField field(u"Date of birth"_s);
    field.setMaxLines(optionalLines(maxLines));
    field.setReadOnly(true);
    field.resize(300, 60);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    QSignalSpy clicks(&field, &CustomTextFormField::clicked);
    QWidget *target = field.editor();
    // A `QPlainTextEdit` takes its mouse events on the viewport inside its frame, so the click has
    // to go there.
    if (auto *edit = qobject_cast<QPlainTextEdit *>(target))
        target = edit->viewport();
    if (key == 0)
        QTest::mouseClick(target, Qt::LeftButton);
    else
        QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(clicks.size(), 1);
    QVERIFY(field.text().isEmpty());
}

// The opposite case: in an editable field the mouse and the space bar belong to editing, so the
// space ends up in the text and no `clicked` is sent.
void TestSharedWidgets::editableFieldDoesNotEmitClicked()
{
    CustomTextFormField field(u"Name"_s);
    field.setMaxLines(1);
    QSignalSpy clicks(&field, &CustomTextFormField::clicked);
    QTest::mouseClick(field.editor(), Qt::LeftButton);
    QTest::keyClick(field.editor(), Qt::Key_Space);
    QCOMPARE(clicks.size(), 0);
    QCOMPARE(field.text(), u" "_s);
}

void TestSharedWidgets::readOnlyFieldRefusesAssistiveTechnologyEdits_data()
{
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QString>("edit");
    // Two kinds of editor times four kinds of edit makes eight rows.
    for (const auto &[kind, maxLines] : {std::pair<const char *, int>{"one line", 1}, {"any number of lines", 0}}) {
        for (const char *edit : {"insert", "delete", "replace", "value"})
            QTest::addRow("%s, %s", kind, edit) << maxLines << QString::fromLatin1(edit);
    }
}

// Tries to change a read-only field through the accessibility interfaces, which reach the editor
// without going through key presses.
void TestSharedWidgets::readOnlyFieldRefusesAssistiveTechnologyEdits()
{
    QFETCH(int, maxLines);
    QFETCH(QString, edit);
    // A date field: only the calendar writes it.
    CustomTextFormField field(u"Date of Birth"_s);
    field.setMaxLines(optionalLines(maxLines));
    field.setText(u"14/12/2026"_s);
    field.setReadOnly(true);
    field.show();
    // Created after the date was set, so the count starts at 0 and shows only what happens from
    // here on.
    QSignalSpy changed(&field, &CustomTextFormField::textChanged);
    QAccessibleInterface *editor = QAccessible::queryAccessibleInterface(field.editor());
    QVERIFY(editor);
    QVERIFY(editor->state().readOnly);
    // May be null, as a read-only field need not offer this interface. The edit is then not tried
    // at all, and the unchanged text below holds for that case too.
    QAccessibleEditableTextInterface *text = editor->editableTextInterface();
    if (edit == u"value")
        editor->setText(QAccessible::Value, u"1/1/2000"_s);
    else if (text && edit == u"insert")
        text->insertText(0, u"X"_s);
    else if (text && edit == u"delete")
        text->deleteText(0, 3);
    else if (text)
        text->replaceText(0, 2, u"01"_s);
    QCOMPARE(field.text(), u"14/12/2026"_s);
    QCOMPARE(changed.size(), 0);
    // The calendar still writes it.
    field.setText(u"15/12/2026"_s);
    // Read-only holds back the user and assistive technology, not the program: `setText()` still
    // works and sends its one signal.
    QCOMPARE(field.text(), u"15/12/2026"_s);
    QCOMPARE(changed.size(), 1);
}

void TestSharedWidgets::readOnlyFieldIsPressedByAssistiveTechnology_data()
{
    QTest::addColumn<int>("maxLines");
    // Whether assistive technology met the editor while the field was still editable.
    QTest::addColumn<bool>("askedBefore");
    for (const auto &[kind, maxLines] : {std::pair<const char *, int>{"one line", 1}, {"any number of lines", 0}}) {
        QTest::addRow("%s, read-only from the start", kind) << maxLines << false;
        QTest::addRow("%s, made read-only after being met", kind) << maxLines << true;
    }
}

// A date field opens its calendar when pressed; a screen reader presses it through the
// field's own "Press", and still reads the date it holds.
void TestSharedWidgets::readOnlyFieldIsPressedByAssistiveTechnology()
{
    QFETCH(int, maxLines);
    QFETCH(bool, askedBefore);
    CustomTextFormField field(u"Start Date"_s);
    field.setMaxLines(optionalLines(maxLines));
    field.setText(u"1/5/2027"_s);
    // Qt keeps an accessibility interface once it has been asked for. Asking while the field is
    // editable sets up the case where that kept interface must not live on after the change to
    // read-only, since it has no press action.
    if (askedBefore) {
        QAccessibleInterface *editable = QAccessible::queryAccessibleInterface(field.editor());
        QVERIFY(editable->editableTextInterface());
        QVERIFY(!editable->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }
    field.setReadOnly(true);
    field.show();
    QSignalSpy clicks(&field, &CustomTextFormField::clicked);
    // Asked for again after the change; a pointer from before `setReadOnly()` must not be used any
    // more.
    QAccessibleInterface *editor = QAccessible::queryAccessibleInterface(field.editor());
    QVERIFY(editor->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QCOMPARE(editor->role(), QAccessible::EditableText);
    QCOMPARE(editor->text(QAccessible::Name), u"Start Date"_s);
    QVERIFY(editor->state().readOnly && editor->state().focusable);
    // The interface for editing is gone, while the one for reading stays, so the date can still be
    // read out but not changed.
    QVERIFY(!editor->editableTextInterface());
    QCOMPARE(editor->textInterface()->text(0, editor->textInterface()->characterCount()), u"1/5/2027"_s);
    QCOMPARE(editor->text(QAccessible::Value), u"1/5/2027"_s);
    editor->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicks.size(), 1);
    QCOMPARE(field.text(), u"1/5/2027"_s);

    // Editable again, it is Qt's own editable text, which has no "Press".
    field.setReadOnly(false);
    QAccessibleInterface *editable = QAccessible::queryAccessibleInterface(field.editor());
    QVERIFY(editable->editableTextInterface());
    QVERIFY(!editable->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// Without a line limit the height follows the text; with one it is fixed from the start. Empty,
// the field for three lines is the taller one. With five lines of text the growing field passes
// it, and the limited one keeps its height.
void TestSharedWidgets::multiLineFieldGrowsWithoutMaxLines()
{
    CustomTextFormField growing(u"Message"_s);
    CustomTextFormField limited(u"Message"_s);
    limited.setMaxLines(3);
    for (CustomTextFormField *field : {&growing, &limited}) {
        field->resize(300, field->sizeHint().height());
        field->show();
    }
    const int growingBefore = growing.sizeHint().height();
    const int limitedBefore = limited.sizeHint().height();
    QVERIFY(limitedBefore > growingBefore);
    const QString fiveLines = u"1\n2\n3\n4\n5"_s;
    growing.setText(fiveLines);
    limited.setText(fiveLines);
    // Waited for, as the new height may be worked out only when events run.
    QTRY_VERIFY(growing.sizeHint().height() > limitedBefore);
    QCOMPARE(limited.sizeHint().height(), limitedBefore);
}

// The label given to the constructor is the accessible name until another is set. The last step
// changes the field to a one-line editor, and the name has to move to the new editor with it.
void TestSharedWidgets::fieldAccessibleName()
{
    CustomTextFormField field(u"Email"_s);
    QCOMPARE(accessibleName(field.editor()), u"Email"_s);
    field.setAccessibleLabel(u"Parent's email"_s);
    QCOMPARE(accessibleName(field.editor()), u"Parent's email"_s);
    field.setMaxLines(1);
    QCOMPARE(accessibleName(field.editor()), u"Parent's email"_s);
}

// "Toggled" means that the second half is active, so with `toggledBefore` true the first half is
// the inactive one.
void TestSharedWidgets::toggleHalvesEmitToggled_data()
{
    QTest::addColumn<QString>("half");
    QTest::addColumn<bool>("toggledBefore");
    QTest::newRow("first, inactive") << u"toggleFirst"_s << true;
    QTest::newRow("first, active") << u"toggleFirst"_s << false;
    QTest::newRow("second, inactive") << u"toggleSecond"_s << false;
    QTest::newRow("second, active") << u"toggleSecond"_s << true;
}

// A press on either half sends one signal, even on the half that is already active, and the toggle
// does not change itself. Whoever listens decides and calls `setToggled()`; code that relies on
// the toggle switching by itself would see no change.
void TestSharedWidgets::toggleHalvesEmitToggled()
{
    QFETCH(QString, half);
    QFETCH(bool, toggledBefore);
    CustomToggleButton toggle(u"Students"_s, u"Teachers"_s);
    // The last two numbers are the size of one half, which the check on the button's size
    // confirms.
    toggle.setMetrics(400, 60, 180, 44);
    toggle.setToggled(toggledBefore);
    toggle.show();
    QVERIFY(QTest::qWaitForWindowExposed(&toggle));
    QSignalSpy toggles(&toggle, &CustomToggleButton::toggled);
    auto *button = toggle.findChild<CustomButton *>(half);
    QVERIFY(button);
    QCOMPARE(button->size(), QSize(180, 44));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(toggles.size(), 1);
    QCOMPARE(toggle.isToggled(), toggledBefore);
}

// The active half is white with dark blue text; the other has white text on a fully transparent
// background, so what lies behind it shows through. `setToggled(true)` swaps the two completely.
void TestSharedWidgets::toggleShowsActiveHalf()
{
    CustomToggleButton toggle(u"Students"_s, u"Teachers"_s);
    auto *first = toggle.findChild<CustomButton *>(u"toggleFirst"_s);
    auto *second = toggle.findChild<CustomButton *>(u"toggleSecond"_s);
    QVERIFY(first && second);
    QCOMPARE(first->backgroundColor(), QColor(Qt::white));
    QCOMPARE(first->textColor(), palette::darkBlue());
    QCOMPARE(second->textColor(), QColor(Qt::white));
    QCOMPARE(second->backgroundColor().alpha(), 0);
    toggle.setToggled(true);
    QCOMPARE(second->backgroundColor(), QColor(Qt::white));
    QCOMPARE(second->textColor(), palette::darkBlue());
    QCOMPARE(first->textColor(), QColor(Qt::white));
    QCOMPARE(first->backgroundColor().alpha(), 0);
}

void TestSharedWidgets::buttonKeyboardActivation_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    // Space, Return and the keypad's Enter (`Key_Enter` in Qt) all press the button; a letter must
    // not.
    QTest::newRow("space") << int(Qt::Key_Space) << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << 1;
    QTest::newRow("enter") << int(Qt::Key_Enter) << 1;
    QTest::newRow("letter") << int(Qt::Key_A) << 0;
}

void TestSharedWidgets::buttonKeyboardActivation()
{
    QFETCH(int, key);
    QFETCH(int, clicks);
    CustomButton button(u"Save"_s);
    button.setFixedSize(160, 48);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // The button is given the focus as the Tab key would give it, so the key reaches it as it does
    // for a keyboard user.
    button.setFocus(Qt::TabFocusReason);
    QSignalSpy spy(&button, &CustomButton::clicked);
    QTest::keyClick(&button, Qt::Key(key));
    QTRY_COMPARE(spy.size(), clicks);
}

void TestSharedWidgets::buttonAccessibility()
{
    CustomButton button(u"Add Student"_s);
    // `StrongFocus` accepts the focus both from Tab and from a click; without the Tab part,
    // keyboard users could not reach the button.
    QCOMPARE(button.focusPolicy(), Qt::StrongFocus);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&button);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    QCOMPARE(iface->text(QAccessible::Name), u"Add Student"_s);
    QVERIFY(iface->actionInterface());
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
}

// The card has to answer to a click and carry its title as accessible name, like a button,
// although it is drawn only as an outline: the background's alpha is 0.
void TestSharedWidgets::manageStudentContainerIsAButton()
{
    CustomManageStudentContainer card(u"Manage Payments"_s);
    card.setFixedSize(300, 120);
    QCOMPARE(accessibleName(&card), u"Manage Payments"_s);
    QCOMPARE(card.radius(), 20.0);
    QCOMPARE(card.borderColor(), palette::darkBlue());
    QCOMPARE(card.backgroundColor().alpha(), 0);
    QSignalSpy clicks(&card, &CustomManageStudentContainer::clicked);
    QTest::mouseClick(&card, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
}

void TestSharedWidgets::messagesContainerHoldsContent()
{
    CustomMessagesContainer box(320, 200);
    QCOMPARE(box.size(), QSize(320, 200));
    auto *text = new CustomText(u"No messages yet"_s);
    box.contentLayout()->addWidget(text);
    // Adding a widget to a layout makes it a child of the widget that has the layout. The box
    // therefore owns the text and deletes it, which is why the test does not.
    QCOMPARE(text->parentWidget(), &box);
}

void TestSharedWidgets::textElides_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("elided");
    QTest::newRow("wide") << 2000 << false;
    QTest::newRow("narrow") << 60 << true;
}

// Shortening concerns only what is displayed: `text()` keeps the full name, while `shownText()`
// ends with the single character U+2026 when the width is too small.
void TestSharedWidgets::textElides()
{
    QFETCH(int, width);
    QFETCH(bool, elided);
    const QString full = u"Alexandra Konstantinopoulou-Smith"_s;
    CustomText text(full);
    text.setOverflow(CustomText::Overflow::Ellipsis);
    text.resize(width, 30);
    QCOMPARE(text.text(), full);
    QCOMPARE(text.shownText() != full, elided);
    QCOMPARE(text.shownText().endsWith(QChar(0x2026)), elided);
    // The smallest width must be below that of the full text, or a layout would never make the
    // label narrow enough to be shortened.
    QVERIFY(text.minimumSizeHint().width() < text.fontMetrics().horizontalAdvance(full));
    // The other mode never cuts. It shows the whole text and wraps it over several lines instead,
    // even at the same narrow width.
    text.setOverflow(CustomText::Overflow::Visible);
    QCOMPARE(text.shownText(), full);
    QVERIFY(text.wordWrap());
}

// At 150 pixels the name does not fit beside its label. The display shows it shortened, but
// `value()` must still give all of it.
void TestSharedWidgets::informationDisplayKeepsFullValue()
{
    CustomInformationDisplay display(u"Name:"_s, u"Alexandra Konstantinopoulou-Smith"_s);
    display.resize(150, 40);
    display.show();
    QVERIFY(QTest::qWaitForWindowExposed(&display));
    QCOMPARE(display.value(), u"Alexandra Konstantinopoulou-Smith"_s);
    QVERIFY(display.valueText()->shownText().endsWith(QChar(0x2026)));
    QCOMPARE(display.labelText()->color(), palette::darkBlue());
    QCOMPARE(display.valueText()->font().pointSizeF(), 18.0);
}

QTEST_MAIN(TestSharedWidgets)
#include "tst_shared_widgets.moc"
