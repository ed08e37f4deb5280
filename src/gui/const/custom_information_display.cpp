/*
 * Shows a caption and its value side by side in two text widgets. Those widgets are the only store
 * of the strings, so the setters write to them and the getters read back from them.
 */
#include "const/custom_information_display.h"

#include "const/custom_text.h"

#include <QBoxLayout>

namespace vantora {
namespace {

constexpr int labelValueGap = 5;
constexpr qreal defaultFontSize = 18;

} // namespace

CustomInformationDisplay::CustomInformationDisplay(const QString &label, const QString &value,
                                                   QWidget *parent)
    : QWidget(parent)
    , m_label(new CustomText(label, this))
    , m_value(new CustomText(value, this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(labelValueGap);
    m_label->setFontWeight(QFont::DemiBold);
    m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The value expands and has the row's only stretch, so spare width goes to it while the label
    // stays near its preferred width.
    m_value->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Both texts share overflow, size and alignment so that they read as one line; only the label
    // is heavier.
    for (CustomText *text : {m_label, m_value}) {
        text->setOverflow(CustomText::Overflow::Ellipsis);
        text->setFontSize(defaultFontSize);
        text->setTextAlign(Qt::AlignLeft | Qt::AlignVCenter);
    }
    row->addWidget(m_label);
    row->addWidget(m_value, 1);
}

void CustomInformationDisplay::setLabel(const QString &label)
{
    m_label->setText(label);
}

QString CustomInformationDisplay::label() const
{
    return m_label->text();
}

void CustomInformationDisplay::setValue(const QString &value)
{
    m_value->setText(value);
}

QString CustomInformationDisplay::value() const
{
    return m_value->text();
}

void CustomInformationDisplay::setFontSize(qreal pointSize)
{
    // Both sizes change together, or the label and value would no longer match.
    m_label->setFontSize(pointSize);
    m_value->setFontSize(pointSize);
}

} // namespace vantora
