#pragma once

#include "toolkit/latest_answer.h"
#include "toolkit/painted_button.h"

#include <optional>

namespace vantora {

class CircularPicture;

// The round picture of a form. A click asks for a picture file and uploads it; once the
// download URL arrives the circle shows the picture (unless told to keep its caption).
// Nothing is shown while uploading; a failed upload leaves the circle as it was and says
// why in a snack bar.
class PictureChoiceButton : public PaintedButton
{
    Q_OBJECT

public:
    explicit PictureChoiceButton(QWidget *parent = nullptr);

    void setDiameter(int diameter);
    void setRingWidth(qreal width);
    // The caption shown until a picture is chosen ("Choose A Picture" unless set).
    void setCaption(const QString &caption);
    // False keeps the caption in the circle after an upload, as the edit forms show it;
    // the new picture is still kept and reported.
    void setShowsChosenPicture(bool shows) { m_showsChosenPicture = shows; }

    // The download URL of the last finished upload, if any.
    const std::optional<QString> &pictureUrl() const { return m_pictureUrl; }
    CircularPicture *picture() const { return m_picture; }

    QSize sizeHint() const override;

Q_SIGNALS:
    void pictureChanged(const QString &url);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void choosePicture();
    void upload(const QString &localFile, LatestAnswer::Ticket choice);
    void showPicture(const QString &url);

    CircularPicture *m_picture;
    std::optional<QString> m_pictureUrl;
    // Only the latest choice may set the picture, whatever order the uploads end in.
    LatestAnswer m_choices;
    int m_diameter = 120;
    bool m_showsChosenPicture = true;
};

} // namespace vantora
