// The window as a screen reader meets it, through Qt's accessibility: what each
// control says, the map, the status bar, the notice, the menu and the focus.
// Qt tells a screen reader anything only on a platform with accessibility, so
// the test runs on an X server with the desktop's accessibility bus.
#include "engine_sync.h"
#include "test_main.h"
#include "url_catcher.h"
#include "window_fixture.h"
#include "app/focus_ring.h"
#include "app/map_notice.h"
#include "app/panel_bar.h"
#include "app/tform1.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWebEngineView>

namespace {

const QUrl kSite("https://maps.google.com");

// One event Qt sent a screen reader, as it stood when sent.
struct Heard
{
    QAccessible::Event type;
    QObject *object;
    bool valid;
    // Whether a screen reader finds the node in the tree, where its parent
    // counts it among its children: it passes over events of others.
    bool inTree;
    QAccessible::Role role;
    // The objects of the nodes above it, nearest first.
    QObjectList above;
    QString name;
    // The text an insertion or removal carries, or an announcement's message.
    QString text;
};

QList<Heard> heard;

void hear(QAccessibleEvent *event)
{
    Heard h{event->type(), event->object(), false, false, QAccessible::NoRole, {}, QString(), QString()};
    if (event->type() != QAccessible::ObjectDestroyed) {
        if (QAccessibleInterface *node = event->accessibleInterface(); node && node->isValid()) {
            h.valid = true;
            h.inTree = node->parent() && node->parent()->indexOfChild(node) >= 0;
            h.role = node->role();
            h.name = node->text(QAccessible::Name);
            for (QAccessibleInterface *up = node->parent(); up; up = up->parent())
                h.above << up->object();
        }
    }
    if (event->type() == QAccessible::TextInserted)
        h.text = static_cast<QAccessibleTextInsertEvent *>(event)->textInserted();
    else if (event->type() == QAccessible::TextRemoved)
        h.text = static_cast<QAccessibleTextRemoveEvent *>(event)->textRemoved();
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    else if (event->type() == QAccessible::Announcement)
        h.text = static_cast<QAccessibleAnnouncementEvent *>(event)->message();
#endif
    heard << h;
}

QList<Heard> heardOf(QAccessible::Event type, const QObject *object = nullptr)
{
    QList<Heard> found;
    for (const Heard &h : std::as_const(heard)) {
        if (h.type == type && (!object || h.object == object))
            found << h;
    }
    return found;
}

QAccessibleInterface *node(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QStringList childNames(QAccessibleInterface *parent)
{
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        names << parent->child(i)->text(QAccessible::Name);
    return names;
}

// The names of what labels node.
QStringList labelNames(QAccessibleInterface *node)
{
    QStringList names;
    for (const auto &relation : node->relations(QAccessible::Label))
        names << relation.first->text(QAccessible::Name);
    return names;
}

bool isAncestor(QAccessibleInterface *ancestor, QAccessibleInterface *node)
{
    for (QAccessibleInterface *up = node->parent(); up; up = up->parent()) {
        if (up == ancestor)
            return true;
    }
    return false;
}

// What a Linux screen reader calls node by: what labels it, but the frames it
// lies in, else its own name.
QString calledBy(QAccessibleInterface *node)
{
    QStringList labels;
    for (const auto &relation : node->relations(QAccessible::Label)) {
        if (!isAncestor(relation.first, node))
            labels << relation.first->text(QAccessible::Name);
    }
    return labels.isEmpty() ? node->text(QAccessible::Name) : labels.join(u' ');
}

// Every node below root, as a screen reader walks the tree down.
void walk(QAccessibleInterface *root, QList<QAccessibleInterface *> &nodes)
{
    nodes << root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface *child = root->child(i))
            walk(child, nodes);
    }
}

struct Input
{
    const char *widget;
    QAccessible::Role role;
    const char *name;
    const char *value;
    const char *description; // how it begins
    QStringList labels;      // the names of what labels it
};

const QStringList kNoLabels;

const Input kInputs[] = {
    {"eLong", QAccessible::EditableText, "Latitud", "41.118698", "Latitud del centro", {"Latitud", "Obligatorios"}},
    {"eLat", QAccessible::EditableText, "Longitud", "1.245507", "Longitud del centro", {"Longitud", "Obligatorios"}},
    {"cbTypMap", QAccessible::ComboBox, "Tipo de mapa inicial", "ROADMAP", "Tipo de mapa con el que se abre",
     {"Tipo de mapa inicial", "Obligatorios"}},
    {"tbZoom", QAccessible::Slider, "Zoom", "17", "Zoom con el que se abre", {"Zoom", "Obligatorios"}},
    {"chZoomClick", QAccessible::CheckBox, "Zoom con clic de ratón", "", "Acercar el mapa con doble clic",
     {"No Visuales"}},
    {"chDrag", QAccessible::CheckBox, "Poder mover el mapa", "", "Mover el mapa arrastrándolo", {"No Visuales"}},
    {"chTeclado", QAccessible::CheckBox, "Uso de teclado", "", "Mover y acercar el mapa con el teclado",
     {"No Visuales"}},
    {"chWheel", QAccessible::CheckBox, "Rueda de ratón", "", "Acercar y alejar el mapa con la rueda", {"No Visuales"}},
    {"chShowTypeMap", QAccessible::CheckBox, "Mostrar tipo de mapa", "", "Mostrar el control que cambia",
     {"Visuales"}},
    {"cbTMPosition", QAccessible::ComboBox, "Posición del control de tipo de mapa", "TOP_RIGHT",
     "Dónde se muestra el control de tipo de mapa", {"Posición del control de tipo de mapa", "Visuales"}},
    {"cbTMStyle", QAccessible::ComboBox, "Estilo del control de tipo de mapa", "DEFAULT",
     "Aspecto del control de tipo de mapa", {"Estilo del control de tipo de mapa", "Visuales"}},
    {"chNavigation", QAccessible::CheckBox, "Mostrar navegación", "", "Mostrar el control de navegación del mapa",
     {"Visuales"}},
    {"cbNPosition", QAccessible::ComboBox, "Posición del control de navegación del mapa", "TOP_LEFT",
     "Dónde se muestra el control de navegación del mapa", {"Posición del control de navegación del mapa", "Visuales"}},
    {"cbNStyle", QAccessible::ComboBox, "Estilo del control de navegación del mapa", "DEFAULT",
     "Aspecto del control de navegación del mapa", {"Estilo del control de navegación del mapa", "Visuales"}},
    {"chScale", QAccessible::CheckBox, "Mostrar escala", "", "Mostrar la escala del mapa", {"Visuales"}},
    {"cbSPosition", QAccessible::ComboBox, "Posición de la escala", "BOTTOM_LEFT", "Dónde se muestra la escala",
     {"Posición de la escala", "Visuales"}},
    {"chHombrecito", QAccessible::CheckBox, "Mostrar hombrecito en mapa", "", "Mostrar en el mapa el muñeco",
     {"StreetView"}},
    {"chDireccion", QAccessible::CheckBox, "Control de dirección", "", "Mostrar en el panorama la dirección",
     {"StreetView"}},
    {"cbDireccion", QAccessible::ComboBox, "Posición del control de dirección del panorama", "BOTTOM_RIGHT",
     "Dónde se muestra la dirección en el panorama", {"Posición del control de dirección del panorama", "StreetView"}},
    {"chCloseButton", QAccessible::CheckBox, "Botón de cierre", "", "Mostrar en el panorama el botón que lo cierra",
     {"StreetView"}},
    {"chLinks", QAccessible::CheckBox, "Control de enlaces", "", "Mostrar en el panorama las flechas", {"StreetView"}},
    {"chNavSV", QAccessible::CheckBox, "Control de navegación", "", "Mostrar el control de navegación del panorama",
     {"StreetView"}},
    {"cbNavSV", QAccessible::ComboBox, "Posición del control de navegación del panorama", "TOP_LEFT",
     "Dónde se muestra el control de navegación del panorama",
     {"Posición del control de navegación del panorama", "StreetView"}},
    {"cbStyleNavSV", QAccessible::ComboBox, "Estilo del control de navegación del panorama", "DEFAULT",
     "Aspecto del control de navegación del panorama", {"Estilo del control de navegación del panorama", "StreetView"}},
    {"bMostrar", QAccessible::Button, "Generar Mapa", "", "", kNoLabels},
    {"Button1", QAccessible::Button, "Alternar visibilidad SV", "", "", kNoLabels},
};

} // namespace

class TestAccessibility final : public QObject, private WindowFixture
{
    Q_OBJECT

    QWebEngineView *view() { return child<QWebEngineView>("wbWeb"); }
    MapNotice *notice() { return child<MapNotice>("mapNotice"); }
    QAccessibleInterface *map() { return node(view()); }
    static void press(int key, int modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    }
    void openActive(StubMapLibrary::Mode mode = StubMapLibrary::Mode::Serve)
    {
        QVERIFY(openWindow(mode));
        QVERIFY(waitForMapPage());
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // The nodes reachable from the window that say they have the focus.
    QList<QAccessibleInterface *> focusedNodes()
    {
        QList<QAccessibleInterface *> nodes;
        walk(node(form.get()), nodes);
        QList<QAccessibleInterface *> focused;
        for (QAccessibleInterface *n : std::as_const(nodes)) {
            if (n->state().focused)
                focused << n;
        }
        return focused;
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        // Qt's bridge switches itself on once it finds the desktop's
        // accessibility bus, which starts as a screen reader asks for it;
        // until then Qt sends nothing.
        QVERIFY(!QAccessible::isActive());
        QVERIFY(QDBusConnection::sessionBus().interface()->startService(QStringLiteral("org.a11y.Bus")).isValid());
        TRY_VERIFY(QAccessible::isActive());
        QAccessible::installUpdateHandler(hear);
    }
    void init() { heard.clear(); }
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        form.reset();
    }

    void everyInputSaysWhatItIsAndHolds_data()
    {
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kInputs)); ++i)
            QTest::newRow(kInputs[i].widget) << i;
    }

    void everyInputSaysWhatItIsAndHolds()
    {
        QFETCH(int, row);
        const Input &input = kInputs[row];
        QVERIFY(openWindow());
        QAccessibleInterface *n = node(child(input.widget));
        QVERIFY(n && n->isValid());
        QCOMPARE(n->role(), input.role);
        QCOMPARE(n->text(QAccessible::Name), QString::fromUtf8(input.name));
        QCOMPARE(n->text(QAccessible::Value), QString::fromUtf8(input.value));
        const QString description = n->text(QAccessible::Description);
        if (*input.description)
            QVERIFY2(description.startsWith(QString::fromUtf8(input.description)), qPrintable(description));
        else
            QVERIFY2(description.isEmpty(), qPrintable(description));
        QCOMPARE(labelNames(n), input.labels);
        QVERIFY(n->state().focusable);
        // What a screen reader on Linux reads a list's value from.
        if (input.role == QAccessible::ComboBox) {
            QAccessibleTextInterface *text = n->textInterface();
            QVERIFY(text);
            QCOMPARE(text->text(0, text->characterCount()), QString::fromUtf8(input.value));
        }
    }

    // The panel's Tab order speaks a different name at each stop.
    void noTwoInputsShareAName()
    {
        QVERIFY(openWindow());
        QStringList names;
        for (const Input &input : kInputs) {
            QAccessibleInterface *n = node(child(input.widget));
            QCOMPARE(calledBy(n), n->text(QAccessible::Name));
            names << calledBy(n);
        }
        names.sort();
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    }

    // The new value comes whole and selected, then the old one goes: what a
    // screen reader speaks as the value changes.
    void aListTellsItsNewValueAsItChanges()
    {
        openActive();
        auto *list = child<QComboBox>("cbTMPosition");
        list->setFocus(Qt::TabFocusReason);
        heard.clear();
        press(Qt::Key_Up);
        QCOMPARE(list->currentText(), QString("TOP_LEFT"));
        QStringList changes;
        for (const Heard &h : std::as_const(heard)) {
            if (h.object == list && (h.type == QAccessible::TextInserted || h.type == QAccessible::TextRemoved))
                changes << QString(h.type == QAccessible::TextInserted ? "+" : "-") + h.text;
        }
        QCOMPARE(changes, (QStringList{"+TOP_LEFT", "-TOP_RIGHT"}));
        QAccessibleTextInterface *text = node(list)->textInterface();
        QCOMPARE(text->text(0, text->characterCount()), QString("TOP_LEFT"));
        int start = -1;
        int end = -1;
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 8));
    }

    void theMapIsNamedAndHoldsThePage()
    {
        openActive();
        QAccessibleInterface *m = map();
        QCOMPARE(m->role(), QAccessible::Pane);
        QCOMPARE(m->text(QAccessible::Name), QString("Mapa"));
        const QString description = m->text(QAccessible::Description);
        for (const char *told : {"Generar Mapa", "flechas", "Tab", "Mayús+F10"})
            QVERIFY2(description.contains(QString::fromUtf8(told)), qPrintable(description));
        QVERIFY(m->state().focusable);
        // Under the window, where a screen reader walking down finds it.
        QList<QAccessibleInterface *> nodes;
        walk(node(form.get()), nodes);
        QVERIFY(nodes.contains(m));
        TRY_COMPARE(m->childCount(), 1);
        QAccessibleInterface *page = m->child(0);
        QCOMPARE(page->role(), QAccessible::WebDocument);
        QCOMPARE(page->parent(), m);
        QCOMPARE(m->indexOfChild(page), 0);
        // The page's own nodes, as the engine makes them, lead up to the map
        // through the engine's root, which stands where the document does.
        TRY_VERIFY(page->childCount() > 0);
        QAccessibleInterface *inPage = page->child(0);
        QCOMPARE(inPage->parent()->parent(), m);
        QCOMPARE(m->indexOfChild(inPage->parent()), 0);
        QCOMPARE(m->childAt(m->rect().center().x(), m->rect().center().y()), page);
    }

    void onlyTheFocusOwnerSaysItHasTheFocus()
    {
        openActive();
        QVERIFY(waitForMap());
        TRY_COMPARE(map()->childCount(), 1);
        auto *ring = form->findChild<FocusRing *>();
        QVERIFY(ring);

        // The page keeps the focus it had while the keyboard is elsewhere.
        view()->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(focusedNodes(), QList<QAccessibleInterface *>{map()});
        QVERIFY(ring->isVisible());
        auto *box = child("eLong");
        box->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusedNodes(), QList<QAccessibleInterface *>{node(box)});
        QVERIFY(!ring->isVisible());

        // Something in the page takes the focus: it has it, the map not.
        eval("var b = document.createElement('button'); b.id = 'inPage'; b.textContent = 'En la página';"
             "document.body.prepend(b);");
        view()->setFocus(Qt::TabFocusReason);
        eval("document.getElementById('inPage').focus()");
        QAccessibleInterface *inPage = nullptr;
        TRY_VERIFY(focusedNodes().size() == 1 && (inPage = focusedNodes().constFirst()) != map());
        QCOMPARE(inPage->text(QAccessible::Name), QString("En la página"));
        QCOMPARE(map()->focusChild(), inPage);
        QVERIFY(ring->isVisible());
    }

    // Tab into the map: the map tells of the focus, by name, and the page of
    // its own from within the map; the engine's surface, out of the tree, is
    // passed over.
    void tabIntoTheMapTellsOfTheMap()
    {
        openActive();
        QVERIFY(waitForMap());
        // As a screen reader does, which reads the page before it moves there:
        // the engine tells only of a page whose nodes it has made.
        TRY_VERIFY(map()->childCount() == 1 && map()->child(0)->childCount() > 0);
        child("Button1")->setFocus(Qt::TabFocusReason);
        heard.clear();
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), view()->focusProxy());
        TRY_VERIFY(!heardOf(QAccessible::Focus, view()).isEmpty());
        TRY_VERIFY(std::any_of(heard.cbegin(), heard.cend(), [](const Heard &h) {
            return h.type == QAccessible::Focus && h.role == QAccessible::WebDocument;
        }));
        QList<Heard> told;
        for (const Heard &h : heardOf(QAccessible::Focus)) {
            if (h.inTree)
                told << h;
        }
        QVERIFY(!told.isEmpty());
        QCOMPARE(told.constFirst().object, view());
        QCOMPARE(told.constFirst().name, QString("Mapa"));
        for (const Heard &h : std::as_const(told))
            QVERIFY(h.object == view() || h.above.contains(view()));
    }

    void theFocusRingLiesOverTheMapsEdge()
    {
        openActive();
        QVERIFY(waitForMap());
        view()->setFocus(Qt::TabFocusReason);
        auto *ring = form->findChild<FocusRing *>();
        TRY_VERIFY(ring->isVisible());
        QCOMPARE(ring->geometry(), view()->rect());
        // Drawn over the page, not under it: the window as the screen shows it.
        const qreal scale = form->devicePixelRatioF();
        const auto pixelAt = [&](QPoint at) {
            const QImage shot = form->grab().toImage();
            return shot.pixelColor((view()->mapTo(form.get(), at) * scale));
        };
        const QPoint bottom(view()->width() / 2, view()->height() - 1);
        const QPoint inner(view()->width() / 2, view()->height() - 1 - FocusRing::kBand);
        TRY_COMPARE(pixelAt(bottom), ring->palette().color(QPalette::Highlight));
        QCOMPARE(pixelAt(inner), ring->palette().color(QPalette::HighlightedText));
        child("eLong")->setFocus(Qt::TabFocusReason);
        TRY_VERIFY(pixelAt(bottom) != ring->palette().color(QPalette::Highlight));
    }

    void theStatusBarsPanelsReadAsTextAndTheLinkAsALink()
    {
        openActive();
        auto *bar = child<PanelBar>("StatusBar1");
        QAccessibleInterface *b = node(bar);
        QCOMPARE(b->role(), QAccessible::StatusBar);
        QVERIFY(b->childCount() >= 3);
        const struct { QAccessible::Role role; const char *name; } panels[] = {
            {QAccessible::StaticText, "Demo uso API de Google Maps"},
            {QAccessible::Link, "maps.google.com"},
            {QAccessible::StaticText, "Dozove Zudi Reza - 2010"},
        };
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface *panel = b->child(i);
            QVERIFY(panel && panel->isValid());
            QCOMPARE(panel->role(), panels[i].role);
            QCOMPARE(panel->text(QAccessible::Name), QString::fromUtf8(panels[i].name));
            QCOMPARE(panel->parent(), b);
            QCOMPARE(b->indexOfChild(panel), i);
            QCOMPARE(b->child(i), panel);
            const QRect area = bar->panelRect(i);
            QCOMPARE(panel->rect(), QRect(bar->mapToGlobal(area.topLeft()), area.size()));
            QCOMPARE(b->childAt(panel->rect().center().x(), panel->rect().center().y()), panel);
            QVERIFY(!panel->state().focusable);
            QCOMPARE(panel->state().linked, i == 1);
            QCOMPARE(panel->actionInterface() != nullptr, i == 1);
        }
        // The bar's own widgets follow its panels.
        for (int i = 3; i < b->childCount(); ++i)
            QCOMPARE(b->indexOfChild(b->child(i)), i);

        QAccessibleInterface *link = b->child(1);
        QCOMPARE(link->text(QAccessible::Description), QString("Abrir el sitio de Google Maps en el navegador"));
        QAccessibleActionInterface *actions = link->actionInterface();
        QCOMPARE(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{QKeySequence(Qt::CTRL | Qt::Key_L).toString(QKeySequence::NativeText)});
        UrlCatcher catcher;
        actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(catcher.opened, QList<QUrl>{kSite});
    }

    // From wherever the focus is, and the Tab order stays as it was: the bar
    // takes no focus.
    void controlLFollowsTheLink_data()
    {
        QTest::addColumn<QString>("focus");
        for (const char *focus : {"eLong", "cbTMPosition", "chDrag", "bMostrar", "wbWeb"})
            QTest::newRow(focus) << focus;
    }

    void controlLFollowsTheLink()
    {
        QFETCH(QString, focus);
        openActive();
        QVERIFY(waitForMap());
        QCOMPARE(child("StatusBar1")->focusPolicy(), Qt::NoFocus);
        child(qPrintable(focus))->setFocus(Qt::TabFocusReason);
        UrlCatcher catcher;
        press(Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(catcher.opened, QList<QUrl>{kSite});
    }

    // The library missing, the notice says so: it is heard as it appears and
    // as its text changes, and lies in the tree under the map.
    void theNoticeIsHeardAndReachable()
    {
        openActive(StubMapLibrary::Mode::Withhold);
        TRY_VERIFY(notice()->isVisible());
        const QString text = notice()->text();
        QAccessibleInterface *n = node(notice());
        QCOMPARE(n->role(), QAccessible::Notification);
        QCOMPARE(n->parent(), map());
        QCOMPARE(map()->child(map()->indexOfChild(n)), n);
        QCOMPARE(map()->childAt(n->rect().center().x(), n->rect().center().y()), n);
        QCOMPARE(childNames(n), (QStringList{text, "Reintentar", "Cerrar el aviso"}));
        QCOMPARE(n->child(0)->role(), QAccessible::StaticText);
        QCOMPARE(n->child(1)->role(), QAccessible::Button);
        QCOMPARE(n->child(2)->role(), QAccessible::Button);
        QList<QAccessibleInterface *> nodes;
        walk(node(form.get()), nodes);
        QVERIFY(nodes.contains(n));

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        const QAccessible::Event told = QAccessible::Announcement;
#else
        const QAccessible::Event told = QAccessible::Alert;
#endif
        QList<Heard> announced = heardOf(told, notice());
        QCOMPARE(announced.size(), 1);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(announced.constFirst().text, text);
#endif
        // Once more with the same words says nothing new; other words do.
        notice()->offer(text, NoticeKind::Trouble);
        QCOMPARE(heardOf(told, notice()).size(), 1);
        heard.clear();
        notice()->offer(QStringLiteral("Otro aviso."), NoticeKind::Answer);
        announced = heardOf(told, notice());
        QCOMPARE(announced.size(), 1);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        QCOMPARE(announced.constFirst().text, QString("Otro aviso."));
#else
        // Linux screen readers hear of it as it shows again.
        QCOMPARE(heardOf(QAccessible::ObjectShow, notice()).size(), 1);
#endif
        // Gone, it leaves the tree.
        notice()->hide();
        QCOMPARE(map()->indexOfChild(n), -1);
        for (int i = 0; i < map()->childCount(); ++i)
            QVERIFY(map()->child(i) != n);
    }

    // The menu opened a second time reports the item that takes the focus.
    void theMapsMenuIsHeardAtEveryOpening()
    {
        openActive();
        QVERIFY(waitForMap());
        for (int opening = 1; opening <= 2; ++opening) {
            view()->setFocus(Qt::TabFocusReason);
            press(Qt::Key_F10, Qt::ShiftModifier);
            QMenu *menu = nullptr;
            TRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
            heard.clear();
            QTest::keyClick(menu, Qt::Key_Down);
            const QList<Heard> focus = heardOf(QAccessible::Focus, menu);
            QVERIFY2(!focus.isEmpty(), qPrintable(QString::number(opening)));
            QVERIFY2(focus.constLast().valid, qPrintable(QString::number(opening)));
            QCOMPARE(focus.constLast().name, QString("Tomar la vista del mapa"));
            // An item of this menu, not of one closed before.
            QCOMPARE(focus.constLast().above.value(0), menu);
            menu->close();
            TRY_VERIFY(!QApplication::activePopupWidget());
        }
    }
};

STUB_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
