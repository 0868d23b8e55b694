#include "engine_setup.h"
#include "page_loading.h"
#include "tform1.h"

#include <QApplication>
#include <QWebEngineProfile>

int main(int argc, char *argv[])
{
    prepareEngine();
    QApplication application(argc, argv);
    // A profile without a storage name is off the record: nothing is kept on disk.
    QWebEngineProfile profile;
    TForm1 Form1(&profile, defaultPageCopyPath());
    Form1.show();
    return application.exec();
}
