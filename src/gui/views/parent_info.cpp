#include "views/parent_info.h"

#include "components/app_bar.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "core/backend/backend_app.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "route_names.h"
#include "toolkit/material_icon.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "const/form_card.h"
#include "const/labelled_field.h"
#include "const/picture_choice_button.h"
#include "views/parent_picker.h"
#include "window_metrics.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kSnackBarMilliseconds = 4000;
// 18 logical pixels, so that the captions fit their fixed-size buttons.
constexpr qreal kButtonFontSize = 13.5;

QString defaultPictureUrl()
{
    return BackendApp::defaultApp().settings().defaultPictureUrl;
}
} // namespace

ParentInformation::ParentInformation(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("parentInformation"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("parentInformationScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(24);
    column->addWidget(buildForm(), 0, Qt::AlignHCenter);
    column->addWidget(buildButtons(), 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AppBar(QStringLiteral("Add Parent's Information"), true, this));
    layout->addWidget(scroll, 1);
}

QWidget *ParentInformation::buildForm()
{
    m_card = new FormCard(this);
    m_card->setObjectName(QStringLiteral("parentFormCard"));
    m_cardLayout = new QVBoxLayout(m_card);
    m_cardLayout->setContentsMargins(24, 24, 24, 24);
    m_picture = new PictureChoiceButton(m_card);
    m_cardLayout->addWidget(m_picture, 0, Qt::AlignHCenter);
    auto *heading = new CustomText(QStringLiteral("Parents Information"), m_card);
    heading->setObjectName(QStringLiteral("parentFormHeading"));
    heading->setFontSize(22);
    heading->setFontWeight(QFont::Bold);
    heading->setColor(palette::darkBlue());
    heading->setTextAlign(Qt::AlignCenter);
    m_cardLayout->addWidget(heading);

    m_fatherName = addField(QStringLiteral("Father's name"), QStringLiteral("familyNameField"));
    m_fatherPhone = addField(QStringLiteral("Phone number"), QStringLiteral("phoneNumberField"),
                             QStringLiteral("Father's phone number"));
    m_motherName = addField(QStringLiteral("Mother's name"), QStringLiteral("nameField"));
    m_motherPhone = addField(QStringLiteral("Phone number"), QStringLiteral("additionalPhoneNumberField"),
                             QStringLiteral("Mother's phone number"));
    m_email = addField(QStringLiteral("Email"), QStringLiteral("emailField"));
    m_profession = addField(QStringLiteral("Profession"), QStringLiteral("proffessionField"));
    m_address = addField(QStringLiteral("Address"), QStringLiteral("addressField"));
    m_address->field()->setMaxLines(std::nullopt);
    return m_card;
}

LabelledField *ParentInformation::addField(const QString &label, const QString &name, const QString &accessibleLabel)
{
    auto *field = new LabelledField(label, name, m_card, accessibleLabel);
    m_cardLayout->addWidget(field, 0, Qt::AlignHCenter);
    m_fields.append(field);
    return field;
}

QWidget *ParentInformation::buildButtons()
{
    auto *buttons = new QWidget(this);
    auto *column = new QVBoxLayout(buttons);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);

    m_continue = new CustomButton(QStringLiteral("Continuer"), buttons);
    m_continue->setObjectName(QStringLiteral("continueButton"));
    m_continue->setFontSize(kButtonFontSize);
    m_continue->setFontWeight(QFont::Bold);
    m_continue->setBackgroundColor(Qt::white);
    m_continue->setTextColor(palette::darkBlue());
    m_continue->setBorderColor(palette::darkBlue());
    m_continue->setRadius(10);
    auto *arrow = new QLabel(m_continue);
    arrow->setPixmap(materialIconPixmap(QStringLiteral("arrow_forward"), 24, palette::darkBlue()));
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *arrowRow = new QHBoxLayout(m_continue);
    arrowRow->setContentsMargins(0, 0, 12, 0);
    arrowRow->addStretch(1);
    arrowRow->addWidget(arrow);
    connect(m_continue, &QAbstractButton::clicked, this, &ParentInformation::changeRouteManageStudentInfo);
    column->addWidget(m_continue, 0, Qt::AlignHCenter);

    m_pickParent = new CustomButton(QStringLiteral("Parents Already exist"), buttons);
    m_pickParent->setObjectName(QStringLiteral("parentsAlreadyExistButton"));
    m_pickParent->setFontSize(kButtonFontSize);
    m_pickParent->setBackgroundColor(palette::darkBlue());
    m_pickParent->setTextColor(Qt::white);
    m_pickParent->setBorderColor(palette::darkBlue());
    m_pickParent->setRadius(10);
    connect(m_pickParent, &QAbstractButton::clicked, this, &ParentInformation::openParentPicker);
    column->addWidget(m_pickParent, 0, Qt::AlignHCenter);
    return buttons;
}

bool ParentInformation::requiredFieldsFilled() const
{
    // Blanks count as content: nothing is trimmed. The mother's phone is optional.
    for (const LabelledField *field : m_fields) {
        if (field != m_motherPhone && field->text().isEmpty())
            return false;
    }
    return true;
}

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
    parent.image = m_picture->pictureUrl().value_or(defaultPictureUrl());
    return parent;
}

void ParentInformation::changeRouteManageStudentInfo()
{
    if (!requiredFieldsFilled()) {
        SnackBar::show(this, QStringLiteral("Please fill all the fields"), kSnackBarMilliseconds, palette::errorRed());
        return;
    }
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    navigator->pushProgressDialog();
    m_progress = navigator->top()->widget;
    const QVariantList argument{QVariant::fromValue(typedParent()), false};
    navigator->pushNamed(routes::addStudent(), argument);
    // Saving closes every route above the first, this one and the dialog included.
    // Coming back without saving uncovers the dialog, which then has to go.
    connect(navigator, &Navigator::topChanged, this, &ParentInformation::closeProgressWhenUncovered,
            Qt::UniqueConnection);
}

void ParentInformation::closeProgressWhenUncovered()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !m_progress || !navigator->top() || navigator->top()->widget != m_progress)
        return;
    QPointer<QWidget> progress = m_progress;
    m_progress = nullptr;
    navigator->removeRoute(progress);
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

void ParentInformation::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applySizes();
}

void ParentInformation::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applySizes();
}

void ParentInformation::applySizes()
{
    m_card->setFixedWidth(windowWidthFraction(this, 0.5));
    m_cardLayout->setSpacing(windowWidthFraction(this, 0.03));
    m_picture->setDiameter(windowWidthFraction(this, 0.13));
    for (LabelledField *field : std::as_const(m_fields))
        field->setFieldSize(windowWidthFraction(this, 0.25), windowHeightFraction(this, 0.07));
    const QSize buttonSize(windowWidthFraction(this, 0.18), windowHeightFraction(this, 0.07));
    m_continue->setFixedSize(buttonSize);
    m_pickParent->setFixedSize(buttonSize);
}

} // namespace vantora
