// The notification program: shows each notification its client sends as a small frameless popup at the
// bottom right of the screen for a few seconds. The client writes one JSON object per line on our
// standard input ({"cmd":"notify","kind":...,"title":...,"text":...} or {"cmd":"title","text":...});
// we answer {"shown":kind,...} on standard output once a popup is up. End of input (the client closed
// the channel, or ended in any way) ends the program.

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>
#include <QtPlatformHeaders/QXcbWindowFunctions>

#include <cerrno>
#include <cstdio>
#include <unistd.h>

#include "lxgui/lxfile.h"

namespace {

const int kShowMs = 5000;
const int kMaxPopups = 5;
const int kPopupWidth = 320;

class NotificationPopup : public QWidget
{
public:
    NotificationPopup(const QString& kind, const QString& title, const QString& text)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus)
        , m_path(kind == QLatin1String("text") ? QString() : text)
    {
        // A notice is above the main window whatever the window manager makes of a window that covers the
        // screen (a stacking manager keeps such a window, focused, above every layer it manages, the one its
        // notices and stay-on-top windows are in): the manager does not stack it at all, and it says what it
        // is, a notification.
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            winId();
            QXcbWindowFunctions::setWmWindowType(windowHandle(), QXcbWindowFunctions::Notification);
        }
        setObjectName(QStringLiteral("LXMessageNotifyPopup"));
        setAttribute(Qt::WA_DeleteOnClose);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_StyledBackground);
        setWindowTitle(title);
        setFixedWidth(kPopupWidth);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(12, 8, 12, 10);
        auto* head = new QLabel(title, this);
        head->setObjectName(QStringLiteral("LXMessageNotifyTitle"));
        layout->addWidget(head);
        if (kind == QLatin1String("picture")) {
            QPixmap picture(text);
            if (!picture.isNull()) {
                auto* thumb = new QLabel(this);
                thumb->setPixmap(picture.scaled(kPopupWidth - 24, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation));
                layout->addWidget(thumb);
            }
        }
        auto* body = new QLabel(kind == QLatin1String("text") ? text : QDir::toNativeSeparators(text), this);
        body->setObjectName(QStringLiteral("LXMessageNotifyText"));
        body->setWordWrap(true);
        body->setTextFormat(Qt::PlainText);
        layout->addWidget(body);
        if (!m_path.isEmpty())
            setToolTip(QCoreApplication::translate("LXMessageNotify", "Click to open the folder"));
        QTimer::singleShot(kShowMs, this, &QWidget::close);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A picture, record or file notification leads to the folder that holds it.
        if (event->button() == Qt::LeftButton && !m_path.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(m_path).absolutePath()));
        close();
    }

private:
    QString m_path;
};

class Notifier : public QObject
{
public:
    Notifier()
        : m_input(STDIN_FILENO, QSocketNotifier::Read)
    {
        connect(&m_input, &QSocketNotifier::activated, this, [this] { ReadInput(); });
    }

    QString m_title = QCoreApplication::translate("LXMessageNotify", "Prompt");

private:
    void ReadInput()
    {
        char chunk[4096];
        const ssize_t n = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            return;
        if (n <= 0) {
            // The client is gone or done with us.
            m_input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        m_buffer.append(chunk, int(n));
        int newline;
        while ((newline = m_buffer.indexOf('\n')) >= 0) {
            const QByteArray line = m_buffer.left(newline);
            m_buffer.remove(0, newline + 1);
            Handle(QJsonDocument::fromJson(line).object());
        }
        if (m_buffer.size() > 1 << 20)
            m_buffer.clear();
    }

    void Handle(const QJsonObject& o)
    {
        const QString cmd = o.value(QStringLiteral("cmd")).toString();
        if (cmd == QLatin1String("title")) {
            m_title = o.value(QStringLiteral("text")).toString();
        } else if (cmd == QLatin1String("notify")) {
            const QString kind = o.value(QStringLiteral("kind")).toString();
            QString title = o.value(QStringLiteral("title")).toString();
            if (kind == QLatin1String("text") || title.isEmpty())
                title = m_title;
            Show(kind, title, o.value(QStringLiteral("text")).toString());
        } else if (cmd == QLatin1String("quit")) {
            QCoreApplication::quit();
        }
    }

    void Show(const QString& kind, const QString& title, const QString& text)
    {
        m_popups.removeAll(nullptr);
        while (m_popups.size() >= kMaxPopups) {
            if (QWidget* oldest = m_popups.takeFirst())
                oldest->close();
        }
        auto* popup = new NotificationPopup(kind, title, text);
        popup->adjustSize();
        m_popups.append(popup);
        connect(popup, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { Arrange(); }); });
        Arrange();
        popup->show();

        QJsonObject answer;
        answer.insert(QStringLiteral("shown"), kind);
        answer.insert(QStringLiteral("title"), title);
        answer.insert(QStringLiteral("text"), text);
        const QByteArray line = QJsonDocument(answer).toJson(QJsonDocument::Compact) + '\n';
        fwrite(line.constData(), 1, size_t(line.size()), stdout);
        fflush(stdout);
    }

    // Newest at the bottom right, older ones stacked above it.
    void Arrange()
    {
        m_popups.removeAll(nullptr);
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
        int bottom = area.bottom() - 8;
        for (int i = m_popups.size() - 1; i >= 0; --i) {
            QWidget* popup = m_popups.at(i);
            popup->move(area.right() - 8 - popup->width(), bottom - popup->height());
            bottom -= popup->height() + 6;
        }
    }

    QSocketNotifier m_input;
    QByteArray m_buffer;
    QList<QPointer<QWidget>> m_popups;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("LXMessageNotify"));
    QApplication::setQuitOnLastWindowClosed(false);

    const QStringList args = QCoreApplication::arguments();
    QStringList translations;
    QStringList skins;
    QString programFolder = QCoreApplication::applicationDirPath();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--translation"))
            translations << args.at(i + 1);
        else if (args.at(i) == QLatin1String("--skin"))
            skins << args.at(i + 1);
        else if (args.at(i) == QLatin1String("--program-folder"))
            programFolder = args.at(i + 1);
    }
    for (const QString& file : qAsConst(translations)) {
        auto* translator = new QTranslator(&app);
        if (translator->load(file))
            QCoreApplication::installTranslator(translator);
    }
    // The skin's widget-library style sheets, as the client reads them.
    for (const QString& skin : qAsConst(skins)) {
        const QString cssFolder = programFolder + QStringLiteral("/Skin/") + skin + QStringLiteral("/LXGui/CSS");
        const QStringList files = QDir(cssFolder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        const QByteArray css = LXGUI::LXFile::ReadAll(files, cssFolder);
        if (!css.isEmpty())
            app.setStyleSheet(QString::fromUtf8(css));
    }

    Notifier notifier;
    return app.exec();
}
