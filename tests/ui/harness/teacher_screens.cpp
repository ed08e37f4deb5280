/*
 * Carries teacher records into the program and reads them back from the screen. Records enter
 * either straight through the store with seedTeacher() or as a user would through the form;
 * openTeachersList() then brings up the list whose cards the reading functions take. Those read
 * the list's model, so cards scrolled out of sight are included. The form functions look up fields
 * in the top route only, so the form must be on top before it is filled.
 */
#include "teacher_screens.h"

#include "card_lists.h"
#include "const/load_state_view.h"
#include "views/managing_teachers.h"
#include "views/managing_teachers_model.h"

#include <QTest>

namespace vantora::test {

TeacherTexts typedTeacher(const QString &name, const QString &familyName, const QString &email)
{
    return {{QStringLiteral("familyNameField"), familyName},
            {QStringLiteral("nameField"), name},
            {QStringLiteral("phoneNumberField"), QStringLiteral("0550 12 34 56")},
            {QStringLiteral("emailField"), email},
            {QStringLiteral("addressField"), QStringLiteral("3 Cedar Road")}};
}

void seedTeacher(UiHarness &ui, const QString &id, const QString &name, const QString &email,
                 const QString &familyName)
{
    // Phone number and address are built from the id, which keeps seeded cards distinguishable: id
    // "t1" gives "0661-t1" and "t1 Olive Street".
    ui.backend().set(QStringLiteral("Teacher/") + id,
                     {{QStringLiteral("id"), id},
                      {QStringLiteral("name"), name},
                      {QStringLiteral("familyName"), familyName},
                      {QStringLiteral("phoneNumber"), QString(QStringLiteral("0661-") + id)},
                      {QStringLiteral("email"), email},
                      {QStringLiteral("address"), QString(id + QStringLiteral(" Olive Street"))},
                      {QStringLiteral("image"), ui.backend().settings().defaultPictureUrl},
                      {QStringLiteral("joinDate"), QStringLiteral("2024-01-05 13:45:12.123")}});
}

ManagingTeachers *openTeachersList(UiHarness &ui)
{
    UiHarness::click(ui.find(QStringLiteral("sideBarItem_2")));
    ManagingTeachers *list = nullptr;
    // Each check looks the list up again, and its existence is not enough: cards read while it is
    // still loading could be incomplete.
    UiHarness::waitFor([&] {
        list = ui.find<ManagingTeachers>(QStringLiteral("managingTeachers"));
        return list && list->state()->state() != LoadStateView::State::Loading;
    });
    return list;
}

QList<QStringList> shownCards(const ManagingTeachers *list)
{
    QList<QStringList> cards;
    const QAbstractItemModel *model = list->list()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        cards.append(model->index(row, 0).data(ManagingTeachersModel::LinesRole).toStringList());
    return cards;
}

QStringList shownNames(const ManagingTeachers *list)
{
    QStringList names;
    // value(0) gives an empty name for a card without lines, where at(0) would be out of range.
    for (const QStringList &card : shownCards(list))
        names.append(card.value(0));
    return names;
}

void clickCardButton(const ManagingTeachers *list, int row, int action)
{
    clickCardAction(list->list(), row, action);
}

void fillTeacherForm(UiHarness &ui, const TeacherTexts &texts)
{
    for (const auto &[fieldName, text] : texts)
        ui.fill(fieldName, text);
}

bool addTeacherThroughForm(UiHarness &ui, const TeacherTexts &texts)
{
    UiHarness::click(ui.find(QStringLiteral("sideBarItem_0")));
    if (!UiHarness::waitFor([&] { return ui.find(QStringLiteral("tileAddTeacher")) != nullptr; }))
        return false;
    UiHarness::click(ui.find(QStringLiteral("tileAddTeacher")));
    // Waits for the form to be the top route, since until then the lookups in fillTeacherForm()
    // would search the dashboard and skip the fields they do not find.
    if (!UiHarness::waitFor([&] { return ui.top() && ui.top()->objectName() == QLatin1String("addTeacher"); }))
        return false;
    fillTeacherForm(ui, texts);
    UiHarness::click(ui.find(QStringLiteral("addTeacherButton")));
    // An alert or a form that stays open keeps the top route from being the shell, so a rejected
    // teacher ends in false once the wait times out.
    return UiHarness::waitFor([&] { return ui.top() && ui.top()->objectName() == QLatin1String("customScreen1"); });
}

QString shownError(const UiHarness &ui)
{
    auto *title = ui.find<QLabel>(QStringLiteral("alertTitle"));
    auto *text = ui.find<QLabel>(QStringLiteral("alertText"));
    // An alert with another title, such as a confirmation, counts as no error.
    if (!title || title->text() != QLatin1String("Error") || !text)
        return {};
    return text->text();
}

} // namespace vantora::test
