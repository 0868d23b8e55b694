#include "bridge/api_key.h"

#include <QRegularExpression>
#include <QUrlQuery>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInfo>

namespace {

constexpr char kVariable[] = "MAPS_API_KEY";
constexpr int kMaxLength = 100;

bool isMapLibrary(const QUrl &url)
{
    return url.scheme() == QLatin1String("https") && url.host() == QLatin1String("maps.googleapis.com")
        && url.port(443) == 443 && url.path() == QLatin1String("/maps/api/js");
}

class ApiKeyInterceptor final : public QWebEngineUrlRequestInterceptor
{
public:
    ApiKeyInterceptor(const QString &key, QObject *parent) : QWebEngineUrlRequestInterceptor(parent), key_(key) {}

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        QUrl url = info.requestUrl();
        QUrlQuery query(url);
        // The redirect comes back through here, already carrying the key.
        if (!isMapLibrary(url) || query.hasQueryItem(QStringLiteral("key")))
            return;
        query.addQueryItem(QStringLiteral("key"), key_);
        url.setQuery(query);
        info.redirect(url);
    }

private:
    const QString key_;
};

} // namespace

std::optional<QString> takeApiKeyFromEnvironment(QString *warning)
{
    const QString value = qEnvironmentVariable(kVariable);
    qunsetenv(kVariable);
    if (value.isEmpty())
        return std::nullopt;
    static const QRegularExpression plainKey(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]+")));
    if (value.size() > kMaxLength) {
        *warning = QStringLiteral("%1 no se usa: tiene más de %2 caracteres. "
                                  "Copie la clave tal como la da la consola de la plataforma de mapas.")
                       .arg(kVariable)
                       .arg(kMaxLength);
        return std::nullopt;
    }
    if (!plainKey.match(value).hasMatch()) {
        *warning = QStringLiteral("%1 no se usa: solo puede tener letras A-Z y a-z, cifras, '_' y '-'. "
                                  "Copie la clave sin espacios ni comillas.")
                       .arg(kVariable);
        return std::nullopt;
    }
    return value;
}

void useApiKey(QWebEngineProfile *profile, const QString &key)
{
    profile->setUrlRequestInterceptor(new ApiKeyInterceptor(key, profile));
}
