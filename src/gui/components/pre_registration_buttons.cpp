/*
 * Builds the two buttons of a pre-registration card, passes their clicks on as the widget's own
 * signals, and leaves it to the owner to push the card's state in through setState.
 */
#include "components/pre_registration_buttons.h"

#include "const/custom_button.h"
#include "toolkit/palette.h"

#include <QVBoxLayout>

namespace vantora {

PreRegistrationButtons::PreRegistrationButtons(QWidget *parent)
    : QWidget(parent)
    , m_add(CustomButton::outlined(QStringLiteral("Add"), palette::successGreen(), QSize(ButtonWidth, ButtonHeight),
                                   QFont::Normal, this))
    , m_reject(CustomButton::outlined(QStringLiteral("Reject"), palette::errorRed(),
                                      QSize(ButtonWidth, ButtonHeight), QFont::Normal, this))
{
    setObjectName(QStringLiteral("preRegistrationButtons"));
    m_add->setObjectName(QStringLiteral("addPreRegistrationButton"));
    m_reject->setObjectName(QStringLiteral("rejectPreRegistrationButton"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // Equal stretches above and below the buttons keep the pair centred vertically however tall
    // the widget is made.
    column->addStretch(1);
    column->addWidget(m_add);
    column->addWidget(m_reject);
    column->addStretch(1);
    connect(m_add, &QAbstractButton::clicked, this, &PreRegistrationButtons::addPressed);
    connect(m_reject, &QAbstractButton::clicked, this, &PreRegistrationButtons::rejectPressed);
}

void PreRegistrationButtons::setState(bool canAdmit, bool busy, const QString &student)
{
    // A disabled button emits no click, so nothing more can be asked for during a write. With
    // canAdmit and busy both false, only "Reject" answers.
    m_add->setEnabled(canAdmit && !busy);
    m_reject->setEnabled(!busy);
    m_add->setAccessibleDescription(student);
    m_reject->setAccessibleDescription(student);
}

} // namespace vantora
