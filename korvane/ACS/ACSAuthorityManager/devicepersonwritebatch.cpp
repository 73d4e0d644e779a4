#include "devicepersonwritebatch.h"

#include <QMutexLocker>

#include "acssqlite3db.h"
#include "wkl/dprintlog.h"

DevicePersonWriteBatch::DevicePersonWriteBatch(ACSSQLite3DB& db, QMutex& mutex) : m_db(db), m_mutex(mutex)
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(kMaxAgeMs);
    QObject::connect(&m_timer, &QTimer::timeout, [this]() {
        QMutexLocker lock(&m_mutex);
        Commit();
    });
}

DevicePersonWriteBatch::~DevicePersonWriteBatch()
{
    QMutexLocker lock(&m_mutex);
    Commit();
}

void DevicePersonWriteBatch::Begin()
{
    if (m_open || !m_db.IsOpen())
        return;
    m_open = m_db.ExecuteText("BEGIN") == 0;
    m_rows = 0;
    if (m_open)
        m_timer.start();
}

void DevicePersonWriteBatch::Written(int rows)
{
    if (!m_open)
        return;
    m_rows += rows;
    if (m_rows >= kMaxRows)
        Commit();
}

void DevicePersonWriteBatch::Commit()
{
    if (!m_open)
        return;
    m_open = false;
    m_rows = 0;
    m_timer.stop();
    if (!m_db.IsOpen())
        return;
    if (m_db.ExecuteText("COMMIT") != 0) {
        // A commit that failed leaves the transaction open; the record numbers of this burst are lost, as a
        // single failed write would be, but later reports must not pile onto it.
        WKL_LOG(2, "device person records: a batch could not be committed");
        m_db.ExecuteText("ROLLBACK");
    }
}
