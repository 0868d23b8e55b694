#include "app/file_to_save.h"

#include "app/map_messages.h"

#include <QFileInfo>
#include <QMessageBox>

namespace {

// The extensions a filter such as "Páginas HTML (*.html *.htm)" names.
QStringList filterExtensions(const QString &filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    const QString patterns = filter.mid(open + 1, filter.lastIndexOf(u')') - open - 1);
    QStringList extensions;
    for (const QString &pattern : patterns.split(u' ', Qt::SkipEmptyParts))
        extensions << pattern.mid(pattern.indexOf(u'.') + 1);
    return extensions;
}

QString withExtension(const QString &path, const QStringList &extensions)
{
    const QString name = QFileInfo(path).fileName();
    for (const QString &extension : extensions) {
        if (name.endsWith(u'.' + extension, Qt::CaseInsensitive))
            return path;
    }
    return path + u'.' + extensions.constFirst();
}

bool replaceConfirmed(QWidget *window, const QString &path, SavedFile what)
{
    QMessageBox box(QMessageBox::Question, window->windowTitle(), replaceFileQuestion(path, what),
                    QMessageBox::Yes | QMessageBox::No, window);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

QString chooseFileToSave(QWidget *window, SavedFile what, QString suggested, const SaveFileChooser &choose)
{
    const QString filter = saveDialogFilter(what);
    for (;;) {
        const QString chosen = choose(saveDialogCaption(what), suggested, filter);
        if (chosen.isEmpty())
            return chosen;
        const QString path = withExtension(chosen, filterExtensions(filter));
        if (path == chosen || !QFileInfo::exists(path) || replaceConfirmed(window, path, what))
            return path;
        suggested = path;
    }
}
