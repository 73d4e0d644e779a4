#pragma once

#include <QObject>

// The fisheye linkage store: which speed dome each fisheye camera drives. Its calibration records come
// with the fisheye linkage pages; the application object owns the one instance.
class QFishLinkCFGManage : public QObject
{
    Q_OBJECT
public:
    explicit QFishLinkCFGManage(QObject* parent = nullptr);
};
