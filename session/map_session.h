#pragma once

#include "bridge/map_health.h"
#include "page/map_command.h"
#include "page/map_view.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class WebView;

// The user's work with the map page: the commands the panel's two buttons
// send, one at a time, with the presses that come meanwhile folded into at
// most one more build and the parity of the toggles after it; the map's view
// read back; and, after the page's renderer died, the user's last map built
// again and the panorama set as the user's toggles left it. It owns the
// page's health and shows nothing: the window puts its reports into words.
class MapSession final : public QObject
{
    Q_OBJECT

public:
    // panel reads the inputs as they stand; streamPage loads the map page into
    // view anew. view must outlive this object.
    MapSession(WebView &view, std::function<MapSettings()> panel, std::function<void()> streamPage,
               QObject *parent = nullptr);

    MapHealth &health() const { return *health_; }

    // "Generar Mapa": refused at once when a coordinate cannot build a map;
    // else built now, or once the command running is done, from the panel as
    // it is then.
    void generate();
    // "Alternar visibilidad SV".
    void toggle();
    // The start-up page fetched anew, without what waits or what the user
    // built on the old one.
    void reload();
    // The view of the map on screen; done gets none when the page gives none.
    void readView(std::function<void(const std::optional<MapView> &)> done);

signals:
    // A coordinate of the panel cannot build a map: nothing was sent.
    void coordinateRefused(Coordinate which, Refusal reason);
    // The page cannot take commands in its state: what waited is dropped.
    void commandRefused(MapHealth::State state);
    // The page could not run a command: what waited is dropped, as the
    // presses since were meant for a page that worked.
    void commandFailed(const QString &error);

private:
    // Sends what waits once no command runs; composed, when given, is the
    // statement of the build that waits, composed from the panel just now.
    void sendWaiting(const QString &composed = QString());
    // Runs a statement; success calls succeeded, unless the user reloaded the
    // page since, and sends what waits.
    void runCommand(const QString &statement, std::function<void()> succeeded);
    void rebuildAfterDeath();

    WebView &view_;
    std::function<MapSettings()> panel_;
    MapHealth *health_;
    bool commandRunning_ = false;
    bool buildWaiting_ = false;
    bool toggleWaiting_ = false; // an odd number of toggles after the build that waits, if any
    // The user's reloads so far: an outcome from a page reloaded since says
    // nothing of the page on screen.
    int reloads_ = 0;
    // What the page on screen shows of the user's doing: the statement of the
    // map last built, and whether the panorama was toggled an odd number of
    // times since.
    QString lastBuilt_;
    bool panoramaToggled_ = false;
};
