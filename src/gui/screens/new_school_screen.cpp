/*
 * Builds a form of three single-line fields and carries a press of its button through to the
 * `create` function given to the constructor. The press runs createSchool(), which goes on only if
 * checkFilled() passes and passwordRefusal() returns an empty text. It then opens the progress
 * dialog, starts `create` and leaves the rest to the outcome of the future. m_progress links these
 * steps: while it is open a run is under way, and the outcome closes it, plainly or with an error.
 */
#include "screens/new_school_screen.h"

#include "const/app_bar.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "const/icon_button.h"
#include "const/labelled_field.h"
#include "toolkit/error_alert.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/when_finished.h"

namespace vantora {

NewSchoolScreen::NewSchoolScreen(const QString &settingsFile, Create create, QWidget *parent)
    : FormPage(QStringLiteral("New School"), QStringLiteral("The School's First Administrator"), parent)
    , m_create(std::move(create))
{
    setObjectName(QStringLiteral("newSchoolScreen"));
    // This page is the first one: there is nothing to go back to.
    appBar()->backButton()->hide();
    CustomText *about = addText(
        QStringLiteral("No school is set up on this computer yet: Vantora creates it here, with its settings in %1."
                       " The first administrator signs in with the address and password entered below.")
            .arg(settingsFile));
    about->setObjectName(QStringLiteral("newSchoolText"));
    m_email = addField(QStringLiteral("Email"), QStringLiteral("emailField"));
    // The hint takes its number from the constant that passwordRefusal() tests, so the two cannot
    // disagree.
    m_password = addField(QStringLiteral("Password"), QStringLiteral("passwordField"),
                          QStringLiteral("at least %1 characters").arg(kMinimumPasswordLength));
    m_passwordAgain = addField(QStringLiteral("Password again"), QStringLiteral("passwordAgainField"));
    for (LabelledField *field : {m_email, m_password, m_passwordAgain})
        field->field()->setMaxLines(1);
    for (LabelledField *field : {m_password, m_passwordAgain})
        field->field()->setObscureText(true);
    CustomButton *button =
        addButton(CustomButton::outlined(QStringLiteral("Create School"), palette::darkBlue(), {}, QFont::Bold));
    button->setObjectName(QStringLiteral("createSchoolButton"));
    connect(button, &QAbstractButton::clicked, this, &NewSchoolScreen::createSchool);
}

// Equality comes first, so the length of one field then speaks for both. Two equal entries of 7
// characters are refused, as 7 < 8, while 8 pass; two empty ones are equal and fail on length.
// Blanks count, since nothing is trimmed here.
QString NewSchoolScreen::passwordRefusal() const
{
    if (m_password->text() != m_passwordAgain->text())
        return QStringLiteral("The two passwords differ; type the same password twice.");
    if (m_password->text().size() < kMinimumPasswordLength)
        return QStringLiteral("The password must have at least %1 characters.").arg(kMinimumPasswordLength);
    return {};
}

void NewSchoolScreen::createSchool()
{
    Navigator *navigator = Navigator::of(this);
    // The test for an open dialog keeps a second call from starting `create` again while the first
    // still runs.
    if (!navigator || m_progress.isOpen() || !checkFilled())
        return;
    const QString refusal = passwordRefusal();
    if (!refusal.isEmpty()) {
        showErrorAlert(this, refusal);
        return;
    }
    // Opened before `create` is called, because both callbacks below end the run through this
    // handle.
    m_progress = navigator->pushProgressDialog();
    // Blanks around an address are never part of it.
    whenFinished(
        m_create(m_email->text().trimmed(), m_password->text()), this, [this] { m_progress.close(); },
        [this](const QString &message) { m_progress.closeWithError(message); });
}

} // namespace vantora
