#include "meridlogic/clogicmodules.h"

#include <QDir>

#include "wkl/dprintlog.h"

namespace MeridLogic {

int CAccessControl::SetDataPath(const std::string& utf8Folder, const std::string& reserved)
{
    (void)reserved;
    const QString folder = QString::fromUtf8(utf8Folder.c_str()).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        WKL_ERROR("Access-control data folder %s cannot be used", utf8Folder.c_str());
        return -1;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_dataPath = folder.toUtf8().toStdString();
    return 0;
}

std::string CAccessControl::GetDataPath() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_dataPath;
}

} // namespace MeridLogic
