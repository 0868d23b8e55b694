#pragma once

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
class QWebEngineProfile;

class Ui_TForm1;
namespace Ui {
class TForm1;
}

// The program's one window: the settings panel over the map. Its handlers read
// the panel, ask the parts and show their answers.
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

    // Asks where to save the map page, given the dialog's caption, the file it
    // suggests and its filter; an empty answer means the user cancelled.
    using SaveFileChooser =
        std::function<QString(const QString &caption, const QString &suggested, const QString &filter)>;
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

private:
    // Centres the window in its screen's available area, at the design size
    // where that fits with the frame the window system reports, else as large
    // as fits.
    void fitToScreen();
    void LoadMapPage();
    void streamMapPage();
    void ShowMap();
    // The statement that builds the map the panel describes; or, when a
    // coordinate keeps it from being built, none, after telling the user why
    // and putting the focus in that box.
    std::optional<QString> composeOrRefuse(Attempt attempt);
    // Sends what the user pressed and has not been sent, once no command is
    // running and the page can take one.
    void sendWaiting();
    // Runs a statement in the map page; a failure reaches the error box and
    // drops what waits, success calls succeeded and sends what waits.
    void runCommand(const QString &statement, std::function<void()> succeeded);
    // Asks where to save what, then writes bytes there whole and tells how it went.
    void saveMapFile(SavedFile what, const QByteArray &bytes);
    // Reads the view of the map on screen and hands it to taken; a view the
    // page does not give is told in the notice.
    void readMapView(MapUse use, std::function<void(const MapView &)> taken);
    // A disabled action takes no keys, so while action is, its keys say in the
    // notice why the map cannot be used.
    void sayWhyWhileDisabled(QAction *action, MapUse use);
    void mapHealthChanged(MapHealth::State state);
    void mapLoadLate();
    void serviceNoted(const ServiceNote &note);

    std::unique_ptr<Ui::TForm1> ui_;
    QString pageCopyPath_;
    SaveFileChooser chooseSaveFile_;
    bool keylessTold_ = false;
    // One command runs in the page at a time. Presses meanwhile wait, folded:
    // at most one build, of the panel as it is when it goes, and whether an
    // odd number of toggles came after it (a build makes a new panorama).
    bool commandRunning_ = false;
    bool buildWaiting_ = false;
    bool toggleWaiting_ = false;
    // The user's reloads so far: a command's outcome from a page reloaded
    // since says nothing of the page on screen.
    int reloads_ = 0;
    std::unique_ptr<EngineWebView> web_;
    // Declared after the web view it asks, so it goes first.
    std::unique_ptr<MapHealth> health_;
};
