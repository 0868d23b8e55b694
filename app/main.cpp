#include "api_key.h"
#include "command_line.h"
#include "engine_setup.h"
#include "page_loading.h"
#include "program_identity.h"
#include "qt_translations.h"
#include "tform1.h"

#include <QApplication>
#include <QWebEngineProfile>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (answeredCommandLine(argc, argv))
        return 0;
    EngineStart engine(argc, argv);
    QApplication application(engine.argc(), engine.argv());
    applyProgramIdentity();
    installQtTranslations(&application);
    TForm1::registerLayoutFont();
    // A profile without a storage name is off the record: nothing is kept on disk.
    QWebEngineProfile profile;
    if (engine.apiKey())
        useApiKey(&profile, *engine.apiKey());
    else if (!engine.apiKeyWarning().isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(engine.apiKeyWarning()));
    TForm1 Form1(&profile, defaultPageCopyPath());
    Form1.show();
    return application.exec();
}
