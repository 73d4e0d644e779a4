/*
 * Keeps one shared list of plate texts, built on the first call, and finds a text's position by
 * searching that same list, so an index and the list entry it names stay in step.
 */
#include "Records/ivsplatehints.h"

const QStringList& IvsPlateHints()
{
    static const QStringList hints = {
        QStringLiteral("京"), QStringLiteral("沪"), QStringLiteral("津"), QStringLiteral("渝"),
        QStringLiteral("冀"), QStringLiteral("晋"), QStringLiteral("辽"), QStringLiteral("吉"),
        QStringLiteral("黑"), QStringLiteral("苏"), QStringLiteral("浙"), QStringLiteral("皖"),
        QStringLiteral("闽"), QStringLiteral("赣"), QStringLiteral("鲁"), QStringLiteral("豫"),
        QStringLiteral("鄂"), QStringLiteral("湘"), QStringLiteral("粤"), QStringLiteral("琼"),
        QStringLiteral("川"), QStringLiteral("贵"), QStringLiteral("云"), QStringLiteral("陕"),
        QStringLiteral("甘"), QStringLiteral("青"), QStringLiteral("蒙"), QStringLiteral("桂"),
        QStringLiteral("藏"), QStringLiteral("宁"), QStringLiteral("新"),
    };
    return hints;
}

int IvsPlateHintIndex(const QString& hint)
{
    // The search is exact and linear: "京" gives 0, "新" gives 30.
    return int(IvsPlateHints().indexOf(hint));
}
