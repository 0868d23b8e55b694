#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSize>
#include <QTemporaryDir>

// Runs this test program again with one switch, as a child at a scale: on an
// offscreen screen of the given size in pixels, or, with no size, on the
// window system this program runs on. True when the child ran and passed;
// its output goes with this program's.
[[nodiscard]] inline bool childPasses(const QString &childSwitch, const QString &scale, QSize screen = QSize())
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_SCALE_FACTOR", scale);
    QTemporaryDir folder;
    if (screen.isValid()) {
        const QString config = folder.filePath("screen.json");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const QJsonObject one{{"name", "screen"}, {"x", 0},  {"y", 0},          {"width", screen.width()},
                              {"height", screen.height()}, {"logicalDpi", 96}, {"dpr", 1}};
        file.write(QJsonDocument(QJsonObject{{"screens", QJsonArray{one}}}).toJson());
        file.close();
        environment.insert("QT_QPA_PLATFORM", "offscreen:configfile=" + config);
    }
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {childSwitch});
    return child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}
