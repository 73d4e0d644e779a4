#include "Fisheye/qfishlinkcfgmanage.h"

QFishLinkCFGManage::QFishLinkCFGManage(QObject* parent)
    : QObject(parent)
{
}
