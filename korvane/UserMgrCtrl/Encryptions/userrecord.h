#pragma once

#include <QMap>
#include <QString>

// One user of the local user store as its check value covers it and as conf.xml holds it.
struct UserRecord
{
    int id = 0;
    QString name;
    QString pwd;
    int type = 0;
    int roleId = 0;
    QString desc;
    int right = 0;
    QString Check;
    // Channel identifier to rights, ordered by the identifier's text.
    QMap<QString, int> channelRights;
};
