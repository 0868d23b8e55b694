#include "app/tform1.h"

#include "ui_tform1.h"

#include "app/contrast.h"
#include "app/error_box.h"
#include "app/first_frame.h"
#include "app/map_menu.h"
#include "app/map_messages.h"
#include "app/page_copy.h"
#include "app/settings_panel.h"
#include "app/whole_file.h"
#include "bridge/engine_web_view.h"
#include "bridge/load_page.h"
#include "page/map_link.h"
#include "page/map_page.h"
#include "page/map_view.h"
#include "page/page_export.h"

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

    chooseSaveFile_ = [this](const QString &caption, const QString &suggested, const QString &filter) {
        return QFileDialog::getSaveFileName(this, caption, suggested, filter);
    };

    web_ = std::make_unique<EngineWebView>(ui_->wbWeb, std::move(profile));
    health_ = std::make_unique<MapHealth>(*web_, [this] { streamMapPage(); }, this);
    connect(web_.get(), &EngineWebView::loadStarted, health_.get(), &MapHealth::pageLoadStarted);
    connect(web_.get(), &EngineWebView::loadFinished, health_.get(), &MapHealth::pageLoadFinished);
    connect(web_.get(), &EngineWebView::rendererDied, health_.get(), &MapHealth::rendererDied);
    connect(web_.get(), &EngineWebView::consoleLine, health_.get(), &MapHealth::consoleMessage);
    connect(health_.get(), &MapHealth::stateChanged, this, &TForm1::mapHealthChanged);
    connect(health_.get(), &MapHealth::serviceNoted, this, &TForm1::serviceNoted);
    connect(health_.get(), &MapHealth::loadIsLate, this, &TForm1::mapLoadLate);
    sayWhyWhileDisabled(ui_->takeMapViewAction, MapUse::TakeView);
    sayWhyWhileDisabled(ui_->saveMapPictureAction, MapUse::SavePicture);
    sayWhyWhileDisabled(ui_->copyMapLinkAction, MapUse::CopyLink);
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
    toggleWaiting_ = !toggleWaiting_;
    sendWaiting();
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
    // The start-up page comes back, without what the user pressed for the old one.
    buildWaiting_ = toggleWaiting_ = false;
    ++reloads_;
    health_->retryNow();
}

void TForm1::ShowMap()
{
    // Coordinates that cannot build are told at the press, even while a build runs.
    if (!composeOrRefuse(Attempt::GenerateMap))
        return;
    buildWaiting_ = true;
    toggleWaiting_ = false;
    sendWaiting();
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
    ui_->mapNotice->showPassing(pictureCopied());
}

void TForm1::copyMapLink()
{
    readMapView(MapUse::CopyLink, [this](const MapView &view) {
        const QString link = mapLink(view);
        QGuiApplication::clipboard()->setText(link);
        ui_->mapNotice->showPassing(linkCopied(link));
    });
}

void TForm1::takeMapView()
{
    // What the user changes while the page answers is never written over.
    const int asked = ui_->pProperty->editMark();
    readMapView(MapUse::TakeView, [this, asked](const MapView &view) {
        if (ui_->pProperty->changedSince(asked))
            ui_->mapNotice->showPassing(viewNotTakenPanelChanged());
        else
            ui_->pProperty->writeView(view);
    });
}

void TForm1::saveMapFile(SavedFile what, const QByteArray &bytes)
{
    // Not the folder the program was started from: that may be anywhere, even "/".
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QDir folder(!documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath());
    const QString path =
        chooseSaveFile_(saveDialogCaption(what), folder.filePath(suggestedFileName(what)), saveDialogFilter(what));
    if (path.isEmpty())
        return;
    QString reason;
    const FileWrite written = writeWholeFile(path, bytes, &reason);
    if (written == FileWrite::Written)
        ui_->mapNotice->showPassing(fileSaved(path, what));
    else if (written == FileWrite::NotAFile)
        showErrorBox(this, saveRefusedNotAFile(path, what));
    else
        showErrorBox(this, saveFailure(path, reason, what));
}

void TForm1::readMapView(MapUse use, std::function<void(const MapView &)> taken)
{
    web_->evaluate(QString::fromLatin1(kReadMapView), [this, use, taken](bool ok, const QString &answer) {
        const std::optional<MapView> view = ok ? mapViewFrom(answer) : std::nullopt;
        if (view)
            taken(*view);
        else
            ui_->mapNotice->showPassing(viewUnreadable(use));
    });
}

void TForm1::sayWhyWhileDisabled(QAction *action, MapUse use)
{
    auto *why = new QShortcut(action->shortcut(), this);
    why->setEnabled(!action->isEnabled());
    connect(action, &QAction::enabledChanged, why, [why](bool enabled) { why->setEnabled(!enabled); });
    connect(why, &QShortcut::activated, this,
            [this, use] { ui_->mapNotice->showPassing(noMapRefusal(health_->state(), use)); });
}

std::optional<QString> TForm1::composeOrRefuse(Attempt attempt)
{
    SettingsPanel *panel = ui_->pProperty;
    const DoWebCommand command = composeDoWeb(panel->settings());
    if (!command.refused)
        return command.statement;
    showErrorBox(this, coordinateRefusal(*command.refused, panel->caption(*command.refused), command.reason, attempt));
    panel->focusCoordinate(*command.refused);
    return std::nullopt;
}

void TForm1::sendWaiting()
{
    if (commandRunning_ || (!buildWaiting_ && !toggleWaiting_))
        return;
    const QString refusal = commandRefusal(health_->state());
    if (!refusal.isEmpty()) {
        buildWaiting_ = toggleWaiting_ = false;
        showErrorBox(this, refusal);
        return;
    }
    if (!buildWaiting_) {
        toggleWaiting_ = false;
        runCommand(QString::fromLatin1(kToggleStreetView), [this] { health_->panoramaToggled(); });
        return;
    }
    buildWaiting_ = false;
    if (const std::optional<QString> statement = composeOrRefuse(Attempt::GenerateMap))
        runCommand(*statement, [this, built = *statement] { health_->remember(built); });
    else
        toggleWaiting_ = false;
}

void TForm1::runCommand(const QString &statement, std::function<void()> succeeded)
{
    commandRunning_ = true;
    // The web view gives every outcome, even from a page that died, and drops
    // it only if the view is gone first, so this window is still there.
    web_->run(statement, [this, succeeded, reloads = reloads_](bool ok, const QString &error) {
        commandRunning_ = false;
        if (!ok) {
            // The presses since were meant for a page that worked: after the
            // error the user starts again.
            buildWaiting_ = toggleWaiting_ = false;
            showErrorBox(this, commandFailure(error));
            return;
        }
        if (reloads == reloads_)
            succeeded();
        sendWaiting();
    });
}

void TForm1::mapHealthChanged(MapHealth::State state)
{
    for (QAction *needsMap : {ui_->takeMapViewAction, ui_->saveMapPictureAction, ui_->copyMapPictureAction,
                              ui_->copyMapLinkAction})
        needsMap->setEnabled(state == MapHealth::State::Ready);
    const QString text = noticeForState(state);
    if (!text.isEmpty())
        ui_->mapNotice->showNotice(text, true);
    // A notice about the page's own trouble goes once the map is there; one
    // about the key stays until the user closes it.
    else if (state == MapHealth::State::Ready && ui_->mapNotice->offersRetry())
        ui_->mapNotice->hide();
}

void TForm1::mapLoadLate()
{
    // News about the key or the library says more than that the map is late;
    // the news that it is goes, like them, once the map is there.
    if (!ui_->mapNotice->showsLasting())
        ui_->mapNotice->showNotice(lateLoadNotice(), true);
}

void TForm1::serviceNoted(const ServiceNote &note)
{
    const bool keyless = !note.error && note.code == QLatin1String("NoApiKeys");
    if (keyless && keylessTold_)
        return;
    const QString text = noticeForNote(note);
    if (text.isEmpty())
        return;
    keylessTold_ = keylessTold_ || keyless;
    ui_->mapNotice->showNotice(text, false);
}
