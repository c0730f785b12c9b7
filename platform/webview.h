#pragma once

#include <QByteArray>
#include <QTextBrowser>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace platform {

// What a fetch of a web page brought back: the page, or the reason (in
// Spanish) it failed. Built by name: each member has an initialiser of its
// own, so that a page leaves out what it does not have with no warning.
struct FetchedPage {
    bool ok = false;
    QByteArray body{};
    QString contentType{}; // the Content-Type header, charset included
    QUrl finalUrl{};       // after redirects; empty means the asked URL
    QString error{};
};

// A page viewer inside the game, with no web engine: local HTML files are
// shown directly, web pages are fetched and shown as HTML, and a page that
// cannot be reached gives a plain Spanish explanation instead.
class WebView : public QTextBrowser {
    Q_OBJECT

public:
    // Told once what a fetch brought back, now or later.
    using Done = std::function<void(const FetchedPage &)>;

    explicit WebView(QWidget *parent = nullptr);

    // A local file path, a file: URL, or an http/https URL.
    void navigate(const QString &target);

    QUrl address() const { return m_address; }
    // Why the last page could not be shown; empty when it was.
    QString lastError() const { return m_lastError; }

    // The text of a page fetched from the web: the charset of the
    // Content-Type header, else the page's own meta charset, else UTF-8 when
    // it reads as such, else Latin-1.
    static QString decodePage(const QByteArray &body, const QString &contentType);

signals:
    void loaded(bool ok);

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    void showLocal(const QUrl &url);
    void fetch(const QUrl &url);
    void networkFetch(const QUrl &url, const Done &done);
    void showFetched(int serial, const QUrl &asked, const FetchedPage &fetched);
    void showError(const QUrl &url, const QString &reason);
    void followLink(const QUrl &link);

    QNetworkAccessManager *m_network = nullptr;
    QUrl m_address;
    QString m_lastError;
    // Bumped by every navigation, so a late answer to an earlier one is dropped.
    int m_serial = 0;
};

} // namespace platform
