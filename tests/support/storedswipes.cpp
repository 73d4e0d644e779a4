/*
 * Answers what became of a swiped card from two sides: the simulated controller's own log and the
 * client's stored access records. It only reads, so a swipe still on its way is not waited for.
 */
#include "support/storedswipes.h"

#include <QDateTime>

#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"
#include "sim/simaccesslog.h"

namespace StoredSwipes {
QString LastSwipeTime(const char* controllerSerial, const char* card)
{
    QString time;
    for (const Sim::AccessCardEntry& entry : Sim::RaisedCards(controllerSerial)) {
        // No early exit: the last matching entry in the log's order gives the time.
        if (entry.cardNo == card)
            time = QDateTime::fromMSecsSinceEpoch(entry.timeMs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    return time;
}

bool Stored(const char* card)
{
    // Only 100 records are asked for, so a swipe pushed out by later ones is reported as not
    // stored.
    for (const MeridLogic::AccessEventRecord_t& record : TalClientApp().m_pAccessControl->StoredAccessRecords(100)) {
        if (record.strCardNo == card)
            return true;
    }
    return false;
}

int OfAPerson(const char* card)
{
    // A record adds 1 only when the card matches and its person number is not 0.
    int count = 0;
    for (const MeridLogic::AccessEventRecord_t& record : TalClientApp().m_pAccessControl->StoredAccessRecords(100))
        count += record.strCardNo == card && record.nPersonID != 0 ? 1 : 0;
    return count;
}
} // namespace StoredSwipes
