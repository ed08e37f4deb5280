/*
 * Paints a rounded text box and hosts in it a QLineEdit for one line or obscured text, or a
 * QPlainTextEdit for several lines. Most setters store an option and reapply it through
 * styleEditor() or updateSize(), while a change that needs another editor goes through
 * rebuildEditor(), which carries the text over. Edits reach onEditorTextChanged(), for the plain
 * text editor by way of trimPlainText(), and from there the counter and textChanged(). m_given is
 * told the text set by code and is asked for text() and the typing limit; m_written is the text a
 * read-only field goes back to.
 */
#include "const/custom_text_form_field.h"

#include "const/custom_text.h"
#include "const/read_only_field_accessible.h"
#include "toolkit/fonts.h"
#include "toolkit/material_icon.h"
#include "toolkit/palette.h"

#include <QAbstractTextDocumentLayout>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

namespace vantora {
namespace {

// Used for the row's margins and again in boxHeight(), so the two stay in step.
constexpr int verticalPadding = 10;
constexpr int rightInset = 12;
// Both the layout's spacing above the counter and part of counterSpace(); the painted box would
// not match the layout if they differed.
constexpr int counterGap = 2;
constexpr int defaultWidth = 240;
// QLineEdit's own limit, used when the field has none.
constexpr int lineEditLimit = 32767;

// Indexes into m_radii, clockwise from the top left.
enum Corner { TopLeft, TopRight, BottomRight, BottomLeft };

// Walks the outline clockwise from the top edge. Qt counts angles counter-clockwise, hence the
// sweeps of -90. A radius is held to half the shorter side, so that neighbouring arcs cannot
// overlap: in a box of 240 by 40 a radius of 30 becomes 20.
QPainterPath roundedBox(const QRectF &box, const qreal (&radii)[4])
{
    const qreal limit = qMin(box.width(), box.height()) / 2;
    auto r = [&](Corner corner) { return qBound<qreal>(0, radii[corner], limit); };
    QPainterPath path;
    path.moveTo(box.left() + r(TopLeft), box.top());
    path.lineTo(box.right() - r(TopRight), box.top());
    path.arcTo(box.right() - 2 * r(TopRight), box.top(), 2 * r(TopRight), 2 * r(TopRight), 90, -90);
    path.lineTo(box.right(), box.bottom() - r(BottomRight));
    path.arcTo(box.right() - 2 * r(BottomRight), box.bottom() - 2 * r(BottomRight),
               2 * r(BottomRight), 2 * r(BottomRight), 0, -90);
    path.lineTo(box.left() + r(BottomLeft), box.bottom());
    path.arcTo(box.left(), box.bottom() - 2 * r(BottomLeft), 2 * r(BottomLeft), 2 * r(BottomLeft),
               270, -90);
    path.lineTo(box.left(), box.top() + r(TopLeft));
    path.arcTo(box.left(), box.top(), 2 * r(TopLeft), 2 * r(TopLeft), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

CustomTextFormField::CustomTextFormField(const QString &hintText, QWidget *parent)
    : QFrame(parent)
    , m_hintText(hintText)
    , m_backgroundColor(Qt::white)
    , m_hintColor(QColor::fromRgb(0x9E, 0x9E, 0x9E))
    , m_textColor(palette::darkBlue())
    , m_borderColor(palette::darkBlue())
{
    setFrameShape(QFrame::NoFrame);
    setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(counterGap);
    m_row = new QHBoxLayout;
    m_row->setSpacing(8);
    column->addLayout(m_row, 1);
    m_counter = new CustomText(QString(), this);
    m_counter->setFontSize(10);
    m_counter->setColor(QColor::fromRgb(0x75, 0x75, 0x75));
    m_counter->setTextAlign(Qt::AlignRight | Qt::AlignVCenter);
    m_counter->hide();
    column->addWidget(m_counter);
    // Comes last because it uses m_row and ends in updateCounter(), which needs m_counter.
    rebuildEditor();
}

void CustomTextFormField::setHintText(const QString &hintText)
{
    m_hintText = hintText;
    styleEditor();
}

void CustomTextFormField::setAccessibleLabel(const QString &label)
{
    m_accessibleLabel = label;
    styleEditor();
}

void CustomTextFormField::setFontSize(qreal pointSize)
{
    m_fontSize = pointSize;
    styleEditor();
}

void CustomTextFormField::setFontWeight(int weight)
{
    m_fontWeight = weight;
    styleEditor();
}

void CustomTextFormField::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    update();
}

void CustomTextFormField::setHintColor(const QColor &color)
{
    // The hint colour also tints the prefix icon, which styleEditor() draws again.
    m_hintColor = color;
    styleEditor();
}

void CustomTextFormField::setTextColor(const QColor &color)
{
    m_textColor = color;
    styleEditor();
}

void CustomTextFormField::setBorderColor(const QColor &color)
{
    m_borderColor = color;
    update();
}

void CustomTextFormField::setBorderWidth(qreal width)
{
    // A negative width counts as 0, which paintEvent() takes as no outline.
    m_borderWidth = qMax<qreal>(0, width);
    update();
}

void CustomTextFormField::setPrefixIcon(const QString &ligatureName)
{
    m_prefixIcon = ligatureName;
    if (ligatureName.isEmpty()) {
        delete m_prefix;
        m_prefix = nullptr;
        return;
    }
    if (!m_prefix) {
        m_prefix = new QLabel(this);
        m_prefix->setAccessibleName(QString());
        // Index 0 keeps the icon in front of the editor; rebuildEditor() appends its new editor,
        // so the order holds after a rebuild too.
        m_row->insertWidget(0, m_prefix, 0, Qt::AlignVCenter);
    }
    styleEditor();
}

void CustomTextFormField::setRadius(qreal radius)
{
    setCornerRadii(radius, radius, radius, radius);
}

void CustomTextFormField::setCornerRadii(qreal topLeft, qreal topRight, qreal bottomRight,
                                         qreal bottomLeft)
{
    m_radii[TopLeft] = topLeft;
    m_radii[TopRight] = topRight;
    m_radii[BottomRight] = bottomRight;
    m_radii[BottomLeft] = bottomLeft;
    update();
}

void CustomTextFormField::setFieldHeight(std::optional<int> height)
{
    // This is the height of the box alone; updateSize() adds the room for the counter.
    m_fieldHeight = height;
    updateSize();
}

void CustomTextFormField::setFieldWidth(std::optional<int> width)
{
    m_fieldWidth = width;
    updateSize();
}

void CustomTextFormField::setLeftInset(int inset)
{
    m_leftInset = qMax(0, inset);
    styleEditor();
}

void CustomTextFormField::setTextAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    styleEditor();
}

void CustomTextFormField::setObscureText(bool obscure)
{
    if (m_obscureText == obscure)
        return;
    m_obscureText = obscure;
    // Needed even when the field already has one line, because the echo mode and the style sheet
    // are set only when the line edit is created.
    rebuildEditor();
}

void CustomTextFormField::setMaxLength(std::optional<int> maxLength)
{
    // A negative limit is kept as 0, and no value means no limit and no counter.
    m_maxLength = maxLength ? std::optional<int>(qMax(0, *maxLength)) : std::nullopt;
    applyMaxLength();
    updateCounter();
}

void CustomTextFormField::setMaxLines(std::optional<int> maxLines)
{
    const bool wasMultiLine = isMultiLine();
    // No value lets the field grow with its text, and anything below 1 counts as 1. Going from 3
    // lines to 5 keeps the editor and only resizes; going from 1 to 3 replaces it.
    m_maxLines = maxLines ? std::optional<int>(qMax(1, *maxLines)) : std::nullopt;
    if (wasMultiLine != isMultiLine())
        rebuildEditor();
    else
        updateSize();
}

bool CustomTextFormField::isMultiLine() const
{
    // An absent line limit also compares unequal to 1 and so means several lines. Obscured text is
    // held to one line, since password echo is a feature of QLineEdit.
    return !m_obscureText && m_maxLines != 1;
}

QString CustomTextFormField::editorText() const
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        return line->text();
    return static_cast<QPlainTextEdit *>(m_editor)->toPlainText();
}

QString CustomTextFormField::text() const
{
    // The editor holds what FieldText::shown() made of the given text, so callers get their text
    // through m_given and not straight from the editor.
    return m_given.text(editorText(), isMultiLine());
}

void CustomTextFormField::setText(const QString &text)
{
    // Has to come first, since the typing limit below is asked of m_given.
    m_given.set(text);
    // A line edit cuts what is set to its maximum: it takes the longer text's length.
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        line->setMaxLength(m_given.typingLimit(m_maxLength).value_or(lineEditLimit));
    const QString value = FieldText::shown(text, isMultiLine());
    // Recorded before writing: in a read-only field onEditorTextChanged() would otherwise take the
    // new text for a foreign change and put the old one back.
    m_written = value;
    // An unchanged text is not written again, which keeps the cursor and undo history and sends no
    // textChanged().
    if (value == editorText())
        return;
    writeEditor(value);
}

void CustomTextFormField::writeEditor(const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        line->setText(text);
    else
        static_cast<QPlainTextEdit *>(m_editor)->setPlainText(text);
}

void CustomTextFormField::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // The text at this moment becomes the one a read-only field holds on to.
    m_written = editorText();
    m_editor->setProperty("readOnly", readOnly); // QLineEdit's and QPlainTextEdit's
    m_editor->setCursor(readOnly ? Qt::PointingHandCursor : Qt::IBeamCursor);
    ReadOnlyFieldAccessible::follow(this);
}

QString CustomTextFormField::counterText() const
{
    if (!m_maxLength)
        return {};
    // Counts UTF-16 units of text(), so a character outside the basic plane, such as most emoji,
    // counts as two.
    return QString::number(text().size()) % u'/' % QString::number(*m_maxLength);
}

QSize CustomTextFormField::sizeHint() const
{
    return {m_fieldWidth.value_or(defaultWidth), boxHeight() + counterSpace()};
}

QSize CustomTextFormField::minimumSizeHint() const
{
    // Without a fixed width this leaves 40 pixels for the editor between the insets.
    return {m_fieldWidth.value_or(m_leftInset + rightInset + 40), boxHeight() + counterSpace()};
}

void CustomTextFormField::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so the box shrinks by half the width to keep the outline
    // inside the widget: a width of 2 moves each side in by 1.
    const qreal inset = m_borderWidth / 2;
    const QRectF box = boxRect().adjusted(inset, inset, -inset, -inset);
    // A QPen of width 0 still draws a one-pixel line, so no outline needs NoPen.
    painter.setPen(m_borderWidth > 0 ? QPen(m_borderColor, m_borderWidth) : QPen(Qt::NoPen));
    painter.setBrush(m_backgroundColor);
    painter.drawPath(roundedBox(box, m_radii));
}

void CustomTextFormField::mousePressEvent(QMouseEvent *event)
{
    // Handles presses beside the editor, such as on the padding; those on the editor itself come
    // through eventFilter().
    if (m_readOnly)
        Q_EMIT clicked();
    else
        m_editor->setFocus(Qt::MouseFocusReason);
    QFrame::mousePressEvent(event);
}

bool CustomTextFormField::eventFilter(QObject *watched, QEvent *event)
{
    if (m_readOnly && isActivation(event)) {
        Q_EMIT clicked();
        // An activating key is swallowed here, while a mouse press still goes on to the editor.
        return event->type() == QEvent::KeyPress;
    }
    return QFrame::eventFilter(watched, event);
}

bool CustomTextFormField::isActivation(QEvent *event) const
{
    if (event->type() == QEvent::MouseButtonPress)
        return static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

QLineEdit *CustomTextFormField::createLineEdit()
{
    auto *line = new QLineEdit(this);
    line->setFrame(false);
    if (m_obscureText) {
        line->setEchoMode(QLineEdit::Password);
        // The style's default, U+25CF, is not in Montserrat and falls back to a far
        // bigger glyph; U+2022 is. A style sheet paints its own base, hence the rest.
        line->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 8226;"
                                           " background: transparent; border: none; }"));
    }
    // QLineEdit enforces the maximum length itself, so its signal needs no trimming first.
    connect(line, &QLineEdit::textChanged, this, &CustomTextFormField::onEditorTextChanged);
    return line;
}

QPlainTextEdit *CustomTextFormField::createPlainTextEdit()
{
    auto *edit = new QPlainTextEdit(this);
    edit->setFrameShape(QFrame::NoFrame);
    // Tab moves to the next field instead of typing a tab character.
    edit->setTabChangesFocus(true);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->document()->setDocumentMargin(0);
    // Mouse presses arrive at the viewport and keys at the edit itself, so both are filtered;
    // rebuildEditor() installs the other filter.
    edit->viewport()->installEventFilter(this);
    edit->viewport()->setAutoFillBackground(false);
    connect(edit, &QPlainTextEdit::textChanged, this, [this] {
        trimPlainText();
    });
    // Wrapping can change the line count without a change of text, for example when the field gets
    // narrower, so the height follows the layout's size and not textChanged.
    connect(edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
            this, [this] {
                if (!m_fieldHeight && !m_maxLines)
                    updateSize();
            });
    return edit;
}

// Replaces the editor and keeps the text, but the cursor, undo history and focus of the old one
// are lost. The old editor is deleted at once, so this must not run from inside one of its own
// signals.
void CustomTextFormField::rebuildEditor()
{
    const QString previous = m_editor ? text() : QString();
    if (m_editor) {
        m_editor->removeEventFilter(this);
        m_editor->disconnect(this);
        delete m_editor;
    }
    m_editor = isMultiLine() ? static_cast<QWidget *>(createPlainTextEdit()) : createLineEdit();
    m_editor->installEventFilter(this);
    m_editor->setAutoFillBackground(false);
    m_editor->setSizePolicy(QSizePolicy::Expanding,
                            isMultiLine() ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    m_editor->setMinimumSize(0, 0);
    m_row->addWidget(m_editor, 1);
    // Focus given to the field goes to the editor; the proxy has to be set again for each new one.
    setFocusProxy(m_editor);
    styleEditor();
    applyMaxLength();
    setReadOnly(m_readOnly);
    setText(previous);
    updateCounter();
}

void CustomTextFormField::styleEditor()
{
    const QFont font = textFont(m_fontSize, m_fontWeight);
    m_editor->setFont(font);
    QPalette colors = m_editor->palette();
    // A transparent base lets the box drawn in paintEvent() show through.
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, m_textColor);
    colors.setColor(QPalette::PlaceholderText, m_hintColor);
    m_editor->setPalette(colors);
    m_editor->setAccessibleName(m_accessibleLabel.isEmpty() ? m_hintText : m_accessibleLabel);
    Qt::InputMethodHints hints = Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;
    if (auto *line = qobject_cast<QLineEdit *>(m_editor)) {
        line->setPlaceholderText(m_hintText);
        line->setAlignment(m_alignment);
        if (m_obscureText)
            hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData;
    } else {
        auto *edit = static_cast<QPlainTextEdit *>(m_editor);
        edit->setPlaceholderText(m_hintText);
        edit->viewport()->setPalette(colors);
        // Changes a copy of the current option, so settings other than the alignment stay as they
        // are.
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(m_alignment & Qt::AlignHorizontal_Mask);
        edit->document()->setDefaultTextOption(option);
    }
    m_editor->setInputMethodHints(hints);
    if (m_prefix) {
        // The icon follows the font's height within 16 to 32 pixels: a height of 21 gives 21, a
        // height of 12 gives 16.
        const int iconSize = qBound(16, QFontMetrics(font).height(), 32);
        m_prefix->setPixmap(materialIconPixmap(m_prefixIcon, iconSize, m_hintColor));
    }
    m_row->setContentsMargins(m_leftInset, verticalPadding, rightInset, verticalPadding);
    updateSize();
}

void CustomTextFormField::applyMaxLength()
{
    if (auto *line = qobject_cast<QLineEdit *>(m_editor))
        line->setMaxLength(m_given.typingLimit(m_maxLength).value_or(lineEditLimit));
    else
        trimPlainText();
}

// QPlainTextEdit has no maximum length, so the excess is cut after the change. With a limit of 10,
// pasting 8 characters at the start of "hello" gives 13 and leaves the cursor at 8; the excess of
// 3 removes positions 5 to 8, and "hello" stays whole.
void CustomTextFormField::trimPlainText()
{
    auto *edit = static_cast<QPlainTextEdit *>(m_editor);
    const std::optional<int> limit = m_given.typingLimit(m_maxLength);
    const qsizetype excess = limit ? edit->toPlainText().size() - *limit : 0;
    if (excess <= 0) {
        onEditorTextChanged();
        return;
    }
    // Cut the end of what was just typed or pasted, as QLineEdit does; the edit below
    // comes back here and announces the trimmed text.
    QTextCursor cursor = edit->textCursor();
    // When fewer characters than the excess stand before the cursor, the cut is made at the end of
    // the text. characterCount() includes the closing paragraph separator, hence the -1.
    const int end = cursor.position() >= excess ? cursor.position() : edit->document()->characterCount() - 1;
    cursor.setPosition(int(end - excess));
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

void CustomTextFormField::onEditorTextChanged()
{
    // Writing the old text back makes the editor signal again; the flag stops that second round.
    if (m_restoring)
        return;
    // Read-only holds against every writer: the editors' accessible text interfaces
    // change their text even when the editors are read-only.
    if (m_readOnly && editorText() != m_written) {
        m_restoring = true;
        writeEditor(m_written);
        m_restoring = false;
        return;
    }
    updateCounter();
    Q_EMIT textChanged(text());
}

void CustomTextFormField::updateCounter()
{
    m_counter->setVisible(m_maxLength.has_value());
    m_counter->setText(counterText());
    // Showing or hiding the counter changes the height the field needs.
    updateSize();
}

int CustomTextFormField::counterSpace() const
{
    return m_maxLength ? m_counter->sizeHint().height() + counterGap : 0;
}

int CustomTextFormField::boxHeight() const
{
    if (m_fieldHeight)
        return *m_fieldHeight;
    const QFontMetrics metrics(m_editor->font());
    int lines = 1;
    if (auto *edit = qobject_cast<QPlainTextEdit *>(m_editor)) {
        // The plain text layout reports its document height in lines, not pixels. An empty text
        // still counts as one line.
        const int used = qMax(1, int(edit->document()->documentLayout()->documentSize().height()));
        lines = m_maxLines.value_or(used);
    }
    // Three lines with a line spacing of 20 give 60 + 20 + 4 = 84 pixels. With a set number of
    // lines the box keeps that height however much text it holds.
    return lines * metrics.lineSpacing() + 2 * verticalPadding + 4;
}

QRectF CustomTextFormField::boxRect() const
{
    // Leaves out the strip of the counter, so the outline runs around the editor's row alone.
    return QRectF(0, 0, width(), height() - counterSpace());
}

void CustomTextFormField::updateSize()
{
    if (m_fieldHeight) {
        // With a field height of 40 and a counter 13 pixels high the widget gets 40 + 13 + 2 = 55,
        // and the box stays at 40.
        setFixedHeight(*m_fieldHeight + counterSpace());
    } else {
        // setFixedHeight() sets both the minimum and the maximum, so both are released when the
        // fixed height is taken away; the Fixed policy then makes a layout use the height from
        // sizeHint().
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
        setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }
    if (m_fieldWidth) {
        setFixedWidth(*m_fieldWidth);
    } else {
        setMinimumWidth(0);
        setMaximumWidth(QWIDGETSIZE_MAX);
    }
    updateGeometry();
    update();
}

} // namespace vantora
