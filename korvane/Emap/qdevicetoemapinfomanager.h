#pragma once

#include <QObject>
#include <QString>

struct sqlite3;

// The store of device positions on e-maps (device_emap_data.db): which device channel lies on which map.
class QDeviceToEmapInfoManager : public QObject
{
    Q_OBJECT
public:
    explicit QDeviceToEmapInfoManager(const QString& databasePath, QObject* parent = nullptr);
    ~QDeviceToEmapInfoManager() override;

    // Opens the database and creates its table when missing. True when it is (or already was) open.
    bool Open();
    bool IsOpen() const { return m_db != nullptr; }
    QString DatabasePath() const { return m_databasePath; }

private:
    QString m_databasePath;
    sqlite3* m_db = nullptr;
};
