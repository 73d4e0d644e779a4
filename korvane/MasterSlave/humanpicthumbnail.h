#pragma once

#include <vector>

#include <QFrame>
#include <QMutex>

#include "MasterSlave/humantraitpicinfo.h"

class QGraphicsItem;
class HumanPicShowView;
class HumanPicListItem;

// A picture strip widget: it keeps a copy of its live dialog's record map, turns the newest record into a
// strip item and remembers which picture is selected across relayouts. The face and human-trait strips
// differ in their form, their items and what their header does.
class HumanPicThumbnail : public QFrame
{
    Q_OBJECT
public:
    ~HumanPicThumbnail() override;

    // Takes a copy of the map, shows its newest record and announces its number.
    void SetPictureMap(const HumanTraitPicMap& pictures);
    virtual void AddNewestPicture() = 0;
    void SelectPicture(int index);

    int ShowStyle() const { return m_style; }
    HumanPicShowView* ShowArea() const { return m_view; }
    HumanTraitPicMap Pictures() const;

signals:
    void SignalShowPicture(int iPictureID);
    void SignalVisibleItemChange(std::vector<int> vecItem);
    void SignalShowPictureEx(QGraphicsItem* pItem);
    void SignalRefreshLocalPicture();

public slots:
    virtual void OnClearPicture();
    virtual void OnShowStyleChanged();
    void OnShowPicture(QGraphicsItem* pItem, int iPictureID);
    void OnVisibleItemChange(std::vector<int> items);
    void OnCurrentChanged(QGraphicsItem* pItem);

protected:
    explicit HumanPicThumbnail(QWidget* parent);
    // Gives the view its strip layout in the given direction and wires it to this strip.
    void SetUpStrip(HumanPicShowView* view, int direction);
    // The newest record of the copy; false when the copy is empty.
    bool NewestPicture(HumanTraitPicInfo_t* record) const;
    void ClearStrip();
    // Gives a new strip item its outline, the record's attributes and time, then lays it out as the
    // newest; an item the layout refuses is deleted.
    void AddStripItem(HumanPicListItem* item, const HumanTraitPicInfo_t& record);

    int m_style = 1;

private:
    mutable QMutex m_mutex;
    HumanTraitPicMap m_pictures;
    HumanPicShowView* m_view = nullptr;
    int m_selected = -1;
};

// The time an item shows for a record: its local time as "yyyy-MM-dd hh:mm:ss".
QString HumanPicTimeText(const HumanTraitPicInfo_t& record);
// The text of a record's field, never read past the field.
QString HumanPicFieldText(const char* field, size_t size);
template <size_t N>
QString HumanPicFieldText(const char (&field)[N])
{
    return HumanPicFieldText(field, N);
}
// A picture file of a record: its folder and the name, every backslash as a slash.
QString HumanPicPath(const HumanTraitPicInfo_t& record, const QString& fileName);
