/*
 * Lets the user pick an image file, checks and uploads it, then announces the resulting address
 * through pictureChanged(). A click starts the chain choosePicture(), upload(), showPicture(), and
 * each step waits for an answer that may come much later. One ticket, taken at the click, travels
 * along the chain so that an older choice can be told from the newest. The button paints nothing
 * itself: a child circle covers it and shows the picture, the caption and the focus.
 */
#include "const/picture_choice_button.h"

#include "core/services/firebase_connect.h"
#include "toolkit/circular_picture.h"
#include "toolkit/error_alert.h"
#include "toolkit/file_chooser.h"
#include "toolkit/palette.h"
#include "toolkit/picture_file_check.h"
#include "toolkit/snack_bar.h"
#include "toolkit/when_finished.h"

#include <QFileInfo>

namespace vantora {

namespace {
const QString kCaption = QStringLiteral("Choose A Picture");
} // namespace

PictureChoiceButton::PictureChoiceButton(QWidget *parent)
    : PaintedButton(kCaption, parent), m_picture(new CircularPicture(this))
{
    setObjectName(QStringLiteral("pictureButton"));
    setAccessibleName(kCaption);
    m_picture->setObjectName(QStringLiteral("pictureCircle"));
    // The circle covers the whole button, so it must let the mouse through for the button to
    // receive the presses.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_picture->setPlaceholderText(kCaption);
    m_picture->setRingColor(palette::darkBlue());
    m_picture->setRingWidth(2);
    m_picture->setUrl(QString());
    connect(this, &QAbstractButton::clicked, this, &PictureChoiceButton::choosePicture);
    setDiameter(m_diameter);
}

void PictureChoiceButton::setDiameter(int diameter)
{
    // At least one pixel remains, even when a tiny window gives a fraction that rounds to 0.
    m_diameter = qMax(1, diameter);
    setFixedSize(m_diameter, m_diameter);
}

void PictureChoiceButton::setRingWidth(qreal width)
{
    m_picture->setRingWidth(width);
}

void PictureChoiceButton::setCaption(const QString &caption)
{
    setText(caption);
    m_picture->setPlaceholderText(caption);
    // Once a picture has been chosen, the accessible name is left to showPicture(), and a new
    // caption must not overwrite it.
    if (!m_pictureUrl)
        setAccessibleName(caption);
}

QSize PictureChoiceButton::sizeHint() const
{
    return {m_diameter, m_diameter};
}

void PictureChoiceButton::choosePicture()
{
    const LatestAnswer::Ticket choice = m_choices.next();
    // The button may be gone when the chooser answers; the QPointer is then null and nothing
    // happens. An answer without a path, or one overtaken by a later click, is dropped as well.
    FileChooser::instance().chooseFile(this, true, [self = QPointer<PictureChoiceButton>(this), choice](const std::optional<QString> &path) {
        if (self && path && choice.isLatest())
            self->upload(*path, choice);
    });
}

void PictureChoiceButton::upload(const QString &localFile, LatestAnswer::Ticket choice)
{
    // The chooser offers pictures only, but a name can still be typed in: anything else
    // stored as a picture would show as a broken one wherever the record appears.
    const auto notStored = [this](const QString &message) {
        // The circle keeps what it showed; choosing again is the way to retry.
        SnackBar::show(this, QStringLiteral("The picture was not stored: ") + message, 6000, palette::errorRed());
    };
    // Two steps run in turn, and the upload starts only after the file has proved readable as a
    // picture. A failure of either ends in notStored, whereas a file that is simply not a picture
    // gets the alert, which names it without its folder.
    whenFinished(
        isReadablePicture(localFile), this, choice,
        [this, localFile, choice, notStored](bool picture) {
            if (!picture) {
                showErrorAlert(this, QStringLiteral("%1 is not a picture. Choose a PNG, JPEG, BMP, GIF or WebP file.")
                                         .arg(QFileInfo(localFile).fileName()));
                return;
            }
            whenFinished(
                FirebaseConnect().uploadPicture(localFile), this, choice,
                [this](const QString &url) { showPicture(url); }, notStored);
        },
        notStored);
}

void PictureChoiceButton::showPicture(const QString &url)
{
    // The address is stored before the signal goes out, so a slot that asks this button for it
    // gets the new one.
    m_pictureUrl = url;
    if (m_showsChosenPicture) {
        m_picture->setUrl(url);
        setAccessibleName(QStringLiteral("Change the picture"));
    } else {
        // The circle does not change; assistive technology still hears that it worked.
        setAccessibleDescription(QStringLiteral("A new picture is chosen"));
    }
    Q_EMIT pictureChanged(url);
}

void PictureChoiceButton::resizeEvent(QResizeEvent *event)
{
    PaintedButton::resizeEvent(event);
    // The circle is in no layout, so it has to be fitted to the button by hand at each resize.
    m_picture->setGeometry(rect());
}

void PictureChoiceButton::paintEvent(QPaintEvent *)
{
    // The circle child draws everything, the focus ring included.
}

void PictureChoiceButton::focusInEvent(QFocusEvent *event)
{
    PaintedButton::focusInEvent(event);
    // Focus is shown by the ring's colour alone, since paintEvent() draws nothing; focusOutEvent()
    // puts the constructor's dark blue back.
    m_picture->setRingColor(palette::standardBlue());
}

void PictureChoiceButton::focusOutEvent(QFocusEvent *event)
{
    PaintedButton::focusOutEvent(event);
    m_picture->setRingColor(palette::darkBlue());
}

} // namespace vantora
