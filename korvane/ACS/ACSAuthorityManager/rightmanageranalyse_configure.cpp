// Small per-installation settings of the authority download, one row of ACS_RIGHT_CONFIGURE per type.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

bool RightManagerAnalyse::GetRightConfigure(RightConfigure_t& record, int type)
{
    ACSSQLite3Statement select = m_db.Prepare(
        "SELECT ConfigureValue, ConfigureEnable, ConfigureName, ConfigureExtendInfo FROM ACS_RIGHT_CONFIGURE "
        "WHERE ConfigureType = ? ORDER BY KeyID");
    select.BindInt(1, type);
    ACSSQLite3Query row = select.Query();
    if (row.AtEnd())
        return false;
    record.type = type;
    if (!row.IsNullAt(0))
        record.value = int(row.Int64At(0));
    if (!row.IsNullAt(1))
        record.enable = row.Int64At(1) == 1;
    if (!row.IsNullAt(2))
        record.name = QString::fromUtf8(row.ColumnText(2));
    if (!row.IsNullAt(3))
        record.extendInfo = QString::fromUtf8(row.ColumnText(3));
    return true;
}

bool RightManagerAnalyse::SetRightConfigure(const RightConfigure_t& record)
{
    long long keyId = 0;
    bool found = false;
    {
        ACSSQLite3Statement select =
            m_db.Prepare("SELECT KeyID FROM ACS_RIGHT_CONFIGURE WHERE ConfigureType = ? ORDER BY KeyID");
        select.BindInt(1, record.type);
        ACSSQLite3Query row = select.Query();
        if (!row.AtEnd()) {
            found = true;
            keyId = row.Int64At(0);
        }
    }
    const QByteArray name = record.name.toUtf8();
    const QByteArray extend = record.extendInfo.toUtf8();
    ACSSQLite3Statement write =
        found ? m_db.Prepare("UPDATE ACS_RIGHT_CONFIGURE SET ConfigureValue = ?1, ConfigureEnable = ?2, "
                             "ConfigureName = ?3, ConfigureExtendInfo = ?4 WHERE KeyID = ?5")
              : m_db.Prepare("INSERT INTO ACS_RIGHT_CONFIGURE (ConfigureValue, ConfigureEnable, ConfigureName, "
                             "ConfigureExtendInfo, ConfigureType) VALUES (?1, ?2, ?3, ?4, ?5)");
    if (!write.IsValid())
        return false;
    write.BindInt(1, record.value);
    write.BindInt(2, record.enable ? 1 : 0);
    write.BindText(3, name.constData());
    write.BindText(4, extend.constData());
    if (found)
        write.BindInt64(5, keyId);
    else
        write.BindInt(5, record.type);
    write.Execute();
    return !write.LastFailed();
}
