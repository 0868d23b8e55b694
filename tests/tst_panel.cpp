// The settings panel of the real window, built from its layout.
#include "test_main.h"
#include "window_fixture.h"
#include "app/tform1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTemporaryDir>
#include <QMetaProperty>
#include <QWebEngineProfile>

#include <algorithm>
#include <type_traits>
#include <variant>

namespace {

struct Control
{
    const char *name;
    const char *kind;
    const char *parent;
    const char *text; // caption, preset text, selected entry or track bar position
    QRect geometry;
    const char *anchors; // "" where the form keeps left and top
    int tab;             // within the parent; -1 for labels, which take no focus
};

constexpr const char *S = "left,top,right";

// The panel as it must stand at the design size.
const Control kControls[] = {
    {"GroupBox1", "QGroupBox", "pProperty", "Obligatorios", {6, 8, 163, 161}, "", 0},
    {"GroupBox2", "QGroupBox", "pProperty", "No Visuales", {175, 8, 158, 122}, "", 1},
    {"GroupBox3", "QGroupBox", "pProperty", "Visuales", {339, 8, 199, 218}, "", 2},
    {"bMostrar", "QPushButton", "pProperty", "Generar Mapa", {6, 202, 99, 25}, "left,bottom", 3},
    {"GroupBox4", "QGroupBox", "pProperty", "StreetView", {544, 8, 213, 218}, S, 4},
    {"Button1", "QPushButton", "pProperty", "Alternar visibilidad SV", {111, 202, 122, 25}, "left,bottom", 6},

    // The two coordinate captions name what each box really feeds.
    {"lLong", "QLabel", "GroupBox1", "Latitud", {3, 32, 33, 13}, "", -1},
    {"eLong", "QLineEdit", "GroupBox1", "41.118698", {50, 29, 103, 21}, S, 0},
    {"lLat", "QLabel", "GroupBox1", "Longitud", {3, 56, 41, 13}, "", -1},
    {"eLat", "QLineEdit", "GroupBox1", "1.245507", {50, 53, 103, 21}, S, 1},
    {"lTypMap", "QLabel", "GroupBox1", "Tipo de mapa inicial", {3, 80, 92, 13}, "", -1},
    {"cbTypMap", "QComboBox", "GroupBox1", "ROADMAP", {50, 99, 103, 21}, S, 2},
    {"lZoom", "QLabel", "GroupBox1", "Zoom", {3, 134, 26, 13}, "", -1},
    {"tbZoom", "QSlider", "GroupBox1", "17", {45, 126, 112, 27}, S, 3},

    {"chZoomClick", "QCheckBox", "GroupBox2", "Zoom con clic de ratón", {16, 25, 132, 17}, S, 0},
    {"chDrag", "QCheckBox", "GroupBox2", "Poder mover el mapa", {16, 48, 132, 17}, S, 1},
    {"chTeclado", "QCheckBox", "GroupBox2", "Uso de teclado", {16, 71, 132, 17}, S, 2},
    {"chWheel", "QCheckBox", "GroupBox2", "Rueda de ratón", {16, 94, 132, 17}, S, 3},

    {"chShowTypeMap", "QCheckBox", "GroupBox3", "Mostrar tipo de mapa", {16, 23, 173, 17}, S, 0},
    {"Label3", "QLabel", "GroupBox3", "Posición", {27, 49, 38, 13}, "", -1},
    {"cbTMPosition", "QComboBox", "GroupBox3", "TOP_RIGHT", {71, 46, 110, 21}, S, 5},
    {"Label4", "QLabel", "GroupBox3", "Estilo", {27, 71, 25, 13}, "", -1},
    {"cbTMStyle", "QComboBox", "GroupBox3", "DEFAULT", {71, 68, 110, 21}, S, 6},
    {"chNavigation", "QCheckBox", "GroupBox3", "Mostrar navegación", {16, 95, 177, 17}, "", 1},
    {"Label2", "QLabel", "GroupBox3", "Posición", {27, 119, 38, 13}, "", -1},
    {"cbNPosition", "QComboBox", "GroupBox3", "TOP_LEFT", {71, 116, 110, 21}, S, 4},
    {"Label5", "QLabel", "GroupBox3", "Estilo", {27, 141, 25, 13}, "", -1},
    {"cbNStyle", "QComboBox", "GroupBox3", "DEFAULT", {71, 138, 110, 21}, S, 7},
    {"chScale", "QCheckBox", "GroupBox3", "Mostrar escala", {16, 167, 177, 17}, "", 2},
    {"Label1", "QLabel", "GroupBox3", "Posición", {27, 190, 38, 13}, "", -1},
    {"cbSPosition", "QComboBox", "GroupBox3", "BOTTOM_LEFT", {71, 187, 110, 21}, S, 3},

    {"chHombrecito", "QCheckBox", "GroupBox4", "Mostrar hombrecito en mapa", {16, 23, 187, 17}, S, 0},
    {"chDireccion", "QCheckBox", "GroupBox4", "Control de dirección", {16, 48, 162, 17}, "", 5},
    {"Label8", "QLabel", "GroupBox4", "Posición", {27, 71, 38, 13}, "", -1},
    {"cbDireccion", "QComboBox", "GroupBox4", "BOTTOM_RIGHT", {71, 68, 105, 21}, "", 3},
    {"chCloseButton", "QCheckBox", "GroupBox4", "Botón de cierre", {16, 95, 161, 17}, "", 1},
    {"chLinks", "QCheckBox", "GroupBox4", "Control de enlaces", {16, 115, 161, 17}, "", 6},
    {"chNavSV", "QCheckBox", "GroupBox4", "Control de navegación", {16, 138, 161, 17}, "", 7},
    {"Label7", "QLabel", "GroupBox4", "Posición", {27, 166, 38, 13}, "", -1},
    {"cbNavSV", "QComboBox", "GroupBox4", "TOP_LEFT", {71, 163, 105, 21}, "", 2},
    {"Label10", "QLabel", "GroupBox4", "Estilo", {27, 188, 25, 13}, "", -1},
    {"cbStyleNavSV", "QComboBox", "GroupBox4", "DEFAULT", {71, 185, 105, 21}, "", 4},
};

const QStringList kMapTypes{"HYBRID", "ROADMAP", "SATELLITE", "TERRAIN"};
const QStringList kPositions{"BOTTOM", "BOTTOM_LEFT", "BOTTOM_RIGHT", "LEFT", "RIGHT", "TOP", "TOP_LEFT", "TOP_RIGHT"};
const QStringList kMenuStyles{"DEFAULT", "DROPDOWN_MENU", "HORIZONTAL_BAR"};
const QStringList kNavigationStyles{"ANDROID", "DEFAULT", "SMALL", "ZOOM_PAN"};

QString shownText(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *list = qobject_cast<QComboBox *>(w))
        return list->currentText();
    if (auto *slider = qobject_cast<QSlider *>(w))
        return QString::number(slider->value());
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *frame = qobject_cast<QGroupBox *>(w))
        return frame->title();
    return QString();
}

const Control &control(const char *name)
{
    return *std::find_if(std::begin(kControls), std::end(kControls),
                         [name](const Control &c) { return qstrcmp(c.name, name) == 0; });
}

// The order Tab must visit the inputs in: frames by their place in the panel,
// then each frame's inputs by theirs.
QStringList expectedTabChain()
{
    QList<const Control *> focusable;
    for (const Control &c : kControls) {
        if (c.tab >= 0 && qstrcmp(c.kind, "QGroupBox") != 0)
            focusable.append(&c);
    }
    const auto key = [](const Control *c) {
        const bool inFrame = qstrcmp(c->parent, "pProperty") != 0;
        return std::make_pair(inFrame ? control(c->parent).tab : c->tab, inFrame ? c->tab : -1);
    };
    std::stable_sort(focusable.begin(), focusable.end(),
                     [&key](const Control *a, const Control *b) { return key(a) < key(b); });
    QStringList names;
    for (const Control *c : focusable)
        names << c->name;
    return names;
}

} // namespace

class TestPanel final : public QObject, private WindowFixture
{
    Q_OBJECT

private:


private slots:
    void init()
    {
        QVERIFY(openWindow());
    }
    void cleanup() { form.reset(); }

    void controlsStandAsLaidOut_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kControls)); ++i)
            QTest::newRow(kControls[i].name) << i;
    }

    void controlsStandAsLaidOut()
    {
        QFETCH(int, row);
        const Control &c = kControls[row];
        QWidget *w = child(c.name);
        QCOMPARE(w->metaObject()->className(), c.kind);
        QCOMPARE(w->parentWidget()->objectName(), QString(c.parent));
        QCOMPARE(shownText(w), QString::fromUtf8(c.text));
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // A caption's width is its text's, whatever the font.
            QCOMPARE(label->pos(), c.geometry.topLeft());
            QCOMPARE(label->height(), c.geometry.height());
            QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()));
        } else {
            QCOMPARE(w->geometry(), c.geometry);
        }
        QCOMPARE(w->property("anchors").toString(), QString(c.anchors));
        QVERIFY(w->isVisible());
        if (auto *box = qobject_cast<QCheckBox *>(w))
            QVERIFY(box->isChecked());
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // Each caption names the input to its right.
            QVERIFY(label->buddy());
            QVERIFY(label->buddy()->x() > label->x());
        }
    }

    // The one list of the inputs names each input of the panel once, and each
    // by a widget whose value is of its field's kind.
    void theInputListHoldsEveryInputOnce()
    {
        QStringList listed;
        for (const MapInput &input : kMapInputs) {
            QWidget *widget = child(input.widget);
            const QMetaType kind = widget->metaObject()->userProperty().metaType();
            const QMetaType field = std::visit(
                [](auto member) {
                    return QMetaType::fromType<std::remove_reference_t<decltype(MapSettings().*member)>>();
                },
                input.field);
            QVERIFY2(kind == field, input.widget);
            listed << input.widget;
        }
        QStringList inputs;
        for (QWidget *widget : child("pProperty")->findChildren<QWidget *>()) {
            if (qobject_cast<QLineEdit *>(widget) || qobject_cast<QComboBox *>(widget)
                || qobject_cast<QCheckBox *>(widget) || qobject_cast<QSlider *>(widget))
                inputs << widget->objectName();
        }
        inputs.sort();
        listed.sort();
        QCOMPARE(listed, inputs);
    }

    void trackBarRunsFromZeroToTwenty()
    {
        auto *zoom = child<QSlider>("tbZoom");
        QCOMPARE(zoom->orientation(), Qt::Horizontal);
        QCOMPARE(zoom->minimum(), 0);
        QCOMPARE(zoom->maximum(), 20);
        QCOMPARE(zoom->value(), 17);
    }

    void listsOfferTheirWordsInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("cbTypMap") << "cbTypMap" << kMapTypes;
        for (const char *name : {"cbTMPosition", "cbNPosition", "cbSPosition", "cbDireccion", "cbNavSV"})
            QTest::newRow(name) << name << kPositions;
        QTest::newRow("cbTMStyle") << "cbTMStyle" << kMenuStyles;
        for (const char *name : {"cbNStyle", "cbStyleNavSV"})
            QTest::newRow(name) << name << kNavigationStyles;
    }

    void listsOfferTheirWordsInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, entries);
        auto *list = child<QComboBox>(qPrintable(name));
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->itemText(i);
        QCOMPARE(shown, entries);
    }

    void listsCanNeitherBeTypedIntoNorEmptied()
    {
        for (QComboBox *list : form->findChild<QWidget *>("pProperty")->findChildren<QComboBox *>()) {
            QVERIFY2(!list->isEditable(), qPrintable(list->objectName()));
            list->setFocus();
            QTest::keyClicks(list, "xyz");
            QVERIFY(list->currentIndex() >= 0);
            for (const Qt::Key key : {Qt::Key_Home, Qt::Key_Up, Qt::Key_PageUp, Qt::Key_End, Qt::Key_Down,
                                      Qt::Key_PageDown, Qt::Key_Delete, Qt::Key_Backspace}) {
                QTest::keyClick(list, key);
                QVERIFY2(list->currentIndex() >= 0, qPrintable(list->objectName()));
                QVERIFY(list->findText(list->currentText()) >= 0);
            }
        }
    }

    void tabVisitsEveryInputInTheLayoutsOrder()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        const QStringList chain = expectedTabChain();
        child(qPrintable(chain.first()))->setFocus(Qt::TabFocusReason);
        QStringList visited{QApplication::focusWidget()->objectName()};
        for (int i = 1; i < chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited, chain);
    }

    void wideningStretchesOnlyTheStreetViewFrame()
    {
        QHash<QString, QRect> before;
        for (const Control &c : kControls)
            before.insert(c.name, child(c.name)->geometry());

        form->resize(form->width() + 223, form->height());
        TRY_COMPARE(child("pProperty")->width(), 777 + 223);

        for (const Control &c : kControls) {
            QRect expected = before.value(c.name);
            if (QByteArray(c.name) == "GroupBox4" || QByteArray(c.name) == "chHombrecito")
                expected.setWidth(expected.width() + 223);
            QCOMPARE(child(c.name)->geometry(), expected);
        }
    }

    void buttonsFollowThePanelsBottomEdge()
    {
        auto *properties = child("pProperty");
        auto *splitter = child<QSplitter>("Splitter1");
        for (const int height : {300, 180}) {
            splitter->setSizes({height, splitter->height() - height - splitter->handleWidth()});
            TRY_COMPARE(splitter->widget(0)->height(), height);
            // Shorter than its design, the panel keeps it and scrolls.
            QCOMPARE(properties->height(), qMax(height, 233));
            for (const char *name : {"bMostrar", "Button1"}) {
                const QRect button = child(name)->geometry();
                QCOMPARE(properties->height() - button.bottom() - 1, 6);
                QCOMPARE(button.topLeft().x(), control(name).geometry.x());
                QCOMPARE(button.size(), control(name).geometry.size());
            }
        }
    }
};

STUB_TEST_MAIN(TestPanel)
#include "tst_panel.moc"
