#pragma once

#include <QList>
#include <QScrollArea>
#include <QString>

class QHBoxLayout;
class ShowParentEmapWidget;

// One map above the edited one: its identifier and picture.
struct EmapParentEntry
{
    qint64 mapId = -1;
    QString picturePath;
};

// The strip of the maps above the edited one along the canvas's bottom-left edge, from the top-level map
// down to the direct parent; a click on a thumbnail asks to go to that map.
class listParentEmap : public QScrollArea
{
    Q_OBJECT
public:
    explicit listParentEmap(QWidget* parent = nullptr);

    void SetParentMaps(const QList<EmapParentEntry>& maps);
    // Sizes the thumbnails and places the strip inside the canvas's contents rectangle.
    void AdjustGeometry(const QRect& area);
    const QList<ShowParentEmapWidget*>& Entries() const { return m_entries; }

signals:
    void gotoParent(qint64 mapId);

public slots:
    void onWidgetClicked();

private:
    QWidget* m_contents = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QList<ShowParentEmapWidget*> m_entries;
};
