#pragma once

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace vantora {

// A document of A4 pages to preview, print and save, made of parts: each part starts on
// a page of its own and its pages are numbered on their own beside its footer text
// ("Lea Haddad", "Page 1 of 2"), as a report card per student or a receipt per payment.
// A part is HTML laid out by QTextDocument at a fixed resolution with the fonts' design
// metrics, so that the PDF, the preview's images and a printer's pages break and wrap
// alike. It uses no widgets: it may be made and painted on any thread of a
// QGuiApplication. Copies share their data.
//   PagedDocument document(QStringLiteral("Receipt 42"));
//   document.addPart({QStringLiteral("<h1>%1</h1>").arg(name.toHtmlEscaped()), name, {}, {}});
//   const QByteArray pdf = document.toPdf();
class PagedDocument
{
public:
    struct Part
    {
        // Texts from records escaped with QString::toHtmlEscaped().
        QString html;
        // Shown at the foot of each of the part's pages, left of the page number.
        QString footer;
        // The pictures the HTML names in <img src="...">, by that name.
        QHash<QString, QImage> images;
        // Written large across each of the part's pages, in red ("CANCELLED"); none when empty.
        QString watermark;
    };

    // Parts are laid out in dots of 1/LayoutDpi inch.
    static constexpr int LayoutDpi = 300;
    // A4 portrait in those dots.
    static QSizeF pageSize();

    explicit PagedDocument(const QString &title = QString()) : m_title(title) {}

    const QString &title() const { return m_title; }
    // The font of text the HTML gives none for; the application's font by default.
    void setFont(const QFont &font) { m_font = font; }
    const QFont &font() const { return m_font; }

    void addPart(const Part &part) { m_parts.append(part); }
    const QList<Part> &parts() const { return m_parts; }

    // Called after each part is painted with its number, its page count and its text;
    // returning false stops before the next part.
    using PartPainted = std::function<bool(int part, int pages, const QString &text)>;

    // Paints every page on the device, A4 scaled to fit its page (an A4 printer page
    // without margins, as QPdfWriter's below, takes it as it is). False when stopped.
    bool paint(QPagedPaintDevice &device, const PartPainted &painted = {}) const;
    // The document as PDF (A4, without page margins: the parts keep their own); empty
    // when stopped.
    QByteArray toPdf(const PartPainted &painted = {}) const;
    // Page `page` (from 0) of the part as a picture `width` pixels wide, white behind.
    QImage pageImage(int part, int page, int width) const;

private:
    QString m_title;
    QFont m_font;
    QList<Part> m_parts;
};

} // namespace vantora
