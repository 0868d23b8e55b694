#include "app/command_line.h"
#include "app/map_messages.h"
#include "app/page_copy.h"
#include "app/start_up.h"
#include "app/tform1.h"
#include "bridge/api_key.h"
#include "bridge/engine_start.h"
#include "bridge/program_profile.h"
#include "bridge/system_calls.h"

#include <QApplication>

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
    // Made when the window asks for it, as making it starts the web engine;
    // gone after the window and its pages, and before the application object,
    // so that the engine writes its cache out.
    std::unique_ptr<ProgramProfile> profile;
    TForm1 Form1(
        [&] {
            profile = std::make_unique<ProgramProfile>();
            // Once the engine has started, so that nothing in its start undoes it.
            quitOnTerminationSignals();
            if (profile->storage() == ProgramProfile::Storage::Unwritable)
                std::fprintf(stderr, "%s\n", qPrintable(cacheUnwritable(profile->folder())));
            if (engine.apiKey())
                useApiKey(profile->profile(), *engine.apiKey());
            return profile->profile();
        },
        defaultPageCopyPath());
    Form1.show();
    applyIconAfterFirstFrame(&Form1, icon);
    return application.exec();
}
