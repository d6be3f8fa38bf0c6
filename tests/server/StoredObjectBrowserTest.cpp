#include "GatewayTestClient.h"
#include "SharedBackend.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

// Stored objects opened by a real browser (Debian's chromium, headless) at
// the addresses a reader's browser opens, through the proxy of a shared
// backend and straight at its gateway: none runs a script at the site's
// origin, whatever type its uploader declared or the bookkeeping holds.
namespace {

// Where a page's script reports that it ran.
class Listener
{
public:
    Listener()
    {
        m_server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(m_mutex);
            if (request.path.starts_with("/ran/"))
                m_reports.insert(request.path.substr(5));
            response.set_content(page(request.path.substr(1)), "text/html");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    ~Listener()
    {
        m_server.stop();
        m_thread.join();
    }

    std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    // Who reported, by the name their page gave.
    std::set<std::string> reports() const
    {
        const std::lock_guard lock(m_mutex);
        return m_reports;
    }
    // A page whose script retitles it and reports to `/ran/<what>`.
    std::string page(const std::string& what) const
    {
        return "<html><head><title>stored</title></head><body>" + script(what) + "</body></html>";
    }
    std::string script(const std::string& what) const
    {
        const std::string report = url("/ran/" + what);
        return "<script>document.title='RAN';new Image().src='" + report + "';fetch('" + report
            + "');</script>";
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::set<std::string> m_reports;
};

// Debian's chromium, headless, each visit with a home and profile of its
// own under one folder that goes when this does (after the browser's
// helper processes, which outlive a visit for a moment, are gone).
class HeadlessBrowser
{
public:
    explicit HeadlessBrowser(QString program)
        : m_program(std::move(program))
    { }

    // The document shown at `url` once its scripts had their time: none for
    // a download. Given a download the browser may save the file and stay
    // open; it is ended once the file is there. Bounded by three minutes: a
    // busy machine starts a browser slowly, and the bound only stops a hang.
    std::string shownAt(const std::string& url)
    {
        const QDir home(m_homes.filePath(QString::number(++m_visits)));
        home.mkpath(QStringLiteral("."));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home.path());
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(home.path());
        process.setStandardErrorFile(QProcess::nullDevice());
        // The browser's own sandbox needs namespaces a root test run lacks.
        process.start(m_program,
            { QStringLiteral("--headless"), QStringLiteral("--no-sandbox"), QStringLiteral("--disable-gpu"),
                QStringLiteral("--no-first-run"),
                QStringLiteral("--user-data-dir=") + home.filePath(QStringLiteral("profile")),
                QStringLiteral("--virtual-time-budget=3000"), QStringLiteral("--dump-dom"),
                QString::fromStdString(url) });
        const QDir downloads(home.filePath(QStringLiteral("Downloads")));
        const auto saved = [&] {
            const QStringList files = downloads.entryList(QDir::Files);
            return !files.isEmpty() && !files.first().endsWith(u".crdownload");
        };
        QDeadlineTimer deadline(std::chrono::minutes(3));
        while (!process.waitForFinished(100) && !saved()) {
            if (deadline.hasExpired() || process.state() == QProcess::NotRunning) {
                ADD_FAILURE() << "chromium neither showed nor saved " << url;
                break;
            }
        }
        if (process.state() != QProcess::NotRunning) {
            process.terminate();
            if (!process.waitForFinished(10000)) {
                process.kill();
                process.waitForFinished();
            }
        }
        return process.readAllStandardOutput().toStdString();
    }

private:
    QString m_program;
    QTemporaryDir m_homes;
    int m_visits = 0;
};

class StoredObjectBrowserTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        home = new GatewayTestClient(TestBackend::require());
        shared = new SharedBackend;
        through = new GatewayTestClient(shared->backend());
    }
    static void TearDownTestSuite()
    {
        delete through;
        delete shared;
        delete home;
    }

    void SetUp() override
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("chromium"));
        if (program.isEmpty())
            GTEST_SKIP() << "chromium is not installed (scripts/setup-deps installs it)";
        browser = std::make_unique<HeadlessBrowser>(program);
    }

    static inline GatewayTestClient* home = nullptr;
    static inline SharedBackend* shared = nullptr;
    static inline GatewayTestClient* through = nullptr;
    std::unique_ptr<HeadlessBrowser> browser;
    Listener listener;
};

TEST_F(StoredObjectBrowserTest, NoStoredObjectRunsAScriptThroughTheProxyOrStraight)
{
    // The browser runs a page's script where nothing forbids it, and says so.
    const std::string control = browser->shownAt(listener.url("/control"));
    ASSERT_NE(control.find("<title>RAN</title>"), std::string::npos) << control;
    ASSERT_EQ(listener.reports(), std::set<std::string> { "control" });

    enum class Sent { body, form };
    struct Case
    {
        const char* what;
        const char* type;
        Sent sent;
        std::string content;
        // Shown in place as a picture; otherwise a download, never a document.
        bool picture;
    };
    const std::string svg
        = "<svg xmlns=\"http://www.w3.org/2000/svg\">" + listener.script("drawing") + "</svg>";
    const Case cases[] = {
        { "list-picture-body", "image/png;a=b,text/html", Sent::body, listener.page("list-picture-body"),
            false },
        { "list-picture-form", "image/webp;,text/html", Sent::form, listener.page("list-picture-form"),
            false },
        { "page", "text/html", Sent::body, listener.page("page"), false },
        { "drawing", "image/svg+xml", Sent::body, svg, false },
        { "page-as-picture", "image/png", Sent::body, listener.page("page-as-picture"), true },
    };
    // Uploaded by its owner as a hostile client would; what is refused is
    // planted as an object stored before types were checked.
    const TestUser owner = home->signUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString key = owner.id + u'/' + QString::fromLatin1(c.what) + QStringLiteral(".png");
        const std::string path = "/storage/v1/object/Profile%20Pics/" + key.toStdString();
        const QByteArray content = QByteArray::fromStdString(c.content);
        const HttpReply uploaded = c.sent == Sent::form
            ? through->send("POST", path, through->as(owner), fileForm(c.type, content), FileFormType)
            : through->send("POST", path, through->as(owner), content, c.type);
        if (uploaded.status != 200) {
            ASSERT_EQ(through->send("POST", path, through->as(owner), content, "image/png").status, 200);
            home->restampStoredType("Profile Pics", key, QString::fromLatin1(c.type));
        }
        for (const TestBackend* origin : { &shared->backend(), &shared->gateway() }) {
            for (const char* address : { "/storage/v1/object/public/", "/storage/v1/render/image/public/" }) {
                const std::string url
                    = origin->url.toStdString() + address + "Profile%20Pics/" + key.toStdString();
                const std::string shown = browser->shownAt(url);
                EXPECT_EQ(shown.find("<title>RAN</title>"), std::string::npos) << url << '\n' << shown;
                if (c.picture)
                    EXPECT_NE(shown.find("<img"), std::string::npos) << url << '\n' << shown;
                else
                    EXPECT_EQ(shown.find("<script"), std::string::npos) << url << '\n' << shown;
            }
        }
        // The proxy passes the gateway's fields on once each.
        const HttpReply served
            = through->send("GET", "/storage/v1/object/public/Profile%20Pics/" + key.toStdString(), {});
        EXPECT_EQ(served.headers.count("Content-Security-Policy"), 1u);
        EXPECT_EQ(served.headers.count("X-Content-Type-Options"), 1u);
    }
    EXPECT_EQ(listener.reports(), std::set<std::string> { "control" }) << "a stored object's script ran";
}

} // namespace
