#include "tform1.h"

#include "ui_tform1.h"

#include "anchors.h"
#include "engine_web_view.h"
#include "first_frame.h"
#include "map_messages.h"
#include "map_menu.h"
#include "map_page.h"
#include "page_export.h"
#include "page_loading.h"
#include "whole_file.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>

#include <algorithm>

namespace {

// The status bar's link: the site it opens, whose host the bar shows.
const QUrl kSiteAddress(QStringLiteral("https://maps.google.com"));
constexpr int kLinkPanel = 1;

// A box as tall as the text hides its own button below the screen; so the
// text is cut to what a box of ordinary size holds.
QString shortened(const QString &text)
{
    constexpr qsizetype kMaxCharacters = 600;
    constexpr int kMaxLines = 15;
    qsizetype end = std::min(text.size(), kMaxCharacters);
    for (qsizetype i = 0, lines = 1; i < end; ++i) {
        if (text[i] == u'\n' && ++lines > kMaxLines)
            end = i;
    }
    if (end == text.size())
        return text;
    if (text[end - 1].isHighSurrogate())
        --end;
    return text.left(end) + u'\u2026';
}

} // namespace

TForm1::TForm1(std::function<QWebEngineProfile *()> profile, const QString &pageCopyPath, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TForm1>()), pageCopyPath(pageCopyPath)
{
    ui->setupUi(this);
    new Anchors(this);
    // Labels take the width of their caption, so no font cuts one short.
    for (QLabel *label : findChildren<QLabel *>())
        label->resize(label->sizeHint().width(), label->height());
    ui->StatusBar1->setPanelText(kLinkPanel, kSiteAddress.host());
    // A splitter takes its children's sizes from code only; the rest of the
    // layout is in the form.
    ui->Splitter1->setSizes({ui->pProperty->height(), ui->wbWeb->height()});
    // The frame is not known before the window is shown, so the client area is centred.
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size(), screen()->availableGeometry()));

    chooseSaveFile = [this](const QString &caption, const QString &suggested, const QString &filter) {
        return QFileDialog::getSaveFileName(this, caption, suggested, filter);
    };

    web = std::make_unique<EngineWebView>(ui->wbWeb, std::move(profile));
    // A child of the view, so it goes before the page does and never hears of
    // a page whose window is already gone.
    health = new MapHealth(*web, [this] { streamMapPage(); }, ui->wbWeb);
    web->reportTo(health);
    connect(health, &MapHealth::stateChanged, this, &TForm1::mapHealthChanged);
    connect(health, &MapHealth::serviceNoted, this, &TForm1::serviceNoted);
    LoadMapPage();
}

TForm1::~TForm1() = default;

void TForm1::setSaveFileChooser(SaveFileChooser chooser)
{
    chooseSaveFile = std::move(chooser);
}

void TForm1::registerLayoutFont()
{
    // The window's sizes are made for Tahoma. Linux desktops seldom register it,
    // but Debian and Ubuntu ship a metric-compatible copy among Wine's fonts.
    if (!QFontDatabase::hasFamily(QStringLiteral("Tahoma")))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
}

void TForm1::bMostrarClick()
{
    ShowMap();
}

void TForm1::Button1Click()
{
    runCommand(QString::fromLatin1(kToggleStreetView));
}

void TForm1::LoadMapPage()
{
    const std::string_view page = mapPageText();
    // A text box holds lines, not lone carriage returns.
    ui->Memo1->setPlainText(QString::fromLatin1(page.data(), qsizetype(page.size())).replace(u'\r', u'\n'));
    writePageCopy(pageCopyPath, page);
    // The web engine takes longer to start than the window takes to appear, so
    // the page, which starts it, follows the window's first frame.
    afterFirstFrame(this, [this] { streamMapPage(); });
}

void TForm1::streamMapPage()
{
    loadPage(*web, mapPageText());
}

void TForm1::StatusBar1DrawPanel(QPainter *painter, int panel, const QRect &rect)
{
    painter->fillRect(rect, painter->brush());
    painter->setPen(QColor(0, 0, 255));
    painter->drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, ui->StatusBar1->panelText(panel));
}

void TForm1::StatusBar1MouseMove(const QPoint &at)
{
    if (PanelAtPoint(*ui->StatusBar1, at.x(), at.y()) == kLinkPanel)
        ui->StatusBar1->setCursor(Qt::PointingHandCursor);
    else
        ui->StatusBar1->unsetCursor();
}

void TForm1::StatusBar1MouseUp(Qt::MouseButton button, const QPoint &at)
{
    if (button == Qt::LeftButton && PanelAtPoint(*ui->StatusBar1, at.x(), at.y()) == kLinkPanel)
        QDesktopServices::openUrl(kSiteAddress);
}

void TForm1::showMapMenu(const QPoint &at)
{
    createMapMenu(*ui->wbWeb)->popup(ui->wbWeb->mapToGlobal(at));
}

void TForm1::reloadMapPage()
{
    health->retryNow();
}

void TForm1::ShowMap()
{
    if (const std::optional<QString> statement = mapStatement())
        runCommand(*statement, [this, built = *statement] { health->remember(built); });
}

void TForm1::saveMapPage()
{
    const std::optional<QString> statement = mapStatement();
    if (!statement)
        return;
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QStringLiteral("mapa.html"));
    const QString path = chooseSaveFile(tr("Guardar página del mapa"), suggested, tr("Páginas HTML (*.html *.htm)"));
    if (path.isEmpty())
        return;
    QString reason;
    if (!writeWholeFile(path, exportedPage(mapPageText(), *statement), &reason))
        showError(tr("No se pudo guardar la página del mapa en «%1»:\n%2\n\n"
                     "Elija una carpeta que exista y en la que pueda escribir, o libere espacio en el disco, "
                     "y vuelva a guardar la página.")
                      .arg(QDir::toNativeSeparators(path), reason));
}

std::optional<QString> TForm1::mapStatement()
{
    const DoWebCommand command = composeDoWeb(readSettings());
    if (command.refused) {
        const bool latitude = *command.refused == Coordinate::Latitude;
        const QString caption = (latitude ? ui->lLong : ui->lLat)->text();
        const QString example = latitude ? QStringLiteral("41.118698") : QStringLiteral("-3.703790");
        // A mark that shows as nothing needs saying, or the box looks right.
        showError((command.refusedForHiddenMark
                       ? tr("«%1» contiene entre las cifras un carácter invisible (una marca de formato, "
                            "como las de dirección del texto que se copian con el número).\n\n"
                            "Borre el contenido de la casilla, escriba el número de nuevo con punto decimal, "
                            "por ejemplo %2, y pulse de nuevo «Generar Mapa».")
                       : tr("«%1» no contiene un número válido.\n\n"
                            "Escriba un número con punto decimal, sin espacios ni letras, por ejemplo %2, "
                            "y pulse de nuevo «Generar Mapa»."))
                      .arg(caption, example));
        (latitude ? ui->eLong : ui->eLat)->setFocus();
        return std::nullopt;
    }
    return command.statement;
}

MapSettings TForm1::readSettings() const
{
    MapSettings s;
    s.latitude = ui->eLong->text();
    s.longitude = ui->eLat->text();
    s.mapType = ui->cbTypMap->currentText();
    s.zoom = ui->tbZoom->value();
    s.zoomOnClick = ui->chZoomClick->isChecked();
    s.draggable = ui->chDrag->isChecked();
    s.keyboard = ui->chTeclado->isChecked();
    s.wheel = ui->chWheel->isChecked();
    s.mapTypeControl = ui->chShowTypeMap->isChecked();
    s.mapTypePosition = ui->cbTMPosition->currentText();
    s.mapTypeStyle = ui->cbTMStyle->currentText();
    s.navigationControl = ui->chNavigation->isChecked();
    s.navigationPosition = ui->cbNPosition->currentText();
    s.navigationStyle = ui->cbNStyle->currentText();
    s.scaleControl = ui->chScale->isChecked();
    s.scalePosition = ui->cbSPosition->currentText();
    s.streetViewControl = ui->chHombrecito->isChecked();
    s.addressControl = ui->chDireccion->isChecked();
    s.addressPosition = ui->cbDireccion->currentText();
    s.closeButton = ui->chCloseButton->isChecked();
    s.linksControl = ui->chLinks->isChecked();
    s.panoramaNavigation = ui->chNavSV->isChecked();
    s.panoramaNavigationPosition = ui->cbNavSV->currentText();
    s.panoramaNavigationStyle = ui->cbStyleNavSV->currentText();
    return s;
}

void TForm1::runCommand(const QString &statement, std::function<void()> succeeded)
{
    const QString refusal = commandRefusal(health->state());
    if (!refusal.isEmpty()) {
        showError(refusal);
        return;
    }
    // The web view drops the outcome if it is gone first, so this window is
    // still there when it arrives.
    web->run(statement, [this, succeeded](bool ok, const QString &error) {
        if (!ok)
            showError(tr("La página del mapa no pudo ejecutar la orden:\n\n%1").arg(error));
        else if (succeeded)
            succeeded();
    });
}

void TForm1::showError(const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Critical, windowTitle(), shortened(text), QMessageBox::Ok, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void TForm1::mapHealthChanged(MapHealth::State state)
{
    const QString text = noticeForState(state);
    if (!text.isEmpty())
        ui->mapNotice->showNotice(text, true);
    // A notice about the page's own trouble goes once the map is there; one
    // about the key stays until the user closes it.
    else if (state == MapHealth::State::Ready && ui->mapNotice->offersRetry())
        ui->mapNotice->hide();
}

void TForm1::serviceNoted(const ServiceNote &note)
{
    const bool keyless = !note.error && note.code == QLatin1String("NoApiKeys");
    if (keyless && keylessTold)
        return;
    const QString text = noticeForNote(note);
    if (text.isEmpty())
        return;
    keylessTold = keylessTold || keyless;
    ui->mapNotice->showNotice(text, false);
}
