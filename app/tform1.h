#pragma once

#include "app/file_to_save.h"
#include "bridge/map_health.h"
#include "page/map_command.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <optional>

enum class Attempt;
enum class MapUse;
enum class SavedFile;
struct MapView;
class QAction;
class EngineWebView;
class MapSession;
class QWebEngineProfile;

class Ui_TForm1;
namespace Ui {
class TForm1;
}

// The program's one window: the settings panel over the map. It binds the
// widgets to the map session and the other parts, and puts what they report
// into words on screen.
class TForm1 final : public QMainWindow
{
    Q_OBJECT

public:
    // Every page the window opens lives in the profile that profile gives; the
    // window asks for it once, after its first frame is on screen (or once the
    // event loop runs, for a window not shown by then), since making a profile
    // starts the web engine. The profile must outlive the window.
    TForm1(std::function<QWebEngineProfile *()> profile, const QString &pageCopyPath, QWidget *parent = nullptr);
    ~TForm1() override;
    Q_DISABLE_COPY_MOVE(TForm1)

    // In place of the platform's save dialog, which the window asks by default.
    void setSaveFileChooser(SaveFileChooser chooser);

private:
    // The layout binds the handlers: its generated code connects them.
    friend class Ui_TForm1;

private slots:
    void bMostrarClick();
    void Button1Click();
    void StatusBar1DrawPanel(QPainter *painter, int panel, const QRect &rect);
    void StatusBar1MouseMove(const QPoint &at);
    void StatusBar1MouseUp(Qt::MouseButton button, const QPoint &at);
    // Opens the site the status bar links to: its link, or Ctrl+L.
    void openSite();
    void showMapMenu(const QPoint &at);
    // The menu the Menu key and Shift+F10 open with the focus in the map.
    void showMapMenuAtFocus();
    // Streams the map page again from memory, as at start-up, and starts
    // afresh whatever the page went through: the menu's reload and the
    // notice's "Reintentar".
    void reloadMapPage();
    // Saves the map "Generar Mapa" would build as a page of its own.
    void saveMapPage();
    // Writes the centre, zoom and type of the map on screen into the panel.
    void takeMapView();
    // Saves the map area as shown, as a PNG file.
    void saveMapPicture();
    // Puts the map area as shown on the clipboard.
    void copyMapPicture();
    // Puts the link that opens the map's view in a browser on the clipboard.
    void copyMapLink();
    // Puts the map "Generar Mapa" would build, as a page for today's map
    // library, on the clipboard.
    void copyMapCode();

private:
    // Centres the window in its screen's available area, at the design size
    // where that fits with the frame the window system reports, else as large
    // as fits.
    void fitToScreen();
    void LoadMapPage();
    void streamMapPage();
    void ShowMap();
    // The statement that builds the map the panel describes; or, when a
    // coordinate keeps it from being built, none, after telling why.
    std::optional<QString> composeOrRefuse(Attempt attempt);
    // Tells the user why the coordinate cannot build a map and puts the focus in its box.
    void refuseCoordinate(Coordinate which, Refusal reason, Attempt attempt);
    // Asks where to save what, then writes bytes there whole and tells how it went.
    void saveMapFile(SavedFile what, const QByteArray &bytes);
    // Reads the view of the map on screen and hands it to taken; a view the
    // page does not give is told in the notice.
    void readMapView(MapUse use, std::function<void(const MapView &)> taken);
    void mapHealthChanged(MapHealth::State state);
    void serviceNoted(const ServiceNote &note);

    std::unique_ptr<Ui::TForm1> ui_;
    QString pageCopyPath_;
    SaveFileChooser chooseSaveFile_;
    std::unique_ptr<EngineWebView> web_;
    // Declared after the web view it drives, so it goes first.
    std::unique_ptr<MapSession> session_;
};
