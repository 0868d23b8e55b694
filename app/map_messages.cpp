#include "app/map_messages.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("MapMessages", text);
}

} // namespace

QString retryCaption()
{
    return tr("Reintentar");
}

QString closeNoticeTip()
{
    return tr("Cerrar el aviso");
}

QString copyTextCaption()
{
    return tr("Copiar");
}

QString selectAllCaption()
{
    return tr("Seleccionar todo");
}

QString noticeForState(MapHealth::State state)
{
    switch (state) {
    case MapHealth::State::LibraryMissing:
        return tr("No se pudo cargar la biblioteca de mapas desde maps.googleapis.com. Compruebe la conexión "
                  "a Internet y que ningún cortafuegos o proxy bloquee ese servidor. El programa lo vuelve a "
                  "intentar por sí solo.");
    case MapHealth::State::Failing:
        return tr("La página del mapa falla una y otra vez al cargarse, y el programa ha dejado de "
                  "recargarla. Pulse «Reintentar» para cargarla de nuevo.");
    case MapHealth::State::Loading:
    case MapHealth::State::Ready:
        break;
    }
    return QString();
}

QString lateLoadNotice()
{
    return tr("El mapa tarda en llegar del servicio de mapas (maps.googleapis.com): puede que la conexión sea "
              "lenta o se haya detenido. El programa sigue esperándolo; pulse «Reintentar» para pedirlo de nuevo.");
}

QString noticeForNote(const ServiceNote &note)
{
    const QString &code = note.code;
    if (!note.error) {
        if (code == QLatin1String("NoApiKeys"))
            return tr("Sin clave propia, el servicio de mapas oscurece el mapa y lo marca «for development "
                      "purposes only». Para quitarlo, ponga su clave en la variable de entorno MAPS_API_KEY "
                      "(vea el README).");
        if (code == QLatin1String("InvalidKey"))
            return tr("El servicio de mapas no da por buena la clave (InvalidKey). Compruebe el valor de "
                      "MAPS_API_KEY: cópielo entero desde la consola de la plataforma de mapas.");
        return QString();
    }
    if (code == QLatin1String("RefererNotAllowedMapError"))
        return tr("El servicio de mapas rechaza la clave para esta página (RefererNotAllowedMapError). Añada "
                  "https://project1.localhost/* a los sitios web permitidos de la clave en la consola de la "
                  "plataforma de mapas.");
    if (code == QLatin1String("ApiNotActivatedMapError"))
        return tr("La clave no tiene habilitada la API de Maps JavaScript (ApiNotActivatedMapError). Habilítela "
                  "para el proyecto de la clave en la consola de la plataforma de mapas.");
    if (code == QLatin1String("BillingNotEnabledMapError"))
        return tr("El proyecto de la clave no tiene la facturación habilitada (BillingNotEnabledMapError). "
                  "Habilítela en la consola de la plataforma de mapas.");
    if (code == QLatin1String("InvalidKeyMapError") || code == QLatin1String("ExpiredKeyMapError"))
        return tr("El servicio de mapas no acepta la clave (%1). Compruebe el valor de MAPS_API_KEY: "
                  "cópielo entero desde la consola de la plataforma de mapas, o cree una clave nueva.")
            .arg(code);
    if (code == QLatin1String("MissingKeyMapError"))
        return tr("El servicio de mapas pide una clave (MissingKeyMapError). Ponga su clave en la variable de "
                  "entorno MAPS_API_KEY (vea el README).");
    if (!note.hasErrorCodeShape())
        return tr("El servicio de mapas informó de un error y puede que el mapa no se muestre.");
    return tr("El servicio de mapas informó de un error (%1) y puede que el mapa no se muestre.").arg(code);
}

QString commandRefusal(MapHealth::State state)
{
    switch (state) {
    case MapHealth::State::Loading:
        return tr("El mapa todavía se está cargando. Inténtelo de nuevo dentro de un momento.");
    case MapHealth::State::LibraryMissing:
        return tr("No se pudo cargar la biblioteca de mapas desde maps.googleapis.com. El programa sigue "
                  "intentándolo por sí solo; compruebe la conexión a Internet e inténtelo de nuevo cuando el "
                  "mapa aparezca.");
    case MapHealth::State::Failing:
        return tr("La página del mapa no se pudo cargar. Pulse «Reintentar» en el aviso sobre el mapa para "
                  "cargarla de nuevo.");
    case MapHealth::State::Ready:
        break;
    }
    return QString();
}

QString commandFailure(const QString &error)
{
    return tr("La página del mapa no pudo ejecutar la orden:\n\n%1")
        .arg(error.isEmpty() ? tr("La página del mapa no respondió.") : error);
}

QString coordinateRefusal(Coordinate which, const QString &caption, Refusal reason, Attempt attempt)
{
    const bool latitude = which == Coordinate::Latitude;
    const QString example = latitude ? QStringLiteral("41.118698") : QStringLiteral("-3.703790");
    QString again;
    switch (attempt) {
    case Attempt::GenerateMap:
        again = tr("y pulse de nuevo «Generar Mapa»");
        break;
    case Attempt::SavePage:
        again = tr("y vuelva a guardar la página");
        break;
    case Attempt::CopyCode:
        again = tr("y vuelva a copiar el código");
        break;
    }
    switch (reason) {
    // A mark that shows as nothing needs saying, or the box looks right.
    case Refusal::HiddenMark:
        return tr("«%1» contiene entre las cifras un carácter invisible (una marca de formato, "
                  "como las de dirección del texto que se copian con el número).\n\n"
                  "Borre el contenido de la casilla, escriba el número de nuevo con punto decimal, "
                  "por ejemplo %2, %3.")
            .arg(caption, example, again);
    case Refusal::OutOfRange:
        return tr("«%1» está fuera de su rango, que va de -%2 a %2.\n\n"
                  "Escriba un número entre -%2 y %2 con punto decimal, por ejemplo %3, %4.")
            .arg(caption, QString::number(coordinateLimit(which)), example, again);
    case Refusal::NotANumber:
        break;
    }
    return tr("«%1» no contiene un número válido.\n\n"
              "Escriba un número con punto decimal, sin espacios ni letras, por ejemplo %2, %3.")
        .arg(caption, example, again);
}

QString noMapRefusal(MapHealth::State state, MapUse use)
{
    // What the user would do with the map: asked for later, and what there is no map for.
    QString later;
    QString nothingFor;
    switch (use) {
    case MapUse::TakeView:
        later = tr("Tome su vista");
        nothingFor = tr("No hay mapa del que tomar la vista");
        break;
    case MapUse::SavePicture:
        later = tr("Guarde su imagen");
        nothingFor = tr("No hay mapa del que guardar la imagen");
        break;
    case MapUse::CopyLink:
        later = tr("Copie su enlace");
        nothingFor = tr("No hay mapa del que copiar el enlace");
        break;
    }
    switch (state) {
    case MapHealth::State::Loading:
        return tr("El mapa todavía se está cargando. %1 cuando aparezca.").arg(later);
    case MapHealth::State::LibraryMissing:
        return tr("%1: no se pudo cargar la biblioteca de mapas desde maps.googleapis.com. El programa sigue "
                  "intentándolo por sí solo; compruebe la conexión a Internet.")
            .arg(nothingFor);
    case MapHealth::State::Failing:
        return tr("%1: la página del mapa no se pudo cargar. Elija «Volver a cargar el mapa» con el botón "
                  "derecho sobre el mapa.")
            .arg(nothingFor);
    case MapHealth::State::Ready:
        break;
    }
    return QString();
}

QString viewUnreadable(MapUse use)
{
    const QString unchanged = use == MapUse::CopyLink
                                  ? tr("No se ha copiado ningún enlace; vuelva a copiarlo cuando el mapa se muestre.")
                                  : tr("El panel no ha cambiado; vuelva a tomar la vista cuando el mapa se muestre.");
    return tr("No se pudo leer la vista del mapa: la página no dio un centro y un zoom válidos. %1").arg(unchanged);
}

QString viewNotTakenPanelChanged()
{
    return tr("No se tomó la vista del mapa porque el panel cambió mientras el mapa respondía. El panel "
              "conserva lo que usted puso; pulse Ctrl+T para tomarla de nuevo.");
}

QString pictureCopied()
{
    return tr("Imagen del mapa copiada al portapapeles.");
}

QString linkCopied(const QString &link)
{
    return tr("Enlace del mapa copiado al portapapeles: %1").arg(link);
}

QString codeCopied()
{
    return tr("Código del mapa copiado al portapapeles: una página HTML para la API de Maps JavaScript de hoy. "
              "Ponga su clave en lugar de YOUR_API_KEY.");
}

namespace {

// What is saved, as the messages name it, and what saving it again is.
QString savedThing(SavedFile what)
{
    return what == SavedFile::Page ? tr("la página del mapa") : tr("la imagen del mapa");
}

QString saveAgain(SavedFile what)
{
    return what == SavedFile::Page ? tr("vuelva a guardar la página") : tr("vuelva a guardar la imagen");
}

} // namespace

QString saveFailure(const QString &path, const QString &reason, SavedFile what)
{
    return tr("No se pudo guardar %1 en «%2»:\n%3\n\n"
              "Elija una carpeta que exista y en la que pueda escribir, o libere espacio en el disco, "
              "y %4.")
        .arg(savedThing(what), QDir::toNativeSeparators(path), reason, saveAgain(what));
}

QString fileSaved(const QString &path, SavedFile what)
{
    return (what == SavedFile::Page ? tr("Página guardada en «%1».") : tr("Imagen guardada en «%1»."))
        .arg(QDir::toNativeSeparators(path));
}

QString saveRefusedNotAFile(const QString &path, SavedFile what)
{
    return tr("No se pudo guardar %1 en «%2»: no es un archivo normal, sino una carpeta, una "
              "tubería con nombre (FIFO), un socket o un dispositivo de bloques, y no se reemplaza.\n\n"
              "Elija otro nombre de archivo y %3.")
        .arg(savedThing(what), QDir::toNativeSeparators(path), saveAgain(what));
}

QString replaceFileQuestion(const QString &path, SavedFile what)
{
    return tr("Ya existe «%1». ¿Quiere reemplazarlo por %2?").arg(QDir::toNativeSeparators(path), savedThing(what));
}

QString saveDialogCaption(SavedFile what)
{
    return what == SavedFile::Page ? tr("Guardar página del mapa") : tr("Guardar imagen del mapa");
}

QString suggestedFileName(SavedFile what)
{
    return what == SavedFile::Page ? QStringLiteral("mapa.html") : QStringLiteral("mapa.png");
}

QString saveDialogFilter(SavedFile what)
{
    return what == SavedFile::Page ? tr("Páginas HTML (*.html *.htm)") : tr("Imágenes PNG (*.png)");
}

QString cacheUnwritable(const QString &folder)
{
    return tr("Project1: no se puede escribir en «%1», así que la caché del mapa se guarda solo en memoria y la "
              "biblioteca de mapas se descarga en cada inicio. Compruebe que la carpeta se puede crear y escribir "
              "y que queda espacio en el disco.")
        .arg(QDir::toNativeSeparators(folder));
}

QString noDisplayMessage()
{
    return QStringLiteral("No se encontró ninguna pantalla gráfica. Inicie Project1 desde una sesión de "
                          "escritorio o, sin pantalla, con la opción -platform offscreen.");
}
