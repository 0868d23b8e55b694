#pragma once

class QCoreApplication;

// Installs Qt's own texts (standard buttons, the web engine's actions) in the
// system's language, as the desktop's other programs show them. The program's
// own texts are Spanish whatever the system.
void installQtTranslations(QCoreApplication *application);
