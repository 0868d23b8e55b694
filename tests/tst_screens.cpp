// The window on screens of every size and scale: each case runs this program
// again as a child on an offscreen screen of that size and scale, where the
// window must fit and its panel stay whole.
#include "app/start_up.h"
#include "child_on_screen.h"
#include "test_main.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>

namespace {

const QString kOneScreenSwitch = QStringLiteral("--on-this-screen");
const QSize kDesignSize(777, 608);
const QSize kPanelSize(777, 233);

// The inputs of a frame, or of the whole panel.
QList<QWidget *> inputsOf(QWidget *parent)
{
    QList<QWidget *> inputs;
    for (QWidget *w : parent->findChildren<QWidget *>()) {
        if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
            inputs << w;
    }
    return inputs;
}

} // namespace

// The child's side: the window on the screen it was started on.
class TestOneScreen final : public QObject, private WindowFixture
{
    Q_OBJECT

    QScrollArea *scroller() { return qobject_cast<QScrollArea *>(child("pProperty")->parentWidget()->parentWidget()); }

private slots:
    void init() { QVERIFY(openWindow()); }
    void cleanup() { form.reset(); }

    void theWindowFitsTheAvailableArea()
    {
        const QRect area = form->screen()->availableGeometry();
        const QMargins frame = form->windowHandle()->frameMargins();
        qInfo("available %dx%d, frame %d+%d, window %dx%d", area.width(), area.height(),
              frame.left() + frame.right(), frame.top() + frame.bottom(), form->width(), form->height());
        QVERIFY(area.contains(form->frameGeometry()));
        QCOMPARE(form->size(), kDesignSize.boundedTo(area.size().shrunkBy(frame)));
        QVERIFY((form->frameGeometry().center() - area.center()).manhattanLength() <= 1);
    }

    void thePanelScrollsOnlyWhenSmallerThanItsDesign()
    {
        QScrollArea *scroll = scroller();
        QVERIFY(scroll);
        QWidget *panel = child("pProperty");
        QWidget *viewport = scroll->viewport();
        const QSize room = scroll->size();
        const bool narrower = room.width() < kPanelSize.width();
        TRY_COMPARE(scroll->horizontalScrollBar()->isVisible(), narrower);
        // A horizontal bar takes height too.
        QCOMPARE(scroll->verticalScrollBar()->isVisible(),
                 room.height() < kPanelSize.height() + (narrower ? scroll->horizontalScrollBar()->height() : 0));
        QCOMPARE(panel->size(), kPanelSize.expandedTo(viewport->size()));
        // Every input comes into sight, the StreetView frame's among them, with the
        // panel's pane at its shortest as well.
        auto *splitter = child<QSplitter>("Splitter1");
        for (const int paneHeight : {splitter->sizes().constFirst(), 0}) {
            splitter->setSizes({paneHeight, splitter->height()});
            if (paneHeight == 0)
                TRY_VERIFY(scroll->height() < kPanelSize.height() / 2);
            const QList<QWidget *> streetView = inputsOf(child("GroupBox4"));
            QCOMPARE(streetView.size(), 8);
            for (QWidget *input : inputsOf(panel)) {
                // The whole input: for a text box, ensureWidgetVisible shows its cursor alone.
                const QPoint centre = input->mapTo(panel, input->rect().center());
                scroll->ensureVisible(centre.x(), centre.y(), input->width() / 2 + 1, input->height() / 2 + 1);
                const QRect shown(input->mapTo(viewport, QPoint(0, 0)), input->size());
                QVERIFY2(viewport->rect().contains(shown), qPrintable(input->objectName()));
            }
        }
    }

    void noCaptionOrValueIsCut()
    {
        QCOMPARE(QFontInfo(form->font()).family(), QString("Tahoma"));
        QCOMPARE(QFontInfo(form->font()).pixelSize(), 11);
        // The captions of check boxes and buttons, in the room their style gives the text.
        for (QAbstractButton *button : child("pProperty")->findChildren<QAbstractButton *>()) {
            QStyleOptionButton option;
            option.initFrom(button);
            const bool box = qobject_cast<QCheckBox *>(button);
            const QRect contents = button->style()->subElementRect(
                box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
            const int width = button->fontMetrics().horizontalAdvance(button->text());
            QVERIFY2(width <= contents.width(), qPrintable(QString("%1: %2 px, the room %3 px")
                                                                .arg(button->objectName())
                                                                .arg(width)
                                                                .arg(contents.width())));
        }
        const QList<QComboBox *> lists = child("pProperty")->findChildren<QComboBox *>();
        QCOMPARE(lists.size(), 9);
        for (QComboBox *list : lists) {
            QStyleOptionComboBox option;
            option.initFrom(list);
            const QRect field =
                list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
            for (int i = 0; i < list->count(); ++i) {
                // The style draws the value a pixel in from either side of the field.
                const int width = list->fontMetrics().horizontalAdvance(list->itemText(i));
                QVERIFY2(width <= field.width() - 2, qPrintable(QString("%1: %2 is %3 px, the field %4 px")
                                                                   .arg(list->objectName(), list->itemText(i))
                                                                   .arg(width)
                                                                   .arg(field.width())));
            }
        }
    }

    void noResizeGoesPastWhatTheGraphicsHold()
    {
        form->resize(32767, 32767);
        const QSize device = form->size() * form->devicePixelRatio();
        QVERIFY2(device.width() <= 8192 && device.height() <= 8192,
                 qPrintable(QString("%1x%2").arg(device.width()).arg(device.height())));
        QVERIFY(device.width() > 8000);
    }
};

class TestScreens final : public QObject
{
    Q_OBJECT

private slots:
    void theWindowFitsEveryScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("scale");
        QTest::newRow("a desktop") << QSize(1280, 1024) << "1";
        QTest::newRow("the design's own size") << kDesignSize << "1";
        QTest::newRow("a small laptop") << QSize(1024, 600) << "1";
        // As a 1920 x 1080 laptop at 200 % is.
        QTest::newRow("scale 2") << QSize(1280, 1024) << "2";
    }

    void theWindowFitsEveryScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, scale);
        QVERIFY(childPasses(kOneScreenSwitch, scale, screen));
    }
};

int main(int argc, char *argv[])
{
    EngineStart engine(argc, argv);
    StubMapLibrary::registerScheme();
    QApplication application(engine.argc(), engine.argv());
    if (application.arguments().contains(kOneScreenSwitch)) {
        // As the program starts, which makes the layout's font available.
        const std::future<QList<QImage>> icon = prepareProgram(&application);
        TestOneScreen test;
        return QTest::qExec(&test, {application.arguments().constFirst()});
    }
    TestScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_screens.moc"
