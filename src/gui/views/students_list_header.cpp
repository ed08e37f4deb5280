/*
 * Builds a row with the teacher button between two stretches and a filter box that no layout
 * manages. The filter is therefore placed by hand on every resize, and the constructor reserves
 * the height it needs. Clicks and filter changes leave as signals, while the two setters bring the
 * owner's values in.
 */
#include "views/students_list_header.h"

#include "const/custom_button.h"
#include "const/custom_text.h"
#include "toolkit/drop_down.h"
#include "toolkit/fonts.h"
#include "toolkit/palette.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>

namespace vantora {

StudentsListHeader::StudentsListHeader(const QStringList &filterValues, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("studentsListHeader"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(20, 10, 20, 10);
    row->addStretch(1);
    auto *caption = new CustomText(QStringLiteral("Responsible Teacher:"), this);
    caption->setObjectName(QStringLiteral("teacherCaption"));
    caption->setFontSize(20);
    caption->setColor(palette::darkBlue());
    row->addWidget(caption);

    m_teacher = new CustomButton(QString(), this);
    m_teacher->setObjectName(QStringLiteral("teacherButton"));
    m_teacher->setBackgroundColor(Qt::transparent);
    m_teacher->setBorderWidth(0);
    m_teacher->setBorderColor(Qt::transparent);
    m_teacher->setTextColor(palette::standardBlue());
    m_teacher->setFontSize(18);
    connect(m_teacher, &QAbstractButton::clicked, this, &StudentsListHeader::teacherPressed);
    row->addWidget(m_teacher);
    row->addStretch(1);
    setTeacherLabel(QString());

    // The filter sits at the right end without pushing the teacher off the middle.
    m_filterFrame = makeFilterBox(filterValues);
    // The row's layout does not know the filter frame, so its height is added here: a hint of 34
    // gives a minimum of 54, which leaves 10 pixels above and below.
    setMinimumHeight(m_filterFrame->sizeHint().height() + 20);
}

QWidget *StudentsListHeader::makeFilterBox(const QStringList &filterValues)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("filterFrame"));
    // The selector limits the border to the frame itself; a bare declaration would also apply to
    // the caption and the combo box inside.
    frame->setStyleSheet(QStringLiteral("#filterFrame { border: 1px solid #0B2C6A; border-radius: 8px; }"));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(10, 4, 6, 4);
    auto *caption = new CustomText(QStringLiteral("Filter:"), frame);
    caption->setColor(palette::darkBlue());
    caption->setFontSize(14);
    row->addWidget(caption);
    m_filter = new DropDown(frame);
    m_filter->setObjectName(QStringLiteral("filterBox"));
    m_filter->setAccessibleName(QStringLiteral("Filter"));
    m_filter->addItems(filterValues);
    m_filter->setFont(textFont(14));
    // Connected after the items are added, so that the first item becoming current does not emit
    // filterChosen during construction.
    connect(m_filter, &QComboBox::currentTextChanged, this, &StudentsListHeader::filterChosen);
    row->addWidget(m_filter);
    return frame;
}

void StudentsListHeader::setTeacherLabel(const QString &label)
{
    const QString text = label.isEmpty() ? QStringLiteral("Add a new Teacher") : label;
    m_teacher->setText(text);
    m_teacher->setAccessibleName(text);
    // The size hint depends on the text, so the size is fixed anew after each change of label;
    // otherwise a longer name would be cut.
    m_teacher->setFixedSize(m_teacher->sizeHint());
}

void StudentsListHeader::setFilter(const QString &filter)
{
    // When this changes the current text, the combo box signals it and filterChosen is emitted
    // just as for a choice by the user.
    m_filter->setCurrentText(filter);
}

void StudentsListHeader::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeFilter();
}

void StudentsListHeader::placeFilter()
{
    const QSize size = m_filterFrame->sizeHint();
    // In a header of 800 by 60 with a hint of 150 by 34 the frame lands at x = 800 - 150 - 20 =
    // 630 and y = 13. The 20 matches the row's right margin.
    m_filterFrame->setGeometry(width() - size.width() - 20, (height() - size.height()) / 2, size.width(),
                               size.height());
    // In a narrow window the frame can overlap the centred row, and it has to stay on top to
    // remain usable.
    m_filterFrame->raise();
}

} // namespace vantora
