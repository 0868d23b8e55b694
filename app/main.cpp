#include "api_key.h"
#include "command_line.h"
#include "engine_setup.h"
#include "first_frame.h"
#include "page_loading.h"
#include "program_identity.h"
#include "qt_translations.h"
#include "tform1.h"

#include <QApplication>
#include <QWebEngineProfile>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    if (answeredCommandLine(argc, argv))
        return 0;
    EngineStart engine(argc, argv);
    QApplication application(engine.argc(), engine.argv());
    std::future<QList<QImage>> icon = decodeProgramIcon();
    applyProgramIdentity();
    installQtTranslations(&application);
    TForm1::registerLayoutFont();
    if (!engine.apiKeyWarning().isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(engine.apiKeyWarning()));
    // Made when the window asks for it, as making it starts the web engine.
    // Without a storage name it is off the record: nothing is kept on disk.
    std::unique_ptr<QWebEngineProfile> profile;
    TForm1 Form1(
        [&] {
            profile = std::make_unique<QWebEngineProfile>();
            if (engine.apiKey())
                useApiKey(profile.get(), *engine.apiKey());
            return profile.get();
        },
        defaultPageCopyPath());
    Form1.show();
    // Queued from the first frame behind what the window queues there, so
    // neither that frame nor the engine's start waits for the icon.
    afterFirstFrame(&Form1, [&icon] {
        QMetaObject::invokeMethod(qApp, [&icon] { applyProgramIcon(icon.get()); }, Qt::QueuedConnection);
    });
    return application.exec();
}
