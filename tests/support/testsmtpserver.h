#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

// One mail as a test's SMTP server received it.
struct ReceivedMail
{
    QString mailFrom;
    QStringList rcptTo;
    // The user the client logged in as; empty without a login.
    QString login;
    // The message as sent, dot-stuffing undone.
    QByteArray data;

    QString Header(const QByteArray& name) const;
    QString Subject() const;
    // The text part, decoded.
    QString Body() const;
    // Attached files: the name they are attached under and their content.
    QList<QPair<QString, QByteArray>> Attachments() const;
};

// A small SMTP server on localhost for tests: EHLO, AUTH LOGIN and PLAIN, MAIL, RCPT, DATA, RSET, NOOP,
// QUIT. With an account set it asks for a login and refuses a wrong password (535); it never offers
// STARTTLS. Runs on the thread that created it: a test waits with QTRY_* for what arrives.
class TestSmtpServer : public QObject
{
    Q_OBJECT
public:
    explicit TestSmtpServer(QObject* parent = nullptr);
    ~TestSmtpServer() override;

    bool Listen();
    quint16 Port() const;
    // A port on localhost where nothing listens.
    static quint16 ClosedPort();

    void SetAccount(const QString& user, const QString& password);
    // The login mechanisms offered, in order ("LOGIN", "PLAIN").
    void SetMechanisms(const QStringList& mechanisms) { m_mechanisms = mechanisms; }

    const QList<ReceivedMail>& Mails() const { return m_mails; }
    int RefusedLogins() const { return m_refusedLogins; }
    // Every password a client tried, so a test can tell that none went out where it should not.
    const QStringList& TriedPasswords() const { return m_triedPasswords; }
    int Connections() const { return m_connections; }
    // Sessions the client ended with QUIT. A client that sends from another thread waits for the answer,
    // so a test lets this server answer before it blocks its own thread on that client's end.
    int Quits() const { return m_quits; }
    // False: QUIT is taken but never answered, and the connection stays open (a server whose thread is
    // blocked, or one that lost interest once it had the mail).
    void SetAnswersQuit(bool answers) { m_answersQuit = answers; }

private slots:
    void OnNewConnection();

private:
    struct Session;
    void OnLine(QTcpSocket* socket, Session& session, const QByteArray& line);
    void CheckLogin(QTcpSocket* socket, Session& session, const QString& user, const QString& password);

    QTcpServer* m_server = nullptr;
    QString m_user;
    QString m_password;
    QStringList m_mechanisms{QStringLiteral("LOGIN"), QStringLiteral("PLAIN")};
    QList<ReceivedMail> m_mails;
    QStringList m_triedPasswords;
    int m_refusedLogins = 0;
    int m_connections = 0;
    int m_quits = 0;
    bool m_answersQuit = true;
};
