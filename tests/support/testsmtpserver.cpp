/*
 * Plays the server side of an SMTP dialogue and takes the received messages apart again for the
 * test's checks. Bytes from a socket gather in that connection's Session until a full line is
 * there; OnLine then reads the line according to the session's state, answers it and moves the
 * state on. A finished message goes to m_mails with its envelope and login. The accessors of
 * ReceivedMail parse the raw data anew on each call, so nothing parsed is stored. Listen has to
 * succeed before Port is of use.
 */
#include "support/testsmtpserver.h"

#include <memory>

#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

struct TestSmtpServer::Session
{
    // What the next line means: a command, one of the login answers, or a line of the message.
    enum class State { Command, LoginUser, LoginPassword, PlainResponse, Data };
    State state = State::Command;
    // Bytes received but not yet ended by a line break.
    QByteArray buffer;
    QString loginUser;
    bool loggedIn = false;
    ReceivedMail mail;
};

namespace {

void Reply(QTcpSocket* socket, const QByteArray& text)
{
    socket->write(text + "\r\n");
}

QString AddressOf(const QByteArray& argument)
{
    const int open = argument.indexOf('<');
    const int close = argument.indexOf('>', open + 1);
    if (open < 0 || close < 0)
        return QString::fromUtf8(argument.trimmed());
    return QString::fromUtf8(argument.mid(open + 1, close - open - 1));
}

// Headers (unfolded) and body of a message or a part.
void SplitMessage(const QByteArray& data, QList<QPair<QByteArray, QByteArray>>* headers, QByteArray* body)
{
    // The first empty line parts headers from body; without one everything counts as headers and
    // the body is empty.
    const int end = data.indexOf("\r\n\r\n");
    const QByteArray head = end < 0 ? data : data.left(end);
    *body = end < 0 ? QByteArray() : data.mid(end + 4);
    for (const QByteArray& line : head.split('\n')) {
        const QByteArray text = line.endsWith('\r') ? line.left(line.size() - 1) : line;
        // A line that starts with a blank continues the header before it and is joined to it with
        // one space.
        if ((text.startsWith(' ') || text.startsWith('\t')) && !headers->isEmpty()) {
            headers->last().second += ' ' + text.trimmed();
            continue;
        }
        const int colon = text.indexOf(':');
        if (colon > 0)
            headers->append({text.left(colon).trimmed().toLower(), text.mid(colon + 1).trimmed()});
    }
}

QByteArray HeaderOf(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& name)
{
    // The first header of that name wins. Names were lowered by SplitMessage, so only the wanted
    // one is lowered here.
    for (const auto& header : headers) {
        if (header.first == name.toLower())
            return header.second;
    }
    return QByteArray();
}

// Encoded words joined, plain text kept.
QString DecodeWords(const QByteArray& text)
{
    // The trailing \s* takes in the blank between two neighbouring encoded words, which is not
    // part of the text.
    static const QRegularExpression word(QStringLiteral("=\\?UTF-8\\?B\\?([^?]*)\\?=\\s*"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString in = QString::fromUtf8(text);
    // Bytes are collected first and read as UTF-8 only at the end, so a character whose bytes are
    // split over two words still comes out whole.
    QByteArray out;
    int position = 0;
    auto it = word.globalMatch(in);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += in.mid(position, match.capturedStart() - position).toUtf8();
        out += QByteArray::fromBase64(match.captured(1).toLatin1());
        position = match.capturedEnd();
    }
    out += in.mid(position).toUtf8();
    return QString::fromUtf8(out);
}

QByteArray Parameter(const QByteArray& header, const QByteArray& name)
{
    // Finds quoted values only; an unquoted or absent parameter gives an empty result.
    const QRegularExpression rx(QStringLiteral("%1=\"([^\"]*)\"").arg(QString::fromLatin1(name)),
                                QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = rx.match(QString::fromUtf8(header));
    return match.hasMatch() ? match.captured(1).toUtf8() : QByteArray();
}

QByteArray DecodeBody(const QList<QPair<QByteArray, QByteArray>>& headers, const QByteArray& body)
{
    if (HeaderOf(headers, "content-transfer-encoding").toLower() == "base64")
        return QByteArray::fromBase64(body);
    return body;
}

struct Part
{
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
};

QList<Part> PartsOf(const QByteArray& data)
{
    Part whole;
    SplitMessage(data, &whole.headers, &whole.body);
    const QByteArray type = HeaderOf(whole.headers, "content-type");
    // A message that is not multipart counts as its own single part, so Body() works for both
    // kinds.
    if (!type.toLower().startsWith("multipart/"))
        return {whole};
    const QByteArray boundary = "--" + Parameter(type, "boundary");
    QList<Part> parts;
    const QList<QByteArray> pieces = whole.body.split('\n');
    QByteArray current;
    bool inside = false;
    for (const QByteArray& line : pieces) {
        const QByteArray text = line.endsWith('\r') ? line.left(line.size() - 1) : line;
        // With boundary b, the first "--b" opens a part, the next one stores it and opens another,
        // and "--b--" stores the last. Lines before the first boundary are dropped, and so is a
        // part that no boundary line ends.
        if (text.startsWith(boundary)) {
            if (inside) {
                Part part;
                SplitMessage(current, &part.headers, &part.body);
                parts.append(part);
            }
            current.clear();
            inside = !text.startsWith(boundary + "--");
            continue;
        }
        if (inside)
            current += text + "\r\n";
    }
    return parts;
}

} // namespace

QString ReceivedMail::Header(const QByteArray& name) const
{
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    SplitMessage(data, &headers, &body);
    return DecodeWords(HeaderOf(headers, name));
}

QString ReceivedMail::Subject() const
{
    return Header("Subject");
}

QString ReceivedMail::Body() const
{
    const QList<Part> parts = PartsOf(data);
    if (parts.isEmpty())
        return QString();
    QString text = QString::fromUtf8(DecodeBody(parts.first().headers, parts.first().body));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QList<QPair<QString, QByteArray>> ReceivedMail::Attachments() const
{
    QList<QPair<QString, QByteArray>> files;
    const QList<Part> parts = PartsOf(data);
    // Part 0 is the text that Body() returns, so attachments start at 1.
    for (int i = 1; i < parts.size(); ++i) {
        const QByteArray name = Parameter(HeaderOf(parts.at(i).headers, "content-disposition"), "filename");
        files.append({DecodeWords(name), DecodeBody(parts.at(i).headers, parts.at(i).body)});
    }
    return files;
}

TestSmtpServer::TestSmtpServer(QObject* parent)
    : QObject(parent)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, &TestSmtpServer::OnNewConnection);
}

TestSmtpServer::~TestSmtpServer() = default;

bool TestSmtpServer::Listen()
{
    // Port 0 lets the system pick a free port, so test programs running side by side do not
    // collide; Port() tells which one it was.
    return m_server->listen(QHostAddress::LocalHost, 0);
}

quint16 TestSmtpServer::Port() const
{
    return m_server->serverPort();
}

quint16 TestSmtpServer::ClosedPort()
{
    // Listening for a moment yields a port number that was free just now; once closed, a
    // connection to it finds no listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void TestSmtpServer::SetAccount(const QString& user, const QString& password)
{
    m_user = user;
    m_password = password;
}

void TestSmtpServer::OnNewConnection()
{
    // One signal may stand for several waiting connections, so they are taken until none is left.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        ++m_connections;
        // Held by the readyRead handler below, so each connection keeps its own state for as long
        // as that handler is connected.
        auto session = std::make_shared<Session>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, session] {
            session->buffer += socket->readAll();
            int end;
            // TCP keeps no line borders: one read may bring several lines or half of one.
            // "NOOP\r\nQU" handles NOOP and leaves "QU" for the next read.
            while ((end = session->buffer.indexOf("\r\n")) >= 0) {
                const QByteArray line = session->buffer.left(end);
                session->buffer.remove(0, end + 2);
                OnLine(socket, *session, line);
            }
        });
        Reply(socket, "220 localhost test mail server");
    }
}

void TestSmtpServer::CheckLogin(QTcpSocket* socket, Session& session, const QString& user, const QString& password)
{
    // Noted before the check, so refused passwords are listed as well.
    m_triedPasswords.append(password);
    // Back to commands whatever the outcome, so a client may try again after a 535.
    session.state = Session::State::Command;
    if (user == m_user && password == m_password) {
        session.loggedIn = true;
        session.mail.login = user;
        Reply(socket, "235 2.7.0 Authentication successful");
    } else {
        ++m_refusedLogins;
        Reply(socket, "535 5.7.8 Authentication credentials invalid");
    }
}

void TestSmtpServer::OnLine(QTcpSocket* socket, Session& session, const QByteArray& line)
{
    // The state is looked at before any verb, so a message line reading "QUIT" stays text.
    switch (session.state) {
    case Session::State::Data:
        if (line == ".") {
            m_mails.append(session.mail);
            // One session may send several mails: the envelope and data start afresh, while the
            // login holds for the whole connection.
            const QString login = session.mail.login;
            session.mail = ReceivedMail();
            session.mail.login = login;
            session.state = Session::State::Command;
            Reply(socket, "250 2.0.0 Ok: queued");
        } else {
            // A sender doubles a leading dot so that the line is not taken for the end mark; "..x"
            // is stored as ".x".
            session.mail.data += (line.startsWith('.') ? line.mid(1) : line) + "\r\n";
        }
        return;
    case Session::State::LoginUser:
        session.loginUser = QString::fromUtf8(QByteArray::fromBase64(line));
        session.state = Session::State::LoginPassword;
        Reply(socket, "334 UGFzc3dvcmQ6");
        return;
    case Session::State::LoginPassword:
        CheckLogin(socket, session, session.loginUser, QString::fromUtf8(QByteArray::fromBase64(line)));
        return;
    case Session::State::PlainResponse: {
        // The PLAIN answer is identity, user and password parted by zero bytes, the identity often
        // empty. Any other number of fields is checked as an empty user and password.
        const QList<QByteArray> fields = QByteArray::fromBase64(line).split('\0');
        CheckLogin(socket, session, fields.size() == 3 ? QString::fromUtf8(fields.at(1)) : QString(),
                   fields.size() == 3 ? QString::fromUtf8(fields.at(2)) : QString());
        return;
    }
    case Session::State::Command:
        break;
    }

    const int space = line.indexOf(' ');
    const QByteArray verb = (space < 0 ? line : line.left(space)).toUpper();
    const QByteArray argument = space < 0 ? QByteArray() : line.mid(space + 1);
    if (verb == "EHLO") {
        // A dash after the code says more lines follow; the last line has a space instead. Without
        // an account no AUTH line is sent, so the client is offered no login.
        QByteArray reply = "250-localhost\r\n";
        if (!m_user.isEmpty())
            reply += "250-AUTH " + m_mechanisms.join(QLatin1Char(' ')).toLatin1() + "\r\n";
        reply += "250 8BITMIME";
        Reply(socket, reply);
    } else if (verb == "HELO") {
        Reply(socket, "250 localhost");
    } else if (verb == "AUTH") {
        const QList<QByteArray> words = argument.split(' ');
        // value(0) is empty for a bare AUTH, which then gets the 504.
        const QByteArray mechanism = words.value(0).toUpper();
        if (!m_mechanisms.contains(QString::fromLatin1(mechanism))) {
            Reply(socket, "504 5.5.4 Unrecognized authentication type");
        } else if (mechanism == "LOGIN") {
            // A client may send the user name along with AUTH, which skips the first question.
            if (words.size() > 1) {
                session.loginUser = QString::fromUtf8(QByteArray::fromBase64(words.at(1)));
                session.state = Session::State::LoginPassword;
                Reply(socket, "334 UGFzc3dvcmQ6");
            } else {
                session.state = Session::State::LoginUser;
                Reply(socket, "334 VXNlcm5hbWU6");
            }
        } else if (words.size() > 1) {
            // The answer came on the AUTH line itself; with the state set first, OnLine handles it
            // as if it had arrived on its own line.
            session.state = Session::State::PlainResponse;
            OnLine(socket, session, words.at(1));
        } else {
            session.state = Session::State::PlainResponse;
            Reply(socket, "334 ");
        }
    } else if (verb == "MAIL") {
        if (!m_user.isEmpty() && !session.loggedIn) {
            Reply(socket, "530 5.7.0 Authentication required");
            return;
        }
        session.mail.mailFrom = AddressOf(argument);
        // Drops recipients left by a mail that was begun but never finished.
        session.mail.rcptTo.clear();
        Reply(socket, "250 2.1.0 Ok");
    } else if (verb == "RCPT") {
        session.mail.rcptTo.append(AddressOf(argument));
        Reply(socket, "250 2.1.5 Ok");
    } else if (verb == "DATA") {
        session.state = Session::State::Data;
        session.mail.data.clear();
        Reply(socket, "354 End data with <CR><LF>.<CR><LF>");
    } else if (verb == "RSET" || verb == "NOOP") {
        Reply(socket, "250 2.0.0 Ok");
    } else if (verb == "QUIT") {
        ++m_quits;
        // The session is counted even when it gets no answer.
        if (!m_answersQuit)
            return;
        Reply(socket, "221 2.0.0 Bye");
        // Closes only after pending bytes are written, so the 221 still goes out.
        socket->disconnectFromHost();
    } else {
        Reply(socket, "502 5.5.2 Command not recognized");
    }
}
