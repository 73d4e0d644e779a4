#pragma once

#include <QObject>
#include <QString>

// The last login of the client: user name, password when remembered, and the "Remember Pwd" and
// "Auto Login" choices. Kept in loginconfig.ini of the configuration folder as one Base64 text sealed
// with the installation's key; neither name nor password is in clear.
class QLoginConfig : public QObject
{
    Q_OBJECT
public:
    explicit QLoginConfig(QObject* parent = nullptr);

    // Fills the four members from the file; false (members unchanged) when it is missing, damaged,
    // sealed by another installation or holds fewer than four fields.
    bool Read();
    // Replaces the file with the four members; false when it cannot be written. A file sealed under another
    // key (this run started on the wrong key) is written over only once a whole copy aside holds it; until
    // then it stays, the operator is told why the login is not remembered, and false is returned.
    bool Write();
    // True when the file holds a login sealed under a key other than the one in use.
    bool IsUnderAnotherKey() const;

    QString UserName;
    QString Password;
    bool RememberPassword = false;
    bool AutoLogin = false;
    QString FilePath;
};
