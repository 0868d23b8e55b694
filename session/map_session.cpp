#include "session/map_session.h"

#include "bridge/web_view.h"

#include <QPointer>

MapSession::MapSession(WebView &view, std::function<MapSettings()> panel, std::function<void()> streamPage,
                       QObject *parent)
    : QObject(parent), view_(view), panel_(std::move(panel)),
      health_(new MapHealth(view, std::move(streamPage), this))
{
    setObjectName(QStringLiteral("mapSession"));
    connect(health_, &MapHealth::revived, this, &MapSession::rebuildAfterDeath);
}

void MapSession::generate()
{
    // Coordinates that cannot build are told at the press, even while a build runs.
    const DoWebCommand command = composeDoWeb(panel_());
    if (command.refused) {
        emit coordinateRefused(*command.refused, command.reason);
        return;
    }
    buildWaiting_ = true;
    toggleWaiting_ = false;
    sendWaiting(command.statement);
}

void MapSession::toggle()
{
    toggleWaiting_ = !toggleWaiting_;
    sendWaiting();
}

void MapSession::reload()
{
    buildWaiting_ = toggleWaiting_ = false;
    ++reloads_;
    lastBuilt_.clear();
    panoramaToggled_ = false;
    health_->retryNow();
}

void MapSession::readView(std::function<void(const std::optional<MapView> &)> done)
{
    view_.evaluate(QString::fromLatin1(kReadMapView),
                   [self = QPointer<MapSession>(this), done = std::move(done)](bool ok, const QString &answer) {
                       if (self)
                           done(ok ? mapViewFrom(answer) : std::nullopt);
                   });
}

void MapSession::sendWaiting(const QString &composed)
{
    if (commandRunning_ || (!buildWaiting_ && !toggleWaiting_))
        return;
    if (health_->state() != MapHealth::State::Ready) {
        buildWaiting_ = toggleWaiting_ = false;
        emit commandRefused(health_->state());
        return;
    }
    if (!buildWaiting_) {
        toggleWaiting_ = false;
        runCommand(QString::fromLatin1(kToggleStreetView), [this] { panoramaToggled_ = !panoramaToggled_; });
        return;
    }
    buildWaiting_ = false;
    // A build that waited is made of the panel as it is when it goes.
    DoWebCommand command{composed, std::nullopt};
    if (composed.isEmpty())
        command = composeDoWeb(panel_());
    if (command.refused) {
        toggleWaiting_ = false;
        emit coordinateRefused(*command.refused, command.reason);
        return;
    }
    runCommand(command.statement, [this, built = command.statement] {
        lastBuilt_ = built;
        panoramaToggled_ = false;
    });
}

void MapSession::runCommand(const QString &statement, std::function<void()> succeeded)
{
    commandRunning_ = true;
    view_.run(statement, [self = QPointer<MapSession>(this), succeeded = std::move(succeeded),
                          reloads = reloads_](bool ok, const QString &error) {
        if (!self)
            return;
        self->commandRunning_ = false;
        if (!ok) {
            self->buildWaiting_ = self->toggleWaiting_ = false;
            emit self->commandFailed(error);
            return;
        }
        if (reloads == self->reloads_)
            succeeded();
        self->sendWaiting();
    });
}

void MapSession::rebuildAfterDeath()
{
    // In order, as the user did them: the page runs statements one by one.
    if (!lastBuilt_.isEmpty())
        view_.run(lastBuilt_, [](bool, const QString &) {});
    if (panoramaToggled_)
        view_.run(QString::fromLatin1(kToggleStreetView), [](bool, const QString &) {});
}
