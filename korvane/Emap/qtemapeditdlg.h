#pragma once

#include <cstdint>

#include <QWidget>

// The e-map editor, a window of its own over its parent, for one map and the maps below it.
class QtEmapEditDLG : public QWidget
{
    Q_OBJECT
public:
    QtEmapEditDLG(int64_t mapId, QWidget* parent = nullptr);

    int64_t GetMapId() const { return m_mapId; }

private:
    int64_t m_mapId = -1;
};
