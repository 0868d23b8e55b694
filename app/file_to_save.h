#pragma once

#include <QString>

#include <functional>

enum class SavedFile;
class QWidget;

// Asks where to save, given the dialog's caption, the file it suggests and its
// filter; an empty answer means the user cancelled.
using SaveFileChooser =
    std::function<QString(const QString &caption, const QString &suggested, const QString &filter)>;

// Where to save what, asked with choose at first at suggested, named as desktop
// programs name files: a name that does not end in an extension of the
// dialog's filter, in any case, gets its first ("mapa" and "mapa.v2" become
// "mapa.png" and "mapa.v2.png"). The dialog asked before replacing the file
// named; where the extension leads to another that exists, the user is asked
// before it is replaced, and asked for a name again if not. Empty when the
// user cancels.
QString chooseFileToSave(QWidget *window, SavedFile what, QString suggested, const SaveFileChooser &choose);
