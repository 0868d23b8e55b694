// Every text of the window reads on a light desktop and on dark ones: each
// text's pixels, as the window draws them, against the same place drawn
// without the text, at a contrast of 4.5 : 1 at least.
#include "app/contrast.h"
#include "app/map_notice.h"
#include "app/panel_bar.h"
#include "bridge/map_health.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QStyle>

#include <functional>

namespace {

// Debian's qt6ct writes a colour scheme as the colours of Qt's roles, in
// their order, for each group.
const QString kQt6ctDarker = QStringLiteral("/usr/share/qt6ct/colors/darker.conf");

QPalette qt6ctScheme(const QString &path)
{
    const QSettings scheme(path, QSettings::IniFormat);
    QPalette palette;
    const std::pair<QPalette::ColorGroup, const char *> groups[] = {
        {QPalette::Active, "ColorScheme/active_colors"},
        {QPalette::Inactive, "ColorScheme/inactive_colors"},
        {QPalette::Disabled, "ColorScheme/disabled_colors"}};
    for (const auto &[group, key] : groups) {
        const QStringList colours = scheme.value(key).toStringList();
        for (int role = 0; role < colours.size() && role < QPalette::NColorRoles; ++role) {
            if (QPalette::ColorRole(role) != QPalette::NoRole)
                palette.setColor(group, QPalette::ColorRole(role), QColor(colours[role].trimmed()));
        }
    }
    return palette;
}

// A dark palette made as Qt's own style makes one: light text on dark grey,
// with the pale yellow tooltips a palette has unless told otherwise.
QPalette darkWithPaleTooltips()
{
    const QColor window(50, 50, 50);
    return QPalette(QColor(240, 240, 240), window, window.lighter(150), window.darker(150), window.darker(130),
                    QColor(240, 240, 240), window.darker(140));
}

// One text the window shows: where it is drawn, and how to write it there,
// so that the same place can be drawn without it.
struct ShownText
{
    QString name;
    QWidget *widget;
    QRect area; // in widget
    QString text;
    std::function<void(const QString &)> write;
};

QString nameOf(QWidget *widget, const QString &text)
{
    return widget->objectName().isEmpty() ? widget->parentWidget()->objectName() + ": " + text.left(20)
                                          : widget->objectName();
}

QList<ShownText> shownTexts(QWidget &window, PanelBar &bar)
{
    QList<ShownText> texts;
    for (QWidget *w : window.findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << ShownText{nameOf(w, label->text()), w, w->rect(), label->text(),
                               [label](const QString &t) { label->setText(t); }};
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << ShownText{nameOf(w, button->text()), w, w->rect(), button->text(),
                               [button](const QString &t) { button->setText(t); }};
        else if (auto *frame = qobject_cast<QGroupBox *>(w))
            texts << ShownText{nameOf(w, frame->title()), w, w->rect(), frame->title(),
                               [frame](const QString &t) { frame->setTitle(t); }};
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            texts << ShownText{nameOf(w, edit->text()), w, w->rect(), edit->text(),
                               [edit](const QString &t) { edit->setText(t); }};
        else if (auto *list = qobject_cast<QComboBox *>(w))
            texts << ShownText{nameOf(w, list->currentText()), w, w->rect(), list->currentText(),
                               [list](const QString &t) { list->setItemText(list->currentIndex(), t); }};
    }
    for (int panel = 0; panel < bar.panelCount(); ++panel)
        texts << ShownText{QString("StatusBar1 panel %1").arg(panel), &bar, bar.panelRect(panel),
                           bar.panelText(panel), [&bar, panel](const QString &t) { bar.setPanelText(panel, t); }};
    return texts;
}

// The lowest contrast of a pixel of the text against the same pixel drawn
// without it, as the window draws that place; 1 for a text that shows nothing.
double measuredContrast(QWidget &window, const ShownText &shown)
{
    const QRect area(shown.widget->mapTo(&window, shown.area.topLeft()), shown.area.size());
    const QImage with = window.grab(area).toImage();
    shown.write(QString(shown.text.size(), u' '));
    const QImage without = window.grab(area).toImage();
    shown.write(shown.text);
    double lowest = 21;
    bool drawn = false;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            drawn = true;
            lowest = std::min(lowest, contrastRatio(with.pixelColor(x, y), without.pixelColor(x, y)));
        }
    }
    return drawn ? lowest : 1;
}

} // namespace

class TestContrast final : public QObject, private WindowFixture
{
    Q_OBJECT

    QPalette startingPalette_;

private slots:
    void initTestCase() { startingPalette_ = QApplication::palette(); }

    void cleanup()
    {
        form.reset();
        QApplication::setPalette(startingPalette_);
    }

    void theRatioIsWcags_data()
    {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
        QTest::newRow("the same colour") << QColor(187, 219, 255) << QColor(187, 219, 255) << 1.0;
        // The lightest grey that reads on white, and the one just lighter.
        QTest::newRow("#767676 on white") << QColor(0x76, 0x76, 0x76) << QColor(Qt::white) << 4.54;
        QTest::newRow("#777777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("pure blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    }

    void theRatioIsWcags()
    {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.005, qPrintable(QString::number(contrastRatio(a, b))));
    }

    void aColourThatDoesNotReadMovesItsLightnessJustUntilItDoes_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("kept");
        QTest::newRow("the link's blue on a light bar") << QColor(Qt::blue) << QColor(0xef, 0xef, 0xef) << true;
        QTest::newRow("the link's blue on a dark bar") << QColor(Qt::blue) << QColor(0x42, 0x42, 0x45) << false;
        QTest::newRow("yellow on white") << QColor(Qt::yellow) << QColor(Qt::white) << false;
        QTest::newRow("grey on mid grey") << QColor(128, 128, 128) << QColor(118, 118, 118) << false;
        QTest::newRow("black on black") << QColor(Qt::black) << QColor(Qt::black) << false;
    }

    void aColourThatDoesNotReadMovesItsLightnessJustUntilItDoes()
    {
        QFETCH(QColor, colour);
        QFETCH(QColor, background);
        QFETCH(bool, kept);
        const QColor readable = readableOn(colour, background);
        const double ratio = contrastRatio(readable, background);
        QVERIFY2(ratio >= kReadableContrast, qPrintable(QString::number(ratio)));
        if (kept) {
            QCOMPARE(readable, colour);
            return;
        }
        QVERIFY2(ratio < kReadableContrast + 0.5, qPrintable(QString::number(ratio)));
        if (colour.hslHue() >= 0)
            QVERIFY2(qAbs(readable.hslHue() - colour.hslHue()) <= 1, qPrintable(readable.name()));
    }

    void everyTextReadsOnWhatItIsDrawnOn_data()
    {
        QTest::addColumn<QString>("desktop");
        QTest::addColumn<bool>("whileOpen"); // the desktop turns to it while the window is open
        for (const char *desktop : {"light", "qt6ct darker", "dark, pale tooltips"}) {
            QTest::addRow("%s", desktop) << desktop << false;
            QTest::addRow("%s, turned to while open", desktop) << desktop << true;
        }
    }

    void everyTextReadsOnWhatItIsDrawnOn()
    {
        QFETCH(QString, desktop);
        QFETCH(bool, whileOpen);
        QPalette palette = QApplication::style()->standardPalette();
        if (desktop == "qt6ct darker") {
            QVERIFY2(QFile::exists(kQt6ctDarker), "qt6ct's colour schemes are missing: scripts/deps.sh installs qt6ct");
            palette = qt6ctScheme(kQt6ctDarker);
        } else if (desktop == "dark, pale tooltips") {
            palette = darkWithPaleTooltips();
        }
        if (!whileOpen)
            QApplication::setPalette(palette);
        // The library missing: the notice stays, with "Reintentar".
        QVERIFY(openWindow(StubMapLibrary::Mode::Withhold));
        form->findChild<MapHealth *>()->setRetryIntervals(3600000, 3600000);
        auto *notice = child<MapNotice>("mapNotice");
        TRY_VERIFY(notice->isVisible() && notice->offersRetry());
        if (whileOpen)
            QApplication::setPalette(palette);
        // Widgets hear of the desktop's palette through events.
        TRY_COMPARE(child("eLat")->palette().color(QPalette::Base), palette.color(QPalette::Base));
        child("wbWeb")->setFocus();
        // Whole pixels, each in the text's colour or untouched.
        QFont font = form->font();
        font.setStyleStrategy(QFont::NoAntialias);
        form->setFont(font);
        QCOMPARE(form->palette().color(QPalette::Window), QColor(187, 219, 255));

        QStringList unreadable;
        const QList<ShownText> texts = shownTexts(*form, *child<PanelBar>("StatusBar1"));
        QVERIFY(texts.size() > 45);
        for (const ShownText &shown : texts) {
            const double ratio = measuredContrast(*form, shown);
            qInfo("%-32s %6.2f", qPrintable(shown.name), ratio);
            if (ratio < kReadableContrast)
                unreadable << QString("%1 (%2)").arg(shown.name).arg(ratio, 0, 'f', 2);
        }
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(", ")));
    }
};

STUB_TEST_MAIN(TestContrast)
#include "tst_contrast.moc"
