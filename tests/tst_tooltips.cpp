// Each input's tooltip names the map options the input really reaches in DoWeb,
// and says so when today's map service ignores it: the real window, the shipped
// page and the stand-in library's log of what each click built.
#include "engine_sync.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>

#include <algorithm>

namespace {

QJsonObject parsed(const QString &json)
{
    return QJsonDocument::fromJson(json.toUtf8()).object();
}

// How the tooltips word what today's map service no longer honours.
const QString kWithdrawn = QStringLiteral("retiró este control en 2013");
const QString kIgnoredSince316 = QStringLiteral("no tiene en cuenta esta opción\ndesde su versión 3.16");
const QString kCentredPositions =
    QStringLiteral("BOTTOM, TOP, LEFT y RIGHT se pasan hoy como\nBOTTOM_CENTER, TOP_CENTER, LEFT_CENTER y RIGHT_CENTER");

// Every option of a logged construction, by its dotted path, as JSON text.
QHash<QString, QString> leaves(const QJsonObject &options, const QString &prefix = QString())
{
    QHash<QString, QString> found;
    for (auto it = options.begin(); it != options.end(); ++it) {
        const QString path = prefix + it.key();
        if (it->isObject())
            found.insert(leaves(it->toObject(), path + u'.'));
        else
            found.insert(path, QJsonDocument(QJsonArray{*it}).toJson(QJsonDocument::Compact));
    }
    return found;
}

QStringList changedOptions(const QJsonObject &before, const QJsonObject &after)
{
    const QHash<QString, QString> a = leaves(before);
    const QHash<QString, QString> b = leaves(after);
    QStringList changed;
    for (auto it = b.begin(); it != b.end(); ++it) {
        // Each rebuild binds a new panorama; that is not the input's doing.
        if (it.key() != QLatin1String("streetView") && a.value(it.key()) != it.value())
            changed << it.key();
    }
    changed.sort();
    return changed;
}

// Each option path a tooltip names on its "Opción del mapa:" or "Opción del panorama:" lines.
QStringList namedOptions(const QString &tooltip, const QString &label)
{
    const QRegularExpression line(QStringLiteral("^") + QRegularExpression::escape(label)
                                      + QStringLiteral(": ([A-Za-z.]+)"),
                                  QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = line.globalMatch(tooltip); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// A named option accounts for its own path and for the paths inside it (center: center.lat).
bool matches(const QStringList &named, const QStringList &changed)
{
    const auto covers = [](const QString &name, const QString &path) {
        return path == name || path.startsWith(name + u'.');
    };
    for (const QString &path : changed) {
        if (std::none_of(named.begin(), named.end(), [&](const QString &n) { return covers(n, path); }))
            return false;
    }
    for (const QString &name : named) {
        if (std::none_of(changed.begin(), changed.end(), [&](const QString &p) { return covers(name, p); }))
            return false;
    }
    return true;
}

// Moves an input to another value than the one it holds.
void change(QWidget *input)
{
    if (auto *edit = qobject_cast<QLineEdit *>(input))
        edit->setText(QStringLiteral("10.5"));
    else if (auto *list = qobject_cast<QComboBox *>(input))
        list->setCurrentIndex((list->currentIndex() + 1) % list->count());
    else if (auto *slider = qobject_cast<QSlider *>(input))
        slider->setValue(slider->value() - 1);
    else if (auto *box = qobject_cast<QCheckBox *>(input))
        box->toggle();
    else
        qFatal("no way to change %s", qPrintable(input->objectName()));
}

} // namespace

// One window serves every row: each row compares two clicks of its own. It
// has the 2010 library, where every option the page passes takes its input's
// value; today's has no navigation styles, so two inputs reach nothing there.
class TestTooltips final : public QObject, private WindowFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(openWindow(StubMapLibrary::Mode::Of2010));
        QVERIFY(waitForMapPage());
        QVERIFY(waitForMap());
    }
    void cleanupTestCase() { form.reset(); }

    void eachTooltipNamesTheOptionItsInputReaches_data()
    {
        QTest::addColumn<QString>("ignoredNote"); // what the tooltip must say the service ignores
        for (const char *input : {"eLong", "eLat", "cbTypMap", "tbZoom", "chZoomClick", "chDrag", "chTeclado",
                                  "chWheel", "chShowTypeMap", "cbTMPosition", "cbTMStyle", "chNavigation",
                                  "cbNPosition", "chScale", "chHombrecito", "chDireccion", "cbDireccion",
                                  "chCloseButton", "chLinks", "chNavSV", "cbNavSV"})
            QTest::newRow(input) << QString();
        // Today's controls have no styles.
        for (const char *input : {"cbNStyle", "cbStyleNavSV"})
            QTest::newRow(input) << kWithdrawn;
        QTest::newRow("cbSPosition") << kIgnoredSince316;
    }

    void eachTooltipNamesTheOptionItsInputReaches()
    {
        QFETCH(QString, ignoredNote);
        QWidget *input = child(QTest::currentDataTag());
        const QString tooltip = input->toolTip();
        const QStringList onMap = namedOptions(tooltip, "Opción del mapa");
        const QStringList onPanorama = namedOptions(tooltip, "Opción del panorama");
        QVERIFY2(!onMap.isEmpty() || !onPanorama.isEmpty(), qPrintable(tooltip));

        const QJsonObject mapBefore = parsed(optionsOf(generate()));
        const QJsonObject panoramaBefore = parsed(optionsOf(stubLog(page(), "StreetViewPanorama").constLast()));
        change(input);
        const QJsonObject mapAfter = parsed(optionsOf(generate()));
        const QJsonObject panoramaAfter = parsed(optionsOf(stubLog(page(), "StreetViewPanorama").constLast()));
        const QStringList mapChanged = changedOptions(mapBefore, mapAfter);
        const QStringList panoramaChanged = changedOptions(panoramaBefore, panoramaAfter);
        QVERIFY2(matches(onMap, mapChanged),
                 qPrintable(QString("names %1, reaches %2").arg(onMap.join(' '), mapChanged.join(' '))));
        QVERIFY2(matches(onPanorama, panoramaChanged),
                 qPrintable(QString("names %1, reaches %2").arg(onPanorama.join(' '), panoramaChanged.join(' '))));

        for (const QString &note : {kWithdrawn, kIgnoredSince316})
            QCOMPARE(tooltip.contains(note), note == ignoredNote);
        auto *list = qobject_cast<QComboBox *>(input);
        QCOMPARE(tooltip.contains(kCentredPositions), list && list->findText("BOTTOM") >= 0);
    }
};

STUB_TEST_MAIN(TestTooltips)
#include "tst_tooltips.moc"
