// "Guardar imagen del mapa…" and "Copiar imagen del mapa": the picture holds
// what the engine draws of the page, at the screen's pixel ratio. Each scale
// runs this program again as a child on a screen of that scale: offscreen, on
// a screen the design size fits, or on the X server this program was given.
#include "app/map_notice.h"
#include "child_on_screen.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAction>
#include <QClipboard>
#include <QFile>

namespace {

const QString kOneScaleSwitch = QStringLiteral("--at-this-scale");

// The map area in colours of its own: the map's half, the panorama's half,
// and a square in the top left corner, under the notice.
const QColor kMapColour(200, 30, 40);
const QColor kPanoramaColour(30, 60, 210);
const QColor kCornerColour(20, 180, 60);
constexpr int kCornerSide = 8;
const QString kPaint = QStringLiteral(
    "(function(){document.getElementById('map_canvas').style.background='rgb(200,30,40)';"
    "document.getElementById('streetview').style.background='rgb(30,60,210)';"
    "var c=document.createElement('div');"
    "c.style.cssText='position:absolute;left:0;top:0;width:8px;height:8px;background:rgb(20,180,60)';"
    "document.body.appendChild(c);})()");

QString colourAt(const QImage &image, QPoint at)
{
    const QColor c = image.pixelColor(at);
    return QString("at %1,%2: %3,%4,%5").arg(at.x()).arg(at.y()).arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

// The child's side: the window at the scale it was started with.
class TestOneScale final : public QObject, private WindowFixture
{
    Q_OBJECT

private:
    QString savePath;
    // The scale this child was started at, as given, not as Qt works it out.
    const int scale = qEnvironmentVariableIntValue("QT_SCALE_FACTOR");

    QWebEngineView *view() { return child<QWebEngineView>("wbWeb"); }
    MapNotice *notice() { return child<MapNotice>("mapNotice"); }

    // The colour a picture of the map area should have at a point of the view.
    static QColor expectedAt(QPoint at, QSize view)
    {
        if (at.x() < kCornerSide && at.y() < kCornerSide)
            return kCornerColour;
        return at.y() < view.height() / 2 ? kMapColour : kPanoramaColour;
    }
    // Whether picture shows the coloured map area, point by point, at the scale given.
    void verifyShowsTheMapArea(const QImage &picture)
    {
        const QSize size = view()->size();
        QCOMPARE(picture.size(), size * scale);
        const QRect noticed = notice()->geometry();
        const QList<QPoint> points{
            {kCornerSide / 2, kCornerSide / 2},            // the corner, under the notice
            {kCornerSide + 2, kCornerSide + 2},            // beside it, where the map starts
            noticed.center(),                              // the map under the notice
            {size.width() / 2, size.height() / 4},         // the map's half
            {size.width() / 4, size.height() * 3 / 4},     // the panorama's half
            {size.width() - 1, size.height() - 1},         // the last point of the view
        };
        for (const QPoint &at : points) {
            const QPoint device = at * scale;
            QVERIFY2(picture.pixelColor(device) == expectedAt(at, size), qPrintable(colourAt(picture, device)));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(openWindow());
        form->setSaveFileChooser([this](const QString &, const QString &, const QString &) { return savePath; });
        savePath = folder.filePath("mapa.png");
        QVERIFY(waitForMapPage());
        TRY_VERIFY(form->findChild<QAction *>("saveMapPictureAction")->isEnabled());
        eval(kPaint);
        qInfo("scale %d, the view %dx%d, device pixel ratio %g", scale, view()->width(), view()->height(),
              view()->devicePixelRatioF());
        // On screen once the engine's frame reaches the window: the panorama's
        // half, which no notice covers, in its colour.
        const QPoint panorama(view()->width() / 2, view()->height() * 3 / 4);
        TRY_COMPARE(view()->grab().toImage().pixelColor(panorama * scale), kPanoramaColour);
    }

    // With a notice over the map: the one of the first picture saved.
    void theSavedPictureIsTheMapAreaAsTheEngineDrawsIt()
    {
        // It stays for the rest of the test, however slow the machine.
        notice()->setPassingMs(3600000);
        view()->focusProxy()->setFocus();
        QTest::keyClick(view()->focusProxy(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(notice()->isVisible());
        QVERIFY(QFile::remove(savePath));
        QTest::keyClick(view()->focusProxy(), Qt::Key_E, Qt::ControlModifier);
        QFile file(savePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage picture = QImage::fromData(bytes, "PNG");
        QVERIFY(!picture.hasAlphaChannel());
        verifyShowsTheMapArea(picture);
        if (view()->width() == 777)
            QCOMPARE(picture.width(), 777 * scale);
    }

    void theCopiedPictureIsTheSavedOne()
    {
        QGuiApplication::clipboard()->clear();
        QVERIFY(triggerAction("copyMapPictureAction"));
        QCOMPARE(notice()->text(), QString("Imagen del mapa copiada al portapapeles."));
        QImage copied = QGuiApplication::clipboard()->image();
        verifyShowsTheMapArea(copied);
        // A PNG file holds pixels, not the screen's ratio to them.
        copied.setDevicePixelRatio(1);
        const QImage saved(savePath, "PNG");
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), saved.convertToFormat(QImage::Format_RGB32));
    }
};

class TestMapPicture final : public QObject
{
    Q_OBJECT

private slots:
    void thePictureIsWhatTheEngineDrawsAtEachScale_data()
    {
        QTest::addColumn<QString>("scale");
        QTest::newRow("scale 1") << "1";
        QTest::newRow("scale 2") << "2";
    }

    void thePictureIsWhatTheEngineDrawsAtEachScale()
    {
        QFETCH(QString, scale);
        // Offscreen, on a screen with room for the window at its design size at scale 2, frame included.
        const bool offscreen = QGuiApplication::platformName() == QLatin1String("offscreen");
        QVERIFY(childPasses(kOneScaleSwitch, scale, offscreen ? QSize(2000, 1600) : QSize()));
    }
};

int main(int argc, char *argv[])
{
    EngineStart engine(argc, argv);
    StubMapLibrary::registerScheme();
    QApplication application(engine.argc(), engine.argv());
    if (application.arguments().contains(kOneScaleSwitch)) {
        TestOneScale test;
        return QTest::qExec(&test, {application.arguments().constFirst()});
    }
    TestMapPicture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_map_picture.moc"
