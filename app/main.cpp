#include "app/command_line.h"
#include "app/page_copy.h"
#include "app/start_up.h"
#include "app/tform1.h"
#include "bridge/api_key.h"
#include "bridge/engine_start.h"

#include <QApplication>
#include <QWebEngineProfile>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    if (answeredCommandLine(argc, argv))
        return 0;
    if (toldNoDisplay(argc, argv))
        return 1;
    EngineStart engine(argc, argv);
    QApplication application(engine.argc(), engine.argv());
    std::future<QList<QImage>> icon = prepareProgram(&application);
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
    applyIconAfterFirstFrame(&Form1, icon);
    return application.exec();
}
