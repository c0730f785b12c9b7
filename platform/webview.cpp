/*
 * Shows local files, Qt resources and http/https pages in a QTextBrowser, and shows a Spanish
 * error page when a page cannot be shown. navigate sorts the target: local ones are read at once
 * by showLocal, web ones go through fetch, and anything else goes straight to showError. A fetch
 * shows a loading note and hands a callback either to testing::fetchOffline or to the network, and
 * the answer reaches showFetched later. m_serial is bumped by every navigation and checked on
 * arrival, so only the newest answer is shown. m_address is the base against which links and
 * pictures resolve, and m_lastError holds the reason while an error page is up.
 */
#include "webview.h"

#include "runtime.h"
#include "testseam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

namespace platform {

namespace {

// Fifteen seconds for the whole transfer. A stalled request ends as OperationCanceledError, which
// networkReason reports as a slow server.
constexpr int kTimeoutMs = 15000;

// Resources count as local, so they are read through QFile like files on disk.
bool isLocal(const QUrl &url) { return url.isLocalFile() || url.scheme() == QLatin1String("qrc"); }

// The file behind a local URL; Qt resources keep their ":/" form.
QString localPath(const QUrl &url)
{
    // "qrc:/help/a.html" has the path "/help/a.html", which becomes ":/help/a.html" for QFile.
    if (url.scheme() == QLatin1String("qrc"))
        return u':' + url.path();
    return url.toLocalFile();
}

QUrl withoutFragment(QUrl url)
{
    // Lets followLink tell a jump within the current page from a move to another page.
    url.setFragment(QString());
    return url;
}

// Pages that name a Latin-1 family charset Qt has no exact decoder for read
// well enough as Latin-1: they differ only in a few rarely used characters.
bool isLatin1Family(const QByteArray &name)
{
    // The name is trimmed and lower-cased before the lookup, so " Windows-1252" matches.
    static const QByteArrayList family = {"iso-8859-1", "iso8859-1", "latin1", "latin-1", "l1", "us-ascii",
                                          "ascii", "windows-1252", "cp1252", "iso-8859-15", "latin-9"};
    return family.contains(name.trimmed().toLower());
}

// Decodes with the named charset; false when the name is of no use.
bool decodeAs(const QByteArray &charset, const QByteArray &body, QString &text)
{
    // An empty name means the header or the page declared nothing, and decodePage moves on to its
    // next source.
    if (charset.isEmpty())
        return false;
    QStringDecoder decoder(charset.constData());
    if (decoder.isValid()) {
        text = decoder.decode(body);
        return true;
    }
    // Tried only when Qt has no decoder of that name.
    if (isLatin1Family(charset)) {
        text = QString::fromLatin1(body);
        return true;
    }
    return false;
}

QByteArray headerCharset(const QString &contentType)
{
    // Takes the value after "charset=" up to a quote, semicolon or space, so "text/html;
    // charset=\"UTF-8\"" gives UTF-8. An empty content type gives an empty name.
    static const QRegularExpression re(QStringLiteral("charset\\s*=\\s*[\"']?([^\"';\\s]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(contentType).captured(1).toLatin1();
}

QByteArray metaCharset(const QByteArray &body)
{
    // The charset must be declared near the top of the page.
    static const QRegularExpression re(QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?([A-Za-z0-9_:.\\-]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    // Only the first 4096 bytes are read, as Latin-1, so that any bytes convert before the ASCII
    // pattern is searched.
    return re.match(QString::fromLatin1(body.left(4096))).captured(1).toLatin1();
}

QString networkReason(QNetworkReply *reply)
{
    // 0 when the reply carries no HTTP status.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString host = reply->url().host();
    // Transport errors are named first. HTTP error statuses fall through to the status check
    // below.
    switch (reply->error()) {
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("No se encuentra el servidor %1.").arg(host);
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("El servidor %1 ha rechazado la conexión.").arg(host);
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("El servidor %1 ha cerrado la conexión.").arg(host);
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError: // what the transfer timeout gives
        return QStringLiteral("El servidor %1 ha tardado demasiado en responder.").arg(host);
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("No se puede establecer una conexión segura con %1.").arg(host);
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("No hay conexión con la red.");
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
        return QStringLiteral("La página redirige demasiadas veces o a un sitio no seguro.");
    default:
        break;
    }
    // For example, 404 with the phrase "Not Found" gives "error HTTP 404 (Not Found)". Without a
    // phrase, only the number is shown.
    if (status >= 400) {
        const QString phrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return phrase.isEmpty() ? QStringLiteral("El servidor ha respondido con el error HTTP %1.").arg(status)
                                : QStringLiteral("El servidor ha respondido con el error HTTP %1 (%2).").arg(status).arg(phrase);
    }
    // Anything else is told in Qt's own words.
    return QStringLiteral("Error de red: %1").arg(reply->errorString());
}

} // namespace

WebView::WebView(QWidget *parent) : QTextBrowser(parent)
{
    // Links are followed here, so that a web page's links are fetched too.
    setOpenLinks(false);
    // With both off, every click reaches followLink, which decides what to load.
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &WebView::followLink);
}

void WebView::navigate(const QString &target)
{
    const QString trimmed = target.trimmed();
    QUrl url;
    // ":/help.html" becomes "qrc:/help.html", which isLocal and localPath map back to the
    // resource.
    if (trimmed.startsWith(QLatin1String(":/")))
        url = QUrl(QStringLiteral("qrc") + trimmed);
    else
        url = QUrl::fromUserInput(trimmed, QDir::currentPath(), QUrl::AssumeLocalFile);

    if (isLocal(url)) {
        showLocal(url);
    } else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        fetch(url);
    } else {
        // An answer to a fetch still under way would otherwise replace this error page.
        ++m_serial;
        // When the text gives no valid URL, the typed text itself is shown as the address.
        showError(url.isValid() ? url : QUrl(trimmed),
                  trimmed.isEmpty() ? QStringLiteral("No se ha indicado ninguna dirección.")
                                    : QStringLiteral("Solo se pueden mostrar páginas web y archivos del equipo."));
    }
}

void WebView::showLocal(const QUrl &url)
{
    // A local page also makes any pending fetch's answer stale.
    ++m_serial;
    const QString path = localPath(url);
    QFile file(path);
    // A directory fails isFile. The message tells a path that exists but cannot be read from one
    // that is missing.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        showError(url, QFileInfo::exists(path) ? QStringLiteral("No se puede leer el archivo %1.").arg(QDir::toNativeSeparators(path))
                                               : QStringLiteral("No se encuentra el archivo %1.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    const QByteArray body = file.readAll();
    // The address is set first: the page's pictures load while it is laid out.
    m_address = url;
    m_lastError.clear();
    document()->setBaseUrl(url);
    const QString suffix = QFileInfo(path).suffix().toLower();
    // There is no Content-Type here, so the charset comes from a BOM, the page's meta tag, UTF-8
    // or Latin-1, in that order.
    const QString text = decodePage(body, QString());
    // Only .txt is plain text. Any other suffix, or none, is laid out as HTML.
    if (suffix == QLatin1String("txt"))
        setPlainText(text);
    else
        setHtml(text);
    // "a.html#goles" scrolls to that anchor once the document is set.
    if (url.hasFragment())
        scrollToAnchor(url.fragment());
    emit loaded(true);
}

void WebView::fetch(const QUrl &url)
{
    // The callback carries this serial, and showFetched compares it with m_serial.
    const int serial = ++m_serial;
    // Set before the answer so that address() reports the target while it loads.
    m_address = url;
    setHtml(QStringLiteral("<p style=\"color:#555\">Cargando %1…</p>").arg(url.toDisplayString().toHtmlEscaped()));

    // If the widget is destroyed before the answer comes, the callback does nothing.
    QPointer<WebView> self(this);
    Done done = [self, serial, url](const FetchedPage &fetched) {
        if (self)
            self->showFetched(serial, url, fetched);
    };
    // When testing::fetchOffline returns false, the request goes out to the network.
    if (!testing::fetchOffline(url, done))
        networkFetch(url, done);
}

void WebView::networkFetch(const QUrl &url, const Done &done)
{
    // Created on the first fetch and owned by the widget.
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    // Redirects are followed, but not from https to http; such a redirect gives
    // InsecureRedirectError. More than ten redirects gives TooManyRedirectsError.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(10);
    request.setTransferTimeout(kTimeoutMs);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("DoruRodorad"));
    QNetworkReply *reply = m_network->get(request);
    // The `this` context drops the connection if the widget goes first. deleteLater keeps the
    // reply alive until the lambda has read it.
    connect(reply, &QNetworkReply::finished, this, [reply, done] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            // A failed reply brings no body, only the URL it ended at and the reason.
            done(FetchedPage{.finalUrl = reply->url(), .error = networkReason(reply)});
            return;
        }
        done(FetchedPage{.ok = true,
                         .body = reply->readAll(),
                         .contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString(),
                         .finalUrl = reply->url()});
    });
}

void WebView::showFetched(int serial, const QUrl &asked, const FetchedPage &fetched)
{
    // A late answer is dropped: fetch A takes serial 3, then navigating to B makes m_serial 4, so
    // A's answer is ignored.
    if (serial != m_serial)
        return;
    if (!fetched.ok) {
        // The error page shows the address asked for, not where redirects led.
        showError(asked, fetched.error.isEmpty() ? QStringLiteral("La página no ha respondido.") : fetched.error);
        return;
    }
    // After redirects, links resolve against the page's final address.
    m_address = fetched.finalUrl.isEmpty() ? asked : fetched.finalUrl;
    m_lastError.clear();
    // Relative links and pictures resolve against the page's own address.
    document()->setBaseUrl(m_address);
    const QString text = decodePage(fetched.body, fetched.contentType);
    // The match ignores case. A missing Content-Type means HTML.
    if (fetched.contentType.startsWith(QLatin1String("text/plain"), Qt::CaseInsensitive))
        setPlainText(text);
    else
        setHtml(text);
    if (m_address.hasFragment())
        scrollToAnchor(m_address.fragment());
    emit loaded(true);
}

void WebView::showError(const QUrl &url, const QString &reason)
{
    // lastError() stays non-empty until a page is shown successfully.
    m_address = url;
    m_lastError = reason;
    // Local addresses are shown as native paths, web ones in display form.
    const QString address = isLocal(url) ? QDir::toNativeSeparators(localPath(url)) : url.toDisplayString();
    const QString advice = isLocal(url) ? QStringLiteral("Comprueba que el archivo existe y vuelve a intentarlo.")
                                        : QStringLiteral("Comprueba tu conexión a Internet y vuelve a intentarlo.");
    setHtml(QStringLiteral("<table width=\"100%\" cellpadding=\"18\"><tr><td>"
                           "<h2 style=\"color:#9b1c1c\">No se puede mostrar la página</h2>"
                           "<p><b>Dirección:</b> %1</p>"
                           "<p><b>Motivo:</b> %2</p>"
                           "<p style=\"color:#444\">%3</p>"
                           "</td></tr></table>")
                .arg(address.toHtmlEscaped(), reason.toHtmlEscaped(), advice));
    emit loaded(false);
}

void WebView::followLink(const QUrl &link)
{
    // A relative link resolves against the current page, or against the failing address while an
    // error page is up.
    const QUrl resolved = m_address.resolved(link);
    // "#fichajes" on the page already shown only scrolls; nothing is reloaded.
    if (resolved.hasFragment() && withoutFragment(resolved) == withoutFragment(m_address)) {
        scrollToAnchor(resolved.fragment());
        return;
    }
    const QString scheme = resolved.scheme();
    // Mail and other links have nothing to show here; they are left alone.
    if (!isLocal(resolved) && scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return;
    // Goes back through navigate, so the link is sorted and serialised like typed input.
    navigate(resolved.toString());
}

// Called by the document for pictures and style sheets. Names resolve against m_address. A local
// file is returned whole, and an unreadable one gives an empty QVariant, so nothing is drawn.
QVariant WebView::loadResource(int type, const QUrl &name)
{
    const QUrl url = m_address.resolved(name);
    if (isLocal(url)) {
        QFile file(localPath(url));
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
        return {};
    }
    // Pictures of web pages are not fetched: the page's text is what counts.
    Q_UNUSED(type);
    return {};
}

// The header charset wins even over a BOM. A header name Qt cannot use moves on to the BOM, then
// to the meta charset.
QString WebView::decodePage(const QByteArray &body, const QString &contentType)
{
    QString text;
    if (decodeAs(headerCharset(contentType), body, text))
        return text;
    // A BOM names its own encoding, which is used for the whole body.
    if (const auto bom = QStringConverter::encodingForData(body)) {
        QStringDecoder decoder(*bom);
        return decoder.decode(body);
    }
    if (decodeAs(metaCharset(body), body, text))
        return text;
    QStringDecoder utf8(QStringConverter::Utf8);
    text = utf8.decode(body);
    // hasError is set by any invalid sequence; a byte such as 0xE9 alone is not valid UTF-8, so
    // such a body falls to Latin-1.
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(body);
}

} // namespace platform
