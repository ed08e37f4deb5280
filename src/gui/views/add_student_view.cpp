#include "views/add_student_view.h"

#include "components/app_bar.h"
#include "const/custom_button.h"
#include "const/custom_text.h"
#include "const/custom_text_form_field.h"
#include "core/backend/backend_app.h"
#include "core/backend/backend_error.h"
#include "core/clock.h"
#include "core/date_text.h"
#include "core/services/firebase_connect.h"
#include "route_arguments.h"
#include "toolkit/alert_dialog.h"
#include "toolkit/date_picker_dialog.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"
#include "toolkit/snack_bar.h"
#include "views/parent_info_continuation.h"
#include "const/form_card.h"
#include "const/labelled_field.h"
#include "const/picture_choice_button.h"
#include "window_metrics.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kSnackBarMilliseconds = 4000;
constexpr int kOldestBirthYears = 60;
// 18 logical pixels, so that the caption fits its fixed-size button.
constexpr qreal kButtonFontSize = 13.5;
} // namespace

AddStudent::AddStudent(const ParentModel &parentRecord, bool parentStored, QWidget *parent)
    : QWidget(parent), m_parent(parentRecord), m_parentStored(parentStored)
{
    setObjectName(QStringLiteral("addStudent"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(20, 24, 20, 24);
    column->setSpacing(24);
    column->addStretch(1);
    column->addWidget(buildForm(), 0, Qt::AlignHCenter);

    m_register = new CustomButton(QStringLiteral("Register"), content);
    m_register->setObjectName(QStringLiteral("registerButton"));
    m_register->setFontSize(kButtonFontSize);
    m_register->setFontWeight(QFont::Bold);
    m_register->setBackgroundColor(Qt::white);
    m_register->setTextColor(palette::darkBlue());
    m_register->setBorderColor(palette::darkBlue());
    m_register->setRadius(10);
    connect(m_register, &QAbstractButton::clicked, this, &AddStudent::changeRouteParentInfo);
    column->addWidget(m_register, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll->setWidget(content);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new AppBar(QStringLiteral("Add Student"), true, this));
    layout->addWidget(scroll, 1);
}

AddStudent *AddStudent::fromRouteArgument(const QVariant &argument)
{
    const QVariantList items = argument.toList();
    if (items.size() != 2 || items.first().metaType() != QMetaType::fromType<ParentModel>())
        return nullptr;
    return new AddStudent(items.first().value<ParentModel>(), items.last().toBool());
}

QWidget *AddStudent::buildForm()
{
    m_card = new FormCard(this);
    m_card->setObjectName(QStringLiteral("studentFormCard"));
    m_cardLayout = new QVBoxLayout(m_card);
    m_cardLayout->setContentsMargins(24, 24, 24, 24);
    m_cardLayout->setSpacing(12);
    m_picture = new PictureChoiceButton(m_card);
    m_cardLayout->addWidget(m_picture, 0, Qt::AlignHCenter);
    auto *heading = new CustomText(QStringLiteral("Student's Information"), m_card);
    heading->setObjectName(QStringLiteral("studentFormHeading"));
    heading->setFontSize(22);
    heading->setFontWeight(QFont::Bold);
    heading->setColor(palette::darkBlue());
    heading->setTextAlign(Qt::AlignCenter);
    m_cardLayout->addWidget(heading);

    m_familyName = addField(QStringLiteral("Family Name"), QStringLiteral("familyNameField"));
    m_name = addField(QStringLiteral("Name"), QStringLiteral("nameField"));
    m_dateOfBirth = addField(QStringLiteral("Date of Birth"), QStringLiteral("dateOfBirthField"));
    m_dateOfBirth->field()->setMaxLines(std::nullopt);
    m_dateOfBirth->field()->setReadOnly(true);
    // Only the picker writes here, one short line: a scroll bar would only get in the way.
    if (auto *editor = qobject_cast<QAbstractScrollArea *>(m_dateOfBirth->field()->editor()))
        editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(m_dateOfBirth->field(), &CustomTextFormField::clicked, this, &AddStudent::chooseDateOfBirth);
    m_school = addField(QStringLiteral("School"), QStringLiteral("schoolField"));
    m_schoolLevel = addField(QStringLiteral("School Level"), QStringLiteral("schoolLevelField"));
    return m_card;
}

LabelledField *AddStudent::addField(const QString &label, const QString &name)
{
    auto *field = new LabelledField(label, name, m_card);
    m_cardLayout->addWidget(field, 0, Qt::AlignHCenter);
    m_fields.append(field);
    return field;
}

void AddStudent::chooseDateOfBirth()
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !navigator->top() || !navigator->top()->holds(this))
        return;
    const QDate today = Clock::today();
    auto *picker = new DatePickerDialog(today, QDate(today.year() - kOldestBirthYears, 1, 1), today);
    connect(picker, &DatePickerDialog::accepted, this, [this](const QDate &date) {
        m_dateOfBirth->field()->setText(date_text::dateOfBirth(date));
    });
    navigator->pushDialog(picker, true);
}

bool AddStudent::allFieldsFilled() const
{
    // Blanks count as content: nothing is trimmed.
    return std::none_of(m_fields.cbegin(), m_fields.cend(),
                        [](const LabelledField *field) { return field->text().isEmpty(); });
}

StudentModel AddStudent::studentRecord(const QString &id) const
{
    StudentModel student;
    student.id = id;
    student.name = m_name->text();
    student.familyName = m_familyName->text();
    student.parent = DocumentReference{ParentModel::collection() + QLatin1Char('/') + m_parent.id.value_or(QString())};
    student.school = m_school->text();
    student.schoolLevel = m_schoolLevel->text();
    student.dateOfBirth = m_dateOfBirth->text();
    student.joinDate = date_text::yMEd(Clock::today());
    // A picture still uploading is not waited for.
    student.image = m_picture->pictureUrl().value_or(BackendApp::defaultApp().settings().defaultPictureUrl);
    return student;
}

void AddStudent::changeRouteParentInfo()
{
    if (!allFieldsFilled()) {
        SnackBar::show(this, QStringLiteral("Please fill all the fields"), kSnackBarMilliseconds, palette::errorRed());
        return;
    }
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    navigator->pushProgressDialog();
    m_progress = navigator->top()->widget;
    if (!m_parent.id || m_parent.id->isEmpty()) {
        fail(QStringLiteral("The parent record has no identifier, so the student cannot refer to it."));
        return;
    }
    const QString id = FirebaseConnect::newDocumentId();
    const DocumentData student = studentRecord(id).toJson();
    if (m_parentStored) {
        storeStudent(id, student);
        return;
    }
    whenFinished(FirebaseConnect().addParent(*m_parent.id, m_parent.toJson()), this,
                 [id, student](AddStudent *self) { self->storeStudent(id, student); },
                 [](AddStudent *self, const QString &message) { self->fail(message); });
}

void AddStudent::storeStudent(const QString &id, const DocumentData &student)
{
    whenFinished(
        FirebaseConnect().addStudent(id, student), this,
        [](AddStudent *self) {
            if (Navigator *navigator = Navigator::of(self))
                navigator->popToFirst();
        },
        [](AddStudent *self, const QString &message) { self->fail(message); });
}

void AddStudent::fail(const QString &message)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator)
        return;
    if (m_progress)
        navigator->removeRoute(m_progress);
    AlertDialog::show(*navigator, QStringLiteral("Error"), message,
                      {AlertButton{QStringLiteral("Ok"), palette::errorRed()}});
}

void AddStudent::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applySizes();
}

void AddStudent::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    applySizes();
}

void AddStudent::applySizes()
{
    m_card->setFixedWidth(windowWidthFraction(this, 0.5));
    m_picture->setDiameter(windowWidthFraction(this, 0.13));
    for (LabelledField *field : std::as_const(m_fields))
        field->setFieldSize(windowWidthFraction(this, 0.25), windowHeightFraction(this, 0.07));
    m_register->setFixedSize(windowWidthFraction(this, 0.18), windowHeightFraction(this, 0.07));
}

} // namespace vantora
