#include "app/tform1.h"

#include "ui_tform1.h"

#include "app/contrast.h"
#include "app/disabled_action_notifier.h"
#include "app/error_box.h"
#include "app/first_frame.h"
#include "app/focus_ring.h"
#include "app/held_keys.h"
#include "app/map_accessible.h"
#include "app/map_menu.h"
#include "app/map_messages.h"
#include "app/page_copy.h"
#include "app/settings_panel.h"
#include "app/whole_file.h"
#include "app/window_keys.h"
#include "bridge/engine_web_view.h"
#include "bridge/load_page.h"
#include "page/map_code.h"
#include "page/map_link.h"
#include "page/map_page.h"
#include "page/map_view.h"
#include "page/page_export.h"
#include "session/map_session.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>
#include <QStyle>
#include <QWebEngineContextMenuRequest>

namespace {

// The status bar's link: the site it opens, whose host the bar shows.
const QUrl kSiteAddress(QStringLiteral("https://maps.google.com"));
constexpr int kLinkPanel = 1;
// The client area the layout is drawn for.
constexpr QSize kDesignSize(777, 608);
// The graphics fail on larger surfaces than this, in device pixels.
constexpr int kLargestSide = 8192;

// What each action that needs the map would do with it, as the words name it.
MapUse useOf(const Ui::TForm1 &ui, const QAction *action)
{
    if (action == ui.takeMapViewAction)
        return MapUse::TakeView;
    if (action == ui.copyMapLinkAction)
        return MapUse::CopyLink;
    Q_ASSERT(action == ui.saveMapPictureAction);
    return MapUse::SavePicture;
}

QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

TForm1::TForm1(std::function<QWebEngineProfile *()> profile, const QString &pageCopyPath, QWidget *parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()), pageCopyPath_(pageCopyPath)
{
    ui_->setupUi(this);
    // The window's texts are Spanish on every system, so it reads left to right
    // even where Qt's catalogue for the system's language turns layouts round.
    setLayoutDirection(Qt::LeftToRight);
    ui_->StatusBar1->setPanelText(kLinkPanel, kSiteAddress.host());
    // A splitter takes its children's sizes from code only; the rest of the
    // layout is in the form.
    ui_->Splitter1->setSizes({ui_->pProperty->height(), ui_->wbWeb->height()});
    setMaximumSize(QSize(kLargestSide, kLargestSide) / screen()->devicePixelRatio());
    fitToScreen();
    // Until the window is shown its frame is not known, and once it is a window
    // manager knows nothing of the room the client area was given.
    afterFirstFrame(this, [this] {
        if (!screen()->availableGeometry().contains(frameGeometry()))
            fitToScreen();
    });
    auto *menuKeys = new QShortcut(ui_->wbWeb);
    menuKeys->setKeys({QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)});
    menuKeys->setContext(Qt::WidgetWithChildrenShortcut);
    connect(menuKeys, &QShortcut::activated, this, &TForm1::showMapMenuAtFocus);
    new HeldKeys(this);
    new WindowKeys(this, ui_->wbWeb->actions());
    makeMapAccessible(*ui_->wbWeb, *ui_->mapNotice);
    new FocusRing(ui_->wbWeb);

    chooseSaveFile_ = [this](const QString &caption, const QString &suggested, const QString &filter) {
        return QFileDialog::getSaveFileName(this, caption, suggested, filter);
    };

    web_ = std::make_unique<EngineWebView>(ui_->wbWeb, std::move(profile));
    session_ = std::make_unique<MapSession>(
        *web_, [this] { return ui_->pProperty->settings(); }, [this] { streamMapPage(); }, this);
    MapHealth *health = &session_->health();
    connect(web_.get(), &EngineWebView::loadStarted, health, &MapHealth::pageLoadStarted);
    connect(web_.get(), &EngineWebView::loadFinished, health, &MapHealth::pageLoadFinished);
    connect(web_.get(), &EngineWebView::rendererDied, health, &MapHealth::rendererDied);
    connect(web_.get(), &EngineWebView::consoleLine, health, &MapHealth::consoleMessage);
    connect(health, &MapHealth::stateChanged, this, &TForm1::mapHealthChanged);
    connect(health, &MapHealth::serviceNoted, this, &TForm1::serviceNoted);
    // News about the key or the library says more than that the map is late.
    connect(health, &MapHealth::loadIsLate, this,
            [this] { ui_->mapNotice->offer(lateLoadNotice(), NoticeKind::Late); });
    connect(session_.get(), &MapSession::coordinateRefused, this,
            [this](Coordinate which, Refusal reason) { refuseCoordinate(which, reason, Attempt::GenerateMap); });
    connect(session_.get(), &MapSession::commandRefused, this,
            [this](MapHealth::State state) { showErrorBox(this, commandRefusal(state)); });
    connect(session_.get(), &MapSession::commandFailed, this,
            [this](const QString &error) { showErrorBox(this, commandFailure(error)); });
    auto *disabled = new DisabledActionNotifier(*ui_->mapActions, this);
    connect(disabled, &DisabledActionNotifier::triggeredWhileDisabled, this, [this](QAction *action) {
        ui_->mapNotice->offer(noMapRefusal(session_->health().state(), useOf(*ui_, action)), NoticeKind::Answer);
    });
    LoadMapPage();
}

TForm1::~TForm1() = default;

void TForm1::setSaveFileChooser(SaveFileChooser chooser)
{
    chooseSaveFile_ = std::move(chooser);
}

void TForm1::bMostrarClick()
{
    ShowMap();
}

void TForm1::Button1Click()
{
    session_->toggle();
}

void TForm1::LoadMapPage()
{
    const QByteArray page = mapPageBytes();
    // A text box holds lines, not lone carriage returns.
    ui_->pProperty->pageTextBox().setPlainText(QString::fromLatin1(page).replace(u'\r', u'\n'));
    writePageCopy(pageCopyPath_, page);
    // The web engine takes longer to start than the window takes to appear, so
    // the page, which starts it, follows the window's first frame.
    afterFirstFrame(this, [this] { streamMapPage(); });
}

void TForm1::streamMapPage()
{
    loadPage(*web_, mapPageBytes());
}

void TForm1::StatusBar1DrawPanel(QPainter *painter, int panel, const QRect &rect)
{
    painter->fillRect(rect, painter->brush());
    // Blue, made lighter where the desktop's button face is dark.
    painter->setPen(readableOn(QColor(0, 0, 255), painter->brush().color()));
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ui_->StatusBar1->panelText(panel));
}

void TForm1::StatusBar1MouseMove(const QPoint &at)
{
    if (PanelAtPoint(*ui_->StatusBar1, at.x(), at.y()) == kLinkPanel)
        ui_->StatusBar1->setCursor(Qt::PointingHandCursor);
    else
        ui_->StatusBar1->unsetCursor();
}

void TForm1::StatusBar1MouseUp(Qt::MouseButton button, const QPoint &at)
{
    if (button == Qt::LeftButton && PanelAtPoint(*ui_->StatusBar1, at.x(), at.y()) == kLinkPanel)
        openSite();
}

void TForm1::openSite()
{
    QDesktopServices::openUrl(kSiteAddress);
}

void TForm1::fitToScreen()
{
    const QRect area = screen()->availableGeometry();
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    const QSize client = kDesignSize.boundedTo(area.size().shrunkBy(frame));
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, client.grownBy(frame), area)
                    .marginsRemoved(frame));
}

void TForm1::showMapMenu(const QPoint &at)
{
    const QWebEngineContextMenuRequest *request = ui_->wbWeb->lastContextMenuRequest();
    createMapMenu(*ui_->wbWeb, request && !request->selectedText().isEmpty())->popup(ui_->wbWeb->mapToGlobal(at));
}

void TForm1::showMapMenuAtFocus()
{
    // At the page's caret where it has one, else amid the map.
    QWidget *focus = QApplication::focusWidget();
    const QRect caret = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QPoint at = caret.isNull() ? ui_->wbWeb->rect().center() : focus->mapTo(ui_->wbWeb, caret.center());
    createMapMenu(*ui_->wbWeb, ui_->wbWeb->hasSelection())->popup(ui_->wbWeb->mapToGlobal(at));
}

void TForm1::reloadMapPage()
{
    // The user sees the retry start; if the map is late again, that is told anew.
    ui_->mapNotice->withdraw(NoticeKind::Late);
    session_->reload();
}

void TForm1::ShowMap()
{
    session_->generate();
}

void TForm1::saveMapPage()
{
    if (const std::optional<QString> statement = composeOrRefuse(Attempt::SavePage))
        saveMapFile(SavedFile::Page, exportedPage(mapPageBytes(), *statement));
}

void TForm1::saveMapPicture()
{
    // Taken before the dialog opens: the map as it was when the user asked.
    saveMapFile(SavedFile::Picture, pngBytes(web_->picture()));
}

void TForm1::copyMapPicture()
{
    QGuiApplication::clipboard()->setImage(web_->picture());
    ui_->mapNotice->offer(pictureCopied(), NoticeKind::Passing);
}

void TForm1::copyMapLink()
{
    readMapView(MapUse::CopyLink, [this](const MapView &view) {
        const QString link = mapLink(view);
        QGuiApplication::clipboard()->setText(link);
        ui_->mapNotice->offer(linkCopied(link), NoticeKind::Passing);
    });
}

void TForm1::copyMapCode()
{
    const MapCode code = composeMapCode(ui_->pProperty->settings());
    if (code.refused) {
        refuseCoordinate(*code.refused, code.reason, Attempt::CopyCode);
        return;
    }
    QGuiApplication::clipboard()->setText(code.page);
    ui_->mapNotice->offer(codeCopied(), NoticeKind::Passing);
}

void TForm1::takeMapView()
{
    // What the user changes while the page answers is never written over.
    const int asked = ui_->pProperty->editMark();
    readMapView(MapUse::TakeView, [this, asked](const MapView &view) {
        if (ui_->pProperty->changedSince(asked))
            ui_->mapNotice->offer(viewNotTakenPanelChanged(), NoticeKind::Passing);
        else
            ui_->pProperty->writeView(view);
    });
}

void TForm1::saveMapFile(SavedFile what, const QByteArray &bytes)
{
    // Not the folder the program was started from: that may be anywhere, even "/".
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QDir folder(!documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath());
    const QString path = chooseFileToSave(this, what, folder.filePath(suggestedFileName(what)), chooseSaveFile_);
    if (path.isEmpty())
        return;
    QString reason;
    const FileWrite written = writeWholeFile(path, bytes, &reason);
    if (written == FileWrite::Written)
        ui_->mapNotice->offer(fileSaved(path, what), NoticeKind::Passing);
    else if (written == FileWrite::NotAFile)
        showErrorBox(this, saveRefusedNotAFile(path, what));
    else
        showErrorBox(this, saveFailure(path, reason, what));
}

void TForm1::readMapView(MapUse use, std::function<void(const MapView &)> taken)
{
    session_->readView([this, use, taken = std::move(taken)](const std::optional<MapView> &view) {
        if (view)
            taken(*view);
        else
            ui_->mapNotice->offer(viewUnreadable(use), NoticeKind::Passing);
    });
}

std::optional<QString> TForm1::composeOrRefuse(Attempt attempt)
{
    const DoWebCommand command = composeDoWeb(ui_->pProperty->settings());
    if (!command.refused)
        return command.statement;
    refuseCoordinate(*command.refused, command.reason, attempt);
    return std::nullopt;
}

void TForm1::refuseCoordinate(Coordinate which, Refusal reason, Attempt attempt)
{
    SettingsPanel *panel = ui_->pProperty;
    showErrorBox(this, coordinateRefusal(which, panel->caption(which), reason, attempt));
    panel->focusCoordinate(which);
}

void TForm1::mapHealthChanged(MapHealth::State state)
{
    ui_->mapActions->setEnabled(state == MapHealth::State::Ready);
    const QString text = noticeForState(state);
    // News of the page's own trouble goes once the map is there; news about
    // the key stays until the user closes it.
    if (!text.isEmpty())
        ui_->mapNotice->offer(text, NoticeKind::Trouble);
    else if (state == MapHealth::State::Ready)
        ui_->mapNotice->mapShown();
}

void TForm1::serviceNoted(const ServiceNote &note)
{
    const QString text = noticeForNote(note);
    if (text.isEmpty())
        return;
    // Working without a key of one's own is said once; it changes nothing later.
    const bool keyless = !note.error && note.code == QLatin1String("NoApiKeys");
    ui_->mapNotice->offer(text, NoticeKind::Note, keyless);
}
