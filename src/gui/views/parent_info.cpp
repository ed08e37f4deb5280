/*
 * Builds the form for the parents' details and opens the next step from it. The constructor keeps
 * a pointer to each input, and typedParent() reads them back into a model when "Continuer" is
 * pressed. That button stacks a progress dialog and then the add-student route on the navigator,
 * and closeProgressWhenUncovered() clears the dialog away if the user comes back. The second
 * button opens the picker, which goes to the same route by itself with a stored parent.
 */
#include "views/parent_info.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/form_card.h"
#include "const/labelled_field.h"
#include "const/picture_choice_button.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/material_icon.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "views/parent_picker.h"
#include "window_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>

namespace vantora {

ParentInformation::ParentInformation(QWidget *parent)
    : FormPage(QStringLiteral("Add Parent's Information"), QStringLiteral("Parents Information"), parent)
{
    setObjectName(QStringLiteral("parentInformation"));
    scrollArea()->setObjectName(QStringLiteral("parentInformationScroll"));
    card()->setObjectName(QStringLiteral("parentFormCard"));
    heading()->setObjectName(QStringLiteral("parentFormHeading"));
    setRowSpacing(0.03);
    m_picture = addPicture();
    // The labels and the model's members differ: the father's name is stored as familyName and the
    // mother's as name, the father's phone as phoneNumber and the mother's as
    // additionalPhoneNumber. The object names follow the members.
    m_fatherName = addField(QStringLiteral("Father's name"), QStringLiteral("familyNameField"));
    m_fatherPhone = addField(QStringLiteral("Phone number"), QStringLiteral("phoneNumberField"),
                             QStringLiteral("father's"));
    m_motherName = addField(QStringLiteral("Mother's name"), QStringLiteral("nameField"));
    m_motherPhone = addField(QStringLiteral("Phone number"), QStringLiteral("additionalPhoneNumberField"),
                             QStringLiteral("mother's"));
    m_email = addField(QStringLiteral("Email"), QStringLiteral("emailField"));
    m_profession = addField(QStringLiteral("Profession"), QStringLiteral("proffessionField"));
    m_address = addField(QStringLiteral("Address"), QStringLiteral("addressField"));
    m_address->field()->setMaxLines(std::nullopt);
    addButtons();
}

void ParentInformation::addButtons()
{
    CustomButton *next =
        addButton(CustomButton::outlined(QStringLiteral("Continuer"), palette::darkBlue(), {}, QFont::Bold));
    next->setObjectName(QStringLiteral("continueButton"));
    auto *arrow = new QLabel(next);
    arrow->setPixmap(materialIconPixmap(QStringLiteral("arrow_forward"), 24, palette::darkBlue()));
    // The arrow is a label lying on top of the button. Without this attribute it would be the
    // mouse's target there instead of the button.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *arrowRow = new QHBoxLayout(next);
    arrowRow->setContentsMargins(0, 0, 12, 0);
    // The stretch pushes the arrow to the right end, 12 pixels from the button's edge.
    arrowRow->addStretch(1);
    arrowRow->addWidget(arrow);
    connect(next, &QAbstractButton::clicked, this, &ParentInformation::changeRouteManageStudentInfo);

    CustomButton *pick = addButton(CustomButton::filled(QStringLiteral("Parents Already exist"), palette::darkBlue()));
    pick->setObjectName(QStringLiteral("parentsAlreadyExistButton"));
    connect(pick, &QAbstractButton::clicked, this, &ParentInformation::openParentPicker);
}

// Each call draws a new identifier, so two calls on the same input give two different parents.
// Call it once for a parent and pass the result on.
ParentModel ParentInformation::typedParent() const
{
    ParentModel parent;
    parent.id = FirebaseConnect::newDocumentId();
    parent.familyName = m_fatherName->text();
    parent.phoneNumber = m_fatherPhone->text();
    parent.name = m_motherName->text();
    parent.additionalPhoneNumber = m_motherPhone->text();
    parent.email = m_email->text();
    parent.proffession = m_profession->text();
    parent.address = m_address->text();
    // Without a chosen picture the parent gets the address of the default one.
    parent.image = m_picture->pictureUrl().value_or(FirebaseConnect().defaultPictureUrl());
    return parent;
}

void ParentInformation::changeRouteManageStudentInfo()
{
    // The mother's phone is optional.
    if (!checkFilled({m_motherPhone}))
        return;
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    // The dialog goes onto the navigator before the route, so that it lies beneath the add-student
    // step and shows again when that step closes.
    m_progress = navigator->pushProgressDialog();
    // The receiver reads this list by position: first the parent, then whether it is stored
    // already. The picker sends true in the second place.
    const QVariantList argument{QVariant::fromValue(typedParent()), false};
    // The connection made after this push stays in place when the user comes back. Its unique type
    // keeps a second press of "Continuer" from adding another.
    navigator->pushNamed(routes::addStudent(), argument);
    // Saving closes every route above the first, this one and the dialog included.
    // Coming back without saving uncovers the dialog, which then has to go.
    connect(navigator, &Navigator::topChanged, this, &ParentInformation::closeProgressWhenUncovered,
            Qt::UniqueConnection);
}

// Runs at any change of the top route, so the check matters: as long as another route covers the
// dialog, nothing happens.
void ParentInformation::closeProgressWhenUncovered()
{
    if (m_progress.isTop())
        m_progress.close();
}

void ParentInformation::openParentPicker()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    auto *picker = new ParentPicker;
    picker->setFixedHeight(windowHeightFraction(this, 0.5));
    navigator->pushBottomSheet(picker, true);
}

} // namespace vantora
