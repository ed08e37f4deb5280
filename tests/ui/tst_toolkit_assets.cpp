/*
 * Checks the toolkit's text fonts, the icons it draws from icon fonts, and its file chooser. The
 * application fonts are loaded once at the start; the font and icon tests then ask for a face or a
 * pixmap and compare what was really resolved or painted. The chooser tests use
 * ScriptedFileChooser, which delivers a preset answer after the call has returned, and put it in
 * place of the shared FileChooser instance and take it out again.
 */
#include "toolkit/file_chooser.h"
#include "toolkit/fonts.h"
#include "toolkit/material_icon.h"

#include <QtTest>

using namespace vantora;
using namespace Qt::StringLiterals;

namespace {

// Stops at the first pixel that is not fully transparent. A null image has no pixels and gives
// false.
bool hasVisiblePixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
        }
    }
    return false;
}

} // namespace

// The bundled fonts, the icon fonts and the file chooser behind its interface.
class TestToolkitAssets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void textFontPicksFaceByWeight_data();
    void textFontPicksFaceByWeight();
    void iconsDrawGlyphsOnly_data();
    void iconsDrawGlyphsOnly();
    void outlinedIconsComeFromTheOutlinedFont_data();
    void outlinedIconsComeFromTheOutlinedFont();

    void scriptedChooserAnswersLater_data();
    void scriptedChooserAnswersLater();
    void chooserInstanceCanBeReplaced();
};

void TestToolkitAssets::initTestCase()
{
    // Done once for the whole class, because the tests below look up families by name and need
    // them registered first.
    loadApplicationFonts();
}

void TestToolkitAssets::textFontPicksFaceByWeight_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("style");
    // Light, Medium and SemiBold are expected as families of their own with the style Regular,
    // while bold is a style of the plain Montserrat family. That is why each row checks both
    // family and style.
    QTest::newRow("light") << int(QFont::Light) << u"Montserrat Light"_s << u"Regular"_s;
    QTest::newRow("normal") << int(QFont::Normal) << u"Montserrat"_s << u"Regular"_s;
    QTest::newRow("medium") << int(QFont::Medium) << u"Montserrat Medium"_s << u"Regular"_s;
    QTest::newRow("semibold") << int(QFont::DemiBold) << u"Montserrat SemiBold"_s << u"Regular"_s;
    QTest::newRow("bold") << int(QFont::Bold) << u"Montserrat"_s << u"Bold"_s;
    QTest::newRow("black falls back to bold") << int(QFont::Black) << u"Montserrat"_s << u"Bold"_s;
}

void TestToolkitAssets::textFontPicksFaceByWeight()
{
    QFETCH(int, weight);
    QFETCH(QString, family);
    QFETCH(QString, style);
    const QFont font = textFont(14, weight);
    // QFontInfo describes the font that was actually matched. Asking the QFont would only repeat
    // the request, and a missing face would go unnoticed.
    const QFontInfo info(font);
    QCOMPARE(info.family(), family);
    QCOMPARE(info.styleName(), style);
    QCOMPARE(font.pointSizeF(), 14.0);
}

void TestToolkitAssets::iconsDrawGlyphsOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("drawn");
    for (const char *name : {"home", "groups", "event_note", "payments", "app_registration",
                             "contact_page", "grading", "arrow_back", "person_outline", "key"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    // Icon fonts turn a name into a glyph through a ligature, and text without one would come out
    // as ordinary letters. For such names the pixmap has to stay fully transparent.
    QTest::newRow("unknown name") << u"no_such_icon_here"_s << false;
    QTest::newRow("empty") << QString() << false;
}

void TestToolkitAssets::iconsDrawGlyphsOnly()
{
    QFETCH(QString, name);
    QFETCH(bool, drawn);
    // This font may be absent, which skips the test; the outlined font is required by the next
    // test.
    if (materialIconFamily().isEmpty())
        QSKIP("The Material Icons font is not installed");
    const QPixmap pixmap = materialIconPixmap(name, 24, Qt::black);
    // Measured in device independent pixels: at a device pixel ratio of 2 the pixmap holds 48 x 48
    // pixels and still counts as 24 x 24. Blank pixmaps keep this size too.
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), QSize(24, 24));
    QCOMPARE(hasVisiblePixel(pixmap.toImage()), drawn);
    QCOMPARE(materialIcon(name, Qt::black).availableSizes().size(), 5);
}

void TestToolkitAssets::outlinedIconsComeFromTheOutlinedFont_data()
{
    QTest::addColumn<QString>("name");
    for (const char *name : {"group", "payments", "app_registration", "history", "description", "contact_page"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestToolkitAssets::outlinedIconsComeFromTheOutlinedFont()
{
    QFETCH(QString, name);
    QCOMPARE(materialIconOutlinedFamily(), u"Material Icons Outlined"_s);
    // The bundled file kept its ligature table.
    QVERIFY(materialIconHasLigature(name + u"_outlined"_s));
    const QImage outlined = materialIconPixmap(name + u"_outlined"_s, 24, Qt::black).toImage();
    QVERIFY(hasVisiblePixel(outlined));
    // The suffix selects the font, so "group_outlined" and "group" must differ in their pixels.
    // Without the regular font there is nothing to compare with.
    if (!materialIconFamily().isEmpty())
        QVERIFY(outlined != materialIconPixmap(name, 24, Qt::black).toImage());
}

void TestToolkitAssets::scriptedChooserAnswersLater_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("picturesOnly");
    QTest::newRow("picture chosen") << u"/tmp/student.png"_s << true;
    QTest::newRow("cancelled") << QString() << false;
}

void TestToolkitAssets::scriptedChooserAnswersLater()
{
    QFETCH(QString, fileName);
    QFETCH(bool, picturesOnly);
    ScriptedFileChooser chooser;
    chooser.setNextFileName(fileName);
    QWidget parent;
    int answers = 0;
    // Starts with a value, so the nullopt of a cancelled choice can only have come from the
    // callback.
    std::optional<QString> answer = u"unanswered"_s;
    chooser.chooseFile(&parent, picturesOnly, [&](const std::optional<QString> &path) {
        ++answers;
        answer = path;
    });
    // The callback must not run inside chooseFile(), while the call and its arguments are recorded
    // at once.
    QCOMPARE(answers, 0);
    QCOMPARE(chooser.callCount(), 1);
    QCOMPARE(chooser.lastPicturesOnly(), picturesOnly);
    QCOMPARE(chooser.lastParent(), &parent);
    // The callback writes to locals of this function, so waiting here also keeps them alive until
    // it has run.
    QTRY_COMPARE(answers, 1);
    QCOMPARE(answer.has_value(), !fileName.isEmpty());
    if (answer)
        QCOMPARE(*answer, fileName);
}

void TestToolkitAssets::chooserInstanceCanBeReplaced()
{
    ScriptedFileChooser chooser;
    FileChooser::setInstance(&chooser);
    QCOMPARE(&FileChooser::instance(), &chooser);
    // The shared instance points at a local object and has to be reset before that object goes out
    // of scope. Null brings back a different chooser.
    FileChooser::setInstance(nullptr);
    QVERIFY(&FileChooser::instance() != &chooser);
    QVERIFY(FileChooser::picturesFilter().contains(u"*.webp"_s));
}

QTEST_MAIN(TestToolkitAssets)
#include "tst_toolkit_assets.moc"
