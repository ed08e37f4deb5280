/*
 * Builds one teacher's card as a widget, with child widgets for the picture and the two buttons
 * and the texts painted straight onto the card. The constructor turns the teacher into four
 * strings once, and both the accessible names and paintEvent() read that stored list. The layout
 * leaves an empty stretch between picture and buttons, and textArea() works out the same space
 * from the same constants, so the two have to change together. Clicks leave as the card's own
 * signals, and acting on them is up to the receiver.
 */
#include "views/managing_teachers_card.h"

#include "components/icon_button.h"
#include "const/custom_button.h"
#include "toolkit/circular_picture.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace vantora {

namespace {
constexpr int kHeight = 150;
constexpr int kPadding = 20;
constexpr int kPicture = 60;
constexpr int kGap = 16;
constexpr qreal kRadius = 12;
const QSize kDeleteSize(100, 40);
} // namespace

// m_lines is declared before the buttons in the class, so it is already filled when the
// initialiser of m_edit takes the name from it.
ManagingTeachersCard::ManagingTeachersCard(const TeacherModel &teacher, QWidget *parent)
    : FormCard(parent)
    , m_lines(lines(teacher))
    , m_picture(new CircularPicture(this))
    , m_edit(new IconButton(QStringLiteral("edit_outlined"), tr("Edit %1").arg(m_lines.first()), palette::darkBlue(), 24, this))
    , m_delete(CustomButton::filled(QStringLiteral("Delete"), palette::errorRed(), kDeleteSize, QFont::Normal, this))
{
    setObjectName(QStringLiteral("teacherCard"));
    setAccessibleName(m_lines.join(QStringLiteral(", ")));
    setFixedHeight(kHeight);
    setRadius(kRadius);

    m_picture->setObjectName(QStringLiteral("teacherPicture"));
    m_picture->setRadius(kPicture / 2);
    m_picture->setUrl(teacher.image.value_or(QString()));
    m_edit->setObjectName(QStringLiteral("editTeacherButton"));
    m_delete->setObjectName(QStringLiteral("deleteTeacherButton"));
    m_delete->setAccessibleName(tr("Delete %1").arg(m_lines.first()));
    connect(m_edit, &QAbstractButton::clicked, this, &ManagingTeachersCard::editPressed);
    connect(m_delete, &QAbstractButton::clicked, this, &ManagingTeachersCard::deletePressed);

    auto *actions = new QVBoxLayout;
    actions->setSpacing(12);
    actions->addWidget(m_edit, 0, Qt::AlignRight);
    actions->addWidget(m_delete, 0, Qt::AlignRight);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(kGap);
    row->addWidget(m_picture, 0, Qt::AlignVCenter);
    row->addStretch(1); // the texts are painted here
    row->addLayout(actions);
}

// A missing value becomes an empty string and keeps its place, so the list has four entries for
// any teacher. first() and the division by the line count in paintEvent() rely on that.
QStringList ManagingTeachersCard::lines(const TeacherModel &teacher)
{
    return {teacher.name.value_or(QString()), teacher.address.value_or(QString()),
            teacher.email.value_or(QString()), teacher.phoneNumber.value_or(QString())};
}

QRect ManagingTeachersCard::textArea() const
{
    const int left = kPadding + kPicture + kGap;
    const int right = width() - kPadding - kDeleteSize.width() - kGap;
    // A card 600 wide gives left 96 and right 464, so 368 for the texts. Below a width of 232 the
    // difference turns negative and qMax() makes the area empty.
    return QRect(left, kPadding, qMax(0, right - left), height() - 2 * kPadding);
}

void ManagingTeachersCard::paintEvent(QPaintEvent *event)
{
    // The base class paints first, so that the texts end up on top of it.
    FormCard::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(palette::darkBlue());
    const QFont bold = textFont(13, QFont::Bold);
    const QFontMetrics metrics(bold);
    painter.setFont(bold);
    const QRect area = textArea();
    // Whole-number division: 150 less twice 20 is 110, and four lines get 27 each, with 2 pixels
    // left over at the bottom.
    const int lineHeight = area.height() / int(m_lines.size());
    for (int i = 0; i < m_lines.size(); ++i) {
        const QRect line(area.left(), area.top() + i * lineHeight, area.width(), lineHeight);
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                         metrics.elidedText(m_lines[i], Qt::ElideRight, line.width()));
    }
}

} // namespace vantora
